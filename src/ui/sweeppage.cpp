#include "ui/sweeppage.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/sweep.h"
#include "app/windowmodel.h"
#include "draw/sweepchart.h"
#include "ui/formrows.h"
#include "ui/widgets.h"

TSweepPage::TSweepPage(const TWindowModel& model, QWidget* parent) : QWidget(parent), FModel(model) {
  auto* layout = new QVBoxLayout(this);
  lblSweep = new QLabel(this);
  lblSweep->setObjectName(QStringLiteral("lblSweep"));
  Grey(lblSweep);
  lblSweep->setWordWrap(true);
  layout->addWidget(lblSweep);
  pbSweep = new TPaintBox(this);
  pbSweep->setObjectName(QStringLiteral("pbSweep"));
  layout->addWidget(pbSweep, 1);
  pbSweep->OnPaint = [this](QPainter& p) { Paint(p); };
  pbSweep->OnMouseDown = [this](int x, int) { MouseDown(x); };
}

void TSweepPage::SetCurrent(bool current) {
  FCurrent = current;
  pbSweep->update();
}

void TSweepPage::Invalidate() {
  pbSweep->unsetCursor();
  pbSweep->update();
}

void TSweepPage::Redraw() { pbSweep->update(); }

void TSweepPage::ShowSweep() {
  pbSweep->unsetCursor();
  ReadFields();
  lblSweep->setText(SweepCaption(FModel.Sweep(), FModel.Fields));
  pbSweep->update();
}

void TSweepPage::ClearHandlers() {
  pbSweep->ClearHandlers();
  OnReadFields = nullptr;
  OnSweepWanted = nullptr;
  OnLengthClicked = nullptr;
}

void TSweepPage::ReadFields() {
  if (OnReadFields) OnReadFields();
}

void TSweepPage::Paint(QPainter& painter) {
  ReadFields();
  DrawSweep(painter, pbSweep->width(), pbSweep->height(), FModel.Sweep(), FModel.Fields.cbCable, FModel.Fields.edLength);
  if (!FCurrent || FModel.SweepValid() || FModel.SweepRunning()) return;
  if (OnSweepWanted) OnSweepWanted();
  pbSweep->setCursor(Qt::WaitCursor);
}

void TSweepPage::MouseDown(int x) {
  ReadFields();
  TWindowFields fields = FModel.Fields;
  if (!ApplySweepClick(SweepPlotOn(pbSweep, pbSweep->width(), pbSweep->height()), x, FModel.Sweep(), fields)) return;
  if (OnLengthClicked) OnLengthClicked(fields.cbCable, fields.edLength);
}
