#include "ui/rankpage.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "draw/rankcolors.h"
#include "io/numtext.h"
#include "ui/formrows.h"
#include "ui/tablecopy.h"

namespace {

// The row of the tuner chosen in the list: bold, on a pale ground where no SWR colour is.
constexpr QRgb kChosenRgb = 0xFFF2CC;
// The least width left for the band columns beside the columns kept in view.
constexpr int kMinBandRoom = 150;
// Fewer kept columns than these (the rank and the tuner) would not say which row is which.
constexpr int kMinKeptColumns = 2;

// The tuner's name shortened at its end as a cell does, but a closing " (endret)" stays
// in view however narrow the column.
class TNameDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString mark = RankChangedMark();
    if (!option->text.endsWith(mark)) return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    const QFontMetrics metrics(option->font);
    const int room = option->rect.width() - 2 * margin - metrics.horizontalAdvance(mark);
    option->text = metrics.elidedText(option->text.chopped(mark.size()), Qt::ElideRight, std::max(room, 0)) + mark;
  }
};

void SetUpView(QTableView* view) {
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->verticalHeader()->hide();
  // Rows as high as a line of text, so that more tuners show at once.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  // A selected row would otherwise turn the header's texts bold and cut them.
  view->horizontalHeader()->setHighlightSections(false);
}

}  // namespace

TRankPage::TRankPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  lblRank = new QLabel(this);
  lblRank->setObjectName(QStringLiteral("lblRank"));
  lblRank->setWordWrap(true);
  Grey(lblRank);
  top->addWidget(lblRank, 1);
  pbRank = new QProgressBar(this);
  pbRank->setObjectName(QStringLiteral("pbRank"));
  pbRank->setRange(0, 1000);
  pbRank->setTextVisible(false);
  pbRank->setFixedWidth(160);
  pbRank->hide();
  top->addWidget(pbRank);
  layout->addLayout(top);

  sgRank = new QTableWidget(0, 0, this);
  sgRank->setObjectName(QStringLiteral("sgRank"));
  SetUpView(sgRank);
  sgRank->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  sgRank->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(sgRank, 1);

  FNameDelegate = new TNameDelegate(this);
  sgRankFrozen = new QTableView(sgRank);
  sgRankFrozen->setObjectName(QStringLiteral("sgRankFrozen"));
  SetUpView(sgRankFrozen);
  sgRankFrozen->setModel(sgRank->model());
  sgRankFrozen->setSelectionModel(sgRank->selectionModel());
  sgRankFrozen->setFocusPolicy(Qt::NoFocus);
  sgRankFrozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgRankFrozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgRankFrozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgRankFrozen->setStyleSheet(QStringLiteral("QTableView#sgRankFrozen { border: none; }"));
  sgRank->viewport()->stackUnder(sgRankFrozen);

  // Both show the same rows at the same height. The table leads: the kept columns follow
  // it (also once their own layout has caught up), and only a scroll of their own (the
  // wheel over them) moves the table, never the echo of following it.
  QScrollBar* tableBar = sgRank->verticalScrollBar();
  QScrollBar* keptBar = sgRankFrozen->verticalScrollBar();
  const auto follow = [this, tableBar, keptBar] {
    FFollowing = true;
    keptBar->setValue(tableBar->value());
    FFollowing = false;
  };
  connect(tableBar, &QAbstractSlider::valueChanged, this, follow);
  connect(keptBar, &QAbstractSlider::rangeChanged, this, follow);
  connect(keptBar, &QAbstractSlider::valueChanged, this, [this, tableBar](int value) {
    if (!FFollowing) tableBar->setValue(value);
  });
  connect(sgRank->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column < FTable.FrozenColumns) {
      sgRankFrozen->setColumnWidth(column, size);
      PlaceFrozen();
    }
  });
  connect(sgRank->verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { sgRankFrozen->setRowHeight(row, size); });
  // The viewport, not the table: its size is final when it hears of it. The header's
  // height (one line or two) is known once it is laid out.
  sgRank->viewport()->installEventFilter(this);
  sgRank->horizontalHeader()->installEventFilter(this);
  sgRankFrozen->viewport()->installEventFilter(this);

  // The kept columns offer the table's "Kopier" and "Merk alt", keys and menu alike.
  AddRowCopy(*sgRank);
  for (QAction* action : sgRank->actions()) sgRankFrozen->addAction(action);
  // Both menus also offer "Sammenlign": the row's tuner against frequency beside the chosen one.
  const auto menuAt = [this](QTableView* view, const QPoint& at) {
    QMenu* menu = RowCopyMenu(*sgRank);
    const int row = view->indexAt(at).row();
    QAction* compare = menu->addAction(tr("Sammenlign"));
    compare->setEnabled(row >= 0);
    connect(compare, &QAction::triggered, this, [this, row] { emit compareRequested(row); });
    menu->popup(view->viewport()->mapToGlobal(at));
  };
  disconnect(sgRank, &QWidget::customContextMenuRequested, nullptr, nullptr);
  connect(sgRank, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) { menuAt(sgRank, at); });
  sgRankFrozen->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgRankFrozen, &QWidget::customContextMenuRequested, this,
          [=, this](const QPoint& at) { menuAt(sgRankFrozen, at); });

  // A click on the first columns makes the table take the keys (Ctrl+C, arrows).
  connect(sgRankFrozen, &QTableView::pressed, sgRank, [this] { sgRank->setFocus(); });
  // Tab leaves the table; the arrows move the selected row, and Enter chooses its tuner as
  // a double-click does.
  sgRank->setTabKeyNavigation(false);
  sgRankFrozen->setTabKeyNavigation(false);
  sgRank->installEventFilter(this);
}

void TRankPage::Clear() {
  KeepView();
  FTable = {};
  sgRank->setRowCount(0);
  sgRank->setColumnCount(0);
  PlaceFrozen();
  pbRank->hide();
  lblRank->clear();
}

void TRankPage::ShowRunning() {
  lblRank->setText(tr("Regner …"));
  pbRank->setValue(0);
  pbRank->show();
}

void TRankPage::ShowProgress(double done) { pbRank->setValue(static_cast<int>(done * pbRank->maximum())); }

void TRankPage::ShowResult(const TRankResult& result, const TRankTable& table) {
  pbRank->hide();
  lblRank->setText(KeepUnitsWithNumbers(RankCaption(result)));
  ShowTable(table);
}

void TRankPage::MarkChosen(int32_t listRow) {
  FChosenListRow = listRow;
  ShowMark();
}

bool TRankPage::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == sgRank->viewport() || watched == sgRank->horizontalHeader()) && event->type() == QEvent::Resize)
    PlaceFrozen();
  if (watched == sgRank && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && sgRank->currentIndex().isValid()) {
      ChooseRow(sgRank->currentIndex().row());
      return true;
    }
  }
  // A double-click on a row of either view, wherever the first click went.
  if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    QTableView* view = watched == sgRank->viewport() ? static_cast<QTableView*>(sgRank) : sgRankFrozen;
    const QModelIndex index = view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (index.isValid()) ChooseRow(index.row());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TRankPage::ChooseRow(int row) { emit rowDoubleClicked(row); }

void TRankPage::ShowTable(const TRankTable& t) {
  FTable = t;
  sgRank->setUpdatesEnabled(false);
  sgRank->clear();
  sgRank->setColumnCount(static_cast<int>(t.Columns.size()));
  sgRank->setRowCount(static_cast<int>(t.Rows.size()));
  for (size_t c = 0; c < t.Columns.size(); ++c) {
    const TRankColumn& col = t.Columns[c];
    auto* header = new QTableWidgetItem(col.Header);
    header->setToolTip(col.Hint);
    sgRank->setHorizontalHeaderItem(static_cast<int>(c), header);
    sgRank->setColumnWidth(static_cast<int>(c), col.Width);
  }
  const QColor warning = QColor::fromRgb(static_cast<QRgb>(kRankWarningRgb));
  for (size_t r = 0; r < t.Rows.size(); ++r) {
    const std::vector<TRankCell>& row = t.Rows[r];
    for (size_t c = 0; c < row.size() && c < t.Columns.size(); ++c) {
      const TRankCell& cell = row[c];
      auto* item = new QTableWidgetItem(cell.Text);
      item->setToolTip(cell.Hint);
      if (cell.Swr >= 0.0) item->setBackground(QColor::fromRgb(RankSwrColor(cell.Swr)));
      if (cell.Warning) item->setForeground(warning);
      sgRank->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  for (int c = 0; c < sgRank->columnCount(); ++c) {
    const bool name = t.Columns[static_cast<size_t>(c)].Kind == TRankColumnKind::Name;
    sgRank->setItemDelegateForColumn(c, name ? FNameDelegate : nullptr);
    sgRankFrozen->setItemDelegateForColumn(c, name ? FNameDelegate : nullptr);
  }
  for (int c = 0; c < t.FrozenColumns && c < sgRank->columnCount(); ++c)
    sgRankFrozen->setColumnWidth(c, sgRank->columnWidth(c));
  for (int r = 0; r < sgRank->rowCount(); ++r) sgRankFrozen->setRowHeight(r, sgRank->rowHeight(r));
  ShowMark();
  RestoreView();
  sgRank->setUpdatesEnabled(true);
  PlaceFrozen();
}

void TRankPage::KeepView() {
  // A table cleared twice before the next ranking keeps what the user last saw.
  if (FTable.Rows.empty()) return;
  FKept = {};
  FKept.Kept = true;
  FKept.Horizontal = sgRank->horizontalScrollBar()->value();
  FKept.Vertical = sgRank->verticalScrollBar()->value();
  for (const QModelIndex& index : sgRank->selectionModel()->selectedRows())
    if (index.row() < FTable.Keys.size()) FKept.Selected << FTable.Keys[index.row()];
  if (const QModelIndex current = sgRank->currentIndex(); current.isValid() && current.row() < FTable.Keys.size()) {
    FKept.Current = FTable.Keys[current.row()];
    FKept.CurrentColumn = current.column();
  }
}

void TRankPage::RestoreView() {
  if (!FKept.Kept) return;
  const TKeptView kept = std::exchange(FKept, {});
  QItemSelectionModel* selection = sgRank->selectionModel();
  QItemSelection rows;
  for (int r = 0; r < sgRank->rowCount() && r < FTable.Keys.size(); ++r) {
    const QString& key = FTable.Keys[r];
    if (key == kept.Current)
      selection->setCurrentIndex(sgRank->model()->index(r, std::min(kept.CurrentColumn, sgRank->columnCount() - 1)),
                                 QItemSelectionModel::NoUpdate);
    if (kept.Selected.contains(key))
      rows.select(sgRank->model()->index(r, 0), sgRank->model()->index(r, sgRank->columnCount() - 1));
  }
  selection->select(rows, QItemSelectionModel::ClearAndSelect);
  // The scroll bars have the new table's ranges once its rows are laid out.
  sgRank->doItemsLayout();
  sgRank->horizontalScrollBar()->setValue(kept.Horizontal);
  sgRank->verticalScrollBar()->setValue(kept.Vertical);
}

void TRankPage::ShowMark() {
  const int chosen = RankRowOfListRow(FTable, FChosenListRow);
  for (size_t r = 0; r < FTable.Rows.size(); ++r) {
    const std::vector<TRankCell>& row = FTable.Rows[r];
    const bool marked = static_cast<int>(r) == chosen;
    for (size_t c = 0; c < row.size() && c < FTable.Columns.size(); ++c) {
      QTableWidgetItem* item = sgRank->item(static_cast<int>(r), static_cast<int>(c));
      if (!item) continue;
      QFont font = item->font();
      font.setBold(marked);
      item->setFont(font);
      if (row[c].Swr < 0.0) item->setBackground(marked ? QBrush(QColor::fromRgb(kChosenRgb)) : QBrush());
      if (FTable.Columns[c].Kind == TRankColumnKind::Name)
        item->setToolTip(marked ? tr("Valgt i tunerlista") : row[c].Hint);
    }
  }
}

void TRankPage::PlaceFrozen() {
  // As many of the deciding columns as leave the band columns room beside them, at least
  // the rank and the tuner; in a table narrower than that everything scrolls.
  const int room = sgRank->viewport()->width() - kMinBandRoom;
  int kept = 0, width = 0;
  while (kept < FTable.FrozenColumns && kept < sgRank->columnCount() && width + sgRank->columnWidth(kept) <= room)
    width += sgRank->columnWidth(kept++);
  const bool keep = kept >= kMinKeptColumns;
  sgRankFrozen->setVisible(keep);
  if (!keep) return;
  for (int c = 0; c < sgRank->columnCount(); ++c) sgRankFrozen->setColumnHidden(c, c >= kept);
  // The same header height (the kept headers may have one line where a band's has two),
  // so that the rows line up.
  sgRankFrozen->horizontalHeader()->setFixedHeight(sgRank->horizontalHeader()->height());
  const int frame = sgRank->frameWidth();
  sgRankFrozen->setGeometry(frame, frame, width, sgRank->viewport()->height() + sgRank->horizontalHeader()->height());
}
