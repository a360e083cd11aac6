// "Visning" and the calculation: which map the chart shows and "Regn ut", in one row for
// the window's tool bar, and the status line with the progress bar, which the window keeps
// in its status bar so that they are always in view.
#pragma once

#include <QWidget>

#include "app/windowfields.h"

class QButtonGroup;
class QProgressBar;
class QPushButton;
class QStatusBar;
class TWrapLabel;

class TCalcPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TCalcPanel(QWidget* parent);

  void Show(const TWindowFields& fields);
  void SetProgress(int percent);
  int Progress() const;
  void SetStatus(const QString& text);
  QString Status() const;
  // The status line and the progress bar go into `bar`.
  void PlaceStatusIn(QStatusBar* bar);
  QPushButton* CalcButton() const { return btnCalc; }
  QButtonGroup* ViewButtons() const { return rgViewButtons; }

 signals:
  void viewChosen(int32_t view);  // rgView
  void calculateClicked();

 private:
  QWidget* rgView = nullptr;
  QButtonGroup* rgViewButtons = nullptr;
  QPushButton* btnCalc = nullptr;
  QProgressBar* pbCalc = nullptr;
  TWrapLabel* lblStatus = nullptr;
};
