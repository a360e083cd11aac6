// "Antenne": where the antenna comes from (the measurement, a typed impedance or both)
// and the typed R + jX.
#pragma once

#include <QWidget>
#include <functional>

#include "app/windowfields.h"

class QComboBox;
class QDoubleSpinBox;

class TAntennaPanel final : public QWidget {
 public:
  explicit TAntennaPanel(QWidget* parent);

  void Show(const TWindowFields& fields);
  void Read(TWindowFields& fields) const;
  // R and X apply only while the typed impedance is used.
  void EnableImpedance(bool typed);

  std::function<void()> OnSourceChanged;     // cbAntSrc
  std::function<void()> OnImpedanceChanged;  // edAntR, edAntX

 private:
  QComboBox* cbAntSrc = nullptr;
  QDoubleSpinBox* edAntR = nullptr;
  QDoubleSpinBox* edAntX = nullptr;
};
