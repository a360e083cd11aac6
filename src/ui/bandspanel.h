// "Bånd": one button per amateur band; a click sets the frequency to the band's centre,
// and the band of the set frequency is shown in bold.
#pragma once

#include <QWidget>
#include <vector>

class QPushButton;

class TBandsPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TBandsPanel(QWidget* parent);

  void HighlightFrequency(double mhz);


 signals:
  void bandChosen(double centreMHz);

 private:
  std::vector<QPushButton*> FButtons;  // in the order of the band table
};
