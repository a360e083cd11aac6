// Rows of a table view taken elsewhere: "Kopier" (Ctrl+C, and in the view's context
// menu) puts the selected rows under the header row on the clipboard as tab-separated
// text, exactly the texts the cells show, so a paste into a spreadsheet gives one cell
// per value; "Merk alt" (Ctrl+A) selects every row.
#pragma once

#include <QString>

class QAbstractItemView;
class QAction;
class QMenu;

// The header and the selected rows, top to bottom; empty when no row is selected.
QString SelectedRowsText(const QAbstractItemView& view);

// Gives the view its "Kopier" and "Merk alt" actions with their keys, and a context menu
// that offers them.
void AddRowCopy(QAbstractItemView& view);

// The view's context menu, not yet shown (as a child of the view, deleted on close).
QMenu* RowCopyMenu(QAbstractItemView& view);
