// Calculation control: starting a map job from the fields, following its progress,
// the status line, and the readout of one chart point. This is the only file of the
// window that reaches into the map job.
#include <QApplication>
#include <QBuffer>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <cmath>

#include "app/antennatexts.h"
#include "app/chartcaption.h"
#include "app/readout.h"
#include "app/tunerspec.h"
#include "io/ini.h"
#include "ui/chartimage.h"
#include "ui/mainunit.h"
#include "ui/smithchart.h"
#include "ui/widgets.h"

void TMainForm::btnCalcClick() {
  tmrAuto.stop();
  tmrCalc.stop();
  FJob.reset();  // stops and joins the workers of a running job
  ReadFields();
  FCalcSpec = BuildTunerSpec(FSelection, FFields);
  FCalcFeed = FeedSpecFromWindow();
  FCalcLoss = LossSpecFromWindow();
  FJob = std::make_unique<TMapJob>(FCalcSpec, MapResolution(), FCalcLoss, FCalcFeed);
  FJob->Start();
  ++FCalcCount;
  pbCalc->setValue(0);
  lblStatus->SetText(QStringLiteral("Regner …"));
  FMapValid = false;
  tmrCalc.start();
  pbSmith->update();
}

void TMainForm::tmrCalcTimer() {
  if (!FJob) {
    tmrCalc.stop();
    return;
  }
  pbCalc->setValue(static_cast<int>(std::nearbyint(FJob->Progress() * 100.0)));
  FMapValid = false;
  pbSmith->update();
  if (!FJob->IsFinished()) return;
  tmrCalc.stop();
  lblStatus->SetText(CalcStatusText(FJob->N, FJob->ElapsedSeconds(), FCalcSpec.FreqHz, FCalcFeed));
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

bool TMainForm::CalculationRunning() const { return FJob && FJob->Progress() < 1.0; }

void TMainForm::SpecChanged(QObject* sender) {
  if (FLoading) return;
  if (sender == edCIn && !FFields.FLossFromFile[kLossCIn]) FFields.FUserLossValues[kLossCIn] = edCIn->value();
  UpdateRangeLabel();
  HighlightBand();
  if (sender != edFreq) {
    FillResultTable();
    InvalidateSweep();
  }
  UpdateS1PLabel();
  UpdateCableInfo();
  pbSmith->update();
  RestartAutoTimer();
}

int32_t TMainForm::MapResolution() const { return ::MapResolution(pbSmith->width(), pbSmith->height()); }

QString TMainForm::PointReadoutText(complex gamma) {
  // With a map on the chart the readout uses that map's records, so both always agree.
  if (FJob) return ::BuildPointReadout(FCalcSpec, FCalcFeed, FCalcLoss, gamma);
  ReadFields();
  const TTunerSpec spec = BuildTunerSpec(FSelection, FFields);
  return ::BuildPointReadout(spec, FeedSpecFromWindow(), LossSpecFromWindow(), gamma);
}

void TMainForm::BuildPointReadout(complex gamma) { lblInfo->SetText(PointReadoutText(gamma)); }

void TMainForm::RenderMap() {
  const QSize size = pbSmith->size().expandedTo(QSize(1, 1));
  if (FMapBitmap.size() != size) FMapBitmap = QImage(size, QImage::Format_RGB32);
  QPainter painter(&FMapBitmap);
  if (FJob) {
    DrawChart(painter, size.width(), size.height(), FCalcSpec.Z0, FFields.rgView, FJob->N, FJob->Cells);
  } else {
    static const TMapArray kNoCells;
    DrawChart(painter, size.width(), size.height(), edZ0->value(), FFields.rgView, 0, kNoCells);
  }
  FMapValid = true;
}

void TMainForm::pbSmithResize() {
  FMapValid = false;
  pbSmith->update();
  // A map much coarser than the chart is worth recalculating; a small change is not.
  if (FJob && !FLoading && FJob->N * 1.15 < MapResolution()) RestartAutoTimer();
}

bool TMainForm::SaveMapImage(const QString& path, QString& error) {
  ReadFields();
  TChartPicture picture;
  static const TMapArray kNoCells;
  picture.N = FJob ? FJob->N : 0;
  picture.Cells = FJob ? &FJob->Cells : &kNoCells;
  picture.Z0 = FJob ? FCalcSpec.Z0 : FFields.edZ0;
  picture.FreqHz = FJob ? FCalcSpec.FreqHz : FFields.edFreq * 1e6;
  picture.View = FFields.rgView;
  const TFeedSpec feed = FJob ? FCalcFeed : FeedSpecFromWindow();
  picture.Caption = MapCaptionText(picture.FreqHz, SelectedTunerName(), FSelection.Modified, feed);
  if (UsesMeasurement(FFields.cbAntSrc) && FFields.cbShowCurve && !FS1PData.empty()) {
    picture.Curve = S1PAtAntenna(FS1PData, FFields.cbS1PRef == 1, FeedSpecFromWindow());
    complex unused;
    if (!S1PImpedanceAt(FS1PData, FFields.edFreq * 1e6, unused)) picture.SecondLine = S1POutOfRangeCaption(FS1PData);
  }
  const QImage image = RenderChartImage(picture);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  return SaveBytesAtomically(path, bytes, error);
}
