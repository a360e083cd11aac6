// The area under the chart: the measurement bar above the result tabs "Tabell",
// "Kabellengde", "Tunervalg" and "Frekvens".
#pragma once

#include <QWidget>

class QTabWidget;
class TFreqPage;
class TMeasurementBar;
class TRankPage;
class TSweepPage;
class TTablePage;
class TWindowModel;

class TBottomPanel final : public QWidget {
  Q_OBJECT

 public:
  // The pages in the order of their tabs; the settings keep the shown one by this number.
  enum TPage : int { kTablePage = 0, kSweepPage = 1, kRankPage = 2, kFreqPage = 3 };

  TBottomPanel(const TWindowModel& model, QWidget* parent);

  TMeasurementBar* Bar() const { return pnlS1P; }
  TTablePage* TablePage() const { return tsTable; }
  TSweepPage* SweepPage() const { return tsSweep; }
  TRankPage* RankPage() const { return tsRank; }
  TFreqPage* FreqPage() const { return tsFreq; }

  int CurrentPage() const;
  // A number that is no page changes nothing.
  void SetCurrentPage(int page);

 signals:
  void pageChanged(int page);

 private:
  TMeasurementBar* pnlS1P = nullptr;
  QTabWidget* pcBottom = nullptr;
  TTablePage* tsTable = nullptr;
  TSweepPage* tsSweep = nullptr;
  TRankPage* tsRank = nullptr;
  TFreqPage* tsFreq = nullptr;
};
