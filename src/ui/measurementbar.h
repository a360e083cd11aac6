// The bar above the result tabs: "Åpne S1P …", whether the measured curve is drawn,
// where it was measured, and the line about the loaded measurement.
#pragma once

#include <QWidget>

#include "app/antennatexts.h"
#include "app/windowfields.h"

class QCheckBox;
class QComboBox;
class TElidedLabel;
class QPushButton;

class TMeasurementBar final : public QWidget {
  Q_OBJECT

 public:
  explicit TMeasurementBar(QWidget* parent);

  void Show(const TWindowFields& fields);
  // The line about the measurement; the curve and where it was measured apply only
  // while the antenna comes from the measurement.
  // The file's name, its warnings, then the points and range: the name gives way first, down
  // to its start and end, so a narrow bar still shows which file it is and what does not hold.
  void ShowLabel(const TS1PLabel& label, bool usesMeasurement, const QString& fileName);


 signals:
  void openClicked();
  void showCurveSwitched(bool shown);
  void measuredWhereChosen(int32_t where);  // cbS1PRef: at the antenna or in the shack

 private:
  QPushButton* btnOpenS1P = nullptr;
  QCheckBox* cbShowCurve = nullptr;
  QComboBox* cbS1PRef = nullptr;
  TElidedLabel* lblS1P = nullptr;
};
