// "Tuner og frekvens": the tuner list (headings and placeholders shown but not chosen)
// and the working frequency.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/selection.h"
#include "app/windowfields.h"

class QComboBox;
class QDoubleSpinBox;

class TTunerPanel final : public QWidget {
 public:
  explicit TTunerPanel(QWidget* parent);

  // The list's rows; row `selected` is chosen, without a callback.
  void FillList(const std::vector<TTunerListRow>& rows, int32_t selected);
  // Chooses a row without a callback (the list goes back where a change is refused).
  void SelectRow(int32_t row);
  // Chooses a row as the user does, with the callback.
  void ChooseRow(int32_t row);
  int32_t CurrentRow() const;
  void SetTunerHint(const QString& hint);
  void Show(const TWindowFields& fields);
  void Read(TWindowFields& fields) const;
  // The frequency as the user would set it: the change is reported.
  void SetFrequency(double mhz);
  double MinimumFrequency() const;
  double MaximumFrequency() const;

  std::function<void()> OnTunerChosen;
  std::function<void()> OnFrequencyChanged;

 private:
  QComboBox* cbTuner = nullptr;
  QDoubleSpinBox* edFreq = nullptr;
};
