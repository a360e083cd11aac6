// "Antenne": where the antenna comes from (the measurement, a typed impedance or both)
// and the typed R + jX.
#pragma once

#include <QWidget>

#include "app/windowfields.h"

class QComboBox;
class QDoubleSpinBox;

class TAntennaPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TAntennaPanel(QWidget* parent);

  void Show(const TWindowFields& fields);
  // R and X apply only while the typed impedance is used.
  void EnableImpedance(bool typed);


 signals:
  void sourceChosen(int32_t source);                  // cbAntSrc
  void impedanceChanged(double rOhm, double xOhm);  // edAntR, edAntX

 private:
  QComboBox* cbAntSrc = nullptr;
  QDoubleSpinBox* edAntR = nullptr;
  QDoubleSpinBox* edAntX = nullptr;
};
