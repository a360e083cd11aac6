// What the window is about, without its widgets: the field record, the tuner catalogue
// with the selected tuner's working copy, the loaded measurement, the records of the map
// that is shown, and the jobs that compute the map, the result table, the cable-length
// sweep, the tuner ranking and a large measurement file. Every user action is one
// operation that takes the user's value and returns what it makes out of date; the field
// record and the selection change through these alone. One timer on the window's thread
// watches every job and reports what finished through signals, to any number of views.
// The window makes it its child named "windowModel", so that tools and tests find it.
#pragma once

#include <QObject>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/fieldrules.h"
#include "app/freqcurves.h"
#include "app/owntuners.h"
#include "app/renewrules.h"
#include "app/resulttable.h"
#include "app/selection.h"
#include "app/sweep.h"
#include "app/tablejob.h"
#include "app/tunerrank.h"
#include "app/windowfields.h"
#include "calc/mapcalc.h"
#include "io/touchstone.h"

// The records one calculation uses, from the fields and the selected tuner: what the
// window's map, its readout and the command-line tool compute with.
struct TCalcRecords {
  TTunerSpec Spec;
  TFeedSpec Feed;
  TLossSpec Loss;
};
TCalcRecords CalcRecordsFromFields(TTunerSelection& selection, const TWindowFields& fields);

class TIniFile;
struct TWindowState;

class TWindowModel final : public QObject {
  Q_OBJECT

 public:
  explicit TWindowModel(QObject* parent = nullptr);
  // Stops every job (each returns within one point) and joins its workers.
  ~TWindowModel();
  TWindowModel(const TWindowModel&) = delete;
  TWindowModel& operator=(const TWindowModel&) = delete;

  // The right column's values, and the catalogue with the selected tuner. Only the
  // operations below change them.
  const TWindowFields& Fields() const { return FFields; }
  const TTunerSelection& Selection() const { return FSelection; }

  // ---- What the user does ----
  // Each takes the value the user gave, applies the rule of its action to the fields and
  // returns what the action makes out of date (RenewsFor); the window renews that. A value
  // is kept as its field shows it (FitValuesToFields).
  // edFreq typed.
  TRenewSet TypeFrequency(double mhz);
  // A band button, a row of the table or an opened measurement chose the frequency
  // (nothing to renew when it already is that).
  TRenewSet ChooseFrequency(double mhz);
  // A relay bank, minimum L or contact inductance; a listed tuner's working copy follows
  // and `status` tells its overrides (empty for the custom tuner).
  TRenewSet ChangeTunerField(TTunerField field, double value, TOverrideStatus& status);
  // edZ0 or edCAnt.
  TRenewSet ChangeSpecField(TFieldId field, double value);
  // cbBypass: whether the custom tuner has a bypass.
  TRenewSet SwitchBypass(bool on);
  // edCIn, which is also a loss value a tuner file may supply.
  TRenewSet ChangeInputCapacitor(double pF);
  // cbStepMode: how the next change of a step scales a listed tuner's row.
  TRenewSet ChooseStepMode(int32_t mode);
  // The listed tuner's antenna-side capacitors were edited to `text`: refused (the
  // working copy's text comes back), unchanged (nothing to renew) or taken into the copy.
  TRenewSet EditExtraCapacitors(const QString& text, TExtraCResult& result);
  // "Tilbakestill": the listed tuner's file values again.
  TRenewSet ResetOverrides(TTunerDataView& view);
  // A loss value (kLossQL … kLossRs) or, with kLossFieldCount, the power.
  TRenewSet ChangeLoss(TLossField field, double value);
  TRenewSet ChooseAntennaSource(int32_t source);
  TRenewSet ChangeAntennaImpedance(double rOhm, double xOhm);
  TRenewSet ShowCurve(bool shown);
  TRenewSet ChooseMeasuredWhere(int32_t where);
  TRenewSet SwitchFeedLine(bool on);
  // Another cable: the length's range follows it.
  TRenewSet ChooseCable(int32_t cable);
  TRenewSet TypeCableLength(double metres);
  // The length track bar moved to `position`.
  TRenewSet MoveLengthTrack(int32_t position);
  // A click on the sweep diagram: the feed line on or off, and its length (nothing to
  // renew when both already are so).
  TRenewSet ChooseSweepLength(bool cableOn, double metres);
  // Another balun (its index in the list).
  TRenewSet ChooseBalun(int32_t index);
  TRenewSet ChangeBalunLoss(double dB);
  TRenewSet ChooseView(int32_t view);
  TRenewSet ShowPointerBox(bool on);

  // ---- Start-up ----
  // The settings file's values in the fields; `state` gets the window's own.
  void ReadSettings(const TIniFile& ini, TWindowState& state);
  // The window has its fields from the settings: they are the user's own loss values,
  // and the selected tuner puts its values in. Renews everything.
  TRenewSet StartUp(TSelectedTunerView& view);

  // ---- The tuner catalogue and the selected tuner ----
  // Reads "predefinerte" and "egne" again (the files that could not be read are in
  // UnreadableFiles, those read with a note in NotedFiles) and selects the tuner of that name (the own one when preferred; the
  // custom tuner when none has it). The list is shown again; the tuner is applied by
  // the next ChooseTuner.
  TRenewSet ReadCatalogue(const QString& preferredName, bool preferOwn);
  // The same with a catalogue at hand.
  TRenewSet UseCatalogue(TTunerDefs defs, const QString& preferredName, bool preferOwn);
  const std::vector<TTunerListRow>& TunerRows() const { return FTunerRows; }
  const QStringList& UnreadableFiles() const { return FUnreadableFiles; }
  const QStringList& NotedFiles() const { return FNotedFiles; }
  // The list row of the selected tuner.
  int32_t SelectedRow() const { return FSelectedRow; }
  // Whether list row `row` stands for a tuner (the custom one included), not a heading.
  bool RowChoosable(int32_t row) const;
  // The tuner of list row `row` is chosen: a fresh working copy and its values in the
  // fields; `view` is what the panels show.
  TRenewSet ChooseTuner(int32_t row, TSelectedTunerView& view);
  // Compares the working copy with its file again (Selection().Modified follows).
  TOverrideStatus CheckOverrides();
  // The unsaved changes of the listed tuner are dropped, or stored: over its own file,
  // or as a new own tuner `name`. A failed store says why in `error` and keeps them.
  void DiscardChanges();
  bool SaveChangesInPlace(const QString& changeList, const QDate& today, QString& error);
  bool SaveChangesAsNew(const QString& name, const QString& changeList, const QDate& today, QString& error);
  // A tuner the editor stored as an own tuner, under `name`: the catalogue is read again
  // and the stored tuner chosen, in place of any unsaved changes.
  TRenewSet OwnTunerStored(const QString& name, TSelectedTunerView& view);

  // ---- What the fields and the selected tuner give ----
  // (Not const: the selected tuner's working copy is taken when first needed.)
  TCalcRecords CalcRecords() { return CalcRecordsFromFields(FSelection, FFields); }
  TFeedSpec FeedSpec();
  QString SelectedTunerName();  // empty for the custom tuner
  TRangeLabel RangeLabel();
  TBalunList BalunList();
  QString CableInfo();
  TCableControls CableControls();
  // What "Ny tuner …", "Kopier …" and "Rediger …" open the editor with; the last is
  // false without a listed tuner.
  TEditorRequest NewTunerRequest() const;
  TEditorRequest CopyTunerRequest();
  bool EditTunerRequest(TEditorRequest& request);

  // ---- The measurement ----
  const TS1PData& Measurement() const { return FS1PData; }
  const QString& MeasurementFile() const { return FS1PFile; }
  // The bar's text of the file, with what the feed line and where it was measured leave out.
  QString MeasurementInfo();
  // The result table's caption: the file, where it came from, its points and reference.
  const QString& MeasurementCaption() const { return FS1PCaption; }
  // What opening a measurement file came to.
  struct TMeasurementOpen {
    enum class TOutcome { Applied, Reading, Failed };
    TOutcome Outcome = TOutcome::Failed;
    QString FileName;  // the path
    bool ByUser = false;
    QString Error;     // Failed: the reader's message
    TRenewSet Renew;   // Applied
  };
  // Opens a measurement file. A file small enough is read at once and applied; a larger
  // one is read on a worker (Reading) and reported by measurementRead once done, the
  // loaded measurement staying until then. A newer open replaces a running read. Opened
  // by the user, it is what the antenna shows (from the typed impedance alone the source
  // turns to the file) and the frequency moves into it; reopened at start-up, neither.
  TMeasurementOpen OpenMeasurement(const QString& path, bool byUser);
  // Measurement data at hand, applied as an opened file's.
  TRenewSet ApplyMeasurement(const QString& path, TS1PData data, double refOhm, bool byUser);
  void StopMeasurementRead();
  bool MeasurementReading() const { return FS1PRead != nullptr; }
  const TS1PReadJob* MeasurementReadJob() const { return FS1PRead.get(); }

  // ---- The map ----
  // A new map of n × n cells from the fields; a running one stops first.
  void StartMap(int32_t n);
  void StopMap();
  const TMapJob* MapJob() const { return FJob.get(); }
  bool MapRunning() const { return FJob && !FMapReported; }
  // The records of the map shown (valid once a map was started).
  const TTunerSpec& CalcSpec() const { return FCalcSpec; }
  const TFeedSpec& CalcFeed() const { return FCalcFeed; }
  const TLossSpec& CalcLoss() const { return FCalcLoss; }
  int32_t CalcCount() const { return FCalcCount; }  // maps started since the window opened

  // ---- The result table ----
  // Rows computed on workers from the fields and the measurement; until they are done
  // TableRowPoints is empty, so no row shown is taken for a point of the new settings.
  void StartTable();
  bool TableRunning() const { return FTableJob != nullptr; }
  const TIntArr& TableRowPoints() const { return FTableRowPoint; }

  // ---- The cable-length sweep ----
  // Forgets the sweep (neither drawn nor clickable once the settings have moved on).
  void InvalidateSweep();
  // Starts it when it is not valid and not running.
  void StartSweepIfNeeded();
  bool SweepValid() const { return FSweepValid; }
  bool SweepRunning() const { return FSweepJob != nullptr; }
  const TSweepResult& Sweep() const { return FSweep; }

  // ---- The tuner ranking ----
  void InvalidateRanking();
  void StartRanking();
  bool RankingValid() const { return FRankValid; }
  bool RankingRunning() const { return FRankJob != nullptr; }
  double RankingProgress() const { return FRankJob ? FRankJob->Progress() : 0.0; }
  const TRankTable& RankTable() const { return FRankTable; }

  // ---- SWR and loss against frequency ----
  // Forgets the curves; with `fixedOnly` (the working frequency moved) only the fixed
  // setting's, and the retuned curves stay shown and are kept by the next calculation.
  void InvalidateFreqCurves(bool fixedOnly);
  // Starts them when they are not valid and not running.
  void StartFreqCurvesIfNeeded();
  bool FreqCurvesValid() const { return FFreqValid; }
  bool FreqCurvesRunning() const { return FFreqJob != nullptr; }
  const TFreqCurves& FreqCurves() const { return FFreqCurves; }
  // The tuners drawn beside the chosen one, and whether the tuner of list row `row` is one.
  const std::vector<TFreqTunerRef>& FreqComparisons() const { return FFreqCompare; }
  bool FreqCompared(int32_t row) const;
  // The tuner of list row `row` drawn beside the chosen one (the oldest of two gives way),
  // or no longer; nothing to renew for a row without a tuner or no change.
  TRenewSet CompareTuner(int32_t row, bool compared);

  // Repainting the map while it grows takes time from its workers: not more often than this.
  static constexpr int kMapRepaintMs = 150;
  static constexpr int kWatchMs = 30;

 signals:
  // What the watcher reports, on the window's thread.
  void mapProgress(bool finished);  // every kMapRepaintMs while running, and once done
  void tableReady(const TResultTable& table);
  void sweepReady();
  void rankingProgress(double done);
  void rankingReady(const TRankResult& result);
  void freqCurvesReady();
  void measurementReadProgress(double done);
  // A read on a worker finished: applied, or failed with the reader's message.
  void measurementRead(const TWindowModel::TMeasurementOpen& result);

 private:
  void Watch();
  void WatchIfBusy();
  TRenewSet Fitted(TRenewSet renew);

  TWindowFields FFields;
  TTunerSelection FSelection;
  std::vector<TTunerListRow> FTunerRows;
  QStringList FUnreadableFiles;
  QStringList FNotedFiles;
  int32_t FSelectedRow = 0;

  TS1PData FS1PData;
  QString FS1PFile;
  QString FS1PName;  // without folder
  double FS1PRefOhm = 50.0;
  QString FS1PCaption;
  std::unique_ptr<TS1PReadJob> FS1PRead;
  bool FS1PReadByUser = false;

  std::unique_ptr<TMapJob> FJob;
  bool FMapReported = true;  // the finished map was reported
  uint64_t FMapShownTick = 0;
  TTunerSpec FCalcSpec;
  TFeedSpec FCalcFeed;
  TLossSpec FCalcLoss;
  int32_t FCalcCount = 0;

  std::unique_ptr<TTableJob> FTableJob;
  TIntArr FTableRowPoint;

  TSweepResult FSweep;
  bool FSweepValid = false;
  std::unique_ptr<TSweepJob> FSweepJob;

  bool FTunerListRead = false;

  std::unique_ptr<TRankJob> FRankJob;
  bool FRankValid = false;
  bool FRankShownOtherwise = false;  // the shown tuner was ranked otherwise than its file
  TRankTable FRankTable;

  std::unique_ptr<TFreqCurvesJob> FFreqJob;
  TFreqCurves FFreqCurves;
  bool FFreqValid = false;
  bool FFreqRetunedKept = false;  // FFreqCurves' retuned curves hold for the current settings
  std::vector<TFreqTunerRef> FFreqCompare;

  QTimer FWatch;
};
