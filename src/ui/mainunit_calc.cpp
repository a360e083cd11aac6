// Calculation control: starting a map job from the fields, following its progress,
// the status line, and the readout of one chart point. This is the only file of the
// window that reaches into the map job.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <cmath>

#include "app/antennatexts.h"
#include "app/chartcaption.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/tunerspec.h"
#include "draw/chartimage.h"
#include "draw/smithchart.h"
#include "io/fileio.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

void TMainForm::btnCalcClick() {
  tmrAuto.stop();
  ReadFields();
  FModel.StartMap(MapResolution());
  FProgressRowShown.clear();
  pbCalc->setValue(0);
  lblStatus->SetText(QStringLiteral("Regner …"));
  FMapValid = false;
  pbSmith->update();
}

void TMainForm::MapProgress(bool finished) {
  if (!FModel.MapJob()) return;
  pbCalc->setValue(static_cast<int>(std::nearbyint(FModel.MapJob()->Progress() * 100.0)));
  // While the job runs, a valid picture only needs the rows finished since the last
  // tick; everything else (the finished map, a new size or view) is drawn afresh.
  if (!finished && FMapValid && !FMapBitmap.isNull() && FMapBitmap.size() == pbSmith->size()) {
    QPainter painter(&FMapBitmap);
    const QRect band = RenderProgressMap(painter, false);
    if (!band.isEmpty()) pbSmith->update(band);
  } else {
    FMapValid = false;
    pbSmith->update();
  }
  // A picture that could not be allocated keeps its message in the status line.
  ShowCalcStatus();
  if (!finished) return;
  if (FMouseInChart)
    BuildPointReadout(FMouseGamma);
  else
    ShowDefaultReadout();
}

void TMainForm::tmrAutoTimer() {
  tmrAuto.stop();
  btnCalcClick();
}

void TMainForm::RestartAutoTimer() {
  tmrAuto.stop();
  tmrAuto.start();
}

bool TMainForm::CalculationRunning() const { return FModel.MapJob() && FModel.MapJob()->Progress() < 1.0; }

double TMainForm::CalculationProgress() const { return FModel.MapJob() ? FModel.MapJob()->Progress() : 0.0; }

void TMainForm::SpecChanged(QObject* sender) {
  if (FLoading) return;
  if (sender == edCIn) {
    ReadFields();
    LossFieldChanged(FModel.Fields, kLossCIn);
  }
  Act(sender == edFreq ? TUserAction::Frequency
      : sender == edCIn ? TUserAction::InputCapacitor
                        : TUserAction::TunerSpecField);
}

void TMainForm::Act(TUserAction action) {
  ReadFields();
  Renew(RenewsFor(action, FModel.Fields));
}

void TMainForm::Renew(TRenewSet parts) {
  using enum TRenew;
  if (parts.Has(Fields)) ShowFields();
  if (parts.Has(BalunList)) FillBalunList();
  if (parts.Has(RangeLabel)) UpdateRangeLabel();
  if (parts.Has(BandMark)) HighlightBand();
  if (parts.Has(CableInfo)) UpdateCableInfo();
  if (parts.Has(Table)) FillResultTable();
  if (parts.Has(TableMark)) UpdateS1PLabel();
  if (parts.Has(Sweep))
    InvalidateSweep();
  else if (parts.Has(SweepPicture))
    pbSweep->update();
  if (parts.Has(Ranking)) InvalidateRanking();
  if (parts.Has(Readout)) ShowDefaultReadout();
  if (parts.Has(MapPicture)) FMapValid = false;
  if (parts.Has(Chart) || parts.Has(MapPicture)) pbSmith->update();
  if (parts.Has(Legend)) pbLegend->update();
  if (parts.Has(Map)) RestartAutoTimer();
}

int32_t TMainForm::MapResolution() const { return ::MapResolution(pbSmith->width(), pbSmith->height()); }

// The readout stays on the window's thread: it is one point evaluation, whose cost every
// tuner kind bounds (the line search included, whatever the lengths of its pieces); the
// slowest shipped tuner, a stepless Pi with a feed line, takes about 0.15 ms for its
// slowest point (vindulo-bench BM_PointReadout), far below a frame.
QString TMainForm::PointReadoutText(complex gamma) {
  // With a map on the chart the readout uses that map's records, so both always agree.
  if (FModel.MapJob()) return ::BuildPointReadout(FModel.CalcSpec(), FModel.CalcFeed(), FModel.CalcLoss(), gamma);
  ReadFields();
  const TCalcRecords r = CalcRecordsFromFields(FModel.Selection, FModel.Fields);
  return ::BuildPointReadout(r.Spec, r.Feed, r.Loss, gamma);
}

void TMainForm::BuildPointReadout(complex gamma) { lblInfo->SetText(PointReadoutText(gamma)); }

void TMainForm::RenderMap() {
  static const TMapArray kNoCells;
  const QSize size = pbSmith->size().expandedTo(QSize(1, 1));
  bool drawn = false;
  if (!FModel.MapJob()) {
    drawn = ::RenderMap(FMapBitmap, size, edZ0->value(), FModel.Fields.rgView, 0, kNoCells);
  } else if (FModel.MapJob()->Progress() >= 1.0) {
    drawn = ::RenderMap(FMapBitmap, size, FModel.CalcSpec().Z0, FModel.Fields.rgView, FModel.MapJob()->N(), FModel.MapJob()->Cells());
  } else {
    if (FMapBitmap.size() != size) FMapBitmap = QImage(size, QImage::Format_RGB32);
    if (!FMapBitmap.isNull()) {
      QPainter painter(&FMapBitmap);
      drawn = !RenderProgressMap(painter, true).isEmpty();
    }
  }
  FMapValid = true;  // a failed picture is not tried again until the size or the map changes
  ShowMapImageState(drawn, size);
}

void TMainForm::ShowMapImageState(bool drawn, QSize size) {
  if (!drawn) {
    FMapBitmap = QImage();
    FMapFailedSize = size;
    lblStatus->SetText(ChartMemoryText(size.width(), size.height()));
    return;
  }
  if (FMapFailedSize.isEmpty()) return;
  FMapFailedSize = QSize();
  ShowCalcStatus();
}

void TMainForm::ShowCalcStatus() {
  if (!FMapFailedSize.isEmpty() || !FModel.MapJob()) return;
  if (FModel.MapJob()->IsFinished())
    lblStatus->SetText(CalcStatusText(FModel.MapJob()->N(), FModel.MapJob()->ElapsedSeconds(), FModel.CalcSpec().FreqHz, FModel.CalcFeed()));
  else
    lblStatus->SetText(MapProgressText(FModel.MapJob()->WorkDone(), FModel.MapJob()->ElapsedSeconds()));
}

// Repainting the whole chart every 150 ms would take time from the workers; here only
// rows finished since the last repaint are coloured, and the grid comes from a cache.
QRect TMainForm::RenderProgressMap(QPainter& painter, bool whole) {
  const int32_t n = FModel.MapJob()->N();
  const TMapArray& cells = FModel.MapJob()->Cells();
  const int w = FMapBitmap.width(), h = FMapBitmap.height();
  if (FProgressCells.size() != QSize(n, n) || FProgressView != FModel.Fields.rgView ||
      FProgressRowShown.size() != static_cast<size_t>(n)) {
    FProgressCells = QImage(n, n, QImage::Format_RGB32);
    if (FProgressCells.isNull()) return {};
    FProgressCells.fill(CellColor(TMapCell{}, FModel.Fields.rgView));
    FProgressRowShown.assign(static_cast<size_t>(n), 0);
    FProgressView = FModel.Fields.rgView;
    whole = true;
  }
  int32_t first = n, last = -1;  // the rows coloured now
  for (int32_t r = 0; r < n; ++r) {
    // A worker fills a row from left to right, so its last cell being done means the row is.
    if (FProgressRowShown[static_cast<size_t>(r)] || !CellDone(cells[static_cast<size_t>(n) * r + n - 1])) continue;
    auto* line = reinterpret_cast<QRgb*>(FProgressCells.scanLine(r));
    for (int32_t c = 0; c < n; ++c) {
      const TMapCell& cell = cells[static_cast<size_t>(n) * r + c];
      line[c] = cell.SWR < 0.0f ? qRgb(255, 255, 255) : CellColor(cell, FModel.Fields.rgView);
    }
    FProgressRowShown[static_cast<size_t>(r)] = 1;
    first = std::min(first, r);
    last = r;
  }
  const TChartRect rect = ChartRect(w, h);
  if (FGridLayer.size() != FMapBitmap.size() || FGridLayerZ0 != FModel.CalcSpec().Z0) {
    // White outside the chart circle (the same pixel test as the full drawing), clear
    // inside, with the grid on top: one layer over the cells, no clipping per repaint.
    FGridLayer = QImage(FMapBitmap.size(), QImage::Format_ARGB32_Premultiplied);
    if (FGridLayer.isNull()) return {};
    FGridLayer.fill(Qt::white);
    for (int y = rect.Top; y < rect.Bottom && y < h; ++y) {
      auto* line = reinterpret_cast<QRgb*>(FGridLayer.scanLine(y));
      for (int x = std::max(rect.Left, 0); x < rect.Right && x < w; ++x)
        if (PixelToGamma(x, y, rect).Inside) line[x] = 0;
    }
    QPainter grid(&FGridLayer);
    DrawGrid(grid, rect, FModel.CalcSpec().Z0);
    FGridLayerZ0 = FModel.CalcSpec().Z0;
    whole = true;
  }
  const QRectF chart(rect.Left, rect.Top, rect.Side(), rect.Side());
  if (whole) {
    painter.drawImage(chart, FProgressCells);
    painter.drawImage(0, 0, FGridLayer);
    return QRect(0, 0, w, h);
  }
  if (last < 0) return {};
  // Workers take interleaved rows, so the rows finished since the last tick lie in one
  // band below those shown before; only that band is drawn and repainted.
  const double scale = static_cast<double>(rect.Side()) / n;
  const int top = std::max(0, static_cast<int>(std::floor(rect.Top + first * scale)) - 1);
  const int bottom = std::min(h, static_cast<int>(std::ceil(rect.Top + (last + 1) * scale)) + 1);
  const QRect band(0, top, w, bottom - top);
  painter.setClipRect(band);
  painter.drawImage(chart, FProgressCells);
  painter.drawImage(band, FGridLayer, band);
  return band;
}

void TMainForm::pbSmithResize() {
  FMapValid = false;
  pbSmith->update();
  // A map much coarser than the chart is worth recalculating; a small change is not.
  if (FModel.MapJob() && !FLoading && FModel.MapJob()->N() * 1.15 < MapResolution()) RestartAutoTimer();
}

bool TMainForm::SaveMapImage(const QString& path, QString& error) {
  ReadFields();
  TChartPicture picture;
  static const TMapArray kNoCells;
  picture.N = FModel.MapJob() ? FModel.MapJob()->N() : 0;
  picture.Cells = FModel.MapJob() ? &FModel.MapJob()->Cells() : &kNoCells;
  picture.Z0 = FModel.MapJob() ? FModel.CalcSpec().Z0 : FModel.Fields.edZ0;
  picture.FreqHz = FModel.MapJob() ? FModel.CalcSpec().FreqHz : FModel.Fields.edFreq * 1e6;
  picture.View = FModel.Fields.rgView;
  const TFeedSpec feed = FModel.MapJob() ? FModel.CalcFeed() : FeedSpecFromWindow();
  picture.Caption = MapCaptionText(picture.FreqHz, SelectedTunerName(), FModel.Selection.Modified, feed);
  if (UsesMeasurement(FModel.Fields) && FModel.Fields.cbShowCurve && !FModel.Measurement().empty()) {
    picture.Curve = S1PAtAntenna(FModel.Measurement(), FModel.Fields.cbS1PRef == 1, FeedSpecFromWindow());
    complex unused;
    if (!S1PImpedanceAt(FModel.Measurement(), FModel.Fields.edFreq * 1e6, unused)) picture.SecondLine = S1POutOfRangeCaption(FModel.Measurement());
  }
  const QImage image = RenderChartImage(picture, error);
  if (image.isNull()) {
    lblStatus->SetText(error);
    return false;
  }
  return WriteFileAtomically(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); }, error);
}
