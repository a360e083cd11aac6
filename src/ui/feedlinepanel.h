// "Fødekabel mellom antenne og tuner": the feed line on or off, its cable and length (a
// field and a track bar that follow each other), the balun at the tuner and its loss, and
// a line about the line's impedance.
#pragma once

#include <QWidget>

#include "app/fieldrules.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class TWrapLabel;

class TFeedLinePanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TFeedLinePanel(QWidget* parent);

  // Shows the record; nothing is reported meanwhile.
  void Show(const TWindowFields& fields);
  // The length field alone, while the track bar is dragged.
  void ShowLength(double metres);
  void ShowBalunList(const TBalunList& list);
  void ShowCableInfo(const QString& text, const TCableControls& controls);


 signals:
  void feedLineSwitched(bool on);          // cbCable
  void cableChosen(int32_t cable);         // cbCableType
  void lengthChanged(double metres);       // edLength typed
  void lengthTrackMoved(int32_t position);  // tbLength
  void balunChosen(int32_t index);         // cbBalun
  void balunLossChanged(double dB);        // edBalunLoss

 private:
  bool FShowing = false;
  QCheckBox* cbCable = nullptr;
  QComboBox* cbCableType = nullptr;
  QDoubleSpinBox* edLength = nullptr;
  QSlider* tbLength = nullptr;
  QLabel* lblBalun = nullptr;
  QComboBox* cbBalun = nullptr;
  QDoubleSpinBox* edBalunLoss = nullptr;
  TWrapLabel* lblCableInfo = nullptr;
};
