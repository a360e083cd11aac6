/*
 * Holds the result table's rows and hands their cell texts to a view. SetRows replaces the whole
 * set, announcing first the change in row count and then the new contents; the other methods
 * answer the view's queries from what was stored last.
 */
#include "ui/resulttablemodel.h"

// Rows go and come without a reset of the model, which would also reset the column
// widths the user dragged.
void TResultTableModel::SetRows(std::vector<TTableRow> rows) {
  const int before = rowCount(), after = static_cast<int>(rows.size());
  // Only the difference in length is announced, at the end: going from 5 rows to 3 removes rows 3
  // to 4. FRows is resized between begin and end so that rowCount() agrees with what the view has
  // been told.
  if (after < before) {
    beginRemoveRows(QModelIndex(), after, before - 1);
    FRows.resize(static_cast<size_t>(after));
    endRemoveRows();
  } else if (after > before) {
    beginInsertRows(QModelIndex(), before, after - 1);
    FRows.resize(static_cast<size_t>(after));
    endInsertRows();
  }
  FRows = std::move(rows);
  // Rows that stayed have new texts too, so the whole range is reported. An empty table has no
  // last row to name.
  if (after > 0) emit dataChanged(index(0, 0), index(after - 1, kTableColumnCount - 1), {Qt::DisplayRole});
}

int TResultTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TResultTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTableColumnCount; }

QVariant TResultTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() || index.column() >= kTableColumnCount)
    return {};
  return FRows[static_cast<size_t>(index.row())].Cells[static_cast<size_t>(index.column())];
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kTableColumnCount)
    return {};
  return ShownTableHeader(section);
}
