// "Tunerdata": the relay banks (steps and counts), minimum L and contact inductance, Z0,
// the input and antenna-side capacitors, what a new step does to a listed tuner's row, the
// marks and reset of a listed tuner's overrides, its range, and the buttons for own tuners.
#pragma once

#include <QPalette>
#include <QWidget>

#include "app/fieldrules.h"
#include "app/tunerspec.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TWrapLabel;

class TTunerDataPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TTunerDataPanel(QWidget* parent);

  void Show(const TWindowFields& fields);
  // Which fields the selected tuner has, their overlays, hints and marks.
  void ShowView(const TTunerDataView& view, const QString& extraCapacitors);
  void ShowOverrideStatus(const TOverrideStatus& status);
  void ShowRange(const TRangeLabel& label);
  void ShowExtraCapacitors(const QString& text);
  void SetInputCapacitorHint(const QString& hint);
  void SetEditEnabled(bool enabled);
  void SetFoldersHint(const QString& hint);


 signals:
  void tunerFieldChanged(TTunerField field, double value);  // a relay bank, minimum L or contact L
  void specFieldChanged(TFieldId field, double value);      // edZ0, edCAnt
  void bypassSwitched(bool on);                             // cbBypass of the custom tuner
  void inputCapacitorChanged(double pF);                    // edCIn
  void stepModeChosen(int32_t mode);                        // cbStepMode
  void extraCapacitorsEdited(const QString& text);          // edCAntText, once editing is done
  void resetClicked();
  void newClicked();
  void copyClicked();
  void editClicked();
  void foldersClicked(const QPoint& menuAt);  // global position under the button

 private:
  QDoubleSpinBox* edLStep = nullptr;
  QSpinBox* seLBits = nullptr;
  QDoubleSpinBox* edMinL = nullptr;
  QDoubleSpinBox* edLRelay = nullptr;
  QDoubleSpinBox* edCStep = nullptr;
  QSpinBox* seCBits = nullptr;
  QDoubleSpinBox* edZ0 = nullptr;
  QDoubleSpinBox* edCIn = nullptr;
  QDoubleSpinBox* edCAnt = nullptr;
  QCheckBox* cbBypass = nullptr;
  // The custom tuner's bypass, which cbBypass shows while no listed tuner is shown.
  bool FCustomBypass = true;
  bool FShowsListed = false;
  QLineEdit* edLStepText = nullptr;
  QLineEdit* seLBitsText = nullptr;
  QLineEdit* edCStepText = nullptr;
  QLineEdit* seCBitsText = nullptr;
  QLineEdit* edCAntText = nullptr;
  QLineEdit* edMinLText = nullptr;
  QLineEdit* edLRelayText = nullptr;
  QLabel* lblStepMode = nullptr;
  QComboBox* cbStepMode = nullptr;
  QPushButton* btnTunerReset = nullptr;
  TWrapLabel* lblOverrideState = nullptr;
  TWrapLabel* lblRange = nullptr;
  QPushButton* btnTunerNew = nullptr;
  QPushButton* btnTunerSave = nullptr;
  QPushButton* btnTunerEdit = nullptr;
  QPushButton* btnFolders = nullptr;
  QPalette FOverlayPalette;  // read-only overlays: button-face background, grey text
};
