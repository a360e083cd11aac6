// "Frekvens": SWR and total loss against frequency over the loaded measurement, from the
// model's curves. They are computed on workers while the page is shown and they are out
// of date; the pointer shows every curve's values at the point under it, a click chooses
// the working frequency, and "Sammenlign" (the button, or the right-click menu) chooses
// the tuners drawn beside the chosen one.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class TPaintBox;
class TWindowModel;

class TFreqPage final : public QWidget {
  Q_OBJECT

 public:
  TFreqPage(const TWindowModel& model, QWidget* parent = nullptr);

  // Whether the tabs show this page; only a shown page asks for curves.
  void SetCurrent(bool current);
  // The model forgot its curves (or their fixed setting): drawn again, asked for again.
  void Invalidate();
  // The model's curves are done: the caption and the plots.
  void ShowCurves();

  // The plots as the page shows them, at their size, under `caption`; a null image with
  // the reason in `error` when the picture cannot be allocated.
  QImage Picture(const QString& caption, QString& error);
  // Whether there are curves to copy or save.
  bool HasValues() const;
  // The measured point the pointer shows, −1 for none.
  int32_t PointerPoint() const { return FPointer; }

 signals:
  // Shown while the curves are neither valid nor being computed.
  void curvesWanted();
  // A click on the plots chose a working frequency (MHz).
  void frequencyClicked(double mhz);
  // The tuner of tuner-list row `row` is to be drawn beside the chosen one, or no longer.
  void comparisonChosen(int32_t row, bool compared);
  // "Lagre bildet …" was chosen; Picture() gives the picture.
  void saveImageRequested();

 private:
  const TWindowModel& FModel;
  bool FCurrent = false;
  int32_t FPointer = -1;
  // The plots without the pointer, as last drawn: a pointer move only copies them and
  // draws its marks, however many points the measurement has.
  QImage FPlots;
  bool FPlotsValid = false;
  QLabel* lblFreq = nullptr;
  QPushButton* btnFreqCompare = nullptr;
  TPaintBox* pbFreq = nullptr;

  void AskIfWanted();
  void Paint(QPainter& painter);
  void RedrawPlots();
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void ContextMenu(const QPoint& globalPos);
  // The tuners of the list, each checked when it is compared; the chosen one is not offered.
  void FillCompareMenu(QMenu& menu);
  void CopyValues();
};
