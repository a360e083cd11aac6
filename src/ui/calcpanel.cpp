#include "ui/calcpanel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/formrows.h"
#include "ui/widgets.h"

using namespace design;

TCalcPanel::TCalcPanel(QWidget* parent) : QWidget(parent) {
  setGeometry(kGroupLeft, 0, kGroupWidth, 140);
  rgView = new QGroupBox(QStringLiteral("Visning"), this);
  rgView->setObjectName(QStringLiteral("rgView"));
  rgView->setGeometry(0, 0, kGroupWidth, 88);
  rgViewButtons = new QButtonGroup(rgView);
  rgViewButtons->setObjectName(QStringLiteral("rgViewButtons"));
  auto* viewLayout = new QVBoxLayout(rgView);
  viewLayout->setContentsMargins(8, 2, 8, 4);
  viewLayout->setSpacing(0);
  const char* views[] = {"Beste oppnåelige SWR", "Beste kobling / hva som begrenser", "Samlet tap (tuner + kabel)"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(views[i]), rgView);
    rgViewButtons->addButton(r, i);
    viewLayout->addWidget(r);
  }
  rgViewButtons->button(0)->setChecked(true);

  btnCalc = new QPushButton(QStringLiteral("Regn ut"), this);
  btnCalc->setObjectName(QStringLiteral("btnCalc"));
  btnCalc->setGeometry(0, 0, 100, 28);
  btnCalc->setDefault(true);
  pbCalc = new QProgressBar(this);
  pbCalc->setObjectName(QStringLiteral("pbCalc"));
  pbCalc->setRange(0, 100);
  pbCalc->setValue(0);
  pbCalc->setTextVisible(false);
  pbCalc->setGeometry(108, 0, kGroupWidth - 108, 18);
  lblStatus = new TWrapLabel(this, kGroupWidth);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  Grey(lblStatus);
  Arrange();

  connect(rgViewButtons, &QButtonGroup::idToggled, this, [this](int view, bool checked) {
    if (checked) emit viewChosen(view);
  });
  connect(btnCalc, &QPushButton::clicked, this, &TCalcPanel::calculateClicked);
  connect(lblStatus, &TWrapLabel::heightChanged, this, &TCalcPanel::heightChanged);
}

void TCalcPanel::Show(const TWindowFields& fields) {
  if (QAbstractButton* b = rgViewButtons->button(fields.rgView)) b->setChecked(true);
}

void TCalcPanel::SetProgress(int percent) { pbCalc->setValue(percent); }

int TCalcPanel::Progress() const { return pbCalc->value(); }

void TCalcPanel::SetStatus(const QString& text) { lblStatus->SetText(text); }

QString TCalcPanel::Status() const { return lblStatus->text(); }

void TCalcPanel::Arrange() {
  int y = rgView->height() + kGap;
  btnCalc->move(0, y);
  pbCalc->move(pbCalc->x(), y + (btnCalc->height() - pbCalc->height()) / 2);
  y += btnCalc->height() + 4;
  lblStatus->move(0, y);
  resize(width(), y + lblStatus->height());
}
