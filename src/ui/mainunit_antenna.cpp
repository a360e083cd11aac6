// The antenna source and typed impedance, the measurement bar, the feed line with its
// length and balun, and the loss fields.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

#include "app/antennatexts.h"
#include "app/readout.h"
#include "io/touchstone.h"
#include "ui/dialogs.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

void TMainForm::AntSrcChange() {
  if (FLoading) return;
  FillResultTable();
  InvalidateSweep();
  UpdateS1PLabel();
  AntZChanged();
}

void TMainForm::AntZChanged() {
  if (FLoading) return;
  ShowDefaultReadout();
  pbSmith->update();
}

void TMainForm::cbShowCurveChange() { pbSmith->update(); }

void TMainForm::cbS1PRefChange() {
  FillResultTable();
  InvalidateSweep();
  pbSmith->update();
}

void TMainForm::btnOpenS1PClick() {
  const QString start = FS1PFile.isEmpty() ? QString() : QFileInfo(FS1PFile).absolutePath();
  const QString path = FDialogs.OpenFile(this, QStringLiteral("Åpne antennemåling (Touchstone S1P)"), start,
                                         {QStringLiteral("Touchstone S1P (*.s1p *.S1P)"),
                                          QStringLiteral("Alle filer (*)")});
  if (!path.isEmpty()) OpenS1P(path, false);
}

bool TMainForm::OpenS1P(const QString& path, bool quiet) {
  TS1PData data;
  double refOhm = 50.0;
  QString error;
  if (!LoadS1P(path, data, refOhm, error)) {
    if (!quiet)
      FDialogs.Error(this, QStringLiteral("Kunne ikke lese S1P-filen"),
                     QFileInfo(path).fileName() + QStringLiteral("\n") + error);
    return false;
  }
  FS1PData = std::move(data);
  FS1PFile = path;
  FS1PInfo = S1PInfoText(QFileInfo(path).fileName(), FS1PData, refOhm);
  if (!quiet && cbAntSrc->currentIndex() == 1) {
    const QSignalBlocker blocker(cbAntSrc);
    cbAntSrc->setCurrentIndex(0);
  }
  FillResultTable();
  InvalidateSweep();
  if (!quiet) edFreq->setValue(MeasurementMiddleMHz(FS1PData, edFreq->minimum(), edFreq->maximum()));
  UpdateS1PLabel();
  if (!quiet) ShowDefaultReadout();
  pbSmith->update();
  return true;
}

void TMainForm::UpdateS1PLabel() {
  const int32_t source = cbAntSrc->currentIndex();
  cbShowCurve->setEnabled(UsesMeasurement(source));
  cbS1PRef->setEnabled(UsesMeasurement(source));
  const TS1PLabel label = S1PLabel(FS1PData, FS1PInfo, source, edFreq->value());
  FS1POutOfRange = label.OutOfRange;
  FS1PNearestRow = label.NearestPoint >= 0 ? label.NearestPoint + 1 : -1;
  lblS1P->setText(label.Text);
  QPalette pal = lblS1P->palette();
  switch (label.Color) {
    case TS1PLabelColor::Grey: pal.setColor(QPalette::WindowText, QColor(110, 110, 110)); break;
    case TS1PLabelColor::Normal: pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText)); break;
    case TS1PLabelColor::OutOfRange: pal.setColor(QPalette::WindowText, QColor(160, 0, 0)); break;
  }
  lblS1P->setPalette(pal);
  sgTable->viewport()->update();
}

void TMainForm::CableChanged(QObject* sender) {
  if (FLoading) return;
  if (sender == cbCableType) {
    FillBalunList();
    const double maxLength = HalfWaveAt1_8MHz(Cables[static_cast<size_t>(std::max(cbCableType->currentIndex(), 0))]);
    {
      const QSignalBlocker blocker(edLength);
      edLength->setMaximum(maxLength);  // lowers a longer length to the new maximum
    }
    edLengthChange(false);
  }
  UpdateCableInfo();
  FillResultTable();
  if (sender == cbCableType) InvalidateSweep();
  else pbSweep->update();
  pbSmith->update();
  RestartAutoTimer();
}

void TMainForm::edLengthChange(bool fromUser) {
  if (FSyncing) return;
  FSyncing = true;
  tbLength->setValue(LengthToTrack(edLength->value(), edLength->maximum()));
  if (fromUser && !FLoading) CableChanged(edLength);
  FSyncing = false;
}

void TMainForm::tbLengthChange() {
  if (FSyncing) return;
  FSyncing = true;
  edLength->setValue(TrackToLength(tbLength->value(), edLength->maximum()));
  if (!FLoading) CableChanged(tbLength);
  FSyncing = false;
}

void TMainForm::UpdateCableInfo() {
  ReadFields();
  const TFeedSpec feed = FeedSpecFromWindow();
  lblCableInfo->SetText(CableInfoText(feed, FFields.edFreq * 1e6));
  const bool listedBalanced = TunerListed() && FSelection.WorkingTunerDef(cbTuner->currentIndex()).Kobling == u"BalansertL";
  cbCableType->setEnabled(feed.UseCable);
  edLength->setEnabled(feed.UseCable);
  tbLength->setEnabled(feed.UseCable);
  cbBalun->setEnabled(feed.UseCable && !listedBalanced);
  edBalunLoss->setEnabled(feed.UseCable && feed.BalunRatio > 0.0);
}

void TMainForm::FillBalunList() {
  ReadFields();
  const QSignalBlocker blocker(cbBalun);
  cbBalun->clear();
  const bool ladder = Cables[static_cast<size_t>(std::max(FFields.cbCableType, 0))].Balanced;
  lblBalun->setText(QStringLiteral("Balun ved tuneren"));
  if (ladder) {
    cbBalun->addItems({QStringLiteral("1:1 balun"), QStringLiteral("4:1 balun")});
    cbBalun->setCurrentIndex(FFields.FBalunStige);
  } else {
    cbBalun->addItems({QStringLiteral("Ingen"), QStringLiteral("1:1 strømbalun (choke)")});
    cbBalun->setCurrentIndex(FFields.FStroembalunKoaks);
  }
}

void TMainForm::BalunChanged(QObject* sender) {
  if (sender == cbBalun) {
    ReadFields();
    const int32_t index = std::max(cbBalun->currentIndex(), 0);
    if (Cables[static_cast<size_t>(std::max(FFields.cbCableType, 0))].Balanced)
      FFields.FBalunStige = index;
    else
      FFields.FStroembalunKoaks = index;
  }
  CableChanged(cbCableType);
}

void TMainForm::LossChanged(QObject* sender) {
  if (FLoading) return;
  const std::pair<QDoubleSpinBox*, TLossField> fields[] = {
      {edQL, kLossQL}, {edQC, kLossQC}, {edRk, kLossRk}, {edRs, kLossRs}, {edCIn, kLossCIn}};
  // A value typed over a tuner file's value applies to that tuner only.
  for (const auto& [field, k] : fields)
    if (sender == field && !FFields.FLossFromFile[k]) FFields.FUserLossValues[k] = field->value();
  FillResultTable();
  InvalidateSweep();
  RestartAutoTimer();
}

TFeedSpec TMainForm::FeedSpecFromWindow() {
  ReadFields();
  TFeedSpec feed;
  feed.UseCable = FFields.cbCable;
  feed.CableIndex = std::max(FFields.cbCableType, 0);
  feed.LengthM = FFields.edLength;
  feed.BalunLossDB = FFields.edBalunLoss;
  const bool listedBalanced = TunerListed() && FSelection.WorkingTunerDef(cbTuner->currentIndex()).Kobling == u"BalansertL";
  if (listedBalanced)
    feed.BalunRatio = 1.0;
  else if (Cables[static_cast<size_t>(feed.CableIndex)].Balanced)
    feed.BalunRatio = FFields.FBalunStige == 1 ? 4.0 : 1.0;
  else
    feed.BalunRatio = FFields.FStroembalunKoaks == 1 ? 1.0 : 0.0;
  return feed;
}

TLossSpec TMainForm::LossSpecFromWindow() {
  ReadFields();
  TLossSpec loss;
  loss.QL = FFields.edQL;
  loss.QC = FFields.edQC;
  loss.RContact = FFields.edRk / 1000.0;
  loss.RSeries = FFields.edRs / 1000.0;
  loss.PowerW = FFields.edPower;
  if (TunerListed()) {
    const TTunerDef& d = FSelection.WorkingTunerDef(cbTuner->currentIndex());
    loss.QFreqMHz = d.QSpoleFreqs_MHz;
    loss.QValues = d.QSpoleValues;
  }
  return loss;
}
