// "Tap og effekt": the Q of coil and capacitor, the contact and series resistance, and the
// transmitter's power.
#pragma once

#include <QWidget>
#include <functional>

#include "app/fieldrules.h"

class QDoubleSpinBox;

class TLossPanel final : public QWidget {
 public:
  explicit TLossPanel(QWidget* parent);

  void Show(const TWindowFields& fields);
  void Read(TWindowFields& fields) const;
  // What the selected tuner's file says about the loss values: edQL locked by a table of
  // coil Q against frequency, and each value's hint.
  void ShowTunerLosses(const TLossFieldsView& view);

  // The user changed a loss value (kLossQL … kLossRs) or the power (kLossFieldCount).
  std::function<void(TLossField field)> OnChanged;

 private:
  QDoubleSpinBox* edQL = nullptr;
  QDoubleSpinBox* edQC = nullptr;
  QDoubleSpinBox* edRk = nullptr;
  QDoubleSpinBox* edRs = nullptr;
  QDoubleSpinBox* edPower = nullptr;
};
