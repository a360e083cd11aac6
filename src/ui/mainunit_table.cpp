// The result tabs under the chart: the table of measured points and the cable-length
// sweep, which runs on worker threads and is drawn when it is done.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <optional>

#include "app/resulttable.h"
#include "app/sweep.h"
#include "draw/sweepchart.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

namespace {

// Lets the window restyle a cell just before it is drawn.
class TCellStyleDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  std::function<void(QStyleOptionViewItem&, const QModelIndex&)> OnPrepare;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (OnPrepare) OnPrepare(*option, index);
  }
};

// How often a running sweep or table is asked for its result.
constexpr int kSweepPollMs = 50;
constexpr int kTablePollMs = 30;

}  // namespace

void TMainForm::ConnectTableAndSweep() {
  auto* delegate = new TCellStyleDelegate(sgTable);
  // sgTable's rows are the data rows; grid row 0 is its header.
  delegate->OnPrepare = [this](QStyleOptionViewItem& option, const QModelIndex& index) {
    sgTablePrepareCanvas(option, index.row() + 1);
  };
  sgTable->setItemDelegate(delegate);
  connect(sgTable, &QTableWidget::cellClicked, this, [this](int row, int) { sgTableClick(row + 1); });
  connect(pcBottom, &QTabWidget::currentChanged, this, &TMainForm::pcBottomChange);
  pbSweep->OnPaint = [this](QPainter& p) { pbSweepPaint(p); };
  pbSweep->OnMouseDown = [this](int x, int y) { pbSweepMouseDown(x, y); };
  lblSweep->setWordWrap(true);
  tmrSweep.setInterval(kSweepPollMs);
  connect(&tmrSweep, &QTimer::timeout, this, &TMainForm::tmrSweepTimer);
  tmrTable.setInterval(kTablePollMs);
  connect(&tmrTable, &QTimer::timeout, this, &TMainForm::tmrTableTimer);
}

void TMainForm::FillResultTable() {
  // The header once; widths the user dragged stay.
  if (sgTable->columnCount() != kTableColumnCount) {
    sgTable->setColumnCount(kTableColumnCount);
    QStringList headers;
    for (int32_t c = 0; c < kTableColumnCount; ++c) headers << TableHeader(c);
    sgTable->setHorizontalHeaderLabels(headers);
    for (int32_t c = 0; c < kTableColumnCount; ++c)
      sgTable->setColumnWidth(c, TableColumns[static_cast<size_t>(c)].Width);
  }
  ReadFields();
  // Every row is a full point evaluation, and a file has thousands of points: the
  // window's thread only starts the job (the old one stops within one point).
  FTableJob.reset();
  FTableJob = std::make_unique<TTableJob>(PrepareResultTable(FSelection, FFields, FS1PData));
  FTableJob->Start();
  FTableRowPoint.clear();
  FS1PNearestRow = -1;
  sgTable->viewport()->update();
  sgTable->viewport()->setCursor(Qt::BusyCursor);
  tmrTable.start();
}

void TMainForm::tmrTableTimer() {
  TResultTable table;
  if (!FTableJob || !FTableJob->TakeResult(table)) return;
  FTableJob.reset();
  tmrTable.stop();
  sgTable->viewport()->unsetCursor();
  ShowResultTable(table);
}

void TMainForm::ShowResultTable(const TResultTable& table) {
  const int rows = static_cast<int>(table.Rows.size());
  sgTable->setUpdatesEnabled(false);
  sgTable->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const TTableRow& row = table.Rows[static_cast<size_t>(r)];
    for (int c = 0; c < kTableColumnCount; ++c) {
      QTableWidgetItem* item = sgTable->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        sgTable->setItem(r, c, item);
      }
      item->setText(row.Cells[static_cast<size_t>(c)]);
    }
  }
  sgTable->setUpdatesEnabled(true);
  FTableRowPoint = table.RowPoints;
  UpdateS1PLabel();
}

void TMainForm::ShowNearestRow() {
  if (FS1PNearestRow > 0 && FS1PNearestRow <= sgTable->rowCount()) {
    const int rowHeight = std::max(sgTable->rowHeight(FS1PNearestRow - 1), 1);
    const int visible = sgTable->viewport()->height() / rowHeight;
    const int top = std::max(sgTable->rowAt(0) + 1, 1);
    const int wanted = ScrollTopRowFor(FS1PNearestRow, top, visible);
    if (wanted != top) sgTable->scrollTo(sgTable->model()->index(wanted - 1, 0), QAbstractItemView::PositionAtTop);
  }
  sgTable->viewport()->update();
}

void TMainForm::sgTablePrepareCanvas(QStyleOptionViewItem& option, int32_t gridRow) {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const TTableCellStyle style = TableCellStyle(gridRow, selected, {FS1POutOfRange, FS1PNearestRow});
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

void TMainForm::sgTableClick(int32_t gridRow) {
  ReadFields();
  if (const std::optional<double> f = TableClickFrequency(gridRow, FTableRowPoint, FS1PData, FFields))
    edFreq->setValue(*f);
}

void TMainForm::pcBottomChange() { pbSweep->update(); }

void TMainForm::InvalidateSweep() {
  FSweepJob.reset();
  tmrSweep.stop();
  pbSweep->unsetCursor();
  // Neither drawn nor clickable once the settings have moved on.
  FSweep = {};
  FSweepValid = false;
  pbSweep->update();
}

void TMainForm::pbSweepPaint(QPainter& painter) {
  ReadFields();
  DrawSweep(painter, pbSweep->width(), pbSweep->height(), FSweep, FFields.cbCable, FFields.edLength);
  if (pcBottom->currentWidget() != tsSweep || FSweepValid || FSweepJob) return;
  FSweepJob = std::make_unique<TSweepJob>(PrepareSweep(FSelection, FFields, FS1PData));
  FSweepJob->Start();
  pbSweep->setCursor(Qt::WaitCursor);
  tmrSweep.start();
}

void TMainForm::tmrSweepTimer() {
  if (!FSweepJob || !FSweepJob->TakeResult(FSweep)) return;
  FSweepJob.reset();
  tmrSweep.stop();
  FSweepValid = true;
  pbSweep->unsetCursor();
  ReadFields();
  lblSweep->setText(SweepCaption(FSweep, FFields));
  pbSweep->update();
}

void TMainForm::pbSweepMouseDown(int x, int) {
  ReadFields();
  TWindowFields fields = FFields;
  if (!ApplySweepClick(SweepPlotOn(pbSweep, pbSweep->width(), pbSweep->height()), x, FSweep, fields)) return;
  // The usual change handlers of both fields rebuild the table and repaint the sweep.
  cbCable->setChecked(fields.cbCable);
  edLength->setValue(fields.edLength);
}
