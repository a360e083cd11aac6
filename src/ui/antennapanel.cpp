/*
 * Builds the controls for the antenna's source and typed R and X, and turns their changes into
 * signals. Show fills them from the window's fields. It sets no guard, so a source other than the
 * shown one also goes out as sourceChosen.
 */
#include "ui/antennapanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

#include "ui/formrows.h"

TAntennaPanel::TAntennaPanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  RowLabel(this, 0, tr("Antenne fra"));
  cbAntSrc = new QComboBox(this);
  cbAntSrc->setObjectName(QStringLiteral("cbAntSrc"));
  cbAntSrc->addItems({tr("S1P-fil"), tr("Angitt impedans"), tr("Begge")});
  cbAntSrc->setToolTip(tr("Hvilken antenne som vises i diagrammet og brukes i tabellen"));
  PlaceField(cbAntSrc, 0);
  RowLabel(this, 1, QStringLiteral("R (Ω)"));
  edAntR = NewSpin(this, TFieldId::edAntR, 1);
  edAntR->setObjectName(QStringLiteral("edAntR"));
  RowLabel(this, 2, QStringLiteral("X (Ω)"));
  edAntX = NewSpin(this, TFieldId::edAntX, 2);
  edAntX->setObjectName(QStringLiteral("edAntX"));

  // Connected after the list is filled: the first item added moves the index from -1 to 0, which
  // would otherwise go out as a choice.
  connect(cbAntSrc, &QComboBox::currentIndexChanged, this, &TAntennaPanel::sourceChosen);
  for (QDoubleSpinBox* e : {edAntR, edAntX})
    connect(e, &QDoubleSpinBox::valueChanged, this, [this] { emit impedanceChanged(edAntR->value(), edAntX->value()); });
}

void TAntennaPanel::Show(const TWindowFields& fields) {
  cbAntSrc->setCurrentIndex(fields.cbAntSrc);
  ShowField(edAntR, fields, TFieldId::edAntR);
  ShowField(edAntX, fields, TFieldId::edAntX);
}

void TAntennaPanel::EnableImpedance(bool typed) {
  edAntR->setEnabled(typed);
  edAntX->setEnabled(typed);
}
