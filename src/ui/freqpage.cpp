/*
 * Draws the model's frequency curves and turns mouse actions into signals; the computing is left
 * to whoever answers curvesWanted. Painting drives the cycle: Paint draws what the model has, then
 * AskIfWanted requests new curves if they are out of date, and ShowCurves is called when they are
 * done. The plots are kept as a picture in FPlots, which RedrawPlots marks as stale, while the
 * pointer's marks are drawn over it on each paint. FPointer is an index into the curves' points.
 */
#include "ui/freqpage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/freqcurves.h"
#include "app/windowmodel.h"
#include "draw/freqchart.h"
#include "ui/formrows.h"
#include "ui/widgets.h"

TFreqPage::TFreqPage(const TWindowModel& model, QWidget* parent) : QWidget(parent), FModel(model) {
  // Tight margins and a short caption: the plots need the page's height.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  auto* top = new QHBoxLayout;
  lblFreq = new QLabel(this);
  lblFreq->setObjectName(QStringLiteral("lblFreq"));
  Grey(lblFreq);
  lblFreq->setWordWrap(true);
  lblFreq->setToolTip(
      tr("Klikk i plottet for å velge frekvens. Høyreklikk for å kopiere verdiene, lagre bildet eller "
                     "sammenligne med andre tunere."));
  top->addWidget(lblFreq, 1);
  btnFreqCompare = new QPushButton(tr("Sammenlign"), this);
  btnFreqCompare->setObjectName(QStringLiteral("btnFreqCompare"));
  btnFreqCompare->setToolTip(tr("Vis opptil to andre tunere ved siden av den valgte"));
  auto* compareMenu = new QMenu(btnFreqCompare);
  // Filled anew at each opening, so it follows the current tuner list, choice and comparisons.
  connect(compareMenu, &QMenu::aboutToShow, this, [this, compareMenu] {
    compareMenu->clear();
    FillCompareMenu(*compareMenu);
  });
  btnFreqCompare->setMenu(compareMenu);
  top->addWidget(btnFreqCompare, 0, Qt::AlignTop);
  layout->addLayout(top);
  pbFreq = new TPaintBox(this);
  pbFreq->setObjectName(QStringLiteral("pbFreq"));
  layout->addWidget(pbFreq, 1);
  connect(pbFreq, &TPaintBox::painting, this, &TFreqPage::Paint);
  connect(pbFreq, &TPaintBox::mouseMoved, this, &TFreqPage::MouseMove);
  connect(pbFreq, &TPaintBox::mousePressed, this, &TFreqPage::MouseDown);
  connect(pbFreq, &TPaintBox::mouseLeft, this, [this] {
    FPointer = -1;
    pbFreq->update();
  });
  connect(pbFreq, &TPaintBox::contextMenuRequested, this, &TFreqPage::ContextMenu);
}

// The repaint matters as much as the flag: Paint ends by asking for curves.
void TFreqPage::SetCurrent(bool current) {
  FCurrent = current;
  pbFreq->update();
}

void TFreqPage::RedrawPlots() {
  FPlotsValid = false;
  pbFreq->update();
}

// While old curves are still there to draw, the pointer stays on them; ShowCurves checks it
// against the new ones.
void TFreqPage::Invalidate() {
  if (FModel.FreqCurves().Empty()) FPointer = -1;
  pbFreq->unsetCursor();
  RedrawPlots();
}

// Curves are worth their work only while the user sees the page: they are asked for when
// it is drawn, never inside the change that made the last ones out of date.
void TFreqPage::AskIfWanted() {
  // Without the running test, every repaint during a job would ask again.
  if (!FCurrent || FModel.FreqCurvesValid() || FModel.FreqCurvesRunning()) return;
  emit curvesWanted();
  // Tested again after the signal, so the wait cursor appears only if a job really started.
  if (FModel.FreqCurvesRunning()) pbFreq->setCursor(Qt::WaitCursor);
}

void TFreqPage::ShowCurves() {
  pbFreq->unsetCursor();
  const TFreqCurves& c = FModel.FreqCurves();
  // New curves may have fewer points: index 120 is dropped when only 100 remain.
  if (FPointer >= static_cast<int32_t>(c.FreqHz.size())) FPointer = -1;
  lblFreq->setText(FreqCaption(c, false));
  RedrawPlots();
}

void TFreqPage::Paint(QPainter& painter) {
  const qreal ratio = pbFreq->devicePixelRatioF();
  // The picture is in device pixels: 800 x 400 at a ratio of 1.5 gives 1200 x 600. Comparing sizes
  // also catches a resize or a change of scale without a call to RedrawPlots.
  const QSize pixels = (QSizeF(pbFreq->size()) * ratio).toSize();
  if (!FPlotsValid || FPlots.size() != pixels) {
    FPlots = QImage(pixels, QImage::Format_RGB32);
    if (!FPlots.isNull()) {
      // The page's own resolution, so the picture's text is measured as the page measures it.
      FPlots.setDevicePixelRatio(ratio);
      // Dots per inch to dots per metre: 96 / 0.0254 rounds to 3780.
      FPlots.setDotsPerMeterX(static_cast<int>(std::lround(pbFreq->logicalDpiX() / 0.0254)));
      FPlots.setDotsPerMeterY(static_cast<int>(std::lround(pbFreq->logicalDpiY() / 0.0254)));
      QPainter plots(&FPlots);
      DrawFreqChart(plots, pbFreq->rect(), FModel.FreqCurves());
    }
    // After a failed allocation this stays false, so the next paint tries again.
    FPlotsValid = !FPlots.isNull();
  }
  if (FPlotsValid)
    painter.drawImage(QPoint(0, 0), FPlots);
  else
    DrawFreqChart(painter, pbFreq->rect(), FModel.FreqCurves());  // no memory for the picture: drawn directly
  if (FPointer >= 0) DrawFreqPointer(painter, pbFreq->rect(), FModel.FreqCurves(), FPointer);
  AskIfWanted();
}

// The band between the two plots counts as inside. An unchanged point returns early and saves a
// repaint.
void TFreqPage::MouseMove(int x, int y) {
  const TFreqCurves& c = FModel.FreqCurves();
  const TFreqPlot plot = FreqPlotOn(pbFreq, pbFreq->rect(), c);
  int32_t point = -1;
  if (plot.Valid && x >= plot.Swr.left() && x <= plot.Swr.right() && y >= plot.Swr.top() && y <= plot.Loss.bottom())
    point = FreqNearestPoint(c, FreqAtX(plot, x));
  if (point == FPointer) return;
  FPointer = point;
  pbFreq->update();
}

void TFreqPage::MouseDown(int x, int y) {
  const TFreqPlot plot = FreqPlotOn(pbFreq, pbFreq->rect(), FModel.FreqCurves());
  if (!plot.Valid || x < plot.Swr.left() || x > plot.Swr.right() || y < plot.Swr.top() || y > plot.Loss.bottom())
    return;
  // Hz to MHz, 14 200 000 becoming 14.2. The frequency is the one under the click, not that of the
  // nearest measured point.
  emit frequencyClicked(FreqAtX(plot, x) / 1e6);
}

// Curves that are out of date may still be drawn, but cannot be copied or saved.
bool TFreqPage::HasValues() const { return FModel.FreqCurvesValid() && !FModel.FreqCurves().Empty(); }

void TFreqPage::FillCompareMenu(QMenu& menu) {
  const std::vector<TTunerListRow>& rows = FModel.TunerRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const int32_t row = static_cast<int32_t>(r);
    // A row that cannot be chosen becomes a separator, yet still counts, so `row` remains the
    // index in the model's list.
    if (!FModel.RowChoosable(row)) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(rows[r].Caption);
    a->setCheckable(true);
    a->setChecked(FModel.FreqCompared(row));
    // The chosen tuner is drawn anyway.
    a->setEnabled(row != FModel.SelectedRow());
    // Connected after setChecked, so filling the menu reports no choice.
    connect(a, &QAction::toggled, this, [this, row](bool on) { emit comparisonChosen(row, on); });
  }
}

// popup() returns at once, so the menu must outlive this call; it deletes itself on closing.
void TFreqPage::ContextMenu(const QPoint& globalPos) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(tr("Kopier verdiene"));
  QAction* save = menu->addAction(tr("Lagre bildet …"));
  copy->setEnabled(HasValues());
  save->setEnabled(HasValues());
  connect(copy, &QAction::triggered, this, [this] { CopyValues(); });
  connect(save, &QAction::triggered, this, &TFreqPage::saveImageRequested);
  menu->addSeparator();
  FillCompareMenu(*menu->addMenu(tr("Sammenlign med")));
  menu->popup(globalPos);
}

void TFreqPage::CopyValues() {
  // Checked again because the curves can go out of date while the menu is open.
  if (!HasValues()) return;
  QGuiApplication::clipboard()->setText(FreqValuesText(FModel.FreqCurves()));
}

// Rendered afresh rather than taken from FPlots, and without the pointer's marks.
QImage TFreqPage::Picture(const QString& caption, QString& error) {
  return RenderFreqImage(FModel.FreqCurves(), caption, pbFreq->width(), pbFreq->height(), error);
}
