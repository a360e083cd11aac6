#include "ui/tablepage.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/resulttablemodel.h"
#include "ui/tablecopy.h"

namespace {

// Lets the page restyle a cell just before it is drawn.
class TCellStyleDelegate final : public QStyledItemDelegate {
 public:
  TCellStyleDelegate(const TTablePage& page, QObject* parent) : QStyledItemDelegate(parent), FPage(page) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    FPage.PrepareCell(*option, index.row());
  }

 private:
  const TTablePage& FPage;
};

}  // namespace

TTablePage::TTablePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  lblTableCaption = new QLabel(this);
  lblTableCaption->setObjectName(QStringLiteral("lblTableCaption"));
  lblTableCaption->setTextFormat(Qt::PlainText);
  lblTableCaption->setContentsMargins(4, 2, 4, 0);
  // One line that never widens the page: a long name is cut at the right, the whole text
  // is in the tooltip.
  lblTableCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  lblTableCaption->hide();
  layout->addWidget(lblTableCaption);
  sgTable = new QTableView(this);
  sgTable->setObjectName(QStringLiteral("sgTable"));
  FRows = new TResultTableModel(sgTable);
  sgTable->setModel(FRows);
  // The designed widths, wider where a header needs more in the system's font and style
  // (Windows' header margins, a larger text size chosen in Windows' settings).
  for (int32_t c = 0; c < kTableColumnCount; ++c)
    sgTable->setColumnWidth(c, std::max(TableColumns[static_cast<size_t>(c)].Width, sgTable->horizontalHeader()->sectionSizeHint(c)));
  sgTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgTable->verticalHeader()->hide();
  // Grid rows as tight as a string grid's, so the bottom panel shows a useful number of them.
  sgTable->verticalHeader()->setDefaultSectionSize(sgTable->fontMetrics().height() + 6);
  sgTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  sgTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A selected row must not turn the headers bold: bold "Frekvens (MHz)" no longer fits.
  sgTable->horizontalHeader()->setHighlightSections(false);
  AddRowCopy(*sgTable);
  layout->addWidget(sgTable);

  sgTable->setItemDelegate(new TCellStyleDelegate(*this, sgTable));
  connect(sgTable, &QTableView::clicked, this, [this](const QModelIndex& index) { emit rowClicked(index.row()); });
  // Tab leaves the table; the arrows move the selected row, and Enter takes its frequency
  // as a click does.
  sgTable->setTabKeyNavigation(false);
  sgTable->installEventFilter(this);
}

bool TTablePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgTable && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && sgTable->currentIndex().isValid()) {
      emit rowClicked(sgTable->currentIndex().row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTablePage::ShowComputing() {
  // -1 fails the range test in ShowNearestRow, so nothing is scrolled to until ShowMark brings a
  // new mark.
  FMark.NearestRow = -1;
  sgTable->viewport()->update();
  sgTable->viewport()->setCursor(Qt::BusyCursor);
}

void TTablePage::ShowTable(const TResultTable& table) {
  FRows->SetRows(table.Rows);
  sgTable->viewport()->unsetCursor();
}

void TTablePage::ShowCaption(const QString& caption) {
  lblTableCaption->setText(caption);
  lblTableCaption->setToolTip(caption);
  lblTableCaption->setVisible(!caption.isEmpty());
}

void TTablePage::ShowMark(const TS1PTableMark& mark) {
  FMark = mark;
  ShowNearestRow();
}

void TTablePage::ShowNearestRow() {
  const int32_t row = FMark.NearestRow;
  if (row >= 0 && row < FRows->rowCount()) {
    // Rows that have just come are laid out later: until then the scroll range is the last
    // table's, and the view could not reach the row.
    sgTable->doItemsLayout();
    const int rowHeight = std::max(sgTable->rowHeight(row), 1);
    const int visible = sgTable->viewport()->height() / rowHeight;
    const int top = std::max(sgTable->rowAt(0), 0);
    const int wanted = ScrollTopRowFor(row, top, visible);
    if (wanted != top) sgTable->scrollTo(FRows->index(wanted, 0), QAbstractItemView::PositionAtTop);
  }
  sgTable->viewport()->update();
}

void TTablePage::PrepareCell(QStyleOptionViewItem& option, int32_t row) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const TTableCellStyle style = TableCellStyle(row, selected, FMark);
  if (style.GreyText) {
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    option.palette.setColor(QPalette::Text, grey);
    option.palette.setColor(QPalette::WindowText, grey);
  }
  if (style.Highlight) {
    option.backgroundBrush = QColor::fromRgb(static_cast<QRgb>(kNearestRowRgb));
    option.font.setBold(true);
  }
}
