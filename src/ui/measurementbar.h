// The bar above the result tabs: "Åpne S1P …", whether the measured curve is drawn,
// where it was measured, and the line about the loaded measurement.
#pragma once

#include <QWidget>
#include <functional>

#include "app/antennatexts.h"
#include "app/windowfields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TMeasurementBar final : public QWidget {
 public:
  explicit TMeasurementBar(QWidget* parent);

  void Show(const TWindowFields& fields);
  void Read(TWindowFields& fields) const;
  // The line about the measurement; the curve and where it was measured apply only
  // while the antenna comes from the measurement.
  void ShowLabel(const TS1PLabel& label, bool usesMeasurement);

  std::function<void()> OnOpen;
  std::function<void()> OnShowCurveChanged;
  std::function<void()> OnMeasuredWhereChanged;

 private:
  QPushButton* btnOpenS1P = nullptr;
  QCheckBox* cbShowCurve = nullptr;
  QComboBox* cbS1PRef = nullptr;
  QLabel* lblS1P = nullptr;
};
