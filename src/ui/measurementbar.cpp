/*
 * Builds the measurement bar, passes its clicks and choices on as signals, and shows the fields
 * and the measurement line it is given. It holds no measurement itself: Show sets the two choices
 * from the window's fields, and ShowLabel rearranges a finished text and colours it. That
 * rearranging relies on the text's layout and falls back to the plain text when the file name does
 * not lead it.
 */
#include "ui/measurementbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "io/numtext.h"
#include "ui/formrows.h"
#include "ui/widgets.h"

TMeasurementBar::TMeasurementBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(36);
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(4, 5, 4, 5);
  btnOpenS1P = new QPushButton(tr("&Åpne S1P …"), this);
  btnOpenS1P->setObjectName(QStringLiteral("btnOpenS1P"));
  btnOpenS1P->setMinimumSize(110, 26);
  bar->addWidget(btnOpenS1P);
  cbShowCurve = new QCheckBox(tr("Vis antennekurven"), this);
  cbShowCurve->setObjectName(QStringLiteral("cbShowCurve"));
  cbShowCurve->setChecked(true);
  bar->addWidget(cbShowCurve);
  cbS1PRef = new QComboBox(this);
  cbS1PRef->setObjectName(QStringLiteral("cbS1PRef"));
  cbS1PRef->addItems({tr("målt ved antennen"), tr("målt i shacken (kabelen er med)")});
  // In a narrow window the closed list gives way; the open list and the tooltip show all.
  cbS1PRef->setMinimumWidth(120);
  FitListToItems(cbS1PRef);
  ShowChosenItemAsTip(cbS1PRef);
  bar->addWidget(cbS1PRef);
  lblS1P = new TElidedLabel(this);
  lblS1P->setObjectName(QStringLiteral("lblS1P"));
  const QString none = tr("Ingen antennemåling lastet.");
  lblS1P->SetParts(QString(), none, none);
  Grey(lblS1P);
  bar->addWidget(lblS1P, 1);

  // Connected last, so the initial check mark and the filling of the list above send no signals
  // from the bar.
  connect(btnOpenS1P, &QPushButton::clicked, this, &TMeasurementBar::openClicked);
  connect(cbShowCurve, &QCheckBox::toggled, this, &TMeasurementBar::showCurveSwitched);
  connect(cbS1PRef, &QComboBox::currentIndexChanged, this, &TMeasurementBar::measuredWhereChosen);
}

// Setting a value that differs makes Qt emit toggled or currentIndexChanged, so the bar's signals
// go out here too, just as for a user's choice.
void TMeasurementBar::Show(const TWindowFields& fields) {
  cbShowCurve->setChecked(fields.cbShowCurve);
  cbS1PRef->setCurrentIndex(fields.cbS1PRef);
}

void TMeasurementBar::ShowLabel(const TS1PLabel& label, bool usesMeasurement, const QString& fileName) {
  cbShowCurve->setEnabled(usesMeasurement);
  cbS1PRef->setEnabled(usesMeasurement);
  // The info is "name (origin): points, range (reference)" with what cannot be used after
  // "  –  ". Shown: the name with its origin, every warning, then the points and range, so
  // that what does not hold comes before what is only told.
  const QString dash = QStringLiteral("  –  ");
  // Cuts the warning and the dash before it off the end, which requires that the text ends with
  // exactly these. The dash is 5 characters, so a text of 60 with a warning of 20 leaves the first
  // 35.
  const QString info = label.Warning.isEmpty() ? label.Text : label.Text.left(label.Text.size() - label.Warning.size() - dash.size());
  const bool named = !fileName.isEmpty() && info.startsWith(fileName);
  QString rest = named ? info.mid(fileName.size()) : info;
  QStringList warnings;
  if (!label.Warning.isEmpty()) warnings << label.Warning;
  // A dash still left in the rest starts a further warning, which goes after label.Warning.
  if (const qsizetype at = rest.indexOf(dash); named && at >= 0) {
    warnings << rest.mid(at + dash.size());
    rest = rest.left(at);
  }
  if (!named) {
    // The order of the parts is unknown without the leading name, so the whole text is shown as it
    // came.
    rest = label.Text;
  } else if (!warnings.isEmpty()) {
    // With " (X): 201 points" and the warning "W", the colon is at 4, the origin is " (X)", and
    // the result is " (X)  –  W  –  201 points". Without a colon the origin is empty and the whole
    // rest follows the warnings.
    const qsizetype colon = rest.indexOf(QStringLiteral(": "));
    const QString origin = colon < 0 ? QString() : rest.left(colon);
    rest = origin + dash + warnings.join(dash) + dash + (colon < 0 ? rest : rest.mid(colon + 2));
  }
  lblS1P->SetParts(named ? fileName : QString(), KeepUnitsWithNumbers(rest), label.Text);
  switch (label.Color) {
    case TS1PLabelColor::Grey: Grey(lblS1P); break;
    case TS1PLabelColor::Normal: SetTextColour(lblS1P, palette().color(QPalette::WindowText)); break;
    case TS1PLabelColor::OutOfRange: SetTextColour(lblS1P, QColor(160, 0, 0)); break;
  }
}
