// "Under musepekeren": the readout of the chart point under the pointer, or of the
// typed antenna, or what to do.
#pragma once

#include <QWidget>

class TWrapLabel;

class TReadoutPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TReadoutPanel(QWidget* parent);

  void SetText(const QString& text);
  QString Text() const;


 signals:
  void heightChanged();

 private:
  TWrapLabel* lblInfo = nullptr;
};
