// Calculation control: starting the model's map job from the fields, showing its
// progress in the chart's map picture and the status line, renewing what a user action
// makes out of date (Act, Renew), and the readout of one chart point.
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
#include "ui/bandspanel.h"
#include "ui/calcpanel.h"
#include "ui/chartpanel.h"
#include "ui/mainunit.h"
#include "ui/readoutpanel.h"
#include "ui/sweeppage.h"
#include "ui/tunerpanel.h"
#include "ui/widgets.h"

void TMainForm::btnCalcClick() {
  tmrAuto.stop();
  FModel.StartMap(MapResolution());
  pnlChart->ShowView(FModel.Fields().rgView, MapOfLineTuner());
  pnlChart->MapPicture().NewMap();
  pnlCalc->SetProgress(0);
  pnlCalc->SetStatus(tr("Regner …"));
  pnlChart->RepaintChart();
}

bool TMainForm::MapOfLineTuner() const { return FModel.MapJob() && TunerKindOf(FModel.CalcSpec()) == TTunerKind::Line; }

void TMainForm::MapProgress(bool finished) {
  if (!FModel.MapJob()) return;
  pnlCalc->SetProgress(static_cast<int>(std::nearbyint(FModel.MapJob()->Progress() * 100.0)));
  // While the job runs, a valid picture only needs the cells finished since the last
  // tick; everything else (the finished map, a new size or view) is drawn afresh.
  TMapPicture& picture = pnlChart->MapPicture();
  if (finished) {
    picture.Invalidate();
    pnlChart->RepaintChart();
  } else {
    const TMapJob& job = *FModel.MapJob();
    const QRect area = picture.AddFinishedCells(pnlChart->ChartSize(), FModel.CalcSpec().Z0, FModel.Fields().rgView,
                                                job.N(), job.Cells(), pnlChart->ChartPixelRatio());
    if (!area.isEmpty()) pnlChart->RepaintChart(area);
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

void TMainForm::Renew(TRenewSet parts) {
  using enum TRenew;
  if (parts.Has(TunerList)) gbTuner->FillList(FModel.TunerRows(), FModel.SelectedRow());
  if (parts.Has(Fields)) ShowFields();
  if (parts.Has(BalunList)) FillBalunList();
  if (parts.Has(RangeLabel)) UpdateRangeLabel();
  if (parts.Has(BandMark)) gbBands->HighlightFrequency(FModel.Fields().edFreq);
  if (parts.Has(CableInfo)) UpdateCableInfo();
  if (parts.Has(Table)) FillResultTable();
  if (parts.Has(TableMark)) UpdateS1PLabel();
  if (parts.Has(Sweep))
    InvalidateSweep();
  else if (parts.Has(SweepPicture))
    tsSweep->Redraw();
  if (parts.Has(Ranking)) InvalidateRanking();
  if (parts.Has(FreqCurves) || parts.Has(FreqFixed)) InvalidateFreqCurves(!parts.Has(FreqCurves));
  if (parts.Has(Readout)) ShowDefaultReadout();
  if (parts.Has(MapPicture)) pnlChart->MapPicture().Invalidate();
  if (parts.Has(Chart) || parts.Has(MapPicture)) pnlChart->RepaintChart();
  if (parts.Has(Legend)) pnlChart->ShowView(FModel.Fields().rgView, MapOfLineTuner());
  if (parts.Has(Map)) RestartAutoTimer();
}

// A map cell per pixel of the screen: at 144 dpi a chart of 381 px shows 571 pixels across.
int32_t TMainForm::MapResolution() const {
  return ::MapResolution(pnlChart->ChartSize().width(), pnlChart->ChartSize().height(), pnlChart->ChartPixelRatio());
}

// The readout stays on the window's thread: it is one point evaluation, whose cost every
// tuner kind bounds (the line search included, whatever the lengths of its pieces); the
// slowest shipped tuner, a stepless Pi with a feed line, takes about 0.15 ms for its
// slowest point (vindulo-bench BM_PointReadout), far below a frame.
QString TMainForm::PointReadoutText(complex gamma) {
  // With a map on the chart the readout uses that map's records, so both always agree.
  if (FModel.MapJob()) return ::BuildPointReadout(FModel.CalcSpec(), FModel.CalcFeed(), FModel.CalcLoss(), gamma);
  const TCalcRecords r = FModel.CalcRecords();
  return ::BuildPointReadout(r.Spec, r.Feed, r.Loss, gamma);
}

void TMainForm::BuildPointReadout(complex gamma) { gbInfo->SetText(PointReadoutText(gamma)); }

void TMainForm::RenderMap() {
  static const TMapArray kNoCells;
  const QSize size = pnlChart->ChartSize().expandedTo(QSize(1, 1));
  TMapPicture& picture = pnlChart->MapPicture();
  const bool failedBefore = !picture.FailedSize().isEmpty();
  const TMapJob* job = FModel.MapJob();
  TMapPicture::TOutcome outcome;
  if (!job)
    outcome = picture.Ensure(size, FModel.Fields().edZ0, FModel.Fields().rgView, 0, kNoCells, false,
                             pnlChart->ChartPixelRatio());
  else
    outcome = picture.Ensure(size, FModel.CalcSpec().Z0, FModel.Fields().rgView, job->N(), job->Cells(),
                             job->Progress() < 1.0, pnlChart->ChartPixelRatio());
  if (outcome != TMapPicture::TOutcome::Cached)
    ShowMapImageState(outcome == TMapPicture::TOutcome::Failed, failedBefore, size);
}

void TMainForm::ShowMapImageState(bool failed, bool failedBefore, QSize size) {
  if (failed) {
    pnlCalc->SetStatus(ChartMemoryText(size.width(), size.height()));
    return;
  }
  if (failedBefore) ShowCalcStatus();
}

void TMainForm::ShowCalcStatus() {
  if (!pnlChart->MapPicture().FailedSize().isEmpty() || !FModel.MapJob()) return;
  const TMapJob& job = *FModel.MapJob();
  if (job.IsFinished())
    pnlCalc->SetStatus(CalcStatusText(job.N(), job.ElapsedSeconds(), FModel.CalcSpec().FreqHz, FModel.CalcFeed()));
  else
    pnlCalc->SetStatus(MapProgressText(job.Progress(), job.ElapsedSeconds()));
}

void TMainForm::pbSmithResize() {
  pnlChart->MapPicture().Invalidate();
  pnlChart->RepaintChart();
  // A map much coarser than the chart is worth recalculating; a small change is not. The
  // first map follows the chart until the window has settled at its size (the desktop may
  // still fit it to the screen after the map has started).
  if (!FModel.MapJob() || FLoading) return;
  const int32_t n = FModel.MapJob()->N(), wanted = MapResolution();
  if (n * 1.15 < wanted || (FModel.CalcCount() == 1 && n != wanted)) RestartAutoTimer();
}

bool TMainForm::SaveMapImage(const QString& path, QString& error) {
  TChartPicture picture;
  static const TMapArray kNoCells;
  picture.N = FModel.MapJob() ? FModel.MapJob()->N() : 0;
  picture.Cells = FModel.MapJob() ? &FModel.MapJob()->Cells() : &kNoCells;
  picture.Z0 = FModel.MapJob() ? FModel.CalcSpec().Z0 : FModel.Fields().edZ0;
  picture.FreqHz = FModel.MapJob() ? FModel.CalcSpec().FreqHz : FModel.Fields().edFreq * 1e6;
  picture.View = FModel.Fields().rgView;
  const TFeedSpec feed = FModel.MapJob() ? FModel.CalcFeed() : FModel.FeedSpec();
  picture.LineTuner = MapOfLineTuner();
  picture.Caption =
      MapCaptionText(picture.FreqHz, FModel.SelectedTunerName(), FModel.Selection().Modified, feed, picture.LineTuner);
  if (UsesMeasurement(FModel.Fields()) && FModel.Fields().cbShowCurve && !FModel.Measurement().empty()) {
    picture.Curve = S1PAtAntenna(FModel.Measurement(), FModel.Fields().cbS1PRef == 1, FModel.FeedSpec());
    complex unused;
    if (!S1PImpedanceAt(FModel.Measurement(), FModel.Fields().edFreq * 1e6, unused)) picture.SecondLine = S1POutOfRangeCaption(FModel.Measurement());
  }
  const QImage image = RenderChartImage(picture, error);
  if (image.isNull()) {
    pnlCalc->SetStatus(error);
    return false;
  }
  return WriteFileAtomically(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); }, error);
}
