// The result table's rows for a QTableView: the cell texts of the last finished table
// under the column headers. How a row is drawn (the row nearest the frequency, grey when
// the measurement does not cover it) is the view's delegate's business.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "app/resulttable.h"

class TResultTableModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetRows(std::vector<TTableRow> rows);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<TTableRow> FRows;
};
