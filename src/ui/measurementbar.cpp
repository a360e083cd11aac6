#include "ui/measurementbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/formrows.h"

TMeasurementBar::TMeasurementBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(36);
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(4, 5, 4, 5);
  btnOpenS1P = new QPushButton(QStringLiteral("Åpne S1P …"), this);
  btnOpenS1P->setObjectName(QStringLiteral("btnOpenS1P"));
  btnOpenS1P->setFixedSize(110, 26);
  bar->addWidget(btnOpenS1P);
  cbShowCurve = new QCheckBox(QStringLiteral("Vis antennekurven"), this);
  cbShowCurve->setObjectName(QStringLiteral("cbShowCurve"));
  cbShowCurve->setChecked(true);
  bar->addWidget(cbShowCurve);
  cbS1PRef = new QComboBox(this);
  cbS1PRef->setObjectName(QStringLiteral("cbS1PRef"));
  cbS1PRef->addItems({QStringLiteral("målt ved antennen"), QStringLiteral("målt i shacken (kabelen er med)")});
  bar->addWidget(cbS1PRef);
  lblS1P = new QLabel(QStringLiteral("Ingen antennemåling lastet."), this);
  lblS1P->setObjectName(QStringLiteral("lblS1P"));
  Grey(lblS1P);
  bar->addWidget(lblS1P, 1);

  connect(btnOpenS1P, &QPushButton::clicked, this, [this] {
    if (OnOpen) OnOpen();
  });
  connect(cbShowCurve, &QCheckBox::toggled, this, [this] {
    if (OnShowCurveChanged) OnShowCurveChanged();
  });
  connect(cbS1PRef, &QComboBox::currentIndexChanged, this, [this] {
    if (OnMeasuredWhereChanged) OnMeasuredWhereChanged();
  });
}

void TMeasurementBar::Show(const TWindowFields& fields) {
  cbShowCurve->setChecked(fields.cbShowCurve);
  cbS1PRef->setCurrentIndex(fields.cbS1PRef);
}

void TMeasurementBar::Read(TWindowFields& fields) const {
  fields.cbShowCurve = cbShowCurve->isChecked();
  fields.cbS1PRef = cbS1PRef->currentIndex();
}

void TMeasurementBar::ShowLabel(const TS1PLabel& label, bool usesMeasurement) {
  cbShowCurve->setEnabled(usesMeasurement);
  cbS1PRef->setEnabled(usesMeasurement);
  lblS1P->setText(label.Text);
  QPalette pal = lblS1P->palette();
  switch (label.Color) {
    case TS1PLabelColor::Grey: pal.setColor(QPalette::WindowText, QColor::fromRgb(kGreyTextRgb)); break;
    case TS1PLabelColor::Normal: pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText)); break;
    case TS1PLabelColor::OutOfRange: pal.setColor(QPalette::WindowText, QColor(160, 0, 0)); break;
  }
  lblS1P->setPalette(pal);
}
