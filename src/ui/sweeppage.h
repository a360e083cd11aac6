// "Kabellengde": the worst best SWR of each band against the feed line's length, from the
// model's sweep. The sweep runs on workers; the page asks for it when it is drawn and
// the sweep is out of date, and draws it when it is done.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QPainter;
class TPaintBox;
class TWindowModel;

class TSweepPage final : public QWidget {
  Q_OBJECT

 public:
  TSweepPage(const TWindowModel& model, QWidget* parent = nullptr);

  // Whether the tabs show this page; only a shown page asks for a sweep.
  void SetCurrent(bool current);
  // The model forgot its sweep: no longer waited for, drawn again.
  void Invalidate();
  void Redraw();
  // The model's sweep is done: its caption and diagram.
  void ShowSweep();

  // The diagram as the page shows it, at the diagram's size, under `caption`; a null
  // image with the reason in `error` when the picture cannot be allocated.
  QImage Picture(const QString& caption, QString& error);
  // Whether there is a finished sweep with at least one band to copy or save.
  bool HasValues() const;

 signals:
  // Shown while the sweep is neither valid nor running.
  void sweepWanted();
  // A click on the diagram chose a feed line: whether it is on and its length (m).
  void lengthClicked(bool cableOn, double lengthM);
  // "Lagre diagrammet som bilde …" was chosen; Picture() gives the picture.
  void saveImageRequested();

 private:
  const TWindowModel& FModel;
  bool FCurrent = false;
  QLabel* lblSweep = nullptr;
  TPaintBox* pbSweep = nullptr;

  void AskIfWanted();
  void Paint(QPainter& painter);
  void MouseDown(int x);
  void ContextMenu(const QPoint& globalPos);
  void CopyValues();
};
