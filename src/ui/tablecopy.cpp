/*
 * Adds copying and select-all to a table view through two actions that the view owns. AddRowCopy
 * creates them and connects the context menu, which RowCopyMenu builds afresh each time by finding
 * the same actions by object name. A copy reads the selection when it is triggered and turns the
 * model's display texts into tab-separated text.
 */
#include "ui/tablecopy.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <set>
#include <vector>

#include "app/tabtext.h"

namespace {

// Set by AddRowCopy and looked up by RowCopyMenu, so both must use these same names.
const QString kCopyName = QStringLiteral("actCopyRows");
const QString kSelectAllName = QStringLiteral("actSelectAllRows");

// The columns a copy holds: all the view shows, in the order it shows them.
std::vector<int> ShownColumns(const QAbstractItemView& view) {
  std::vector<int> columns;
  const QAbstractItemModel* model = view.model();
  const auto* table = qobject_cast<const QTableView*>(&view);
  for (int c = 0; c < model->columnCount(); ++c) {
    // Only a QTableView is asked about hidden columns; another kind of view gives all its model's
    // columns.
    if (table && table->isColumnHidden(c)) continue;
    columns.push_back(c);
  }
  return columns;
}

QAction* ViewAction(const QAbstractItemView& view, const QString& name) {
  for (QAction* a : view.actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

}  // namespace

QString SelectedRowsText(const QAbstractItemView& view) {
  const QAbstractItemModel* model = view.model();
  const QItemSelectionModel* selection = view.selectionModel();
  if (!model || !selection) return {};
  // The selection lists cells, in no promised order. The set leaves each row once, ascending: rows
  // 4 and 1 selected across three columns give six indexes but just {1, 4}.
  std::set<int> rows;
  for (const QModelIndex& index : selection->selectedIndexes()) rows.insert(index.row());
  if (rows.empty()) return {};
  const std::vector<int> columns = ShownColumns(view);
  QStringList header;
  for (const int c : columns) header.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
  std::vector<QStringList> cells;
  for (const int r : rows) {
    QStringList row;
    for (const int c : columns) row.append(model->index(r, c).data(Qt::DisplayRole).toString());
    cells.push_back(std::move(row));
  }
  return TabSeparatedText(header, cells);
}

// Call it once per view: a second pair of actions with the same keys would make the shortcuts
// ambiguous.
void AddRowCopy(QAbstractItemView& view) {
  auto* copy = new QAction(QCoreApplication::translate("TableCopy", "Kopier"), &view);
  copy->setObjectName(kCopyName);
  copy->setShortcut(QKeySequence::Copy);
  // The keys work only while the view or a child of it has focus, so several tables in one window
  // can each have their own Ctrl+C.
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The view is also the connection's context object, so the connection ends with it and the
  // captured reference is not used afterwards.
  QObject::connect(copy, &QAction::triggered, &view, [&view] {
    const QString text = SelectedRowsText(view);
    // With no row selected, the clipboard keeps what it had.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
  });
  view.addAction(copy);

  auto* all = new QAction(QCoreApplication::translate("TableCopy", "Merk alt"), &view);
  all->setObjectName(kSelectAllName);
  all->setShortcut(QKeySequence::SelectAll);
  all->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(all, &QAction::triggered, &view, [&view] { view.selectAll(); });
  view.addAction(all);

  view.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&view, &QWidget::customContextMenuRequested, &view, [&view](const QPoint& at) {
    // For a scroll area the requested position is in the viewport's coordinates, not the outer
    // widget's.
    RowCopyMenu(view)->popup(view.viewport()->mapToGlobal(at));
  });
}

QMenu* RowCopyMenu(QAbstractItemView& view) {
  auto* menu = new QMenu(&view);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = ViewAction(view, kCopyName);
  QAction* all = ViewAction(view, kSelectAllName);
  // The menu only borrows the actions; deleting it on close leaves them with the view.
  if (copy) menu->addAction(copy);
  if (all) menu->addAction(all);
  return menu;
}
