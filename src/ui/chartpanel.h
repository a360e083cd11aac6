// The chart with its map picture, and beside it the legend of the view and the choice of
// a readout box at the pointer. The window draws the overlays and follows the pointer.
#pragma once

#include <QWidget>

#include "draw/mappicture.h"

class QCheckBox;
class QGroupBox;
class QPainter;
class QScrollArea;
class TChartView;
class TPaintBox;

class TChartPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TChartPanel(QWidget* parent);

  TMapPicture& MapPicture();
  QSize ChartSize() const;
  // Device pixels to a pixel of the chart: 1.5 at 144 dpi.
  double ChartPixelRatio() const;
  void RepaintChart();
  void RepaintChart(const QRect& area);
  // The legend of map view `view`.
  // lineTuner: the legend carries the note on how a line tuner's combination is chosen.
  void ShowView(int view, bool lineTuner = false);
  void ShowPointerBox(bool on);
  // A caption drawn shortened: its full text is the tooltip over `area` of the chart.
  void SetCaptionTip(const QString& fullText, const QRect& area);
  QString CaptionTip() const { return FCaptionTip; }
  // A dialog blocks the window: the pointer is on the dialog, whatever the chart last saw
  // of it, so the readout beside the pointer is not drawn.
  bool DialogOpen() const { return FDialogOpen; }

 signals:
  void painting(QPainter& painter);  // the chart: the map picture and its overlays
  void resized();
  void pointerMoved(int x, int y);
  void pointerLeft();
  void contextMenuRequested(const QPoint& globalPos);
  void pointerBoxSwitched(bool on);  // cbPointerBox

 private:
  TChartView* pbSmith = nullptr;
  QGroupBox* gbLegend = nullptr;
  QScrollArea* FLegendScroll = nullptr;
  TPaintBox* pbLegend = nullptr;
  QCheckBox* cbPointerBox = nullptr;
  int FView = 0;
  bool FLineTuner = false;
  QString FCaptionTip;
  QRect FCaptionArea;
  QWidget* FWindow = nullptr;  // whose blocking by a dialog is followed
  bool FDialogOpen = false;
  // The legend's height for its rows at the width it has.
  void FitLegend();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};
