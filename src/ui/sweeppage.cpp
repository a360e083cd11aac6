/*
 * Draws the sweep chart and asks for a new sweep only when the page is current and is painted
 * without a valid one. The owner does the calculation and calls ShowSweep when it is done; the
 * page reads results from the model and reports clicks, field reads and image saving through
 * callbacks.
 */
#include "ui/sweeppage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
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
  pbSweep->OnContextMenu = [this](const QPoint& at) { ContextMenu(at); };
}

// The repaint matters as well as the flag, since it is Paint that asks for a missing sweep.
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
  // The fields are read first because the caption is made from them as well as from the sweep.
  ReadFields();
  lblSweep->setText(SweepCaption(FModel.Sweep(), FModel.Fields));
  pbSweep->update();
}

void TSweepPage::ClearHandlers() {
  pbSweep->ClearHandlers();
  OnReadFields = nullptr;
  OnSweepWanted = nullptr;
  OnLengthClicked = nullptr;
  OnSaveImage = nullptr;
}

void TSweepPage::ReadFields() {
  if (OnReadFields) OnReadFields();
}

void TSweepPage::Paint(QPainter& painter) {
  ReadFields();
  DrawSweep(painter, pbSweep->width(), pbSweep->height(), FModel.Sweep(), FModel.Fields.cbCable, FModel.Fields.edLength);
  // Without the running check, each repaint during a calculation would ask for another sweep.
  if (!FCurrent || FModel.SweepValid() || FModel.SweepRunning()) return;
  if (OnSweepWanted) OnSweepWanted();
  // The wait cursor stays until ShowSweep or Invalidate takes it away.
  pbSweep->setCursor(Qt::WaitCursor);
}

void TSweepPage::MouseDown(int x) {
  ReadFields();
  // The click is worked out on a copy, so the model's fields stay as they are and the owner
  // decides what to do with the new cable and length.
  TWindowFields fields = FModel.Fields;
  if (!ApplySweepClick(SweepPlotOn(pbSweep, pbSweep->width(), pbSweep->height()), x, FModel.Sweep(), fields)) return;
  if (OnLengthClicked) OnLengthClicked(fields.cbCable, fields.edLength);
}

bool TSweepPage::HasValues() const { return FModel.SweepValid() && !FModel.Sweep().Bands.empty(); }

void TSweepPage::ContextMenu(const QPoint& globalPos) {
  // popup returns at once, so the menu has to outlive this call; it deletes itself when closed.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QStringLiteral("Kopier verdiene"));
  QAction* save = menu->addAction(QStringLiteral("Lagre diagrammet som bilde …"));
  copy->setEnabled(HasValues());
  save->setEnabled(HasValues());
  connect(copy, &QAction::triggered, this, [this] { CopyValues(); });
  connect(save, &QAction::triggered, this, [this] {
    if (OnSaveImage) OnSaveImage();
  });
  menu->popup(globalPos);
}

void TSweepPage::CopyValues() {
  // Checked again because the sweep can become invalid while the menu is open.
  if (!HasValues()) return;
  QGuiApplication::clipboard()->setText(SweepValuesText(FModel.Sweep()));
}

// Renders at the chart's present size on screen, with the caption as shown; error is passed on to
// the renderer to fill.
QImage TSweepPage::Picture(QString& error) {
  ReadFields();
  return RenderSweepImage(FModel.Sweep(), lblSweep->text(), pbSweep->width(), pbSweep->height(),
                          FModel.Fields.cbCable, FModel.Fields.edLength, error);
}
