// What the window is about, without its widgets: the field record, the tuner catalogue
// with the selected tuner's working copy, the loaded measurement, the records of the map
// that is shown, and the jobs that compute the map, the result table, the cable-length
// sweep, the tuner ranking and a large measurement file. One timer on the window's
// thread watches every job and reports what finished through the callbacks. The window
// makes it its child named "windowModel", so that tools and tests find it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/fieldrules.h"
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

class TWindowModel final : public QObject {
 public:
  explicit TWindowModel(QObject* parent = nullptr);
  // Stops every job (each returns within one point) and joins its workers.
  ~TWindowModel();
  TWindowModel(const TWindowModel&) = delete;
  TWindowModel& operator=(const TWindowModel&) = delete;

  // The right column's values, and the catalogue with the selected tuner.
  TWindowFields Fields;
  TTunerSelection Selection;

  // ---- What the user does ----
  // Each applies the rule of its action to the fields (read from the window before) and
  // returns what the action makes out of date (RenewsFor); the window renews that.
  TRenewSet Act(TUserAction action) const { return RenewsFor(action, Fields); }
  // edCIn, which is also a loss value a tuner file may supply.
  TRenewSet ChangeInputCapacitor();
  // A loss value (kLossQL … kLossRs) or, with kLossFieldCount, the power.
  TRenewSet ChangeLoss(TLossField field);
  // A relay bank, minimum L or contact inductance; a listed tuner's working copy follows
  // and `status` tells its overrides (empty for the custom tuner).
  TRenewSet ChangeTunerField(TTunerField field, TOverrideStatus& status);
  // The feed line on or off, another cable (the length's range follows it), a typed length.
  TRenewSet ChangeFeedLine(TUserAction action);
  // The length track bar moved to `position`.
  TRenewSet MoveLengthTrack(int32_t position);
  // Another balun (its index in the list), or with −1 its loss.
  TRenewSet ChooseBalun(int32_t index);
  // The tuner of the catalogue at `index` (kCustomTunerRow: the custom tuner) is chosen:
  // a fresh working copy and its values in the fields; `view` is what the panels show.
  TRenewSet ChooseTuner(int32_t index, TSelectedTunerView& view);
  // The catalogue was read again: the next ChooseTuner renews what depends on the whole list.
  void TunerListRead() { FTunerListRead = true; }
  // "Tilbakestill": the listed tuner's file values again.
  TRenewSet ResetOverrides(TTunerDataView& view);
  // The listed tuner's antenna-side capacitors were edited: refused, unchanged (nothing
  // to renew) or taken into the working copy.
  TRenewSet ChangeExtraCapacitors(TExtraCResult& result);
  // A measurement was read. Opened by the user, it is what the antenna shows: from the
  // typed impedance alone the source turns to the file (and the fields are shown again).
  TRenewSet OpenMeasurement(const QString& path, TS1PData data, double refOhm, bool byUser);

  // ---- The measurement ----
  const TS1PData& Measurement() const { return FS1PData; }
  const QString& MeasurementFile() const { return FS1PFile; }
  const QString& MeasurementInfo() const { return FS1PInfo; }  // the bar's text of the file
  void SetMeasurement(const QString& path, TS1PData data, double refOhm);
  // A file too large to read at once is read on a worker; the loaded measurement stays
  // until it is done (OnMeasurementRead). A newer read replaces a running one.
  void StartMeasurementRead(const QString& path, bool quiet);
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

  // ---- What the watcher reports, on the window's thread ----
  std::function<void(bool finished)> OnMapProgress;  // every kMapRepaintMs while running, and once done
  std::function<void(const TResultTable&)> OnTableReady;
  std::function<void()> OnSweepReady;
  std::function<void(double done)> OnRankingProgress;
  std::function<void(const TRankResult&)> OnRankingReady;
  std::function<void(double done)> OnMeasurementReadProgress;
  // The finished read: Ok() with the data, or the reader's message.
  std::function<void(TS1PReadJob& job, bool quiet)> OnMeasurementRead;

  // Repainting the map while it grows takes time from its workers: not more often than this.
  static constexpr int kMapRepaintMs = 150;
  static constexpr int kWatchMs = 30;

 private:
  void Watch();
  void WatchIfBusy();

  TS1PData FS1PData;
  QString FS1PFile;
  QString FS1PInfo;
  std::unique_ptr<TS1PReadJob> FS1PRead;
  bool FS1PReadQuiet = false;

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
  TRankTable FRankTable;

  QTimer FWatch;
};
