/*
 * Shows the model's sweep as a caption and a diagram, and turns clicks and menu choices into
 * signals; the model is read, never changed, here. Painting draws what the model holds and then
 * asks for a sweep if one is needed. ShowSweep is to be called once the result is in the model,
 * and Invalidate when it is out of date; both end the wait cursor and repaint, and that repaint
 * may ask again.
 */
#include "ui/sweeppage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "app/exports.h"
#include "app/sweep.h"
#include "app/windowmodel.h"
#include "draw/sweepchart.h"
#include "io/numtext.h"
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
  // The diagram box has no drawing of its own here: its painting signal leads to Paint, so each
  // update() below ends up there.
  connect(pbSweep, &TPaintBox::painting, this, &TSweepPage::Paint);
  connect(pbSweep, &TPaintBox::mousePressed, this, [this](int x, int) { MouseDown(x); });
  connect(pbSweep, &TPaintBox::contextMenuRequested, this, &TSweepPage::ContextMenu);
}

void TSweepPage::SetCurrent(bool current) {
  FCurrent = current;
  // The repaint does the asking: Paint calls AskIfWanted, which now sees the new FCurrent.
  pbSweep->update();
}

void TSweepPage::Invalidate() {
  pbSweep->unsetCursor();
  pbSweep->update();
}

// A sweep is worth its work only while the user sees the page: it is asked for when the
// page is drawn, never inside the change that made the last one out of date.
void TSweepPage::AskIfWanted() {
  // Paint comes here every time, so a sweep already under way must stop the request from being
  // repeated.
  if (!FCurrent || FModel.SweepValid() || FModel.SweepRunning()) return;
  emit sweepWanted();
  // Stays until ShowSweep or Invalidate takes it away.
  pbSweep->setCursor(Qt::WaitCursor);
}

void TSweepPage::Redraw() { pbSweep->update(); }

void TSweepPage::ShowSweep() {
  pbSweep->unsetCursor();
  lblSweep->setText(KeepUnitsWithNumbers(SweepCaption(FModel.Sweep(), FModel.Fields())));
  pbSweep->update();
}

void TSweepPage::Paint(QPainter& painter) {
  DrawSweep(painter, pbSweep->width(), pbSweep->height(), FModel.Sweep(), FModel.Fields().cbCable,
            FModel.Fields().edLength);
  AskIfWanted();
}

void TSweepPage::MouseDown(int x) {
  // A copy, since FModel is const: the click is applied to it, and the listener of lengthClicked
  // gets the resulting values.
  TWindowFields fields = FModel.Fields();
  if (!ApplySweepClick(SweepPlotOn(pbSweep, pbSweep->width(), pbSweep->height()), x, FModel.Sweep(), fields)) return;
  emit lengthClicked(fields.cbCable, fields.edLength);
}

bool TSweepPage::HasValues() const { return FModel.SweepValid() && !FModel.Sweep().Bands.empty(); }

void TSweepPage::ContextMenu(const QPoint& globalPos) {
  // popup() returns at once, so the menu must outlive this function; it deletes itself when
  // closed.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(tr("Kopier verdiene"));
  QAction* save = menu->addAction(tr("Lagre diagrammet som bilde …"));
  copy->setEnabled(HasValues());
  save->setEnabled(HasValues());
  connect(copy, &QAction::triggered, this, [this] { CopyValues(); });
  connect(save, &QAction::triggered, this, &TSweepPage::saveImageRequested);
  menu->popup(globalPos);
}

void TSweepPage::CopyValues() {
  // Checked again because the sweep can become out of date while the menu is open.
  if (!HasValues()) return;
  QGuiApplication::clipboard()->setText(SweepCopyText(FModel.Sweep()));
}

QImage TSweepPage::Picture(const QString& caption, QString& error) {
  return RenderSweepImage(FModel.Sweep(), caption, pbSweep->width(), pbSweep->height(),
                          FModel.Fields().cbCable, FModel.Fields().edLength, error);
}
