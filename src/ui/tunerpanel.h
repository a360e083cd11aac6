// "Tuner og frekvens": the tuner list (headings and placeholders shown but not chosen)
// and the working frequency.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <vector>

#include "app/selection.h"
#include "app/windowfields.h"

class QDoubleSpinBox;

// A drop-down list whose closed box ends a name too long for it with "…", where a plain
// one would cut it off in the middle of a word.
class TElidedComboBox final : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  // The chosen item's text as the closed box shows it.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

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
  TElidedComboBox* cbTuner = nullptr;
  QDoubleSpinBox* edFreq = nullptr;
};
