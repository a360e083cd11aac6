/*
 * Builds the five numeric rows for losses and power and reports their changes through one signal,
 * lossChanged, tagged with the field. Show fills them from the record and ShowTunerLosses adds the
 * selected tuner's lock and hints. Show can emit the same signal as typing does, so its caller
 * must disregard reports meanwhile.
 */
#include "ui/losspanel.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include "ui/formrows.h"

TLossPanel::TLossPanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  RowLabel(this, 0, tr("Q for spolen"));
  edQL = NewSpin(this, TFieldId::edQL, 0);
  RowLabel(this, 1, tr("Q for kondensatoren"));
  edQC = NewSpin(this, TFieldId::edQC, 1);
  RowLabel(this, 2, tr("Kontaktmotstand per rele (mΩ)"));
  edRk = NewSpin(this, TFieldId::edRk, 2);
  auto* rs = RowLabel(this, 3, tr("Fast seriemotstand (mΩ)"));
  edRs = NewSpin(this, TFieldId::edRs, 3);
  rs->setToolTip(tr("Kretskortbaner, kontakter og koblinger i hovedveien (anslag)"));
  edRs->setToolTip(rs->toolTip());
  RowLabel(this, 4, tr("Effekt fra senderen (W)"));
  edPower = NewSpin(this, TFieldId::edPower, 4);

  // Power is no loss value and carries kLossFieldCount, so a receiver must sort it out before
  // using the field as an index.
  const struct {
    QDoubleSpinBox* Spin;
    const char* Name;
    TLossField Field;
  } fields[] = {{edQL, "edQL", kLossQL},
                {edQC, "edQC", kLossQC},
                {edRk, "edRk", kLossRk},
                {edRs, "edRs", kLossRs},
                {edPower, "edPower", kLossFieldCount}};
  for (const auto& f : fields) {
    f.Spin->setObjectName(QString::fromLatin1(f.Name));
    // Connected after NewSpin has set the defaults, which therefore go unreported.
    connect(f.Spin, &QDoubleSpinBox::valueChanged, this, [this, field = f.Field](double value) {
      emit lossChanged(field, value);
    });
  }
}

void TLossPanel::Show(const TWindowFields& fields) {
  ShowField(edQL, fields, TFieldId::edQL);
  ShowField(edQC, fields, TFieldId::edQC);
  ShowField(edRk, fields, TFieldId::edRk);
  ShowField(edRs, fields, TFieldId::edRs);
  ShowField(edPower, fields, TFieldId::edPower);
}

void TLossPanel::ShowTunerLosses(const TLossFieldsView& view) {
  edQL->setEnabled(view.QLEnabled);
  // The order must match the indexes of ShowHint and Hint. A value without a hint loses its
  // tooltip.
  QDoubleSpinBox* const lossFields[] = {edQL, edQC, edRk, edRs};
  for (size_t k = 0; k < std::size(lossFields); ++k)
    lossFields[k]->setToolTip(view.ShowHint[k] ? Lines(view.Hint[k]) : QString());
}
