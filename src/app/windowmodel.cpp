/*
 * Holds the window's state between user actions and runs the slow work in jobs. A change method
 * first updates the fields or the selection and then returns the set of things to renew, which the
 * caller acts on. The start methods replace a job and wake one shared timer; its tick collects
 * results, stores them and calls the window's callbacks, and it stops when no work is left.
 * Results that depend on changed input must be invalidated before they are started again.
 */
#include "app/windowmodel.h"

#include <QFileInfo>

#include "app/antennatexts.h"
#include "app/tunerspec.h"

TCalcRecords CalcRecordsFromFields(TTunerSelection& selection, const TWindowFields& fields) {
  TCalcRecords r;
  r.Spec = BuildTunerSpec(selection, fields);
  r.Feed = FeedSpecFromWindow(selection, fields);
  r.Loss = LossSpecFromWindow(selection, fields);
  return r;
}

TWindowModel::TWindowModel(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("windowModel"));
  FWatch.setInterval(kWatchMs);
  // The timer is a member, so this connection ends with the object that the lambda captures. It is
  // not started here; WatchIfBusy does that with the first job.
  QObject::connect(&FWatch, &QTimer::timeout, [this] { Watch(); });
}

TWindowModel::~TWindowModel() {
  // The timer stops first, and the jobs are then released while all the other members still exist.
  FWatch.stop();
  FJob.reset();
  FRankJob.reset();
  FTableJob.reset();
  FSweepJob.reset();
  FS1PRead.reset();
}

TRenewSet TWindowModel::ChangeInputCapacitor() {
  // The field rule runs before RenewsFor, which reads the updated fields. The other change methods
  // keep this order.
  LossFieldChanged(Fields, kLossCIn);
  return RenewsFor(TUserAction::InputCapacitor, Fields);
}

TRenewSet TWindowModel::ChangeLoss(TLossField field) {
  // kLossFieldCount is no loss value; it stands for the power field here and must not reach
  // LossFieldChanged.
  if (field == kLossFieldCount) return RenewsFor(TUserAction::Power, Fields);
  // A value typed over a tuner file's value applies to that tuner only.
  LossFieldChanged(Fields, field);
  return RenewsFor(TUserAction::LossField, Fields);
}

TRenewSet TWindowModel::ChangeTunerField(TTunerField field, TOverrideStatus& status) {
  // Cleared first, so the custom tuner returns an empty status and not that of an earlier call.
  status = {};
  if (Selection.Listed()) status = TunerFieldChanged(Selection, field, Fields);
  return RenewsFor(TUserAction::TunerDataField, Fields);
}

TRenewSet TWindowModel::ChangeFeedLine(TUserAction action) {
  if (action == TUserAction::CableType) CableTypeChanged(Fields);
  return RenewsFor(action, Fields);
}

TRenewSet TWindowModel::MoveLengthTrack(int32_t position) {
  Fields.edLength = LengthFromTrackPosition(Fields, position);
  return RenewsFor(TUserAction::LengthTrackBar, Fields);
}

TRenewSet TWindowModel::ChooseBalun(int32_t index) {
  // A negative index means no choice: the fields stay as they are, but the renew set is still
  // returned.
  if (index >= 0) BalunChanged(Fields, index);
  return RenewsFor(TUserAction::Balun, Fields);
}

TRenewSet TWindowModel::ChooseTuner(int32_t index, TSelectedTunerView& view) {
  Selection.Selected = index;
  view = ApplySelectedTuner(Selection, Fields);
  // The flag works once: the first choice after the list was read counts as TunerListRead, the
  // next as ChooseTuner.
  const bool listRead = FTunerListRead;
  FTunerListRead = false;
  return RenewsFor(listRead ? TUserAction::TunerListRead : TUserAction::ChooseTuner, Fields);
}

TRenewSet TWindowModel::ResetOverrides(TTunerDataView& view) {
  view = ResetTunerOverrides(Selection, Fields);
  return RenewsFor(TUserAction::ResetOverrides, Fields);
}

TRenewSet TWindowModel::ChangeExtraCapacitors(TExtraCResult& result) {
  result = ExtraCTextDone(Selection, Fields);
  return result.Outcome == TExtraCOutcome::Changed ? RenewsFor(TUserAction::ExtraCapacitors, Fields) : TRenewSet{};
}

TRenewSet TWindowModel::OpenMeasurement(const QString& path, TS1PData data, double refOhm, bool byUser) {
  SetMeasurement(path, std::move(data), refOhm);
  TRenewSet renew = RenewsFor(TUserAction::OpenMeasurement, Fields);
  // Only a typed impedance gives way to the opened file; a source that already includes the
  // measurement is kept. The fields are renewed as well, since the source was changed here and not
  // by the user.
  if (byUser && Fields.cbAntSrc == kAntennaTyped) {
    Fields.cbAntSrc = kAntennaMeasured;
    renew.Add(TRenew::Fields);
  }
  return renew;
}

void TWindowModel::SetMeasurement(const QString& path, TS1PData data, double refOhm) {
  FS1PData = std::move(data);
  FS1PFile = path;
  // Reads the member, because `data` has been moved from by now.
  FS1PInfo = S1PInfoText(QFileInfo(path).fileName(), FS1PData, refOhm);
}

void TWindowModel::StartMeasurementRead(const QString& path, bool quiet) {
  FS1PRead = std::make_unique<TS1PReadJob>(path);
  // Kept until the read ends, when Watch hands it to OnMeasurementRead.
  FS1PReadQuiet = quiet;
  FS1PRead->Start();
  WatchIfBusy();
}

void TWindowModel::StopMeasurementRead() { FS1PRead.reset(); }

void TWindowModel::StartMap(int32_t n) {
  // This must come before the FCalc records are overwritten, as the running job was built from
  // them.
  FJob.reset();  // stops and joins the workers of a running job
  TCalcRecords r = CalcRecordsFromFields(Selection, Fields);
  FCalcSpec = std::move(r.Spec);
  FCalcFeed = std::move(r.Feed);
  FCalcLoss = std::move(r.Loss);
  FJob = std::make_unique<TMapJob>(FCalcSpec, n, FCalcLoss, FCalcFeed);
  FJob->Start();
  ++FCalcCount;
  FMapReported = false;
  // Counts as a repaint, so the first progress call comes kMapRepaintMs after the start, or
  // earlier if the map finishes.
  FMapShownTick = TickMs();
  WatchIfBusy();
}

void TWindowModel::StopMap() {
  FJob.reset();
  FMapReported = true;
}

void TWindowModel::StartTable() {
  // Every row is a full point evaluation, and a file has thousands of points: the
  // window's thread only starts the job (the old one stops within one point).
  FTableJob.reset();
  FTableJob = std::make_unique<TTableJob>(PrepareResultTable(Selection, Fields, FS1PData));
  FTableJob->Start();
  // The old row numbers no longer apply; Watch fills this again from the new table.
  FTableRowPoint.clear();
  WatchIfBusy();
}

void TWindowModel::InvalidateSweep() {
  FSweepJob.reset();
  FSweep = {};
  FSweepValid = false;
}

void TWindowModel::StartSweepIfNeeded() {
  // A valid or running sweep is left alone, so changed input has an effect only after
  // InvalidateSweep.
  if (FSweepValid || FSweepJob) return;
  FSweepJob = std::make_unique<TSweepJob>(PrepareSweep(Selection, Fields, FS1PData));
  FSweepJob->Start();
  WatchIfBusy();
}

void TWindowModel::InvalidateRanking() {
  FRankJob.reset();  // stops and joins its workers
  FRankValid = false;
  // Rows of an older catalogue or measurement would select the wrong tuner.
  FRankTable = {};
}

void TWindowModel::StartRanking() {
  // Takes the whole catalogue, not the selected tuner.
  FRankJob = std::make_unique<TRankJob>(PrepareRanking(Selection.Defs, Fields, FS1PData));
  FRankJob->Start();
  WatchIfBusy();
}

void TWindowModel::WatchIfBusy() {
  if (!FWatch.isActive()) FWatch.start();
}

// Each job is taken on the first tick after it finished, never inside the change that
// started it: even an empty ranking or table is shown after the handler has returned.
void TWindowModel::Watch() {
  if (FJob && !FMapReported) {
    const bool finished = FJob->IsFinished();
    const uint64_t now = TickMs();
    if (finished || now - FMapShownTick >= static_cast<uint64_t>(kMapRepaintMs)) {
      FMapShownTick = now;
      // Set before the callback, because a callback that calls StartMap resets it to false, and a
      // later assignment would undo that. The finished map job is kept, so this flag is what
      // prevents a second report.
      FMapReported = finished;
      if (OnMapProgress) OnMapProgress(finished);
    }
  }
  TResultTable table;
  if (FTableJob && FTableJob->TakeResult(table)) {
    // Released before the callback, so that a table started from there is not thrown away. The
    // sweep and the ranking follow the same order.
    FTableJob.reset();
    FTableRowPoint = table.RowPoints;
    if (OnTableReady) OnTableReady(table);
  }
  if (FSweepJob && FSweepJob->TakeResult(FSweep)) {
    FSweepJob.reset();
    FSweepValid = true;
    if (OnSweepReady) OnSweepReady();
  }
  if (FRankJob) {
    TRankResult result;
    if (FRankJob->IsFinished() && FRankJob->TakeResult(result)) {
      FRankJob.reset();
      FRankTable = BuildRankTable(result);
      FRankValid = true;
      if (OnRankingReady) OnRankingReady(result);
    } else if (OnRankingProgress) {
      OnRankingProgress(FRankJob->Progress());
    }
  }
  if (FS1PRead) {
    if (FS1PRead->IsFinished()) {
      // Moved to a local, so the callback may start another read while the finished job lives
      // until this block ends.
      const std::unique_ptr<TS1PReadJob> job = std::move(FS1PRead);
      if (OnMeasurementRead) OnMeasurementRead(*job, FS1PReadQuiet);
    } else if (OnMeasurementReadProgress) {
      OnMeasurementReadProgress(FS1PRead->Progress());
    }
  }
  // Checked after the callbacks, so a job started by one of them keeps the timer running.
  if (!MapRunning() && !FTableJob && !FSweepJob && !FRankJob && !FS1PRead) FWatch.stop();
}
