/*
 * Turns user actions into changes of the field record and the tuner selection, and runs the
 * calculations in background jobs. An operation typically writes the value, fits it to its field,
 * applies the rule that depends on it and returns the set of things to renew; the caller then
 * invalidates and starts jobs. Starting a job wakes one timer, whose handler Watch collects
 * finished results, marks them valid, emits the signals and stops the timer when nothing is left
 * to wait for. A newly read catalogue takes effect in the fields with the ChooseTuner that follows
 * it.
 */
#include "app/windowmodel.h"

#include <QFileInfo>
#include <algorithm>

#include "app/antennatexts.h"
#include "app/resulttable.h"
#include "app/settings.h"
#include "app/tunerspec.h"
#include "app/unsavedchanges.h"
#include "io/measurement.h"
#include "io/tunerlib.h"

TCalcRecords CalcRecordsFromFields(TTunerSelection& selection, const TWindowFields& fields) {
  TCalcRecords r;
  r.Spec = BuildTunerSpec(selection, fields);
  r.Feed = FeedSpecFromWindow(selection, fields);
  r.Loss = LossSpecFromWindow(selection, fields);
  return r;
}

// The timer is only prepared here; WatchIfBusy starts it along with the first job, so an idle
// model gets no ticks.
TWindowModel::TWindowModel(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("windowModel"));
  FWatch.setInterval(kWatchMs);
  connect(&FWatch, &QTimer::timeout, this, &TWindowModel::Watch);
}

// The jobs are ended here and not left to member destruction, which runs in reverse order of
// declaration: FFreqCurves and the FCalc records would go before FFreqJob and FJob, which were
// created from them.
TWindowModel::~TWindowModel() {
  FWatch.stop();
  FJob.reset();
  FRankJob.reset();
  FTableJob.reset();
  FSweepJob.reset();
  FFreqJob.reset();
  FS1PRead.reset();
}

// The argument is evaluated before the body runs, so RenewsFor has seen the value as given, not as
// fitted. Operations that compare the fitted value or hand it on call FitValuesToFields themselves
// first.
TRenewSet TWindowModel::Fitted(TRenewSet renew) {
  FitValuesToFields(FFields);
  return renew;
}

TRenewSet TWindowModel::TypeFrequency(double mhz) {
  FFields.edFreq = mhz;
  return Fitted(RenewsFor(TUserAction::Frequency, FFields));
}

TRenewSet TWindowModel::ChooseFrequency(double mhz) {
  // The comparison is made after fitting, so a difference too small for the field counts as none:
  // with 14.074 in the field, 14.0741 is rounded to 14.074 and the returned set is empty.
  const double before = FFields.edFreq;
  FFields.edFreq = mhz;
  FitValuesToFields(FFields);
  // The frequency it already is changes nothing.
  return FFields.edFreq == before ? TRenewSet{} : RenewsFor(TUserAction::FrequencyChosen, FFields);
}

TRenewSet TWindowModel::ChangeTunerField(TTunerField field, double value, TOverrideStatus& status) {
  // Maps the tuner rules' own field enumeration to that of the field table. edLRelay leaves the
  // switch by break, so that the lambda has a return on every path.
  const auto id = [field] {
    switch (field) {
      case TTunerField::edMinL: return TFieldId::edMinL;
      case TTunerField::edLStep: return TFieldId::edLStep;
      case TTunerField::edCStep: return TFieldId::edCStep;
      case TTunerField::seLBits: return TFieldId::seLBits;
      case TTunerField::seCBits: return TFieldId::seCBits;
      case TTunerField::edLRelay: break;
    }
    return TFieldId::edLRelay;
  }();
  SetFieldValue(FFields, id, value);
  // Fitting comes before TunerFieldChanged, so that the working copy is updated from the value the
  // field shows and not from the raw input.
  FitValuesToFields(FFields);
  // Cleared first, so the caller's earlier status does not survive when the custom tuner is
  // selected.
  status = {};
  if (FSelection.Listed()) status = TunerFieldChanged(FSelection, field, FFields);
  return RenewsFor(TUserAction::TunerDataField, FFields);
}

TRenewSet TWindowModel::ChangeSpecField(TFieldId field, double value) {
  SetFieldValue(FFields, field, value);
  return Fitted(RenewsFor(TUserAction::TunerSpecField, FFields));
}

TRenewSet TWindowModel::SwitchBypass(bool on) {
  FFields.cbBypass = on;
  return RenewsFor(TUserAction::TunerSpecField, FFields);
}

TRenewSet TWindowModel::ChangeInputCapacitor(double pF) {
  FFields.edCIn = pF;
  // LossFieldChanged below works on the record, so the capacitance must already be rounded and
  // limited when it is called.
  FitValuesToFields(FFields);
  LossFieldChanged(FFields, kLossCIn);
  return RenewsFor(TUserAction::InputCapacitor, FFields);
}

TRenewSet TWindowModel::ChooseStepMode(int32_t mode) {
  FFields.cbStepMode = mode;
  // Set together with the mode, so that the record tells a chosen step mode from one that was not
  // given.
  FFields.HasStepMode = true;
  return RenewsFor(TUserAction::StepMode, FFields);
}

TRenewSet TWindowModel::EditExtraCapacitors(const QString& text, TExtraCResult& result) {
  FFields.edCAntText = text;
  result = ExtraCTextDone(FSelection, FFields);
  // Only the outcome Changed asks for renewal. The caller learns of the others through `result`,
  // and the returned set is then empty.
  return result.Outcome == TExtraCOutcome::Changed ? RenewsFor(TUserAction::ExtraCapacitors, FFields) : TRenewSet{};
}

TRenewSet TWindowModel::ResetOverrides(TTunerDataView& view) {
  view = ResetTunerOverrides(FSelection, FFields);
  return Fitted(RenewsFor(TUserAction::ResetOverrides, FFields));
}

TRenewSet TWindowModel::ChangeLoss(TLossField field, double value) {
  // kLossFieldCount is one past the last loss value and stands for the power here. It has to be
  // dealt with before LossFieldValue, which expects a real loss index.
  if (field == kLossFieldCount) {
    FFields.edPower = value;
    return Fitted(RenewsFor(TUserAction::Power, FFields));
  }
  // LossFieldValue yields a reference into the record, so this assignment stores the value in the
  // field itself.
  LossFieldValue(FFields, field) = value;
  FitValuesToFields(FFields);
  // A value typed over a tuner file's value applies to that tuner only.
  LossFieldChanged(FFields, field);
  return RenewsFor(TUserAction::LossField, FFields);
}

TRenewSet TWindowModel::ChooseAntennaSource(int32_t source) {
  FFields.cbAntSrc = source;
  return RenewsFor(TUserAction::AntennaSource, FFields);
}

TRenewSet TWindowModel::ChangeAntennaImpedance(double rOhm, double xOhm) {
  FFields.edAntR = rOhm;
  FFields.edAntX = xOhm;
  return Fitted(RenewsFor(TUserAction::AntennaImpedance, FFields));
}

TRenewSet TWindowModel::ShowCurve(bool shown) {
  FFields.cbShowCurve = shown;
  return RenewsFor(TUserAction::ShowCurve, FFields);
}

TRenewSet TWindowModel::ChooseMeasuredWhere(int32_t where) {
  FFields.cbS1PRef = where;
  return RenewsFor(TUserAction::MeasuredWhere, FFields);
}

TRenewSet TWindowModel::SwitchFeedLine(bool on) {
  FFields.cbCable = on;
  return RenewsFor(TUserAction::FeedLineOnOff, FFields);
}

TRenewSet TWindowModel::ChooseCable(int32_t cable) {
  FFields.cbCableType = cable;
  // Must come before the fit: it brings the length's limits in line with the new cable, and the
  // fit then holds the length to them. If the new maximum were 40, a length of 60 would end as 40.
  CableTypeChanged(FFields);
  return Fitted(RenewsFor(TUserAction::CableType, FFields));
}

TRenewSet TWindowModel::TypeCableLength(double metres) {
  FFields.edLength = metres;
  return Fitted(RenewsFor(TUserAction::CableLength, FFields));
}

TRenewSet TWindowModel::MoveLengthTrack(int32_t position) {
  // The position is first converted with the present cable's rule; the fit then rounds the length
  // to the two decimals of edLength.
  FFields.edLength = LengthFromTrackPosition(FFields, position);
  return Fitted(RenewsFor(TUserAction::LengthTrackBar, FFields));
}

// The length is stored even when `cableOn` is false. Both old values are kept and compared after
// the fit, so a click that differs by less than the field's two decimals, with the line's state
// unchanged, renews nothing.
TRenewSet TWindowModel::ChooseSweepLength(bool cableOn, double metres) {
  const bool wasOn = FFields.cbCable;
  const double before = FFields.edLength;
  FFields.cbCable = cableOn;
  FFields.edLength = metres;
  FitValuesToFields(FFields);
  if (FFields.cbCable == wasOn && FFields.edLength == before) return {};
  return RenewsFor(TUserAction::SweepLength, FFields);
}

TRenewSet TWindowModel::ChooseBalun(int32_t index) {
  BalunChanged(FFields, index);
  return RenewsFor(TUserAction::Balun, FFields);
}

TRenewSet TWindowModel::ChangeBalunLoss(double dB) {
  FFields.edBalunLoss = dB;
  return Fitted(RenewsFor(TUserAction::Balun, FFields));
}

TRenewSet TWindowModel::ChooseView(int32_t view) {
  FFields.rgView = view;
  return RenewsFor(TUserAction::View, FFields);
}

TRenewSet TWindowModel::ShowPointerBox(bool on) {
  FFields.cbPointerBox = on;
  return RenewsFor(TUserAction::PointerBox, FFields);
}

void TWindowModel::ReadSettings(const TIniFile& ini, TWindowState& state) {
  ::ReadSettings(ini, FFields, state);
  FitValuesToFields(FFields);
}

// The order matters. The fields still hold the user's own loss values, and they are saved before
// ChooseTuner may overwrite them with the tuner file's; the other way round, the file's values
// would be kept as the user's. The list follows TLossField: QL, QC, Rk, Rs, CIn. ChooseTuner's
// renewal set is dropped in favour of the one for start-up.
TRenewSet TWindowModel::StartUp(TSelectedTunerView& view) {
  FFields.FUserLossValues = {FFields.edQL, FFields.edQC, FFields.edRk, FFields.edRs, FFields.edCIn};
  ChooseTuner(FSelectedRow, view);
  return RenewsFor(TUserAction::StartUp, FFields);
}

TRenewSet TWindowModel::ReadCatalogue(const QString& preferredName, bool preferOwn) {
  TTunerDefs defs;
  QStringList unreadable;
  LoadAllTuners(defs, &unreadable);
  const TRenewSet renew = UseCatalogue(std::move(defs), preferredName, preferOwn);
  // Assigned after UseCatalogue, which clears this list because a catalogue handed in directly has
  // no unreadable files.
  FUnreadableFiles = unreadable;
  return renew;
}

// Replaces the definitions and then everything derived from them: working copy, list rows, row map
// and selected row. Indexes into the old definitions must not outlive the swap. The fields keep
// their values until ChooseTuner is called with the new FSelectedRow.
TRenewSet TWindowModel::UseCatalogue(TTunerDefs defs, const QString& preferredName, bool preferOwn) {
  FSelection.Defs = std::move(defs);
  FUnreadableFiles.clear();
  FNotedFiles = CatalogueNotes(FSelection.Defs);
  // A one-time mark for the next ChooseTuner, which then reports TunerListRead instead of an
  // ordinary choice.
  FTunerListRead = true;
  FSelection.ForgetWorkingCopy();
  FSelection.Modified = false;
  FTunerRows = TunerListRows(FSelection.Defs);
  FSelection.ComboMap.clear();
  // ComboMap runs parallel to FTunerRows: entry n holds the definition index, or the separator
  // mark, of list row n.
  for (const TTunerListRow& row : FTunerRows) FSelection.ComboMap.push_back(row.Index);
  FSelectedRow = TunerRowByName(FSelection.Defs, FTunerRows, preferredName, preferOwn);
  FSelection.SelectRow(FSelectedRow);
  return RenewsFor(TUserAction::CatalogueRead, FFields);
}

// Refuses just the rows marked as separators. A row outside the map, such as -1, gives true, and
// the bounds are tested before the map is read.
bool TWindowModel::RowChoosable(int32_t row) const {
  return !(row >= 0 && static_cast<size_t>(row) < FSelection.ComboMap.size() &&
           FSelection.ComboMap[static_cast<size_t>(row)] == kSeparatorRow);
}

TRenewSet TWindowModel::ChooseTuner(int32_t row, TSelectedTunerView& view) {
  FSelectedRow = row;
  FSelection.SelectRow(row);
  // Writes the chosen tuner's values into the fields. The fit has to follow it, so that these
  // values too are held as the fields show them.
  view = ApplySelectedTuner(FSelection, FFields);
  FitValuesToFields(FFields);
  const bool listRead = FTunerListRead;
  FTunerListRead = false;
  TRenewSet renew = RenewsFor(listRead ? TUserAction::TunerListRead : TUserAction::ChooseTuner, FFields);
  // The tuner left behind was ranked as it was shown; now its file speaks for it.
  if (FRankShownOtherwise) renew.Add(TRenew::Ranking);
  return renew;
}

TOverrideStatus TWindowModel::CheckOverrides() { return UpdateOverrideStatus(FSelection); }

// Dropping the working copy means that the next operation needing one takes it afresh from the
// definitions.
void TWindowModel::DiscardChanges() {
  FSelection.Modified = false;
  FSelection.ForgetWorkingCopy();
}

// Returns false with `error` untouched when the working copy has no definition in the catalogue.
// Modified is cleared only after the file was written, so a failed save leaves the changes
// pending. The saved definition is not put into Defs here; reading the catalogue again does that.
bool TWindowModel::SaveChangesInPlace(const QString& changeList, const QDate& today, QString& error) {
  const int32_t index = FSelection.WorkingIndex();
  if (index < 0 || static_cast<size_t>(index) >= FSelection.Defs.size()) return false;
  const TTunerDef d = SavedInPlace(FSelection.WorkingCopy(), FSelection.Defs[static_cast<size_t>(index)], changeList, today);
  if (!SaveTunerDef(d, error)) return false;
  FSelection.Modified = false;
  return true;
}

// Works like SaveChangesInPlace but stores the result under a new name as an own tuner; the tuner
// the copy came from keeps its entry in Defs.
bool TWindowModel::SaveChangesAsNew(const QString& name, const QString& changeList, const QDate& today,
                                    QString& error) {
  const int32_t index = FSelection.WorkingIndex();
  if (index < 0 || static_cast<size_t>(index) >= FSelection.Defs.size()) return false;
  TTunerDef d = SavedAsNew(FSelection.WorkingCopy(), FSelection.Defs[static_cast<size_t>(index)], name, changeList, today);
  if (!StoreOwnTuner(d, QString(), error)) return false;
  FSelection.Modified = false;
  return true;
}

TRenewSet TWindowModel::OwnTunerStored(const QString& name, TSelectedTunerView& view) {
  FSelection.Modified = false;
  // Must be complete before the next statement, since it sets the FSelectedRow that ChooseTuner is
  // given. The two renewal sets are merged, so the caller renews both the list and the tuner's
  // values in one go.
  TRenewSet renew = ReadCatalogue(name, true);
  return renew.Add(ChooseTuner(FSelectedRow, view));
}

TFeedSpec TWindowModel::FeedSpec() { return FeedSpecFromWindow(FSelection, FFields); }

QString TWindowModel::SelectedTunerName() {
  if (!FSelection.Listed()) return {};
  return FSelection.WorkingTunerDef().Navn;
}

TRangeLabel TWindowModel::RangeLabel() { return UpdateRangeLabel(FSelection, FFields); }

TBalunList TWindowModel::BalunList() { return FillBalunList(FSelection, FFields); }

QString TWindowModel::CableInfo() { return CableInfoText(FSelection, FFields); }

TCableControls TWindowModel::CableControls() { return CableControlsEnabled(FSelection, FFields); }

TEditorRequest TWindowModel::NewTunerRequest() const { return ::NewTunerRequest(FSelection.Defs); }

TEditorRequest TWindowModel::CopyTunerRequest() { return ::CopyTunerRequest(FSelection, FFields); }

bool TWindowModel::EditTunerRequest(TEditorRequest& request) { return ::EditTunerRequest(FSelection, request); }

TWindowModel::TMeasurementOpen TWindowModel::OpenMeasurement(const QString& path, bool byUser) {
  // The newest file wins: a read still running is stopped.
  StopMeasurementRead();
  TMeasurementOpen result;
  result.FileName = path;
  result.ByUser = byUser;
  const QFileInfo info(path);
  // A path that is no file skips the worker and goes to the direct read below, whose message then
  // reaches the caller with the default outcome Failed.
  if (info.isFile() && info.size() > kS1PInlineReadMaxBytes) {
    FS1PRead = std::make_unique<TS1PReadJob>(path);
    FS1PReadByUser = byUser;
    FS1PRead->Start();
    WatchIfBusy();
    result.Outcome = TMeasurementOpen::TOutcome::Reading;
    return result;
  }
  TS1PData data;
  double refOhm = 50.0;
  // On failure the loaded measurement stays as it was, since nothing has been stored yet.
  if (!LoadMeasurement(path, data, refOhm, result.Error)) return result;
  result.Outcome = TMeasurementOpen::TOutcome::Applied;
  result.Renew = ApplyMeasurement(path, std::move(data), refOhm, byUser);
  return result;
}

// Shared by the direct read, the worker's result in Watch and data handed in by a caller, so the
// same rules hold for all three.
TRenewSet TWindowModel::ApplyMeasurement(const QString& path, TS1PData data, double refOhm, bool byUser) {
  FS1PData = std::move(data);
  FS1PFile = path;
  FS1PName = QFileInfo(path).fileName();
  FS1PRefOhm = refOhm;
  // Uses FS1PData, because `data` has been moved from by now.
  FS1PCaption = MeasurementSummaryText(QFileInfo(path).fileName(), FS1PData, refOhm);
  // A reopened file leaves here, before the antenna source or the frequency can be changed, so
  // both stay as the settings gave them.
  if (!byUser) return RenewsFor(TUserAction::ReopenMeasurement, FFields);
  TRenewSet renew = RenewsFor(TUserAction::OpenMeasurement, FFields);
  // Only the typed impedance gives way to the measurement. The choice that shows both already
  // includes the file and is kept.
  if (FFields.cbAntSrc == kAntennaTyped) {
    FFields.cbAntSrc = kAntennaMeasured;
    renew.Add(TRenew::Fields);
  }
  // A frequency outside the measurement moves into it, a change of its own.
  const TFieldLimits& limits = FFields.LimitsOf(TFieldId::edFreq);
  const double freqMHz = MeasurementWorkingMHz(FS1PData, FFields.edFreq, limits.Min, limits.Max);
  // ChooseFrequency is called only when the frequency has to move, and its renewals are then added
  // to those of the opened file.
  return freqMHz == FFields.edFreq ? renew : renew.Add(ChooseFrequency(freqMHz));
}

QString TWindowModel::MeasurementInfo() {
  return S1PInfoText(FS1PName, FS1PData, FS1PRefOhm, FeedSpec(), FFields.cbS1PRef);
}

void TWindowModel::StopMeasurementRead() { FS1PRead.reset(); }

void TWindowModel::StartMap(int32_t n) {
  // The old job must be gone before the records it was created from are overwritten below.
  FJob.reset();  // stops and joins the workers of a running job
  TCalcRecords r = CalcRecordsFromFields(FSelection, FFields);
  // The records are kept beside the job, so that a readout can calculate with the settings the
  // shown map was made from, even after the fields have changed.
  FCalcSpec = std::move(r.Spec);
  FCalcFeed = std::move(r.Feed);
  FCalcLoss = std::move(r.Loss);
  FJob = std::make_unique<TMapJob>(FCalcSpec, n, FCalcLoss, FCalcFeed);
  FJob->Start();
  ++FCalcCount;
  // Makes MapRunning true until Watch has seen the job finish. The tick set below delays the first
  // progress repaint by a full kMapRepaintMs.
  FMapReported = false;
  FMapShownTick = TickMs();
  WatchIfBusy();
}

void TWindowModel::StopMap() {
  FJob.reset();
  // No mapProgress follows a stopped map. With no other job running, the timer stops itself on its
  // next tick.
  FMapReported = true;
}

void TWindowModel::StartTable() {
  // Every row is a full point evaluation, and a file has thousands of points: the
  // window's thread only starts the job (the old one stops within one point).
  FTableJob.reset();
  FTableJob = std::make_unique<TTableJob>(PrepareResultTable(FSelection, FFields, FS1PData));
  FTableJob->Start();
  // Emptied until Watch delivers the new rows, so a click on an old row cannot be matched to a
  // point.
  FTableRowPoint.clear();
  WatchIfBusy();
}

void TWindowModel::InvalidateSweep() {
  // The job goes first, so its result can no longer fill the FSweep cleared on the next line.
  FSweepJob.reset();
  FSweep = {};
  FSweepValid = false;
}

void TWindowModel::StartSweepIfNeeded() {
  // A repeated call is harmless, but changed settings take effect only after InvalidateSweep has
  // cleared both the flag and the job.
  if (FSweepValid || FSweepJob) return;
  FSweepJob = std::make_unique<TSweepJob>(PrepareSweep(FSelection, FFields, FS1PData));
  FSweepJob->Start();
  WatchIfBusy();
}

void TWindowModel::InvalidateRanking() {
  FRankJob.reset();  // stops and joins its workers
  FRankValid = false;
  FRankShownOtherwise = false;
  // Rows of an older catalogue or measurement would select the wrong tuner.
  FRankTable = {};
}

// Unlike the sweep and the curves, this has no check for a valid or running result: a call always
// replaces the job.
void TWindowModel::StartRanking() {
  // The shown tuner as the map and the table calculate it, the others as their files say.
  const TRankShown shown = ShownTunerForRanking(FSelection, FFields, FSelectedRow);
  // Remembered for ChooseTuner, which adds the ranking to its renewals when the tuner being left
  // was ranked by its shown values.
  FRankShownOtherwise = ShownRanksOtherwise(FSelection, FFields);
  // `shown` is a local passed by address, so nothing that outlives this function may hold on to
  // that pointer.
  FRankJob = std::make_unique<TRankJob>(PrepareRanking(FSelection.Defs, FFields, FS1PData, &shown));
  FRankJob->Start();
  WatchIfBusy();
}

// The job is ended in both cases. With `fixedOnly` the curves and FFreqRetunedKept stay as they
// are, so the next job can be given the retuned curves and need not start from nothing.
void TWindowModel::InvalidateFreqCurves(bool fixedOnly) {
  FFreqJob.reset();  // stops and waits for its tasks in work
  FFreqValid = false;
  if (fixedOnly) return;
  FFreqCurves = {};
  FFreqRetunedKept = false;
}

void TWindowModel::StartFreqCurvesIfNeeded() {
  if (FFreqValid || FFreqJob) return;
  // The earlier curves are passed on only while their retuned part still holds. They are passed by
  // address, so FFreqCurves must not be cleared before the job is reset, which is the order
  // InvalidateFreqCurves keeps.
  FFreqJob = std::make_unique<TFreqCurvesJob>(PrepareFreqCurves(FSelection, FFields, FS1PData, FFreqCompare), 0,
                                              FFreqRetunedKept ? &FFreqCurves : nullptr);
  FFreqJob->Start();
  WatchIfBusy();
}

bool TWindowModel::FreqCompared(int32_t row) const {
  TFreqTunerRef ref;
  return FreqTunerRefOfRow(FSelection, row, ref) &&
         std::find(FFreqCompare.begin(), FFreqCompare.end(), ref) != FFreqCompare.end();
}

TRenewSet TWindowModel::CompareTuner(int32_t row, bool compared) {
  TFreqTunerRef ref;
  // A row without a tuner to compare gives an empty set and leaves the list alone.
  if (!FreqTunerRefOfRow(FSelection, row, ref)) return {};
  std::vector<TFreqTunerRef> list = WithComparison(FFreqCompare, ref, compared);
  // Adding a tuner that is already compared, or removing one that is not, yields an equal list, so
  // the curves are not calculated again.
  if (list == FFreqCompare) return {};
  FFreqCompare = std::move(list);
  return RenewsFor(TUserAction::FreqComparison, FFields);
}

void TWindowModel::WatchIfBusy() {
  // Starting an active QTimer restarts its interval. Without this check, jobs started in quick
  // succession, say every 20 ms, would keep pushing the 30 ms tick ahead.
  if (!FWatch.isActive()) FWatch.start();
}

// Each job is taken on the first tick after it finished, never inside the change that
// started it: even an empty ranking or table is shown after the handler has returned.
void TWindowModel::Watch() {
  if (FJob && !FMapReported) {
    // Read once, so that the stored flag and the signal agree even if the job finishes in between.
    const bool finished = FJob->IsFinished();
    const uint64_t now = TickMs();
    // Ticks come about every 30 ms but repaints at most every 150 ms, except for the last one:
    // with the map shown at 1000, a tick at 1120 is skipped and one at 1150 repaints.
    if (finished || now - FMapShownTick >= static_cast<uint64_t>(kMapRepaintMs)) {
      FMapShownTick = now;
      // Set before the signal, so that a receiver which starts a new map does not have its cleared
      // flag overwritten. FJob itself is kept, since MapJob still serves the finished map.
      FMapReported = finished;
      emit mapProgress(finished);
    }
  }
  TResultTable table;
  if (FTableJob && FTableJob->TakeResult(table)) {
    // Reset before the signal, as for the jobs below, so that a receiver can start a new job
    // without its pointer being cleared afterwards.
    FTableJob.reset();
    FTableRowPoint = table.RowPoints;
    emit tableReady(table);
  }
  // The result goes straight into FSweep, and FSweepValid is set before the signal, so a receiver
  // can read Sweep at once.
  if (FSweepJob && FSweepJob->TakeResult(FSweep)) {
    FSweepJob.reset();
    FSweepValid = true;
    emit sweepReady();
  }
  if (FFreqJob && FFreqJob->TakeResult(FFreqCurves)) {
    FFreqJob.reset();
    FFreqValid = true;
    // A full set of curves is now held, so its retuned part can be handed to the next job until a
    // complete invalidation.
    FFreqRetunedKept = true;
    emit freqCurvesReady();
  }
  if (FRankJob) {
    TRankResult result;
    if (FRankJob->IsFinished() && FRankJob->TakeResult(result)) {
      FRankJob.reset();
      // The table is built and marked valid before the signal; receivers also get the raw result.
      FRankTable = BuildRankTable(result);
      FRankValid = true;
      emit rankingReady(result);
    } else {
      emit rankingProgress(FRankJob->Progress());
    }
  }
  if (FS1PRead) {
    if (FS1PRead->IsFinished()) {
      // Moved to a local, so FS1PRead is already empty while the result is applied and reported:
      // MeasurementReading is false, and a receiver may open another file. The finished job lives
      // to the end of this block, because its data, name and error are still read.
      const std::unique_ptr<TS1PReadJob> job = std::move(FS1PRead);
      TMeasurementOpen result;
      result.FileName = job->FileName();
      result.ByUser = FS1PReadByUser;
      if (job->Ok()) {
        result.Outcome = TMeasurementOpen::TOutcome::Applied;
        result.Renew = ApplyMeasurement(job->FileName(), std::move(job->Data()), job->RefOhm(), FS1PReadByUser);
      } else {
        // Outcome keeps its default, Failed, and the loaded measurement is left in place.
        result.Error = job->Error();
      }
      emit measurementRead(result);
    } else {
      emit measurementReadProgress(FS1PRead->Progress());
    }
  }
  // Tested last, after the signals, so a job started by a receiver keeps the timer running. The
  // map is asked through MapRunning and not FJob, because a finished map job is kept and would
  // otherwise hold the timer on for good.
  if (!MapRunning() && !FTableJob && !FSweepJob && !FRankJob && !FFreqJob && !FS1PRead) FWatch.stop();
}
