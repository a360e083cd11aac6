// TMainForm: the program's only window. The chart panel on the left with the measurement
// bar and the result tabs below it, and the scrolling column of collapsible panels with
// every input on the right. The window's state and jobs are its model (FModel); the
// window assembles the panels, connects them to the model in ConnectHandlers, and keeps
// its own life: start-up order, close, settings. Its handlers are spread over
// mainunit_*.cpp by area: controls and layout, calculation and readouts, the chart,
// tuner selection, antenna and cable, the result pages, own tuners, settings.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "app/fieldrules.h"
#include "app/owntuners.h"
#include "app/report.h"
#include "app/renewrules.h"
#include "app/selection.h"
#include "app/settings.h"
#include "app/sweep.h"
#include "app/tablejob.h"
#include "app/tunerrank.h"
#include "app/windowfields.h"
#include "app/windowmodel.h"
#include "calc/mapcalc.h"
#include "core/tunercore.h"
#include "io/touchstone.h"
#include "ui/qttexts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QSplitter;
class QToolBar;
class TAntennaPanel;
class TBandsPanel;
class TBottomPanel;
class TCalcPanel;
class TChartPanel;
class TFeedLinePanel;
class TFreqPage;
class TTunerDataPanel;
class TTunerPanel;
class TLossPanel;
class TMeasurementBar;
class TRankPage;
class TReadoutPanel;
class TSweepPage;
class TTablePage;
class TDialogs;
class THeaderBar;
class TPaintBox;
class TWrapLabel;

class TMainForm final : public QMainWindow {
  Q_OBJECT

 public:
  // The program folder is ProgramFolder() (io/folders); tests point it at a temporary one.
  explicit TMainForm(TDialogs& dialogs, QWidget* parent = nullptr);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ---- Controls ----
  QToolBar* tbMain = nullptr;  // "Regn ut" and the view
  QWidget* pnlLeft = nullptr;
  TChartPanel* pnlChart = nullptr;  // the chart, its legend and the readout-box choice
  QSplitter* splBottom = nullptr;
  TBottomPanel* pnlBottom = nullptr;  // the measurement bar and the result tabs
  TMeasurementBar* pnlS1P = nullptr;
  TTablePage* tsTable = nullptr;
  TSweepPage* tsSweep = nullptr;
  TRankPage* tsRank = nullptr;
  TFreqPage* tsFreq = nullptr;
  QScrollArea* pnlRight = nullptr;
  QWidget* pnlRightContent = nullptr;
  // Below the scrolling column: "Under musepekeren" stays in view while the pointer is on the chart.
  QWidget* pnlInfoDock = nullptr;

  TTunerPanel* gbTuner = nullptr;

  TBandsPanel* gbBands = nullptr;

  TTunerDataPanel* pnlTunerData = nullptr;

  TAntennaPanel* gbAnt = nullptr;

  TFeedLinePanel* gbCable = nullptr;

  TLossPanel* gbLoss = nullptr;
  TCalcPanel* pnlCalc = nullptr;  // the view, "Regn ut", progress and status
  TReadoutPanel* gbInfo = nullptr;


  QTimer tmrAuto;

  // ---- State ----
  bool FLoading = false;  // the panels are being shown the model's state: their reports are not the user's
  QStringList FMigratedNames;
  TSettingsSnapshot FSettingsAtLoad;  // the file and this window's settings when it read them
  std::array<QWidget*, kGroupCount> FGroups{};
  std::array<THeaderBar*, kGroupCount> FGroupHeaders{};
  std::array<bool, kGroupCount> FExpanded{true, true, false, true, true, true, true};
  bool FFrameFitted = false;  // the framed window was held to the screen once, after it was first shown
  QSize FStartupSize;         // the bounds the window chose at start-up
  bool FBottomDragged = false;  // the user has moved the splitter above the bottom panel

  // The fields, the catalogue with the selected tuner, the measurement, and the jobs.
  // Every user action goes to the model as one operation; the panels show its state.
  TWindowModel& FModel = *new TWindowModel(this);
  QString FChangeList;  // the changed parts of the listed tuner, ", "-separated

  bool FMouseInChart = false;
  complex FMouseGamma;
  QPoint FMousePos;

  // The report being gathered, and where it goes.
  std::unique_ptr<TReportJob> FReportJob;
  QString FReportPath;
  QTimer tmrReport;

  // Measurement
  bool FS1POutOfRange = false;  // the working frequency lies outside the measurement
  // While a large measurement is read, its progress shows in the status line.
  QString FStatusBeforeRead;
  QString FS1PReadStatus;  // the progress text last shown, empty when none
  int FProgressBeforeRead = 0;

  // ---- Layout and start-up (mainunit_layout.cpp) ----
  // Each group's header shows whether it is open, and its body shows only when it is.
  void ShowGroups();
  // The menu bar with the keys of the main commands; each entry does what its button does.
  void BuildMenus();
  // The language menu's choice: installed at once, stored in the settings.
  void ChooseLanguage(TLanguage language);
  // The folder button's hint: where the two tuner folders are.
  void ShowFoldersHint();
  // Tab goes through the window top to bottom: the tool bar, the column, the readout,
  // then the chart's controls and the pages under it.
  void ChainTabOrder();
  // In a low window the chart and the column's fields keep room: the bottom panel and the
  // readout take a share of the height, up to their designed heights.
  void ShareHeight();
  // The minimum size fitted to the screen, once the frame the desktop adds is `frame`.
  void FitMinimumSize(const QMargins& frame);
  void CheckFoldersAtStart();
  void btnFoldersClick(const QPoint& menuAt);
  void OpenOwnFolder();
  void OpenPredefinedFolder();
  // In the desktop's file manager, or, where there is none, a message with its path.
  void OpenFolderOrSayWhere(const QString& folder);
  void HeaderClick(int group);

  // ---- Calculation and readouts (mainunit_calc.cpp) ----
  void btnCalcClick();
  // The map job's progress, from the model's watcher; once more when it is done.
  void MapProgress(bool finished);
  void tmrAutoTimer();
  void RestartAutoTimer();
  int32_t MapResolution() const;
  // The shown map is a line tuner's: its caption and legend say how the combination is chosen.
  bool MapOfLineTuner() const;
  void BuildPointReadout(complex gamma);
  QString PointReadoutText(complex gamma);
  bool CalculationRunning() const;
  double CalculationProgress() const;  // 0 … 1; 0 without a job

  // ---- Chart (mainunit_chart.cpp) ----
  // Brings the chart's map picture up to date: the map shown, or the one growing.
  void RenderMap();
  // The status line after drawing the map picture for a chart of `size`: the memory
  // message when it could not be allocated, the calculation's own text once it can again.
  void ShowMapImageState(bool failed, bool failedBefore, QSize size);
  void ShowCalcStatus();
  void pbSmithPaint(QPainter& painter);
  void pbSmithResize();
  void rgViewClick(int32_t view);
  void cbPointerBoxClick(bool on);
  void pbSmithMouseMove(int x, int y);
  void pbSmithMouseLeave();
  void DrawPointerTip(QPainter& painter);
  void DrawReadoutBox(QPainter& painter);
  void ShowDefaultReadout();
  void ChartContextMenu(const QPoint& globalPos);
  // "Lagre kartet som bilde …" into `path`; false with the reason in `error`.
  bool SaveMapImage(const QString& path, QString& error);

  // ---- Pictures and values that leave the window (mainunit_export.cpp) ----
  // The save dialogs start in the folder saved to last (kept in the settings file) and
  // propose a name that says what is saved; a picture's name gets ".png".
  QString FExportFolder;
  QString AskExportFile(const QString& title, const QString& name, const QString& filter, const QString& extension);
  void ExportSaved(const QString& path);
  void SaveMapImageClick();
  void SaveSweepImageClick();
  // The readout with the frequency, tuner, antenna, feed line and losses above it.
  void CopyReadout();

  // ---- The report (mainunit_report.cpp) ----
  // "Lag rapport …": asks for the file, then gathers the report on the workers and
  // writes it once done; the status line shows the progress meanwhile.
  void btnReportClick();
  void ReportWatch();

  // ---- Tuner selection and tuner data (mainunit_tuner.cpp) ----
  void cbTunerChange(int32_t row);
  // The tuner of list row `row` is chosen and shown; renewed unless loading.
  void ChooseTuner(int32_t row);
  // Shows the selected tuner's values and views.
  void ShowSelectedTuner(const TSelectedTunerView& view);
  void FrequencyTyped(double mhz);
  void BandChosen(double mhz);
  void TunerFieldChanged(TTunerField field, double value);
  void SpecFieldChanged(TFieldId field, double value);
  void BypassSwitched(bool on);
  void InputCapacitorChanged(double pF);
  void StepModeChosen(int32_t mode);
  void ExtraCTextDone(const QString& text);
  void UpdateOverrideStatus();
  void btnTunerResetClick();
  bool ConfirmUnsavedChanges(bool& saved);
  void UpdateRangeLabel();
  void ShowTunerDataView(const TTunerDataView& view);
  void ShowOverrideStatus(const TOverrideStatus& status);

  // ---- Own tuners: "Ny tuner …", "Kopier …", "Rediger …" (mainunit_owntuners.cpp) ----
  void btnTunerNewClick();
  void btnTunerSaveClick();
  void btnTunerEditClick();
  void RunOwnTunerEditor(TEditorRequest& request);

  // ---- Antenna, measurement, cable and losses (mainunit_antenna.cpp) ----
  void AntSrcChange(int32_t source);
  void AntZChanged(double rOhm, double xOhm);
  void btnOpenS1PClick();
  // False when the file was refused at once; a large file is read on a worker and
  // applied when done (true).
  bool OpenS1P(const QString& path, bool quiet);
  void MeasurementRead(const TWindowModel::TMeasurementOpen& result);
  void ShowMeasurementOpened(const TWindowModel::TMeasurementOpen& result);
  void RestoreStatusAfterRead();
  void ShowS1PReadProgress(double done);
  void UpdateS1PLabel();
  void cbShowCurveChange(bool shown);
  void cbS1PRefChange(int32_t where);
  void FeedLineSwitched(bool on);
  void CableChosen(int32_t cable);
  void LengthTyped(double metres);
  void LengthTrackMoved(int32_t position);
  void FillBalunList();
  void BalunChosen(int32_t index);
  void BalunLossChanged(double dB);
  void UpdateCableInfo();
  void LossChanged(TLossField field, double value);

  // ---- Result table and cable-length sweep (mainunit_table.cpp) ----
  // The table is computed by the model's job; until it is done the rows shown are the
  // last finished table's. Row r shows point FModel.TableRowPoints()[r]. The
  // sweep is computed whenever its page is shown and it is not valid.
  void ConnectTableAndSweep();
  void FillResultTable();
  void ShowResultTable(const TResultTable& table);
  void sgTableClick(int32_t row);
  void InvalidateSweep();
  void SweepLengthClick(bool cableOn, double lengthM);
  void SweepReady();

  // ---- Tuner ranking, the "Tunervalg" tab (mainunit_rank.cpp) ----
  // Computed by the model's ranking job while the tab is shown and the ranking is out
  // of date. The table's rows are those of FModel.RankTable().
  void ConnectRanking();
  void InvalidateRanking();  // the measurement, the catalogue or a setting changed
  void RankIfShown();
  void StartRanking();
  void RankingReady(const TRankResult& result);
  void sgRankDoubleClick(int row);

  // ---- SWR and loss against frequency, the "Frekvens" tab (mainunit_freq.cpp) ----
  // Computed by the model's job while the tab is shown and the curves are out of date.
  void ConnectFreqPage();
  void InvalidateFreqCurves(bool fixedOnly);
  void FreqClick(double mhz);
  void CompareTuner(int32_t listRow, bool compared);
  // "Sammenlign" in "Tunervalg": its table row's tuner beside the chosen one, shown.
  void CompareRankRow(int row);
  // "Lagre bildet …": the page's plots under a caption that names the measurement.
  void SaveFreqImageClick();

  // ---- Settings (mainunit_settings.cpp) ----
  void LoadSettings();
  void SaveSettings();
  TWindowState CurrentSettingsState();
  // The available areas of the screens, the primary one first.
  static std::vector<QRect> AvailableScreenAreas();

  // ---- What a change renews ----
  // Renews what a model operation returned as out of date, from the model's state.
  // The handlers show the tuner-data view an operation returns themselves.
  void Renew(TRenewSet parts);
  // The model's fields in every panel (FLoading set meanwhile).
  void ShowFields();


  void BuildControls();
  void NameControls();
  void ConnectHandlers();

  TDialogs& FDialogs;
};
