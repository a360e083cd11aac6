#include "ui/rankpage.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "draw/rankcolors.h"
#include "ui/formrows.h"

namespace {

// The row of the tuner chosen in the list: bold, on a pale ground where no SWR colour is.
constexpr QRgb kChosenRgb = 0xFFF2CC;
// The least width left for the band columns beside the columns kept in view.
constexpr int kMinBandRoom = 150;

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
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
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

  // Both show the same rows at the same height.
  connect(sgRankFrozen->verticalScrollBar(), &QAbstractSlider::valueChanged, sgRank->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(sgRank->verticalScrollBar(), &QAbstractSlider::valueChanged, sgRankFrozen->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(sgRank->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column < FTable.FrozenColumns) {
      sgRankFrozen->setColumnWidth(column, size);
      PlaceFrozen();
    }
  });
  connect(sgRank->verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { sgRankFrozen->setRowHeight(row, size); });
  // The viewport, not the table: its size is final when it hears of it.
  sgRank->viewport()->installEventFilter(this);

  auto* copy = new QAction(QStringLiteral("Kopier"), this);
  copy->setObjectName(QStringLiteral("actRankCopy"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &TRankPage::CopySelection);
  auto* all = new QAction(QStringLiteral("Merk alle"), this);
  all->setObjectName(QStringLiteral("actRankSelectAll"));
  all->setShortcut(QKeySequence::SelectAll);
  all->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(all, &QAction::triggered, sgRank, &QAbstractItemView::selectAll);
  for (QTableView* view : {static_cast<QTableView*>(sgRank), sgRankFrozen}) {
    view->addAction(copy);
    view->addAction(all);
  }

  connect(sgRank, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    if (OnRowDoubleClicked) OnRowDoubleClicked(row);
  });
  connect(sgRankFrozen, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (OnRowDoubleClicked) OnRowDoubleClicked(index.row());
  });
  // A click on the first columns makes the table take the keys (Ctrl+C, arrows).
  connect(sgRankFrozen, &QTableView::pressed, sgRank, [this] { sgRank->setFocus(); });
}

void TRankPage::Clear() {
  FTable = {};
  sgRank->setRowCount(0);
  sgRank->setColumnCount(0);
  PlaceFrozen();
  pbRank->hide();
  lblRank->clear();
}

void TRankPage::ShowRunning() {
  lblRank->setText(QStringLiteral("Regner …"));
  pbRank->setValue(0);
  pbRank->show();
}

void TRankPage::ShowProgress(double done) { pbRank->setValue(static_cast<int>(done * pbRank->maximum())); }

void TRankPage::ShowResult(const TRankResult& result, const TRankTable& table) {
  pbRank->hide();
  lblRank->setText(RankCaption(result));
  ShowTable(table);
}

void TRankPage::MarkChosen(int32_t listRow) {
  FChosenListRow = listRow;
  ShowMark();
}

void TRankPage::CopySelection() {
  TIntArr rows;
  for (const QModelIndex& index : sgRank->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  QGuiApplication::clipboard()->setText(RankTableText(FTable, rows));
}

bool TRankPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgRank->viewport() && event->type() == QEvent::Resize) PlaceFrozen();
  return QWidget::eventFilter(watched, event);
}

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
    sgRankFrozen->setColumnHidden(c, c >= t.FrozenColumns);
    if (c < t.FrozenColumns) sgRankFrozen->setColumnWidth(c, sgRank->columnWidth(c));
  }
  for (int r = 0; r < sgRank->rowCount(); ++r) sgRankFrozen->setRowHeight(r, sgRank->rowHeight(r));
  ShowMark();
  sgRank->setUpdatesEnabled(true);
  PlaceFrozen();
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
        item->setToolTip(marked ? QStringLiteral("Valgt i tunerlista") : row[c].Hint);
    }
  }
}

void TRankPage::PlaceFrozen() {
  int width = 0;
  for (int c = 0; c < FTable.FrozenColumns && c < sgRank->columnCount(); ++c) width += sgRank->columnWidth(c);
  // Kept in view only while the band columns keep room beside them; in a narrower table
  // everything scrolls, so that every column can be reached.
  const bool keep = width > 0 && sgRank->viewport()->width() - width >= kMinBandRoom;
  sgRankFrozen->setVisible(keep);
  if (!keep) return;
  const int frame = sgRank->frameWidth();
  sgRankFrozen->setGeometry(frame, frame, width, sgRank->viewport()->height() + sgRank->horizontalHeader()->height());
}
