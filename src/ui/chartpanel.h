// The chart with its map picture, and beside it the legend of the view and the choice of
// a readout box at the pointer. The window draws the overlays and follows the pointer.
#pragma once

#include <QWidget>
#include <functional>

#include "draw/mappicture.h"

class QCheckBox;
class QGroupBox;
class QPainter;
class QScrollArea;
class TChartView;
class TPaintBox;

class TChartPanel final : public QWidget {
 public:
  explicit TChartPanel(QWidget* parent);

  TMapPicture& MapPicture();
  QSize ChartSize() const;
  void RepaintChart();
  void RepaintChart(const QRect& area);
  // The legend of map view `view`.
  void ShowView(int view);
  void ShowPointerBox(bool on);
  bool PointerBox() const;
  // A caption drawn shortened: its full text is the tooltip over `area` of the chart.
  void SetCaptionTip(const QString& fullText, const QRect& area);
  QString CaptionTip() const { return FCaptionTip; }
  // No callback runs from here on (the window is going).
  void ClearHandlers();

  std::function<void(QPainter&)> OnPaint;  // after the map picture: the overlays
  std::function<void()> OnResize;
  std::function<void(int x, int y)> OnPointerMove;
  std::function<void()> OnPointerLeave;
  std::function<void(const QPoint& globalPos)> OnContextMenu;
  std::function<void()> OnPointerBoxChanged;

 private:
  TChartView* pbSmith = nullptr;
  QGroupBox* gbLegend = nullptr;
  QScrollArea* FLegendScroll = nullptr;
  TPaintBox* pbLegend = nullptr;
  QCheckBox* cbPointerBox = nullptr;
  int FView = 0;
  QString FCaptionTip;
  QRect FCaptionArea;
  // The legend's height for its rows at the width it has.
  void FitLegend();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
