// The panels and the model: showing the model's field record in every panel, and
// connecting every panel and the model to the window's handlers, in one place.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "app/bands.h"
#include "app/fieldrules.h"
#include "core/cabledata.h"
#include "ui/antennapanel.h"
#include "ui/bandspanel.h"
#include "ui/calcpanel.h"
#include "ui/chartpanel.h"
#include "ui/feedlinepanel.h"
#include "ui/formrows.h"
#include "ui/losspanel.h"
#include "ui/mainunit.h"
#include "ui/tunerdatapanel.h"
#include "ui/tunerpanel.h"
#include "ui/measurementbar.h"
#include "ui/rankpage.h"
#include "ui/widgets.h"

// Copies the model's field record into the panels and ties the panels' and the model's signals to
// the window's handlers. Values travel from the model to the panels here, and a user's change
// comes back as a panel signal. FLoading is raised while the panels are being filled, so that
// filling can be told apart from the user's own input.
void TMainForm::ShowFields() {
  // The earlier value is put back at the end rather than plain false. The constructor holds
  // FLoading true around its own loading steps, and a call made inside them would otherwise end
  // that state too early.
  const bool saved = FLoading;
  FLoading = true;
  const TWindowFields& f = FModel.Fields();
  gbTuner->Show(f);
  pnlTunerData->Show(f);
  gbAnt->Show(f);
  gbCable->Show(f);
  gbLoss->Show(f);
  pnlCalc->Show(f);
  pnlS1P->Show(f);
  // The chart panel gets this one flag instead of the whole record.
  pnlChart->ShowPointerBox(f.cbPointerBox);
  FLoading = saved;
}

// Every report of a panel is one operation of the model; the model's reports reach
// every view that shows them.
void TMainForm::ConnectHandlers() {
  // To be run once, after the panels are built: Qt does not merge equal connections, so a second
  // run would call a handler twice per signal, and a null panel would be left unconnected.
  connect(gbTuner, &TTunerPanel::tunerChosen, this, &TMainForm::cbTunerChange);
  connect(gbTuner, &TTunerPanel::frequencyChanged, this, &TMainForm::FrequencyTyped);
  connect(gbBands, &TBandsPanel::bandChosen, this, &TMainForm::BandChosen);

  connect(pnlTunerData, &TTunerDataPanel::tunerFieldChanged, this, &TMainForm::TunerFieldChanged);
  connect(pnlTunerData, &TTunerDataPanel::specFieldChanged, this, &TMainForm::SpecFieldChanged);
  connect(pnlTunerData, &TTunerDataPanel::bypassSwitched, this, &TMainForm::BypassSwitched);
  connect(pnlTunerData, &TTunerDataPanel::inputCapacitorChanged, this, &TMainForm::InputCapacitorChanged);
  connect(pnlTunerData, &TTunerDataPanel::stepModeChosen, this, &TMainForm::StepModeChosen);
  connect(pnlTunerData, &TTunerDataPanel::extraCapacitorsEdited, this, &TMainForm::ExtraCTextDone);
  connect(pnlTunerData, &TTunerDataPanel::resetClicked, this, &TMainForm::btnTunerResetClick);
  // The signal carries the point at which the handler pops up its folder menu.
  connect(pnlTunerData, &TTunerDataPanel::foldersClicked, this, &TMainForm::btnFoldersClick);
  connect(pnlTunerData, &TTunerDataPanel::newClicked, this, &TMainForm::btnTunerNewClick);
  connect(pnlTunerData, &TTunerDataPanel::copyClicked, this, &TMainForm::btnTunerSaveClick);
  connect(pnlTunerData, &TTunerDataPanel::editClicked, this, &TMainForm::btnTunerEditClick);

  connect(gbAnt, &TAntennaPanel::sourceChosen, this, &TMainForm::AntSrcChange);
  connect(gbAnt, &TAntennaPanel::impedanceChanged, this, &TMainForm::AntZChanged);
  connect(pnlS1P, &TMeasurementBar::openClicked, this, &TMainForm::btnOpenS1PClick);
  connect(pnlS1P, &TMeasurementBar::showCurveSwitched, this, &TMainForm::cbShowCurveChange);
  connect(pnlS1P, &TMeasurementBar::measuredWhereChosen, this, &TMainForm::cbS1PRefChange);

  connect(gbCable, &TFeedLinePanel::feedLineSwitched, this, &TMainForm::FeedLineSwitched);
  connect(gbCable, &TFeedLinePanel::cableChosen, this, &TMainForm::CableChosen);
  connect(gbCable, &TFeedLinePanel::lengthChanged, this, &TMainForm::LengthTyped);
  connect(gbCable, &TFeedLinePanel::lengthTrackMoved, this, &TMainForm::LengthTrackMoved);
  connect(gbCable, &TFeedLinePanel::balunChosen, this, &TMainForm::BalunChosen);
  connect(gbCable, &TFeedLinePanel::balunLossChanged, this, &TMainForm::BalunLossChanged);

  connect(gbLoss, &TLossPanel::lossChanged, this, &TMainForm::LossChanged);
  connect(pnlCalc, &TCalcPanel::viewChosen, this, &TMainForm::rgViewClick);
  // The menu's "Regn ut" clicks this panel's button, so it takes the same route; the constructor
  // calls the handler directly for the first map.
  connect(pnlCalc, &TCalcPanel::calculateClicked, this, &TMainForm::btnCalcClick);
  connect(pnlChart, &TChartPanel::pointerBoxSwitched, this, &TMainForm::cbPointerBoxClick);
  connect(&FModel, &TWindowModel::mapProgress, this, &TMainForm::MapProgress);
  connect(&FModel, &TWindowModel::tableReady, this, &TMainForm::ShowResultTable);
  connect(&FModel, &TWindowModel::sweepReady, this, &TMainForm::SweepReady);
  // Progress goes straight to the ranking page, while the finished ranking passes through the
  // window.
  connect(&FModel, &TWindowModel::rankingProgress, tsRank, &TRankPage::ShowProgress);
  connect(&FModel, &TWindowModel::rankingReady, this, &TMainForm::RankingReady);
  connect(&FModel, &TWindowModel::measurementReadProgress, this, &TMainForm::ShowS1PReadProgress);
  connect(&FModel, &TWindowModel::measurementRead, this, &TMainForm::MeasurementRead);
  // The destructor stops this timer first, so no timeout reaches a window that is being taken
  // down.
  connect(&tmrAuto, &QTimer::timeout, this, &TMainForm::tmrAutoTimer);

  // Sender and receiver live in the GUI thread, so the handler has finished drawing when the
  // panel's signal returns.
  connect(pnlChart, &TChartPanel::painting, this, &TMainForm::pbSmithPaint);
  connect(pnlChart, &TChartPanel::resized, this, &TMainForm::pbSmithResize);
  connect(pnlChart, &TChartPanel::pointerMoved, this, &TMainForm::pbSmithMouseMove);
  connect(pnlChart, &TChartPanel::pointerLeft, this, &TMainForm::pbSmithMouseLeave);
  connect(pnlChart, &TChartPanel::contextMenuRequested, this, &TMainForm::ChartContextMenu);
  ConnectTableAndSweep();
  ConnectRanking();
  // Needs the ranking page as well as the frequency page, since it also connects the ranking's
  // compare request.
  ConnectFreqPage();
}
