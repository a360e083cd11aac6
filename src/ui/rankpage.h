// "Tunervalg": every tuner ranked for the loaded measurement, with the ranking's progress
// while it runs.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QTableWidget;
struct TRankResult;
struct TRankTable;

class TRankPage final : public QWidget {
 public:
  explicit TRankPage(QWidget* parent = nullptr);

  // The ranking is out of date: nothing shown.
  void Clear();
  void ShowRunning();
  void ShowProgress(double done);  // 0 … 1
  // The finished ranking: its caption, and the table with its colours and hints.
  void ShowResult(const TRankResult& result, const TRankTable& table);

  std::function<void(int row)> OnRowDoubleClicked;

 private:
  QLabel* lblRank = nullptr;
  QProgressBar* pbRank = nullptr;
  QTableWidget* sgRank = nullptr;

  void ShowTable(const TRankTable& table);
};
