// "Tabell": one row per measured point (up to kMaxTableRows). The row nearest the working
// frequency is marked and kept in view; every row is grey while the frequency lies
// outside the measurement.
#pragma once

#include <QWidget>
#include <cstdint>

#include "app/resulttable.h"

class QLabel;
class QStyleOptionViewItem;
class QTableView;
class TResultTableModel;

class TTablePage final : public QWidget {
  Q_OBJECT

 public:
  explicit TTablePage(QWidget* parent = nullptr);

  // A new table is being computed: the last table's rows stay, unmarked, under a busy cursor.
  void ShowComputing();
  void ShowTable(const TResultTable& table);
  // Where the working frequency lies in the measurement; the nearest row comes into view.
  void ShowMark(const TS1PTableMark& mark);
  // What the rows are of: the measurement's file, origin, points and reference; empty
  // while none is loaded.
  void ShowCaption(const QString& caption);

  // Restyles a cell of `row` just before it is drawn: the mark and the out-of-range grey.
  void PrepareCell(QStyleOptionViewItem& option, int32_t row) const;

 signals:
  void rowClicked(int32_t row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* lblTableCaption = nullptr;
  QTableView* sgTable = nullptr;
  TResultTableModel* FRows = nullptr;
  TS1PTableMark FMark;

  void ShowNearestRow();
};
