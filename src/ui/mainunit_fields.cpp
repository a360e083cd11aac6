// The right column's widgets and the field record: reading one into the other, and
// connecting every control to its handler.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "app/bands.h"
#include "core/cabledata.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

void TMainForm::ReadFields() {
  TWindowFields& f = FFields;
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
  f.cbAntSrc = cbAntSrc->currentIndex();
  f.edAntR = edAntR->value();
  f.edAntX = edAntX->value();
  f.cbShowCurve = cbShowCurve->isChecked();
  f.cbS1PRef = cbS1PRef->currentIndex();
  f.cbCable = cbCable->isChecked();
  f.cbCableType = cbCableType->currentIndex();
  f.edLength = edLength->value();
  f.edBalunLoss = edBalunLoss->value();
  f.edQL = edQL->value();
  f.edQC = edQC->value();
  f.edRk = edRk->value();
  f.edRs = edRs->value();
  f.edPower = edPower->value();
  f.rgView = std::max(rgViewButtons->checkedId(), 0);
  f.cbPointerBox = cbPointerBox->isChecked();
  f.edCAntText = edCAntText->text();
}

void TMainForm::ShowFields() {
  const bool saved = FLoading;
  FLoading = true;
  // A copy: handlers that run while the widgets change read the widgets back into FFields.
  const TWindowFields f = FFields;
  edFreq->setValue(f.edFreq);
  edLStep->setValue(f.edLStep);
  seLBits->setValue(f.seLBits);
  edMinL->setValue(f.edMinL);
  edLRelay->setValue(f.edLRelay);
  edCStep->setValue(f.edCStep);
  seCBits->setValue(f.seCBits);
  edZ0->setValue(f.edZ0);
  edCIn->setValue(f.edCIn);
  edCAnt->setValue(f.edCAnt);
  if (f.cbStepMode >= 0 && f.cbStepMode < cbStepMode->count()) cbStepMode->setCurrentIndex(f.cbStepMode);
  cbAntSrc->setCurrentIndex(f.cbAntSrc);
  edAntR->setValue(f.edAntR);
  edAntX->setValue(f.edAntX);
  cbShowCurve->setChecked(f.cbShowCurve);
  cbS1PRef->setCurrentIndex(f.cbS1PRef);
  cbCable->setChecked(f.cbCable);
  cbCableType->setCurrentIndex(f.cbCableType);
  edLength->setMaximum(HalfWaveAt1_8MHz(Cables[static_cast<size_t>(std::max(f.cbCableType, 0))]));
  edLength->setValue(f.edLength);
  edBalunLoss->setValue(f.edBalunLoss);
  edQL->setValue(f.edQL);
  edQC->setValue(f.edQC);
  edRk->setValue(f.edRk);
  edRs->setValue(f.edRs);
  edPower->setValue(f.edPower);
  if (QAbstractButton* b = rgViewButtons->button(f.rgView)) b->setChecked(true);
  cbPointerBox->setChecked(f.cbPointerBox);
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
  for (size_t i = 0; i < FBandButtons.size(); ++i)
    connect(FBandButtons[i], &QPushButton::clicked, this, [this, i] { edFreq->setValue(Bands[i].CenterMHz); });

  connect(cbTuner, &QComboBox::currentIndexChanged, this, [this] { cbTunerChange(true); });
  connect(btnTunerReset, &QPushButton::clicked, this, &TMainForm::btnTunerResetClick);
  connect(edCAntText, &QLineEdit::editingFinished, this, &TMainForm::ExtraCTextDone);
  connect(btnFolders, &QPushButton::clicked, this, &TMainForm::btnFoldersClick);

  connect(cbAntSrc, &QComboBox::currentIndexChanged, this, &TMainForm::AntSrcChange);
  for (DSpin* e : {edAntR, edAntX}) connect(e, &DSpin::valueChanged, this, &TMainForm::AntZChanged);
  connect(btnOpenS1P, &QPushButton::clicked, this, &TMainForm::btnOpenS1PClick);
  connect(cbShowCurve, &QCheckBox::toggled, this, &TMainForm::cbShowCurveChange);
  connect(cbS1PRef, &QComboBox::currentIndexChanged, this, &TMainForm::cbS1PRefChange);

  connect(cbCable, &QCheckBox::toggled, this, [this] { CableChanged(cbCable); });
  connect(cbCableType, &QComboBox::currentIndexChanged, this, [this] { CableChanged(cbCableType); });
  connect(edLength, &DSpin::valueChanged, this, [this] { edLengthChange(true); });
  connect(tbLength, &QSlider::valueChanged, this, &TMainForm::tbLengthChange);
  connect(cbBalun, &QComboBox::currentIndexChanged, this, [this] { BalunChanged(cbBalun); });
  connect(edBalunLoss, &DSpin::valueChanged, this, [this] { BalunChanged(edBalunLoss); });

  for (DSpin* e : {edQL, edQC, edRk, edRs, edPower})
    connect(e, &DSpin::valueChanged, this, [this, e] { LossChanged(e); });

  connect(rgViewButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) rgViewClick();
  });
  connect(btnCalc, &QPushButton::clicked, this, &TMainForm::btnCalcClick);
  connect(cbPointerBox, &QCheckBox::toggled, this, [this] { pbSmith->update(); });
  connect(&tmrCalc, &QTimer::timeout, this, &TMainForm::tmrCalcTimer);
  connect(&tmrAuto, &QTimer::timeout, this, &TMainForm::tmrAutoTimer);

  pbSmith->OnPaint = [this](QPainter& p) { pbSmithPaint(p); };
  pbSmith->OnResize = [this] { pbSmithResize(); };
  pbSmith->OnMouseMove = [this](int x, int y) { pbSmithMouseMove(x, y); };
  pbSmith->OnMouseLeave = [this] { pbSmithMouseLeave(); };
  pbSmith->OnContextMenu = [this](const QPoint& at) { ChartContextMenu(at); };
  pbLegend->OnPaint = [this](QPainter& p) { pbLegendPaint(p); };
}
