// "Fødekabel mellom antenne og tuner": the feed line on or off, its cable and length (a
// field and a track bar that follow each other), the balun at the tuner and its loss, and
// a line about the line's impedance.
#pragma once

#include <QWidget>
#include <functional>

#include "app/fieldrules.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class TWrapLabel;

class TFeedLinePanel final : public QWidget {
 public:
  explicit TFeedLinePanel(QWidget* parent);

  // Shows the record; no callback runs meanwhile.
  void Show(const TWindowFields& fields);
  void Read(TWindowFields& fields) const;
  // The length field alone, while the track bar is dragged.
  void ShowLength(double metres);
  // The feed line on and its length, as the user sets them: the changes are reported.
  void SetFeedLine(bool on, double metres);
  void ShowBalunList(const TBalunList& list);
  void ShowCableInfo(const QString& text, const TCableControls& controls);

  std::function<void()> OnFeedLineOnOff;     // cbCable
  std::function<void()> OnCableType;         // cbCableType
  std::function<void()> OnLength;            // edLength typed
  std::function<void(int position)> OnTrack;  // tbLength moved
  std::function<void(int index)> OnBalun;    // cbBalun
  std::function<void()> OnBalunLoss;         // edBalunLoss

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
