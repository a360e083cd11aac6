// Handlers of the antenna panel, the measurement bar (opening a file, large ones on a
// worker), the feed-line panel (cable, length and track bar, balun) and the loss panel.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QProgressBar>
#include <QTableWidget>
#include <cmath>

#include "app/antennatexts.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/resulttable.h"
#include "io/measurement.h"
#include "io/touchstone.h"
#include "ui/dialogs.h"
#include "ui/antennapanel.h"
#include "ui/calcpanel.h"
#include "ui/feedlinepanel.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"
#include "ui/measurementbar.h"
#include "ui/tablepage.h"
#include "ui/widgets.h"

void TMainForm::AntSrcChange() {
  if (FLoading) return;
  UpdateS1PLabel();  // which of the bar's controls apply
  Act(TUserAction::AntennaSource);
}

void TMainForm::AntZChanged() {
  if (FLoading) return;
  Act(TUserAction::AntennaImpedance);
}

void TMainForm::cbShowCurveChange() { Act(TUserAction::ShowCurve); }

void TMainForm::cbS1PRefChange() { Act(TUserAction::MeasuredWhere); }

void TMainForm::btnOpenS1PClick() {
  const QString start = FModel.MeasurementFile().isEmpty() ? QString() : QFileInfo(FModel.MeasurementFile()).absolutePath();
  const QString path = FDialogs.OpenFile(this, QStringLiteral("Åpne antennemåling (Touchstone S1P)"), start,
                                         MeasurementFileFilters());
  if (!path.isEmpty()) OpenS1P(path, false);
}

bool TMainForm::OpenS1P(const QString& path, bool quiet) {
  // The newest file wins: a read still running is stopped.
  if (FModel.MeasurementReading()) {
    FModel.StopMeasurementRead();
    RestoreStatusAfterRead();
  }
  const QFileInfo info(path);
  if (info.isFile() && info.size() > kS1PInlineReadMaxBytes) {
    FStatusBeforeRead = pnlCalc->Status();
    FProgressBeforeRead = pnlCalc->Progress();
    FS1PReadStatus.clear();
    FModel.StartMeasurementRead(path, quiet);
    ShowS1PReadProgress(0.0);
    return true;
  }
  TS1PData data;
  double refOhm = 50.0;
  QString error;
  if (!LoadMeasurement(path, data, refOhm, error)) {
    if (!quiet)
      FDialogs.Error(this, QStringLiteral("Kunne ikke lese S1P-filen"),
                     QFileInfo(path).fileName() + QStringLiteral("\n") + error);
    return false;
  }
  ApplyS1P(path, std::move(data), refOhm, quiet);
  return true;
}

void TMainForm::MeasurementRead(TS1PReadJob& job, bool quiet) {
  RestoreStatusAfterRead();
  if (!job.Ok()) {
    if (!quiet)
      FDialogs.Error(this, QStringLiteral("Kunne ikke lese S1P-filen"),
                     QFileInfo(job.FileName()).fileName() + QStringLiteral("\n") + job.Error());
    return;
  }
  ApplyS1P(job.FileName(), std::move(job.Data()), job.RefOhm(), quiet);
}

// The read shows in the map's progress bar and status line, unless a map is being computed.
void TMainForm::ShowS1PReadProgress(double done) {
  const TS1PReadJob* read = FModel.MeasurementReadJob();
  if (FModel.MapRunning() || !read) return;
  pnlCalc->SetProgress(static_cast<int>(std::floor(done * 100.0)));
  FS1PReadStatus = S1PReadProgressText(QFileInfo(read->FileName()).fileName(), done);
  pnlCalc->SetStatus(FS1PReadStatus);
}

// The status line goes back to what it said, unless the map has written it since.
void TMainForm::RestoreStatusAfterRead() {
  if (FS1PReadStatus.isEmpty() || pnlCalc->Status() != FS1PReadStatus) return;
  pnlCalc->SetStatus(FStatusBeforeRead);
  pnlCalc->SetProgress(FProgressBeforeRead);
  FS1PReadStatus.clear();
}

void TMainForm::ApplyS1P(const QString& path, TS1PData data, double refOhm, bool quiet) {
  ReadFields();
  TRenewSet renew = FModel.OpenMeasurement(path, std::move(data), refOhm, !quiet);
  // The antenna source it may have changed shows before the frequency moves.
  if (renew.Has(TRenew::Fields)) ShowFields();
  renew.Remove(TRenew::Fields);
  // The frequency moves into the measurement, a change of its own.
  if (!quiet)
    gbTuner->SetFrequency(
        MeasurementMiddleMHz(FModel.Measurement(), gbTuner->MinimumFrequency(), gbTuner->MaximumFrequency()));
  // Reopened during start-up, it is shown with everything else once the fields are set.
  if (FLoading) return;
  // Reopened quietly, it leaves the readout's text alone.
  if (quiet) renew.Remove(TRenew::Readout);
  Renew(renew);
}

void TMainForm::UpdateS1PLabel() {
  ReadFields();
  const bool uses = UsesMeasurement(FModel.Fields);
  const TS1PLabel label = S1PLabel(FModel.Measurement(), FModel.MeasurementInfo(), uses, FModel.Fields.edFreq);
  const TS1PTableMark mark = S1PTableMark(FModel.Fields, FModel.Measurement(), FModel.TableRowPoints());
  FS1POutOfRange = mark.OutOfRange;
  pnlS1P->ShowLabel(label, uses, QFileInfo(FModel.MeasurementFile()).fileName());
  tsTable->ShowMark(mark);
}

void TMainForm::CableChanged(TUserAction action) {
  if (FLoading) return;
  ReadFields();
  const TRenewSet renew = FModel.ChangeFeedLine(action);
  if (action == TUserAction::CableLength) gbCable->Show(FModel.Fields);  // the track bar follows the length
  Renew(renew);
}

void TMainForm::LengthTrackMoved(int position) {
  if (FLoading) return;
  ReadFields();
  const TRenewSet renew = FModel.MoveLengthTrack(position);
  gbCable->ShowLength(FModel.Fields.edLength);
  Renew(renew);
}

void TMainForm::UpdateCableInfo() {
  ReadFields();
  gbCable->ShowCableInfo(CableInfoText(FModel.Selection, FModel.Fields),
                         CableControlsEnabled(FModel.Selection, FModel.Fields));
}

void TMainForm::FillBalunList() {
  ReadFields();
  gbCable->ShowBalunList(::FillBalunList(FModel.Selection, FModel.Fields));
}

void TMainForm::BalunChanged(int index) {
  if (FLoading) return;
  ReadFields();
  Renew(FModel.ChooseBalun(index));
}

void TMainForm::LossChanged(TLossField field) {
  if (FLoading) return;
  ReadFields();
  Renew(FModel.ChangeLoss(field));
}

TFeedSpec TMainForm::FeedSpecFromWindow() {
  ReadFields();
  return ::FeedSpecFromWindow(FModel.Selection, FModel.Fields);
}

TLossSpec TMainForm::LossSpecFromWindow() {
  ReadFields();
  return ::LossSpecFromWindow(FModel.Selection, FModel.Fields);
}
