// "Tuner og frekvens": the tuner list (headings and placeholders shown but not chosen)
// and the working frequency.
#pragma once

#include <QWidget>
#include <vector>

#include "app/selection.h"
#include "app/windowfields.h"

class QComboBox;
class QDoubleSpinBox;

class TTunerPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TTunerPanel(QWidget* parent);

  // The list's rows; row `selected` is chosen, without a report.
  void FillList(const std::vector<TTunerListRow>& rows, int32_t selected);
  // Chooses a row without a report (the list goes back where a change is refused).
  void SelectRow(int32_t row);
  // Chooses a row as the user does: the choice is reported.
  void ChooseRow(int32_t row);
  void SetTunerHint(const QString& hint);
  void Show(const TWindowFields& fields);


 signals:
  void tunerChosen(int32_t row);
  void frequencyChanged(double mhz);  // edFreq

 private:
  QComboBox* cbTuner = nullptr;
  QDoubleSpinBox* edFreq = nullptr;
};
