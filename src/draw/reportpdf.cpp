#include "draw/reportpdf.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <vector>

#include "app/chartcaption.h"
#include "app/readout.h"
#include "draw/freqchart.h"
#include "draw/smithchart.h"
#include "draw/sweepchart.h"
#include "io/fileio.h"
#include "io/numtext.h"

namespace {

// Design pixels: the drawing functions of the window measure in them, so the PDF's
// coordinates are 96 to the inch and point sizes come out as on the screen.
constexpr int kDpi = 96;
constexpr double kMarginMm = 14.0;
// The text shrinks in these steps until both pages hold everything.
constexpr std::array<double, 9> kTextScales = {1.0, 0.93, 0.86, 0.8, 0.74, 0.68, 0.62, 0.56, 0.5};
// The smallest map and cable-length diagram worth printing, and their largest.
constexpr double kMinChart = 250.0;
constexpr double kMaxChart = 520.0;
constexpr double kLegendWidth = 190.0;
constexpr double kMinSweepHeight = 150.0;
constexpr double kMaxSweepHeight = 250.0;
constexpr double kMinFreqHeight = 190.0;
constexpr double kMaxFreqHeight = 330.0;
// The map is drawn at this many raster pixels per design pixel, for print.
constexpr int kMapRasterScale = 2;

const QColor kText(20, 20, 20);
const QColor kGrey(90, 90, 90);
const QColor kRule(170, 170, 170);
const QColor kHeaderFill(236, 238, 242);

// One page's painting (or only its measuring, without a painter).
struct TCanvas {
  QPainter* Painter = nullptr;  // null: measure only
  QPaintDevice* Device = nullptr;
  QFont Base;
  double Scale = 1.0;  // of the text's point sizes
  double Width = 0.0;
  double Height = 0.0;

  QFont Font(double points, bool bold = false) const {
    QFont f = Base;
    f.setPointSizeF(points * Scale);
    f.setBold(bold);
    return f;
  }
};

// `text` wrapped into `width` (at word boundaries, inside a word where one is wider than
// the line); drawn at (x, y) when painting. Returns its height.
double Paragraph(const TCanvas& c, const QFont& font, const QString& text, double x, double y, double width,
                 const QColor& colour = kText) {
  // A "\n" in a text (a header of two lines) breaks the line there.
  QString lines = text;
  lines.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(lines, font, c.Device);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double h = 0.0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(width, 1.0));
    line.setPosition(QPointF(0.0, h));
    h += line.height();
  }
  layout.endLayout();
  if (c.Painter) {
    c.Painter->save();
    c.Painter->setPen(colour);
    layout.draw(c.Painter, QPointF(x, y));
    c.Painter->restore();
  }
  return h;
}

// The widest line of `text` (lines split at "\n") without wrapping.
double NaturalWidth(const TCanvas& c, const QFont& font, const QString& text) {
  const QFontMetricsF fm(font, c.Device);
  double w = 0.0;
  for (const QString& line : text.split(u'\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

double Heading(const TCanvas& c, const QString& title, double y) {
  return Paragraph(c, c.Font(10.5, true), title, 0.0, y, c.Width) + 2.0;
}

double Section(const TCanvas& c, const TReportSection& s, double y) {
  const double top = y;
  y += Heading(c, s.Title, y);
  const QFont body = c.Font(8.5), bold = c.Font(8.5, true);
  for (qsizetype i = 0; i < s.Lines.size(); ++i)
    y += Paragraph(c, i == 0 && s.FirstLineBold ? bold : body, s.Lines[i], 8.0, y, c.Width - 8.0);
  return y - top + 7.0 * c.Scale;
}

// A table whose cells wrap; columns as wide as their widest text while they fit, the
// widest shrunk first when they do not.
double Table(const TCanvas& c, const TReportTable& t, double y) {
  const double top = y;
  const size_t columns = static_cast<size_t>(t.Header.size());
  const QFont head = c.Font(7.5, true), body = c.Font(8);
  constexpr double kPad = 3.0;
  std::vector<double> widths(columns, 0.0);
  for (size_t k = 0; k < columns; ++k) {
    widths[k] = NaturalWidth(c, head, t.Header[static_cast<qsizetype>(k)]);
    for (const TReportRow& row : t.Rows)
      if (static_cast<qsizetype>(k) < row.size())
        widths[k] = std::max(widths[k], NaturalWidth(c, body, row[static_cast<qsizetype>(k)]));
    widths[k] += 2.0 * kPad + 1.0;
  }
  const double room = c.Width;
  double total = 0.0;
  for (const double w : widths) total += w;
  while (total > room + 0.5 && columns > 0) {
    // The widest column gives way down to the next widest (or to what is still needed).
    const auto widest = std::max_element(widths.begin(), widths.end());
    double next = 0.0;
    for (auto it = widths.begin(); it != widths.end(); ++it)
      if (it != widest) next = std::max(next, *it);
    const double cut = std::min(total - room, std::max(*widest - next, 1.0));
    *widest -= cut;
    total -= cut;
    if (*widest < 2.0 * kPad + 8.0) break;
  }
  if (total > room)  // still wider: every column in proportion
    for (double& w : widths) w *= room / total;

  const auto drawRow = [&](const QStringList& cells, const QFont& font, bool header) {
    double h = 0.0;
    for (size_t k = 0; k < columns; ++k)
      h = std::max(h, Paragraph(TCanvas{nullptr, c.Device, c.Base, c.Scale, c.Width, c.Height}, font,
                                cells.value(static_cast<qsizetype>(k)), 0.0, 0.0, widths[k] - 2.0 * kPad));
    h += 2.0 * kPad;
    if (c.Painter) {
      double x = 0.0;
      if (header) c.Painter->fillRect(QRectF(0.0, y, total, h), kHeaderFill);
      for (size_t k = 0; k < columns; ++k) {
        Paragraph(c, font, cells.value(static_cast<qsizetype>(k)), x + kPad, y + kPad, widths[k] - 2.0 * kPad);
        x += widths[k];
      }
      c.Painter->save();
      c.Painter->setPen(QPen(kRule, 0.6));
      c.Painter->drawLine(QPointF(0.0, y + h), QPointF(total, y + h));
      c.Painter->restore();
    }
    y += h;
  };
  drawRow(t.Header, head, true);
  for (const TReportRow& row : t.Rows) drawRow(row, body, false);
  y += 3.0;
  if (!t.Note.isEmpty()) y += Paragraph(c, c.Font(7.5), t.Note, 0.0, y, c.Width, kGrey);
  return y - top + 8.0 * c.Scale;
}

// The chart of side `side` at (x, y): the map as a raster finer than the page's pixels,
// the grid, the antenna curve or the typed antenna, as vectors over it.
bool DrawReportChart(QPainter& p, const TReportData& r, double x, double y, int side) {
  p.save();
  p.translate(x, y);
  p.fillRect(QRect(0, 0, side, side), Qt::white);
  const TChartRect rect = ChartRect(side, side);
  const int s = rect.Side() * kMapRasterScale;
  QImage raster(s, s, QImage::Format_RGB32);
  if (raster.isNull()) {
    p.restore();
    return false;
  }
  {
    QPainter rp(&raster);
    if (!DrawMap(rp, TChartRect{0, 0, s, s}, r.Cells, r.View, r.MapN)) {
      p.restore();
      return false;
    }
  }
  p.drawImage(QRectF(rect.Left, rect.Top, rect.Side(), rect.Side()), raster);
  DrawGrid(p, rect, r.Z0);
  if (r.CurveShown) DrawS1PCurve(p, side, side, r.FreqHz, r.Z0, r.Curve);
  if (r.TypedAntenna)
    DrawAntennaMarker(p, side, side, QCoreApplication::translate("ReportPdf", "Antenne %1").arg(FormatImpedance(r.TypedZ)), ZToGamma(r.TypedZ, r.Z0));
  p.restore();
  return true;
}

// Page 1: the heading, what was compared, the map. Returns the height used; `chart` is
// the side the map gets (0 when less than the smallest fits).
double PageOne(const TCanvas& c, const TReportData& r, int& chart, bool& drawn) {
  double y = 0.0;
  y += Paragraph(c, c.Font(15, true), QCoreApplication::translate("ReportPdf", "%1 – rapport").arg(r.Program), 0.0, y, c.Width);
  y += Paragraph(c, c.Font(8.5), r.MadeText, 0.0, y, c.Width, kGrey) + 8.0 * c.Scale;
  for (const TReportSection& s : r.Sections) y += Section(c, s, y);
  y += Heading(c, r.MapTitle, y);
  if (!r.CurveNote.isEmpty()) y += Paragraph(c, c.Font(8.5), r.CurveNote, 0.0, y, c.Width, kGrey);
  y += 4.0;
  const TLegend legend = BuildLegend(r.View, r.LineTuner);
  const double legendH = LegendSize(legend, c.Device, static_cast<int>(kLegendWidth)).height();
  const double side = std::min({c.Width - kLegendWidth - 8.0, c.Height - y, kMaxChart});
  chart = side >= kMinChart ? static_cast<int>(side) : 0;
  drawn = true;
  if (c.Painter && chart > 0) {
    drawn = DrawReportChart(*c.Painter, r, 0.0, y, chart);
    c.Painter->save();
    c.Painter->translate(chart + 8.0, y);
    c.Painter->setFont(c.Base);
    DrawLegend(*c.Painter, legend, static_cast<int>(kLegendWidth));
    c.Painter->restore();
  }
  return y + std::max(static_cast<double>(chart > 0 ? chart : kMinChart), legendH);
}

// The heights page 2 gives the frequency plot and the cable-length diagram out of `room`.
struct TPageTwoPlots {
  double Freq = kMaxFreqHeight;
  double Sweep = kMaxSweepHeight;
};

// Page 2: SWR and loss against frequency, the chosen tuner band by band, the
// cable-length diagram, the ranking's best. Returns the height used.
double PageTwo(const TCanvas& c, const TReportData& r, const TPageTwoPlots& plots) {
  double y = 0.0;
  y += Heading(c, QCoreApplication::translate("ReportPdf", "SWR og tap mot frekvens"), y);
  y += Paragraph(c, c.Font(8), r.FreqCaption, 0.0, y, c.Width) + 3.0;
  if (!r.Freq.Empty()) {
    if (c.Painter) {
      c.Painter->save();
      c.Painter->setFont(c.Base);
      DrawFreqChart(*c.Painter, QRect(0, static_cast<int>(y), static_cast<int>(c.Width), static_cast<int>(plots.Freq)),
                    r.Freq);
      c.Painter->restore();
    }
    y += plots.Freq;
  }
  y += 8.0 * c.Scale;

  y += Heading(c, QCoreApplication::translate("ReportPdf", "Den valgte tuneren bånd for bånd (alle målte punkter i båndet)"), y);
  y += Table(c, r.BandTable, y);

  y += Heading(c, QCoreApplication::translate("ReportPdf", "Kabellengde"), y);
  y += Paragraph(c, c.Font(8), r.SweepCaption, 0.0, y, c.Width) + 3.0;
  if (!r.Sweep.Bands.empty()) {
    if (c.Painter) {
      c.Painter->save();
      c.Painter->translate(0.0, y);
      c.Painter->setFont(c.Base);
      DrawSweep(*c.Painter, static_cast<int>(c.Width), static_cast<int>(plots.Sweep), r.Sweep, r.CableOn, r.LengthM);
      c.Painter->restore();
    }
    y += plots.Sweep;
  }
  y += 8.0 * c.Scale;

  y += Heading(c, QCoreApplication::translate("ReportPdf", "Tunervalg: de %1 beste").arg(static_cast<int>(kReportRankedTuners)), y);
  y += Table(c, r.RankTop, y);
  return y;
}

// The plots' heights with the text of page 2 at the canvas's scale: each as large as its
// share of the room allows; false when not even the smallest fit.
bool FitPageTwo(const TCanvas& c, const TReportData& r, TPageTwoPlots& plots) {
  const bool freq = !r.Freq.Empty(), sweep = !r.Sweep.Bands.empty();
  const double text = PageTwo(c, r, TPageTwoPlots{0.0, 0.0});
  const double room = c.Height - text;
  const double least = (freq ? kMinFreqHeight : 0.0) + (sweep ? kMinSweepHeight : 0.0);
  // What is left beyond the smallest sizes goes to both in proportion to what each can still grow.
  const double growFreq = freq ? kMaxFreqHeight - kMinFreqHeight : 0.0;
  const double growSweep = sweep ? kMaxSweepHeight - kMinSweepHeight : 0.0;
  const double share = growFreq + growSweep > 0.0 ? std::clamp((room - least) / (growFreq + growSweep), 0.0, 1.0) : 0.0;
  plots.Freq = kMinFreqHeight + share * (kMaxFreqHeight - kMinFreqHeight);
  plots.Sweep = kMinSweepHeight + share * (kMaxSweepHeight - kMinSweepHeight);
  return room >= least;
}

}  // namespace

QByteArray RenderReportPdf(const TReportData& report, QString& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) {
    error = QCoreApplication::translate("ReportPdf", "Kunne ikke lage rapporten i minnet.");
    return {};
  }
  QPdfWriter writer(&buffer);
  writer.setResolution(kDpi);
  writer.setCreator(report.Program);
  writer.setTitle(QCoreApplication::translate("ReportPdf", "Vindulo-rapport"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));

  // A font with the letters the texts need (æøå, Ω, µ, ×, λ): what the platform offers under that name.
  QFont base(QStringLiteral("DejaVu Sans"));
  base.setStyleHint(QFont::SansSerif);
  // No ligatures: "ff" and "fi" stay letters, so the PDF's text can be searched and copied
  // as written.
  base.setStyleStrategy(QFont::PreferNoShaping);
  TCanvas c;
  c.Device = &writer;
  c.Base = base;
  c.Width = writer.width();
  c.Height = writer.height();

  // The largest text with which both pages hold everything.
  TPageTwoPlots plots;
  for (const double scale : kTextScales) {
    c.Scale = scale;
    int chart = 0;
    bool unused = true;
    const bool pageOneFits = PageOne(c, report, chart, unused) <= c.Height && chart > 0;
    if (FitPageTwo(c, report, plots) && pageOneFits) break;
  }

  QPainter painter;
  if (!painter.begin(&writer)) {
    error = QCoreApplication::translate("ReportPdf", "Kunne ikke lage PDF-filen.");
    return {};
  }
  painter.setFont(base);
  c.Painter = &painter;
  int chart = 0;
  bool drawn = true;
  PageOne(c, report, chart, drawn);
  writer.newPage();
  PageTwo(c, report, plots);
  painter.end();
  buffer.close();
  if (!drawn) {
    error = ChartMemoryText(chart * kMapRasterScale, chart * kMapRasterScale);
    return {};
  }
  return bytes;
}

bool WriteReportPdf(const QString& path, const TReportData& report, QString& error) {
  const QByteArray pdf = RenderReportPdf(report, error);
  if (pdf.isEmpty()) return false;
  return WriteFileAtomically(path, pdf, error);
}
