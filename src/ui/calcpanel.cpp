/*
 * Holds the calculate button, the choice of map view, and a status line with a progress bar. The
 * first two stay in this panel's row, while PlaceStatusIn moves the others into the window's
 * status bar. The panel keeps its pointers to them, so SetStatus and SetProgress work the same
 * after the move.
 */
#include "ui/calcpanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <algorithm>

#include "ui/formrows.h"
#include "ui/widgets.h"

using namespace design;

TCalcPanel::TCalcPanel(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kGap, 2, kGap, 2);
  row->setSpacing(2 * kGap);
  btnCalc = new QPushButton(tr("&Regn ut"), this);
  btnCalc->setObjectName(QStringLiteral("btnCalc"));
  btnCalc->setMinimumSize(100, 28);
  btnCalc->setDefault(true);
  row->addWidget(btnCalc);

  rgView = new QWidget(this);
  rgView->setObjectName(QStringLiteral("rgView"));
  rgViewButtons = new QButtonGroup(rgView);
  rgViewButtons->setObjectName(QStringLiteral("rgViewButtons"));
  auto* viewRow = new QHBoxLayout(rgView);
  viewRow->setContentsMargins(0, 0, 0, 0);
  viewRow->setSpacing(kGap + 4);
  viewRow->addWidget(new QLabel(tr("Visning:"), rgView));
  const char* views[] = {QT_TR_NOOP("Beste oppnåelige SWR"), QT_TR_NOOP("Beste kobling / hva som begrenser"),
                         QT_TR_NOOP("Samlet tap (tuner + kabel)")};
  // The loop index becomes the button's id, the number that viewChosen sends and Show looks up.
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(tr(views[i]), rgView);
    r->setObjectName(QStringLiteral("rbView%1").arg(i));
    rgViewButtons->addButton(r, i);
    viewRow->addWidget(r);
  }
  // Checked before the signals are connected, so the starting view is not announced.
  rgViewButtons->button(0)->setChecked(true);
  row->addWidget(rgView);
  row->addStretch(1);

  pbCalc = new QProgressBar(this);
  pbCalc->setObjectName(QStringLiteral("pbCalc"));
  pbCalc->setRange(0, 100);
  pbCalc->setValue(0);
  pbCalc->setTextVisible(false);
  pbCalc->setFixedSize(kGroupWidth - 108, 14);
  pbCalc->hide();
  lblStatus = new TWrapLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  // One line: a narrow window cuts it at its end, and its tooltip holds all of it.
  lblStatus->setWordWrap(false);
  // With the Ignored policy, this keeps a long status text from forcing the window wider.
  lblStatus->setMinimumWidth(1);
  lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblStatus->hide();
  Grey(lblStatus);

  // A switch from view 0 to view 2 toggles two buttons; only the one now checked is passed on.
  connect(rgViewButtons, &QButtonGroup::idToggled, this, [this](int view, bool checked) {
    if (checked) emit viewChosen(view);
  });
  connect(btnCalc, &QPushButton::clicked, this, &TCalcPanel::calculateClicked);
}

// A number with no button leaves the choice as it is.
void TCalcPanel::Show(const TWindowFields& fields) {
  if (QAbstractButton* b = rgViewButtons->button(fields.rgView)) b->setChecked(true);
}

void TCalcPanel::SetProgress(int percent) { pbCalc->setValue(percent); }

int TCalcPanel::Progress() const { return pbCalc->value(); }

void TCalcPanel::SetStatus(const QString& text) {
  lblStatus->SetText(text);
  lblStatus->setToolTip(text);
}

QString TCalcPanel::Status() const { return lblStatus->PlainText(); }

void TCalcPanel::PlaceStatusIn(QStatusBar* bar) {
  // The bar becomes the parent of both widgets. They were hidden explicitly, so they must also be
  // shown explicitly.
  bar->addWidget(lblStatus, 1);
  bar->addPermanentWidget(pbCalc);
  lblStatus->show();
  pbCalc->show();
}
