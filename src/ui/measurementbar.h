// The bar above the result tabs: "Åpne S1P …", whether the measured curve is drawn,
// where it was measured, and the line about the loaded measurement.
#pragma once

#include <QWidget>
#include <functional>

#include "app/antennatexts.h"
#include "app/windowfields.h"

class QCheckBox;
class QComboBox;
class TElidedLabel;
class QPushButton;

class TMeasurementBar final : public QWidget {
 public:
  explicit TMeasurementBar(QWidget* parent);

  void Show(const TWindowFields& fields);
  void Read(TWindowFields& fields) const;
  // The line about the measurement; the curve and where it was measured apply only
  // while the antenna comes from the measurement.
  // The warning comes first and the file name gives way, so a narrow bar still shows what
  // does not hold.
  void ShowLabel(const TS1PLabel& label, bool usesMeasurement, const QString& fileName);

  std::function<void()> OnOpen;
  std::function<void()> OnShowCurveChanged;
  std::function<void()> OnMeasuredWhereChanged;

 private:
  QPushButton* btnOpenS1P = nullptr;
  QCheckBox* cbShowCurve = nullptr;
  QComboBox* cbS1PRef = nullptr;
  TElidedLabel* lblS1P = nullptr;
};
