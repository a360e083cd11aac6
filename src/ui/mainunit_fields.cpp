// The panels and the field record: reading one into the other, and connecting every
// panel and the model to the window's handlers, in one place.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "app/bands.h"
#include "app/fieldrules.h"
#include "core/cabledata.h"
#include "ui/antennapanel.h"
#include "ui/bandspanel.h"
#include "ui/calcpanel.h"
#include "ui/chartpanel.h"
#include "ui/feedlinepanel.h"
#include "ui/formrows.h"
#include "ui/losspanel.h"
#include "ui/mainunit.h"
#include "ui/tunerdatapanel.h"
#include "ui/tunerpanel.h"
#include "ui/measurementbar.h"
#include "ui/rankpage.h"
#include "ui/widgets.h"

// Carries values between the panels and FModel.Fields, and routes what the panels and the model
// report to the window's handlers. Reading overwrites the record with what the widgets hold now,
// so code that needs current values calls it first; showing goes the other way and raises FLoading
// meanwhile. The connections are made once, at the end of BuildControls, and FormDestroy takes
// them down before the widgets go.
void TMainForm::ReadFields() {
  TWindowFields& f = FModel.Fields;
  gbTuner->Read(f);
  pnlTunerData->Read(f);
  gbAnt->Read(f);
  pnlS1P->Read(f);
  gbCable->Read(f);
  gbLoss->Read(f);
  pnlCalc->Read(f);
  f.cbPointerBox = pnlChart->PointerBox();
}

void TMainForm::ShowFields() {
  // The earlier value is restored rather than false, because LoadSettings calls this while the
  // constructor already holds FLoading true; clearing it here would end that loading phase too
  // early.
  const bool saved = FLoading;
  FLoading = true;
  // A copy: handlers that run while the widgets change read the widgets back into FModel.Fields.
  const TWindowFields f = FModel.Fields;
  gbTuner->Show(f);
  pnlTunerData->Show(f);
  gbAnt->Show(f);
  gbCable->Show(f);
  gbLoss->Show(f);
  pnlCalc->Show(f);
  pnlS1P->Show(f);
  pnlChart->ShowPointerBox(f.cbPointerBox);
  // A handler that ran halfway may have read panels not yet filled, for instance the old antenna
  // values while the tuner panel was being shown. Writing the copy back makes the record equal to
  // what was asked for.
  FModel.Fields = f;
  FLoading = saved;
}

// Panels and model report through callback slots that take one handler each, so a second
// assignment replaces the first. The lambdas capture this and must not run once the window is
// being destroyed.
void TMainForm::ConnectHandlers() {
  gbTuner->OnTunerChosen = [this] { cbTunerChange(true); };
  gbTuner->OnFrequencyChanged = [this] { SpecChanged(TUserAction::Frequency); };
  // A band is not a field of its own: its frequency in MHz is put into the tuner panel, just as a
  // click in the result table does.
  gbBands->OnBandChosen = [this](double mhz) { gbTuner->SetFrequency(mhz); };

  pnlTunerData->OnTunerField = [this](TTunerField field) { TunerFieldChanged(field); };
  pnlTunerData->OnSpecField = [this] { SpecChanged(TUserAction::TunerSpecField); };
  pnlTunerData->OnInputCapacitor = [this] { SpecChanged(TUserAction::InputCapacitor); };
  pnlTunerData->OnExtraCapacitorsDone = [this] { ExtraCTextDone(); };
  pnlTunerData->OnReset = [this] { btnTunerResetClick(); };
  pnlTunerData->OnFolders = [this](const QPoint& menuAt) { btnFoldersClick(menuAt); };
  pnlTunerData->OnNew = [this] { btnTunerNewClick(); };
  pnlTunerData->OnCopy = [this] { btnTunerSaveClick(); };
  pnlTunerData->OnEdit = [this] { btnTunerEditClick(); };

  gbAnt->OnSourceChanged = [this] { AntSrcChange(); };
  gbAnt->OnImpedanceChanged = [this] { AntZChanged(); };
  pnlS1P->OnOpen = [this] { btnOpenS1PClick(); };
  pnlS1P->OnShowCurveChanged = [this] { cbShowCurveChange(); };
  pnlS1P->OnMeasuredWhereChanged = [this] { cbS1PRefChange(); };

  gbCable->OnFeedLineOnOff = [this] { CableChanged(TUserAction::FeedLineOnOff); };
  gbCable->OnCableType = [this] { CableChanged(TUserAction::CableType); };
  gbCable->OnLength = [this] { CableChanged(TUserAction::CableLength); };
  gbCable->OnTrack = [this](int position) { LengthTrackMoved(position); };
  gbCable->OnBalun = [this](int index) { BalunChanged(index); };
  // -1 takes the place of a list index, telling BalunChanged that the loss was edited and no balun
  // was picked.
  gbCable->OnBalunLoss = [this] { BalunChanged(-1); };

  gbLoss->OnChanged = [this](TLossField field) { LossChanged(field); };
  pnlCalc->OnViewChanged = [this] { rgViewClick(); };
  pnlCalc->OnCalculate = [this] { btnCalcClick(); };
  pnlChart->OnPointerBoxChanged = [this] { Act(TUserAction::PointerBox); };
  // The model's jobs report through these slots. FormDestroy empties them before any widget is
  // destroyed, so a slot added here needs a matching line there.
  FModel.OnMapProgress = [this](bool finished) { MapProgress(finished); };
  FModel.OnTableReady = [this](const TResultTable& table) { ShowResultTable(table); };
  FModel.OnSweepReady = [this] { SweepReady(); };
  FModel.OnRankingProgress = [this](double done) { tsRank->ShowProgress(done); };
  FModel.OnRankingReady = [this](const TRankResult& result) { RankingReady(result); };
  FModel.OnMeasurementReadProgress = [this](double done) { ShowS1PReadProgress(done); };
  FModel.OnMeasurementRead = [this](TS1PReadJob& job, bool quiet) { MeasurementRead(job, quiet); };
  // A Qt signal, unlike the slots around it; FormDestroy stops the timer and disconnects it along
  // with the other children.
  connect(&tmrAuto, &QTimer::timeout, this, &TMainForm::tmrAutoTimer);

  pnlChart->OnPaint = [this](QPainter& p) { pbSmithPaint(p); };
  pnlChart->OnResize = [this] { pbSmithResize(); };
  pnlChart->OnPointerMove = [this](int x, int y) { pbSmithMouseMove(x, y); };
  pnlChart->OnPointerLeave = [this] { pbSmithMouseLeave(); };
  pnlChart->OnContextMenu = [this](const QPoint& at) { ChartContextMenu(at); };
  // The pages of the bottom panel are wired beside the code that serves them.
  ConnectTableAndSweep();
  ConnectRanking();
}
