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

// Forwards user actions on these panels to the model, which changes its fields and returns the set
// of parts now out of date for Renew to redraw. The field handlers return at once while FLoading
// is set, so values put into the controls during loading are not taken for edits. Opening a
// measurement either ends at once or goes on as a running read, which borrows the calculation
// panel's status line and progress bar until MeasurementRead gives them back and shows the result.
void TMainForm::AntSrcChange(int32_t source) {
  if (FLoading) return;
  Renew(FModel.ChooseAntennaSource(source));
}

void TMainForm::AntZChanged(double rOhm, double xOhm) {
  if (FLoading) return;
  Renew(FModel.ChangeAntennaImpedance(rOhm, xOhm));
}

void TMainForm::cbShowCurveChange(bool shown) {
  if (FLoading) return;
  Renew(FModel.ShowCurve(shown));
}

void TMainForm::cbS1PRefChange(int32_t where) {
  if (FLoading) return;
  Renew(FModel.ChooseMeasuredWhere(where));
}

void TMainForm::btnOpenS1PClick() {
  const QString start = FModel.MeasurementFile().isEmpty() ? QString() : QFileInfo(FModel.MeasurementFile()).absolutePath();
  const QString path = FDialogs.OpenFile(this, tr("Åpne antennemåling (Touchstone S1P)"), start,
                                         MeasurementFileFilters());
  if (!path.isEmpty()) OpenS1P(path, false);
}

// True means applied or still being read, so a caller cannot take it as proof that the file was
// good; a later failure arrives through MeasurementRead. The model gets quiet inverted, as the
// flag for an open the user asked for.
bool TMainForm::OpenS1P(const QString& path, bool quiet) {
  // The newest file wins: the status of a read still running goes back.
  if (FModel.MeasurementReading()) RestoreStatusAfterRead();
  const TWindowModel::TMeasurementOpen result = FModel.OpenMeasurement(path, !quiet);
  if (result.Outcome == TWindowModel::TMeasurementOpen::TOutcome::Reading) {
    // Saved before ShowS1PReadProgress writes over them. The cleared FS1PReadStatus stays empty if
    // a running map keeps the read from writing, and RestoreStatusAfterRead then has nothing to
    // undo.
    FStatusBeforeRead = pnlCalc->Status();
    FProgressBeforeRead = pnlCalc->Progress();
    FS1PReadStatus.clear();
    ShowS1PReadProgress(0.0);
    return true;
  }
  ShowMeasurementOpened(result);
  return result.Outcome == TWindowModel::TMeasurementOpen::TOutcome::Applied;
}

void TMainForm::MeasurementRead(const TWindowModel::TMeasurementOpen& result) {
  // Restoring first means the line no longer speaks of reading while an error dialog is open.
  RestoreStatusAfterRead();
  ShowMeasurementOpened(result);
}

void TMainForm::ShowMeasurementOpened(const TWindowModel::TMeasurementOpen& result) {
  if (result.Outcome == TWindowModel::TMeasurementOpen::TOutcome::Failed) {
    // A file opened quietly fails without a dialog, and nothing is renewed.
    if (result.ByUser)
      FDialogs.Error(this, tr("Kunne ikke lese S1P-filen"),
                     QFileInfo(result.FileName).fileName() + QStringLiteral("\n") + result.Error);
    return;
  }
  // Reopened during start-up, it is shown with everything else once the fields are set.
  if (!FLoading) Renew(result.Renew);
}

// The read shows in the map's progress bar and status line, unless a map is being computed.
void TMainForm::ShowS1PReadProgress(double done) {
  const TS1PReadJob* read = FModel.MeasurementReadJob();
  if (FModel.MapRunning() || !read) return;
  // Rounding down keeps the bar from showing 100 early: 0.996 gives 99.
  pnlCalc->SetProgress(static_cast<int>(std::floor(done * 100.0)));
  // The exact text is kept because RestoreStatusAfterRead compares it with the line to tell
  // whether the read still owns it.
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

// Renew calls this for TableMark, after the table itself has been filled.
void TMainForm::UpdateS1PLabel() {
  const TWindowFields& fields = FModel.Fields();
  const bool uses = UsesMeasurement(fields);
  const TS1PLabel label = S1PLabel(FModel.Measurement(), FModel.MeasurementInfo(), uses, fields.edFreq);
  const TS1PTableMark mark = S1PTableMark(fields, FModel.Measurement(), FModel.TableRowPoints());
  // Kept for pbSmithPaint, which adds a second caption line when it is set.
  FS1POutOfRange = mark.OutOfRange;
  pnlS1P->ShowLabel(label, uses, QFileInfo(FModel.MeasurementFile()).fileName());
  tsTable->ShowMark(mark);
  tsTable->ShowCaption(FModel.MeasurementCaption());
}

void TMainForm::FeedLineSwitched(bool on) {
  if (FLoading) return;
  Renew(FModel.SwitchFeedLine(on));
}

void TMainForm::CableChosen(int32_t cable) {
  if (FLoading) return;
  Renew(FModel.ChooseCable(cable));
}

void TMainForm::LengthTyped(double metres) {
  if (FLoading) return;
  const TRenewSet renew = FModel.TypeCableLength(metres);
  // The model must have taken the length first, as the panel is filled from its fields.
  gbCable->Show(FModel.Fields());  // the track bar follows the length
  Renew(renew);
}

void TMainForm::LengthTrackMoved(int32_t position) {
  if (FLoading) return;
  const TRenewSet renew = FModel.MoveLengthTrack(position);
  // The model turns the track position into a length, and only that length is passed back to the
  // panel, not the whole set of fields as in LengthTyped.
  gbCable->ShowLength(FModel.Fields().edLength);
  Renew(renew);
}

void TMainForm::UpdateCableInfo() { gbCable->ShowCableInfo(FModel.CableInfo(), FModel.CableControls()); }

void TMainForm::FillBalunList() { gbCable->ShowBalunList(FModel.BalunList()); }

void TMainForm::BalunChosen(int32_t index) {
  if (FLoading) return;
  Renew(FModel.ChooseBalun(index));
}

void TMainForm::BalunLossChanged(double dB) {
  if (FLoading) return;
  Renew(FModel.ChangeBalunLoss(dB));
}

// One handler serves several loss values; field tells the model which one changed.
void TMainForm::LossChanged(TLossField field, double value) {
  if (FLoading) return;
  Renew(FModel.ChangeLoss(field, value));
}
