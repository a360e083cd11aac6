// The chart panel's handlers: the overlays over its map picture (captions, antenna curve
// and marker, the pointer marker with its tip or readout box) and its context menu.
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include "app/antennatexts.h"
#include "app/chartcaption.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "draw/smithchart.h"
#include "io/folders.h"
#include "io/numtext.h"
#include "ui/dialogs.h"
#include "ui/antennapanel.h"
#include "ui/chartpanel.h"
#include "ui/mainunit.h"
#include "ui/readoutpanel.h"
#include "ui/widgets.h"

// Paints the chart in layers and follows the pointer over it. RenderMap first brings the map
// picture up to date, then caption, measured curve, typed antenna marker and pointer marker go on
// top in that order. A mouse move inside the chart stores the reflection coefficient and pixel
// position, fills the readout panel and asks for a repaint, which reads that stored state. When
// the pointer leaves, the readout goes back to the typed impedance or a hint.
void TMainForm::pbSmithPaint(QPainter& painter) {
  RenderMap();
  painter.drawImage(0, 0, pnlChart->MapPicture().Image());
  const int w = pnlChart->ChartSize().width(), h = pnlChart->ChartSize().height();

  // The caption describes the map on screen, so a job's own records go before the fields, which
  // may have been edited since. The field is in MHz: 14.2 becomes 14.2e6 Hz.
  const double freqHz = FModel.MapJob() ? FModel.CalcSpec().FreqHz : FModel.Fields().edFreq * 1e6;
  const TFeedSpec feed = FModel.MapJob() ? FModel.CalcFeed() : FModel.FeedSpec();
  const bool curveShown = UsesMeasurement(FModel.Fields()) && FModel.Fields().cbShowCurve && !FModel.Measurement().empty();
  const QString caption = MapCaptionText(freqHz, FModel.SelectedTunerName(), FModel.Selection().Modified, feed, MapOfLineTuner());
  const QString secondLine = curveShown && FS1POutOfRange ? S1POutOfRangeCaption(FModel.Measurement()) : QString();
  const bool shortened = DrawMapCaption(painter, caption, secondLine, w);
  // Height of the strip that answers with the tip, with room for two lines: a font 15 px high
  // gives 6 + 2 * 17 = 40 px.
  const int captionH = 6 + 2 * (painter.fontMetrics().height() + 2);
  // The full text is offered only when the drawn caption was cut; otherwise the tip is emptied,
  // which also removes one left from an earlier paint.
  pnlChart->SetCaptionTip(shortened ? (secondLine.isEmpty() ? caption : caption + u'\n' + secondLine) : QString(),
                          QRect(0, 0, w, captionH));
  if (curveShown)
    DrawS1PCurve(painter, w, h, FModel.Fields().edFreq * 1e6, FModel.Fields().edZ0,
                 S1PAtAntenna(FModel.Measurement(), FModel.Fields().cbS1PRef == 1, FModel.FeedSpec()));
  if (UsesTypedImpedance(FModel.Fields())) {
    const complex z{FModel.Fields().edAntR, FModel.Fields().edAntX};
    DrawAntennaMarker(painter, w, h, tr("Antenne %1").arg(FormatImpedance(z)), ZToGamma(z, FModel.Fields().edZ0));
  }
  if (FMouseInChart) {
    DrawPointerMarker(painter, w, h, FMouseGamma);
    // Over a dialog the box would stand beside a pointer that is not on the chart.
    if (pnlChart->DialogOpen()) return;
    if (FModel.Fields().cbPointerBox)
      DrawReadoutBox(painter);
    else
      DrawPointerTip(painter);
  }
}

void TMainForm::rgViewClick(int32_t view) {
  if (FLoading) return;
  Renew(FModel.ChooseView(view));
}

void TMainForm::cbPointerBoxClick(bool on) {
  if (FLoading) return;
  Renew(FModel.ShowPointerBox(on));
}

void TMainForm::pbSmithMouseMove(int x, int y) {
  const TPixelGamma p = PixelToGamma(x, y, ChartRect(pnlChart->ChartSize().width(), pnlChart->ChartSize().height()));
  if (p.Inside) {
    FMouseInChart = true;
    FMouseGamma = p.Gamma;
    FMousePos = QPoint(x, y);
    // The panel text must be set before the repaint, as DrawReadoutBox copies it from there.
    BuildPointReadout(p.Gamma);
    pnlChart->RepaintChart();
  } else if (FMouseInChart) {
    // Cleared before ShowDefaultReadout, which leaves the text alone while the flag is set.
    // Further moves outside the chart then do nothing.
    FMouseInChart = false;
    ShowDefaultReadout();
    pnlChart->RepaintChart();
  }
}

void TMainForm::pbSmithMouseLeave() {
  FMouseInChart = false;
  ShowDefaultReadout();
  pnlChart->RepaintChart();
}

void TMainForm::DrawPointerTip(QPainter& painter) {
  // The impedance depends on the reference: the centre, gamma 0, reads 50 ohms with a Z0 of 50.
  // Using the map's Z0 keeps the tip in step with the map.
  const double z0 = FModel.MapJob() ? FModel.CalcSpec().Z0 : FModel.Fields().edZ0;
  const QString text = FormatImpedance(GammaToZ(FMouseGamma, z0));
  painter.save();
  QFont font = painter.font();
  font.setPointSize(10);
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics fm = painter.fontMetrics();
  const int tw = fm.horizontalAdvance(text), th = fm.height(), pad = 4;
  int x = FMousePos.x() + 14, y = FMousePos.y() + 12;
  // Near the right edge the tip flips to the pointer's other side. In a chart 400 px wide, with
  // the pointer at 380 and text of 60, 380 + 14 + 60 + 8 = 462 is too far, so x becomes 298 and
  // the box ends 14 px left of the pointer.
  if (x + tw + 2 * pad > pnlChart->ChartSize().width()) x = FMousePos.x() - 14 - tw - 2 * pad;
  if (y + th + 2 * pad > pnlChart->ChartSize().height()) y = FMousePos.y() - 12 - th - 2 * pad;
  const QRect box(x, y, tw + 2 * pad, th + 2 * pad);
  painter.fillRect(box, QColor(255, 255, 225));
  painter.setPen(QColor(80, 80, 80));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the outline one pixel beyond the rectangle's width and height, so it is
  // shrunk to stay on the filled area.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.drawText(QPoint(x + pad, y + pad + fm.ascent()), text);
  painter.restore();
}

void TMainForm::DrawReadoutBox(QPainter& painter) {
  // Taken from the readout panel rather than evaluated again, so box and panel show the same text.
  const QString text = gbInfo->Text();
  if (text.isEmpty()) return;
  const QStringList lines = text.split(u'\n');
  painter.save();
  painter.setFont(gbInfo->font());
  const QFontMetrics fm = painter.fontMetrics();
  const int lineH = fm.boundingRect(QStringLiteral("Åg")).height(), pad = 6;
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  const int bw = widest + 2 * pad, bh = static_cast<int>(lines.size()) * lineH + 2 * pad;
  int x = FMousePos.x() + 18;
  if (x + bw > pnlChart->ChartSize().width()) x = FMousePos.x() - 18 - bw;
  // A wide box can pass the left edge after flipping: pointer at 200, box 250 wide, chart 400
  // gives 200 - 18 - 250 = -68, held at 0 so that the lines keep their beginnings.
  x = std::max(x, 0);
  int y = FMousePos.y() + 14;
  if (y + bh > pnlChart->ChartSize().height()) y = FMousePos.y() - 14 - bh;
  y = std::max(y, 0);
  const QRect box(x, y, bw, bh);
  FillTranslucent(painter, box, qRgb(255, 255, 225), 222);
  painter.setPen(QColor(80, 80, 80));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  // drawText places the baseline, hence the ascent. With lineH 18 and ascent 14 the third line
  // sits at y + 6 + 36 + 14.
  for (qsizetype i = 0; i < lines.size(); ++i)
    painter.drawText(QPoint(x + pad, y + pad + static_cast<int>(i) * lineH + fm.ascent()), lines.at(i));
  painter.restore();
}

void TMainForm::ShowDefaultReadout() {
  const bool typed = UsesTypedImpedance(FModel.Fields());
  // Done before the early return, so the impedance fields follow a change of source even while the
  // pointer is in the chart.
  gbAnt->EnableImpedance(typed);
  if (FMouseInChart) return;
  if (!typed) {
    gbInfo->SetText(tr("Beveg musepekeren over diagrammet."));
    return;
  }
  // PointReadoutText evaluates gamma with the map's records when there is a job, so gamma must be
  // formed with the same Z0: 100 ohms gives 0.333 against 50 but 0.143 against 75.
  const double z0 = FModel.MapJob() ? FModel.CalcSpec().Z0 : FModel.Fields().edZ0;
  const complex gamma = ZToGamma(complex{FModel.Fields().edAntR, FModel.Fields().edAntX}, z0);
  gbInfo->SetText(tr("Angitt antenneimpedans (%1 MHz):").arg(FormatLocal("%.3f", FModel.Fields().edFreq)) +
                  QStringLiteral("\n") + PointReadoutText(gamma));
}

void TMainForm::ChartContextMenu(const QPoint& globalPos) {
  QMenu* menu = new QMenu(this);
  // popup returns at once, so the menu has to outlive this call; it deletes itself on closing
  // instead of piling up under the window.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(tr("Lagre kartet som bilde …")), &QAction::triggered, this,
          &TMainForm::SaveMapImageClick);
  connect(menu->addAction(tr("Kopier avlesningen")), &QAction::triggered, this, &TMainForm::CopyReadout);
  menu->popup(globalPos);
}
