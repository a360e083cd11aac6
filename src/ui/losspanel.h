// "Tap og effekt": the Q of coil and capacitor, the contact and series resistance, and the
// transmitter's power.
#pragma once

#include <QWidget>

#include "app/fieldrules.h"

class QDoubleSpinBox;

class TLossPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TLossPanel(QWidget* parent);

  void Show(const TWindowFields& fields);
  // What the selected tuner's file says about the loss values: edQL locked by a table of
  // coil Q against frequency, and each value's hint.
  void ShowTunerLosses(const TLossFieldsView& view);

 signals:
  // The user changed a loss value (kLossQL … kLossRs) or the power (kLossFieldCount).
  void lossChanged(TLossField field, double value);

 private:
  QDoubleSpinBox* edQL = nullptr;
  QDoubleSpinBox* edQC = nullptr;
  QDoubleSpinBox* edRk = nullptr;
  QDoubleSpinBox* edRs = nullptr;
  QDoubleSpinBox* edPower = nullptr;
};
