// "Visning" and the calculation: which map the chart shows, "Regn ut", the progress bar
// and the status line under them.
#pragma once

#include <QWidget>

#include "app/windowfields.h"

class QButtonGroup;
class QGroupBox;
class QProgressBar;
class QPushButton;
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
  // Places its rows under each other and takes their height (the status line wraps).
  void Arrange();


 signals:
  void viewChosen(int32_t view);  // rgView
  void calculateClicked();
  void heightChanged();

 private:
  QGroupBox* rgView = nullptr;
  QButtonGroup* rgViewButtons = nullptr;
  QPushButton* btnCalc = nullptr;
  QProgressBar* pbCalc = nullptr;
  TWrapLabel* lblStatus = nullptr;
};
