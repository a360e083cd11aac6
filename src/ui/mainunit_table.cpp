// The result tabs under the chart: the table of measured points and the cable-length
// sweep, which runs on worker threads and is drawn when it is done.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <optional>

#include "app/resulttable.h"
#include "app/sweep.h"
#include "draw/sweepchart.h"
#include "ui/feedlinepanel.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"
#include "ui/resulttablemodel.h"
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

}  // namespace

void TMainForm::ConnectTableAndSweep() {
  auto* delegate = new TCellStyleDelegate(sgTable);
  delegate->OnPrepare = [this](QStyleOptionViewItem& option, const QModelIndex& index) {
    sgTablePrepareCanvas(option, index.row());
  };
  sgTable->setItemDelegate(delegate);
  connect(sgTable, &QTableView::clicked, this, [this](const QModelIndex& index) { sgTableClick(index.row()); });
  connect(pcBottom, &QTabWidget::currentChanged, this, &TMainForm::pcBottomChange);
  pbSweep->OnPaint = [this](QPainter& p) { pbSweepPaint(p); };
  pbSweep->OnMouseDown = [this](int x, int y) { pbSweepMouseDown(x, y); };
  lblSweep->setWordWrap(true);
}

void TMainForm::FillResultTable() {
  ReadFields();
  FModel.StartTable();
  FS1PNearestRow = -1;
  sgTable->viewport()->update();
  sgTable->viewport()->setCursor(Qt::BusyCursor);
}

void TMainForm::ShowResultTable(const TResultTable& table) {
  FTableModel->SetRows(table.Rows);
  sgTable->viewport()->unsetCursor();
  UpdateS1PLabel();
}

void TMainForm::ShowNearestRow() {
  if (FS1PNearestRow >= 0 && FS1PNearestRow < FTableModel->rowCount()) {
    const int rowHeight = std::max(sgTable->rowHeight(FS1PNearestRow), 1);
    const int visible = sgTable->viewport()->height() / rowHeight;
    const int top = std::max(sgTable->rowAt(0), 0);
    const int wanted = ScrollTopRowFor(FS1PNearestRow, top, visible);
    if (wanted != top) sgTable->scrollTo(FTableModel->index(wanted, 0), QAbstractItemView::PositionAtTop);
  }
  sgTable->viewport()->update();
}

void TMainForm::sgTablePrepareCanvas(QStyleOptionViewItem& option, int32_t row) {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const TTableCellStyle style = TableCellStyle(row, selected, {FS1POutOfRange, FS1PNearestRow});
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

void TMainForm::sgTableClick(int32_t row) {
  ReadFields();
  if (const std::optional<double> f = TableClickFrequency(row, FModel.TableRowPoints(), FModel.Measurement(), FModel.Fields))
    gbTuner->SetFrequency(*f);
}

void TMainForm::pcBottomChange() { pbSweep->update(); }

void TMainForm::InvalidateSweep() {
  FModel.InvalidateSweep();
  pbSweep->unsetCursor();
  pbSweep->update();
}

void TMainForm::pbSweepPaint(QPainter& painter) {
  ReadFields();
  DrawSweep(painter, pbSweep->width(), pbSweep->height(), FModel.Sweep(), FModel.Fields.cbCable, FModel.Fields.edLength);
  if (pcBottom->currentWidget() != tsSweep || FModel.SweepValid() || FModel.SweepRunning()) return;
  FModel.StartSweepIfNeeded();
  pbSweep->setCursor(Qt::WaitCursor);
}

void TMainForm::SweepReady() {
  pbSweep->unsetCursor();
  ReadFields();
  lblSweep->setText(SweepCaption(FModel.Sweep(), FModel.Fields));
  pbSweep->update();
}

void TMainForm::pbSweepMouseDown(int x, int) {
  ReadFields();
  TWindowFields fields = FModel.Fields;
  if (!ApplySweepClick(SweepPlotOn(pbSweep, pbSweep->width(), pbSweep->height()), x, FModel.Sweep(), fields)) return;
  // The usual change handlers of both fields rebuild the table and repaint the sweep.
  gbCable->SetFeedLine(fields.cbCable, fields.edLength);
}
