// The right column's widgets and the field record: reading one into the other, and
// connecting every control to its handler.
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
#include "ui/formrows.h"
#include "ui/losspanel.h"
#include "ui/mainunit.h"
#include "ui/measurementbar.h"
#include "ui/rankpage.h"
#include "ui/widgets.h"

void TMainForm::ReadFields() {
  TWindowFields& f = FModel.Fields;
  f.cbTuner = cbTuner->currentIndex();
  f.edFreq = edFreq->value();
  f.edLStep = edLStep->value();
  f.seLBits = seLBits->value();
  f.edMinL = edMinL->value();
  f.edLRelay = edLRelay->value();
  f.edCStep = edCStep->value();
  f.seCBits = seCBits->value();
  f.edZ0 = edZ0->value();
  f.edCIn = edCIn->value();
  f.edCAnt = edCAnt->value();
  f.cbStepMode = cbStepMode->currentIndex();
  f.HasStepMode = true;
  gbAnt->Read(f);
  pnlS1P->Read(f);
  f.cbCable = cbCable->isChecked();
  f.cbCableType = cbCableType->currentIndex();
  f.edLength = edLength->value();
  f.edBalunLoss = edBalunLoss->value();
  gbLoss->Read(f);
  pnlCalc->Read(f);
  f.cbPointerBox = cbPointerBox->isChecked();
  f.edCAntText = edCAntText->text();
}

void TMainForm::ShowFields() {
  const bool saved = FLoading, syncing = FSyncing;
  FLoading = true;
  FSyncing = true;  // the length field and track bar are both set from the record
  // A copy: handlers that run while the widgets change read the widgets back into FModel.Fields.
  const TWindowFields f = FModel.Fields;
  // Each field's current range (a listed tuner may have widened it) before its value.
  const std::pair<QDoubleSpinBox*, TFieldId> spins[] = {
      {edFreq, TFieldId::edFreq},       {edLStep, TFieldId::edLStep}, {edMinL, TFieldId::edMinL},
      {edLRelay, TFieldId::edLRelay},   {edCStep, TFieldId::edCStep}, {edZ0, TFieldId::edZ0},
      {edCIn, TFieldId::edCIn},         {edCAnt, TFieldId::edCAnt},   {edLength, TFieldId::edLength},
      {edBalunLoss, TFieldId::edBalunLoss},
  };
  for (const auto& [spin, id] : spins) ShowField(spin, f, id);
  ShowField(seLBits, f, TFieldId::seLBits);
  ShowField(seCBits, f, TFieldId::seCBits);
  gbAnt->Show(f);
  gbLoss->Show(f);
  pnlCalc->Show(f);
  if (f.cbStepMode >= 0 && f.cbStepMode < cbStepMode->count()) cbStepMode->setCurrentIndex(f.cbStepMode);
  pnlS1P->Show(f);
  cbCable->setChecked(f.cbCable);
  cbCableType->setCurrentIndex(f.cbCableType);
  tbLength->setValue(LengthTrackPosition(f));
  cbPointerBox->setChecked(f.cbPointerBox);
  edCAntText->setText(f.edCAntText);
  FModel.Fields = f;
  FSyncing = syncing;
  FLoading = saved;
}

void TMainForm::ConnectHandlers() {
  using DSpin = QDoubleSpinBox;
  for (DSpin* e : {edFreq, edZ0, edCIn, edCAnt})
    connect(e, &DSpin::valueChanged, this, [this, e] { SpecChanged(e); });
  for (DSpin* e : {edLStep, edCStep, edMinL, edLRelay})
    connect(e, &DSpin::valueChanged, this, [this, e] { TunerFieldChanged(e); });
  for (QSpinBox* e : {seLBits, seCBits})
    connect(e, &QSpinBox::valueChanged, this, [this, e] { TunerFieldChanged(e); });
  gbBands->OnBandChosen = [this](double mhz) { edFreq->setValue(mhz); };

  connect(cbTuner, &QComboBox::currentIndexChanged, this, [this] { cbTunerChange(true); });
  connect(btnTunerReset, &QPushButton::clicked, this, &TMainForm::btnTunerResetClick);
  connect(edCAntText, &QLineEdit::editingFinished, this, &TMainForm::ExtraCTextDone);
  connect(btnFolders, &QPushButton::clicked, this, &TMainForm::btnFoldersClick);
  connect(btnTunerNew, &QPushButton::clicked, this, &TMainForm::btnTunerNewClick);
  connect(btnTunerSave, &QPushButton::clicked, this, &TMainForm::btnTunerSaveClick);
  connect(btnTunerEdit, &QPushButton::clicked, this, &TMainForm::btnTunerEditClick);

  gbAnt->OnSourceChanged = [this] { AntSrcChange(); };
  gbAnt->OnImpedanceChanged = [this] { AntZChanged(); };
  pnlS1P->OnOpen = [this] { btnOpenS1PClick(); };
  pnlS1P->OnShowCurveChanged = [this] { cbShowCurveChange(); };
  pnlS1P->OnMeasuredWhereChanged = [this] { cbS1PRefChange(); };

  connect(cbCable, &QCheckBox::toggled, this, [this] { CableChanged(cbCable); });
  connect(cbCableType, &QComboBox::currentIndexChanged, this, [this] { CableChanged(cbCableType); });
  connect(edLength, &DSpin::valueChanged, this, [this] { edLengthChange(true); });
  connect(tbLength, &QSlider::valueChanged, this, &TMainForm::tbLengthChange);
  connect(cbBalun, &QComboBox::currentIndexChanged, this, [this] { BalunChanged(cbBalun); });
  connect(edBalunLoss, &DSpin::valueChanged, this, [this] { BalunChanged(edBalunLoss); });

  gbLoss->OnChanged = [this](TLossField field) { LossChanged(field); };
  pnlCalc->OnViewChanged = [this] { rgViewClick(); };
  pnlCalc->OnCalculate = [this] { btnCalcClick(); };
  connect(cbPointerBox, &QCheckBox::toggled, this, [this] { Act(TUserAction::PointerBox); });
  FModel.OnMapProgress = [this](bool finished) { MapProgress(finished); };
  FModel.OnTableReady = [this](const TResultTable& table) { ShowResultTable(table); };
  FModel.OnSweepReady = [this] { SweepReady(); };
  FModel.OnRankingProgress = [this](double done) { tsRank->ShowProgress(done); };
  FModel.OnRankingReady = [this](const TRankResult& result) { RankingReady(result); };
  FModel.OnMeasurementReadProgress = [this](double done) { ShowS1PReadProgress(done); };
  FModel.OnMeasurementRead = [this](TS1PReadJob& job, bool quiet) { MeasurementRead(job, quiet); };
  connect(&tmrAuto, &QTimer::timeout, this, &TMainForm::tmrAutoTimer);

  pbSmith->OnPaint = [this](QPainter& p) { pbSmithPaint(p); };
  pbSmith->OnResize = [this] { pbSmithResize(); };
  pbSmith->OnMouseMove = [this](int x, int y) { pbSmithMouseMove(x, y); };
  pbSmith->OnMouseLeave = [this] { pbSmithMouseLeave(); };
  pbSmith->OnContextMenu = [this](const QPoint& at) { ChartContextMenu(at); };
  pbLegend->OnPaint = [this](QPainter& p) { pbLegendPaint(p); };
  ConnectTableAndSweep();
  ConnectRanking();
}
