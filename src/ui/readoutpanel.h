// "Under musepekeren": the readout of the chart point under the pointer, or of the
// typed antenna, or what to do. Its height does not follow the text, so nothing around it
// moves while the pointer enters or leaves the chart.
#pragma once

#include <QWidget>

class QScrollArea;
class TWrapLabel;

class TReadoutPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TReadoutPanel(QWidget* parent);

  void SetText(const QString& text);
  QString Text() const;

  // As high as the longest readout, whatever the text shown now; where the window is
  // too low for that, a little lower, and the lines scroll inside.
  QSize sizeHint() const override;
  // The height the window can spare for the readout (it follows the window's height only).
  void SetRoom(int height);
  QSize minimumSizeHint() const override;

 private:
  QScrollArea* FLines = nullptr;
  TWrapLabel* lblInfo = nullptr;
  int FRoom = 0;  // 0: as much as the longest readout needs
  int LinesHeight(int lines) const;
};
