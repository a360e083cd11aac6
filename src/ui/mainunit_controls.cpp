// The window's panels: the chart panel and the bottom panel in a splitter on the left, the
// scrolling column of the right with its panels and their collapsible headers.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/bands.h"
#include "app/startupchecks.h"
#include "core/cabledata.h"
#include "io/folders.h"
#include "io/ini.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "ui/dialogs.h"
#include "ui/antennapanel.h"
#include "ui/bandspanel.h"
#include "ui/bottompanel.h"
#include "ui/calcpanel.h"
#include "ui/chartpanel.h"
#include "ui/feedlinepanel.h"
#include "ui/formrows.h"
#include "ui/losspanel.h"
#include "ui/mainunit.h"
#include "ui/readoutpanel.h"
#include "ui/tunerdatapanel.h"
#include "ui/tunerpanel.h"
#include "ui/mainunit_design.h"
#include "ui/widgets.h"

using namespace design;


void TMainForm::BuildControls() {
  resize(1280, 800);
  setMinimumSize(900, 600);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  // Left: chart and legend above the splitter, the bottom panel below.
  pnlLeft = new QWidget(this);
  main->addWidget(pnlLeft, 1);
  auto* leftLayout = new QVBoxLayout(pnlLeft);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  splBottom = new QSplitter(Qt::Vertical, pnlLeft);
  splBottom->setHandleWidth(5);
  splBottom->setChildrenCollapsible(false);
  leftLayout->addWidget(splBottom);

  pnlChart = new TChartPanel(splBottom);

  pnlBottom = new TBottomPanel(FModel, splBottom);
  pnlS1P = pnlBottom->Bar();
  tsTable = pnlBottom->TablePage();
  tsSweep = pnlBottom->SweepPage();
  tsRank = pnlBottom->RankPage();
  splBottom->addWidget(pnlChart);
  splBottom->addWidget(pnlBottom);
  splBottom->setStretchFactor(0, 1);
  splBottom->setStretchFactor(1, 0);
  splBottom->setSizes({800 - 295 - 5, 295});
  // The handle has a colour of its own, so the user sees there is something to drag.
  if (QSplitterHandle* handle = splBottom->handle(1)) {
    QPalette handlePalette = handle->palette();
    handlePalette.setColor(QPalette::Window, QColor(200, 206, 212));
    handle->setPalette(handlePalette);
    handle->setAutoFillBackground(true);
  }

  // Right: the scrolling column of groups.
  pnlRight = new QScrollArea(this);
  pnlRight->setFixedWidth(368);
  pnlRight->setFrameShape(QFrame::NoFrame);
  pnlRight->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pnlRight->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  pnlRight->verticalScrollBar()->setSingleStep(24);
  pnlRight->setWidgetResizable(false);
  pnlRight->setBackgroundRole(QPalette::Button);
  pnlRightContent = new QWidget;
  pnlRightContent->setBackgroundRole(QPalette::Button);
  pnlRightContent->setAutoFillBackground(true);
  pnlRightContent->resize(352, 800);
  pnlRight->setWidget(pnlRightContent);
  pnlInfoDock = new QWidget(this);
  pnlInfoDock->setFixedWidth(368);
  pnlInfoDock->setBackgroundRole(QPalette::Button);
  pnlInfoDock->setAutoFillBackground(true);
  auto* rightColumn = new QVBoxLayout;
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(0);
  rightColumn->addWidget(pnlRight, 1);
  rightColumn->addWidget(pnlInfoDock);
  main->addLayout(rightColumn);

  QWidget* content = pnlRightContent;
  gbTuner = new TTunerPanel(content);
  gbBands = new TBandsPanel(content);
  pnlTunerData = new TTunerDataPanel(content);
  gbAnt = new TAntennaPanel(content);
  gbCable = new TFeedLinePanel(content);
  gbLoss = new TLossPanel(content);

  pnlCalc = new TCalcPanel(content);
  gbInfo = new TReadoutPanel(pnlInfoDock);

  FGroups = {gbTuner, gbBands, pnlTunerData, gbAnt, gbCable, gbLoss, gbInfo};
  for (int g = 0; g < kGroupCount; ++g) {
    auto* h = new THeaderBar(g == kInfoGroup ? pnlInfoDock : content, g);
    h->setGeometry(kGroupLeft, 0, kGroupWidth, kHeaderH);
    connect(h, &THeaderBar::clicked, this, &TMainForm::HeaderClick);
    FGroupHeaders[static_cast<size_t>(g)] = h;
  }
  const auto arrange = [this] {
    if (FLayoutBusy)
      FLayoutAgain = true;
    else
      ArrangePanels();
  };
  connect(pnlTunerData, &TTunerDataPanel::heightChanged, this, arrange);
  connect(gbCable, &TFeedLinePanel::heightChanged, this, arrange);
  connect(pnlCalc, &TCalcPanel::heightChanged, this, arrange);
  connect(gbInfo, &TReadoutPanel::heightChanged, this, arrange);

  tmrAuto.setInterval(400);
  tmrAuto.setSingleShot(true);
  NameControls();
  auto* wheelGuard = new TWheelGuard(this);
  wheelGuard->GuardBelow(pnlRightContent, pnlRight);
  wheelGuard->GuardBelow(pnlBottom, nullptr);
  ConnectHandlers();
}

// Every control carries its name, so that tools and tests find it by name.
void TMainForm::NameControls() {
#define VINDULO_NAMED(control) std::pair<QObject*, const char*>(control, #control)
  const std::pair<QObject*, const char*> named[] = {
      VINDULO_NAMED(pnlRight),     VINDULO_NAMED(pnlBottom),    VINDULO_NAMED(gbTuner),      VINDULO_NAMED(gbBands),
      VINDULO_NAMED(pnlTunerData), VINDULO_NAMED(gbAnt),        VINDULO_NAMED(gbCable),
      VINDULO_NAMED(gbLoss),       VINDULO_NAMED(gbInfo),       VINDULO_NAMED(pnlInfoDock),
  };
#undef VINDULO_NAMED
  for (const auto& [control, name] : named)
    if (control) control->setObjectName(QString::fromLatin1(name));
  for (size_t g = 0; g < FGroupHeaders.size(); ++g)
    FGroupHeaders[g]->setObjectName(QStringLiteral("hdrGroup%1").arg(g));
  // The pending calculation is found by name as well; the member goes before the window does.
  tmrAuto.setParent(this);
  tmrAuto.setObjectName(QStringLiteral("tmrAuto"));
}
