/*
 * Shows the feed line's cable, length and balun, and reports the user's changes as signals. The
 * Show functions that write values set FShowing while they do so, and each connection checks it,
 * so values set by the program are not echoed as edits. Show does not touch the choice of balun;
 * that comes with its list through ShowBalunList. Length has two controls, a number and a slider,
 * which are not linked here: the receiver of their signals must bring them into step.
 */
#include "ui/feedlinepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>
#include <algorithm>

#include "app/shownnames.h"
#include "core/cabledata.h"
#include "ui/formrows.h"
#include "ui/widgets.h"

using namespace design;

TFeedLinePanel::TFeedLinePanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  cbCable = new QCheckBox(tr("Med fødekabel"), this);
  RowGrid(this)->addWidget(cbCable, 0, 0);
  cbCableType = new QComboBox(this);
  PlaceField(cbCableType, 0);
  // Filled before the signals are connected, so the first item becoming current is not reported as
  // a choice.
  cbCableType->addItems(ShownCableNames());
  // Cable names differ only at their end ("Stige 450 Ω (WM-551)", "… (WM-551, TLLC)").
  WidenListToLabel(cbCableType, cbCable);
  FitListToItems(cbCableType);
  ShowChosenItemAsTip(cbCableType);
  RowLabel(this, 1, tr("Lengde (m)"));
  edLength = NewSpin(this, TFieldId::edLength, 1);
  // The spin box clamps a larger value to this, the half wave of the first cable in the table.
  edLength->setMaximum(HalfWaveAt1_8MHz(Cables[0]));
  tbLength = new QSlider(Qt::Horizontal, this);
  tbLength->setRange(0, kLengthTrackMax);
  tbLength->setTickInterval(kLengthTrackMax / 10);
  tbLength->setTickPosition(QSlider::TicksBelow);
  PlaceWide(tbLength, 2);
  // The balun's rows stand a little apart from the cable's.
  RowGrid(this)->setRowMinimumHeight(2, kEditH + 4 + 6);
  lblBalun = RowLabel(this, 3, tr("Balun ved tuneren"));
  cbBalun = new QComboBox(this);
  PlaceField(cbBalun, 3);
  ShowChosenItemAsTip(cbBalun);
  auto* balunLoss = RowLabel(this, 4, tr("Baluntap (dB)"));
  edBalunLoss = NewSpin(this, TFieldId::edBalunLoss, 4);
  const QString balunHint = tr(
      "Fast tap i balunen. Anslag: i virkeligheten øker tapet ved høy SWR og ekstreme impedanser.");
  balunLoss->setToolTip(balunHint);
  edBalunLoss->setToolTip(balunHint);
  lblCableInfo = new TWrapLabel(this);
  PlaceWide(lblCableInfo, 5);
  Grey(lblCableInfo);

  // The table copies the pointers, so it must come after all eight controls are made.
  const std::pair<QObject*, const char*> names[] = {
      {cbCable, "cbCable"}, {cbCableType, "cbCableType"}, {edLength, "edLength"},       {tbLength, "tbLength"},
      {lblBalun, "lblBalun"}, {cbBalun, "cbBalun"},     {edBalunLoss, "edBalunLoss"}, {lblCableInfo, "lblCableInfo"}};
  for (const auto& [control, name] : names) control->setObjectName(QString::fromLatin1(name));

  connect(cbCable, &QCheckBox::toggled, this, [this](bool on) {
    if (!FShowing) emit feedLineSwitched(on);
  });
  connect(cbCableType, &QComboBox::currentIndexChanged, this, [this](int cable) {
    if (!FShowing) emit cableChosen(cable);
  });
  connect(edLength, &QDoubleSpinBox::valueChanged, this, [this](double metres) {
    if (!FShowing) emit lengthChanged(metres);
  });
  connect(tbLength, &QSlider::valueChanged, this, [this](int position) {
    if (!FShowing) emit lengthTrackMoved(position);
  });
  connect(cbBalun, &QComboBox::currentIndexChanged, this, [this](int index) {
    // A list with nothing chosen has index -1, which is sent as 0.
    if (!FShowing) emit balunChosen(std::max(index, 0));
  });
  connect(edBalunLoss, &QDoubleSpinBox::valueChanged, this, [this](double dB) {
    if (!FShowing) emit balunLossChanged(dB);
  });
}

// The flag returns to its former value on leaving, by whichever way. Without it, setting the
// slider would emit lengthTrackMoved as if the user had dragged it.
void TFeedLinePanel::Show(const TWindowFields& fields) {
  const QScopedValueRollback<bool> showing(FShowing, true);
  cbCable->setChecked(fields.cbCable);
  cbCableType->setCurrentIndex(fields.cbCableType);
  ShowField(edLength, fields, TFieldId::edLength);
  tbLength->setValue(LengthTrackPosition(fields));
  ShowField(edBalunLoss, fields, TFieldId::edBalunLoss);
}

// Sets the number only; the slider stays where it is.
void TFeedLinePanel::ShowLength(double metres) {
  const QScopedValueRollback<bool> showing(FShowing, true);
  edLength->setValue(metres);
}

// Refilling moves the index several times: from item 1 it goes to -1 on clear, to 0 on the first
// item added, then to Selected. Unguarded, these steps would go out as balunChosen, the first two
// as balun 0.
void TFeedLinePanel::ShowBalunList(const TBalunList& list) {
  const QScopedValueRollback<bool> showing(FShowing, true);
  cbBalun->clear();
  cbBalun->addItems(list.Items);
  cbBalun->setCurrentIndex(list.Selected);
  lblBalun->setText(list.Label);
  // Fitted again after each refill, since both the label and the items may have changed.
  WidenListToLabel(cbBalun, lblBalun);
  FitListToItems(cbBalun);
}

// Type, length and slider share one flag, so they are locked and opened together. The balun and
// its loss have separate flags, so one can be open while the other is locked. The feed line's own
// check box is left alone here.
void TFeedLinePanel::ShowCableInfo(const QString& text, const TCableControls& controls) {
  lblCableInfo->SetText(text);
  cbCableType->setEnabled(controls.CableTypeEnabled);
  edLength->setEnabled(controls.CableTypeEnabled);
  tbLength->setEnabled(controls.CableTypeEnabled);
  cbBalun->setEnabled(controls.BalunEnabled);
  edBalunLoss->setEnabled(controls.BalunLossEnabled);
}
