// "Under musepekeren": the readout of the chart point under the pointer, or of the
// typed antenna, or what to do.
#pragma once

#include <QWidget>
#include <functional>

class TWrapLabel;

class TReadoutPanel final : public QWidget {
 public:
  explicit TReadoutPanel(QWidget* parent);

  void SetText(const QString& text);
  QString Text() const;

  std::function<void()> OnHeightChanged;

 private:
  TWrapLabel* lblInfo = nullptr;
};
