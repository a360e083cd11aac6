// "Bånd": one button per amateur band; a click sets the frequency to the band's centre,
// and the band of the set frequency is shown in bold.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;

class TBandsPanel final : public QWidget {
 public:
  explicit TBandsPanel(QWidget* parent);

  void HighlightFrequency(double mhz);

  std::function<void(double centreMHz)> OnBandChosen;

 private:
  std::vector<QPushButton*> FButtons;  // in the order of the band table
};
