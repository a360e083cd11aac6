// "Tunervalg": every tuner ranked for the loaded measurement, with the ranking's progress
// while it runs. The columns that decide the order stay in view while the band columns
// scroll; the tuner chosen in the list is marked; selected rows copy as tab-separated text.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "app/tunerrank.h"

class QAbstractItemDelegate;
class QLabel;
class QProgressBar;
class QTableView;
class QTableWidget;

class TRankPage final : public QWidget {
  Q_OBJECT

 public:
  explicit TRankPage(QWidget* parent = nullptr);

  // The ranking is out of date: nothing shown. Where the table was scrolled to and
  // which tuners were selected come back with the next ranking.
  void Clear();
  void ShowRunning();
  void ShowProgress(double done);  // 0 … 1
  // The finished ranking: its caption, and the table with its colours and hints.
  void ShowResult(const TRankResult& result, const TRankTable& table);
  // The tuner chosen in the tuner list (its row there) is marked in the table.
  void MarkChosen(int32_t listRow);


 signals:
  void rowDoubleClicked(int row);
  // "Sammenlign" in the right-click menu of table row `row`.
  void compareRequested(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* lblRank = nullptr;
  QProgressBar* pbRank = nullptr;
  QTableWidget* sgRank = nullptr;
  // Over the left edge of sgRank, on the same rows and selection: the first columns.
  QTableView* sgRankFrozen = nullptr;
  QAbstractItemDelegate* FNameDelegate = nullptr;  // the tuner's name, "(endret)" kept in view
  TRankTable FTable;
  int32_t FChosenListRow = -1;
  bool FFollowing = false;  // the kept columns are following the table's scroll
  // What the table showed before it was cleared, for the next ranking: its scroll
  // position, the selected tuners and the current one (RankTunerKey).
  struct TKeptView {
    bool Kept = false;
    int Horizontal = 0;
    int Vertical = 0;
    QStringList Selected;
    QString Current;
    int CurrentColumn = 0;
  };
  TKeptView FKept;

  // The tuner of table row `row` is chosen (a double-click, or Enter).
  void ChooseRow(int row);
  void ShowTable(const TRankTable& table);
  void KeepView();
  void RestoreView();
  void ShowMark();
  void PlaceFrozen();
};
