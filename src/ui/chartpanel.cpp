/*
 * Lays out the chart beside its legend and forwards the chart's paint, resize and pointer events
 * as signals for the window to act on. The legend is drawn here, from the view and tuner kind last
 * given to ShowView. One event filter serves three objects: the top-level window for dialogs, the
 * legend's viewport for its width, and the chart for the caption's tooltip.
 */
#include "ui/chartpanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "draw/smithchart.h"
#include "ui/widgets.h"

TChartPanel::TChartPanel(QWidget* parent) : QWidget(parent) {
  auto* chartLayout = new QHBoxLayout(this);
  chartLayout->setContentsMargins(0, 0, 8, 8);
  chartLayout->setSpacing(0);
  pbSmith = new TChartView(this);
  pbSmith->setObjectName(QStringLiteral("pbSmith"));
  pbSmith->setMinimumSize(120, 120);
  chartLayout->addWidget(pbSmith, 1);
  gbLegend = new QGroupBox(tr("Tegnforklaring"), this);
  gbLegend->setObjectName(QStringLiteral("gbLegend"));
  gbLegend->setFixedWidth(240);
  auto* legendLayout = new QVBoxLayout(gbLegend);
  legendLayout->setContentsMargins(8, 4, 4, 6);
  // In a low window the legend's rows scroll.
  FLegendScroll = new QScrollArea(gbLegend);
  FLegendScroll->setObjectName(QStringLiteral("scrLegend"));
  FLegendScroll->setFrameShape(QFrame::NoFrame);
  FLegendScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The legend is stretched to fill the viewport but not squeezed below its minimum height, so the
  // minimum set in FitLegend decides when the rows scroll.
  FLegendScroll->setWidgetResizable(true);
  FLegendScroll->setFocusPolicy(Qt::NoFocus);
  // No parent here: setWidget below gives the box to the scroll area.
  pbLegend = new TPaintBox(nullptr);
  pbLegend->setObjectName(QStringLiteral("pbLegend"));
  FLegendScroll->setWidget(pbLegend);
  FLegendScroll->viewport()->installEventFilter(this);
  legendLayout->addWidget(FLegendScroll, 1);
  cbPointerBox = new QCheckBox(tr("Avlesning ved musepekeren"), gbLegend);
  cbPointerBox->setObjectName(QStringLiteral("cbPointerBox"));
  cbPointerBox->setToolTip(
      tr("Vis alt fra «Under musepekeren» i en boks ved siden av musepekeren over kartet.\nDa kan "
                     "delen «Under musepekeren» i panelet til høyre legges sammen."));
  legendLayout->addWidget(cbPointerBox);
  auto* legendColumn = new QVBoxLayout;
  legendColumn->setContentsMargins(0, 8, 0, 0);
  legendColumn->addWidget(gbLegend);
  chartLayout->addLayout(legendColumn);

  connect(pbSmith, &TPaintBox::painting, this, &TChartPanel::painting);
  connect(pbSmith, &TPaintBox::resized, this, &TChartPanel::resized);
  connect(pbSmith, &TPaintBox::mouseMoved, this, &TChartPanel::pointerMoved);
  connect(pbSmith, &TPaintBox::mouseLeft, this, &TChartPanel::pointerLeft);
  connect(pbSmith, &TPaintBox::contextMenuRequested, this, &TChartPanel::contextMenuRequested);
  // FView and FLineTuner are read at each painting, so a change of view needs only an update, not
  // a new connection.
  connect(pbLegend, &TPaintBox::painting, this, [this](QPainter& painter) {
    painter.fillRect(pbLegend->rect(), pbLegend->palette().color(QPalette::Window));
    DrawLegend(painter, BuildLegend(FView, FLineTuner), pbLegend->width());
  });
  pbSmith->installEventFilter(this);
  connect(cbPointerBox, &QCheckBox::toggled, this, &TChartPanel::pointerBoxSwitched);
}

TMapPicture& TChartPanel::MapPicture() { return pbSmith->MapPicture(); }

QSize TChartPanel::ChartSize() const { return pbSmith->size(); }

double TChartPanel::ChartPixelRatio() const { return pbSmith->devicePixelRatioF(); }

void TChartPanel::RepaintChart() { pbSmith->update(); }

void TChartPanel::RepaintChart(const QRect& area) { pbSmith->update(area); }

// The height is fitted before the repaint, since another view's legend may need more or fewer
// rows.
void TChartPanel::ShowView(int view, bool lineTuner) {
  FView = view;
  FLineTuner = lineTuner;
  FitLegend();
  pbLegend->update();
}

// The height depends on the width, so this runs both for a new view and when the viewport is
// resized.
void TChartPanel::FitLegend() {
  const int width = FLegendScroll->viewport()->width();
  pbLegend->setMinimumHeight(LegendSize(BuildLegend(FView, FLineTuner), pbLegend, width).height() + 4);
}

// Emits pointerBoxSwitched when the state changes, just as a click does.
void TChartPanel::ShowPointerBox(bool on) { cbPointerBox->setChecked(on); }

// An empty text turns the tooltip off. The area is in the chart's own coordinates, as the position
// in its help event is.
void TChartPanel::SetCaptionTip(const QString& fullText, const QRect& area) {
  FCaptionTip = fullText;
  FCaptionArea = area;
}

// The top-level window may not be known in the constructor, as the panel can be placed in it
// later. It is looked up at each showing, and the filter moves along if the window has changed.
void TChartPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FWindow == window()) return;
  if (FWindow) FWindow->removeEventFilter(this);
  FWindow = window();
  FWindow->installEventFilter(this);
}

// Only the caption has a tooltip: anywhere else on the chart it would cover the map.
bool TChartPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FWindow) {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
      FDialogOpen = event->type() == QEvent::WindowBlocked;
      // Repainted on both blocking and unblocking, so that what depends on DialogOpen is drawn
      // anew.
      pbSmith->update();
    }
    return QWidget::eventFilter(watched, event);
  }
  if (watched == FLegendScroll->viewport()) {
    if (event->type() == QEvent::Resize) FitLegend();
    return QWidget::eventFilter(watched, event);
  }
  // Tooltip events of the chart end here; the rest go on to their normal handling.
  if (watched != pbSmith || event->type() != QEvent::ToolTip) return QWidget::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (!FCaptionTip.isEmpty() && FCaptionArea.contains(help->pos()))
    QToolTip::showText(help->globalPos(), FCaptionTip, pbSmith, FCaptionArea);
  else
    QToolTip::hideText();
  // Marks the event as handled, so the chart's own tooltip handling does not run after this.
  return true;
}
