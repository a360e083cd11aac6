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
#include <QStatusBar>
#include <QToolBar>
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
  // The designed client size; the screen may hold the window to less (FitMinimumSize).
  resize(1280, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("pnlMain"));
  central->setAutoFillBackground(true);
  QPalette pal = central->palette();
  pal.setColor(QPalette::Window, Qt::white);
  central->setPalette(pal);
  setCentralWidget(central);
  auto* main = new QHBoxLayout(central);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  // Left: chart and legend above the splitter, the bottom panel below.
  pnlLeft = new QWidget(central);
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
  tsFreq = pnlBottom->FreqPage();
  splBottom->addWidget(pnlChart);
  splBottom->addWidget(pnlBottom);
  splBottom->setStretchFactor(0, 1);
  splBottom->setStretchFactor(1, 0);
  splBottom->setSizes({800 - kBottomPanelHeight - 5, kBottomPanelHeight});
  connect(splBottom, &QSplitter::splitterMoved, this, [this] { FBottomDragged = true; });
  // The handle has a colour of its own, so the user sees there is something to drag.
  if (QSplitterHandle* handle = splBottom->handle(1)) {
    QPalette handlePalette = handle->palette();
    handlePalette.setColor(QPalette::Window, QColor(200, 206, 212));
    handle->setPalette(handlePalette);
    handle->setAutoFillBackground(true);
  }

  // Right: the scrolling column of groups, and below it the readout, which stays in view.
  auto* rightColumn = new QWidget(central);
  rightColumn->setObjectName(QStringLiteral("pnlRightColumn"));
  rightColumn->setFixedWidth(368);
  rightColumn->setBackgroundRole(QPalette::Button);
  rightColumn->setAutoFillBackground(true);
  auto* rightLayout = new QVBoxLayout(rightColumn);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  main->addWidget(rightColumn);
  pnlRight = new QScrollArea(rightColumn);
  pnlRight->setFrameShape(QFrame::NoFrame);
  pnlRight->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pnlRight->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  pnlRight->verticalScrollBar()->setSingleStep(24);
  pnlRight->setWidgetResizable(true);
  pnlRight->setBackgroundRole(QPalette::Button);
  // Tab goes to the fields in it, not to the column itself.
  pnlRight->setFocusPolicy(Qt::NoFocus);
  // However low the window, the column keeps room for a few rows.
  pnlRight->setMinimumHeight(4 * kRow);
  pnlRightContent = new QWidget;
  pnlRightContent->setBackgroundRole(QPalette::Button);
  pnlRightContent->setAutoFillBackground(true);
  pnlRight->setWidget(pnlRightContent);
  rightLayout->addWidget(pnlRight, 1);
  pnlInfoDock = new QWidget(rightColumn);
  pnlInfoDock->setBackgroundRole(QPalette::Button);
  pnlInfoDock->setAutoFillBackground(true);
  pnlInfoDock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  rightLayout->addWidget(pnlInfoDock);

  QWidget* content = pnlRightContent;
  gbTuner = new TTunerPanel(content);
  gbBands = new TBandsPanel(content);
  pnlTunerData = new TTunerDataPanel(content);
  gbAnt = new TAntennaPanel(content);
  gbCable = new TFeedLinePanel(content);
  gbLoss = new TLossPanel(content);
  gbInfo = new TReadoutPanel(pnlInfoDock);

  FGroups = {gbTuner, gbBands, pnlTunerData, gbAnt, gbCable, gbLoss, gbInfo};
  // Each header above its group; a closed group's body is hidden, and the layout closes up.
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kGroupLeft, kGap, kGroupLeft, kGap);
  column->setSpacing(0);
  auto* dock = new QVBoxLayout(pnlInfoDock);
  dock->setContentsMargins(kGroupLeft, kGap, kGroupLeft, 0);
  dock->setSpacing(0);
  for (int g = 0; g < kGroupCount; ++g) {
    QVBoxLayout* into = g == kInfoGroup ? dock : column;
    auto* h = new THeaderBar(g == kInfoGroup ? pnlInfoDock : content, g,
                             tr(kGroupTitles[static_cast<size_t>(g)]));
    h->setFixedHeight(kHeaderH);
    connect(h, &THeaderBar::clicked, this, &TMainForm::HeaderClick);
    FGroupHeaders[static_cast<size_t>(g)] = h;
    into->addWidget(h);
    into->addSpacing(2);
    into->addWidget(FGroups[static_cast<size_t>(g)]);
    if (g != kInfoGroup) into->addSpacing(kGap - 2);
  }
  column->addStretch(1);

  // "Regn ut" and the view in the tool bar, the status line and the progress in the status bar:
  // both always in view, whatever the column's scroll position.
  pnlCalc = new TCalcPanel(this);
  pnlCalc->setObjectName(QStringLiteral("pnlCalc"));
  tbMain = new QToolBar(tr("Kart"), this);
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->toggleViewAction()->setVisible(false);
  tbMain->addWidget(pnlCalc);
  addToolBar(Qt::TopToolBarArea, tbMain);
  setContextMenuPolicy(Qt::NoContextMenu);
  statusBar()->setObjectName(QStringLiteral("sbStatus"));
  statusBar()->setSizeGripEnabled(true);
  pnlCalc->PlaceStatusIn(statusBar());

  tmrAuto.setInterval(400);
  tmrAuto.setSingleShot(true);
  NameControls();
  auto* wheelGuard = new TWheelGuard(this);
  wheelGuard->GuardBelow(pnlRightContent, pnlRight);
  wheelGuard->GuardBelow(pnlBottom, nullptr);
  ConnectHandlers();
  BuildMenus();
  ChainTabOrder();
}

// Every control carries its name, so that tools and tests find it by name.
void TMainForm::NameControls() {
// The # operator turns the member's name into the text, so renaming a member also renames the
// object that tools look up.
#define VINDULO_NAMED(control) std::pair<QObject*, const char*>(control, #control)
  const std::pair<QObject*, const char*> named[] = {
      VINDULO_NAMED(pnlRight),     VINDULO_NAMED(pnlBottom),    VINDULO_NAMED(gbTuner),      VINDULO_NAMED(gbBands),
      VINDULO_NAMED(pnlTunerData), VINDULO_NAMED(gbAnt),        VINDULO_NAMED(gbCable),
      VINDULO_NAMED(gbLoss),       VINDULO_NAMED(gbInfo),       VINDULO_NAMED(pnlInfoDock),
  };
#undef VINDULO_NAMED
  for (const auto& [control, name] : named)
    if (control) control->setObjectName(QString::fromLatin1(name));
  // Headers are numbered by group, from hdrGroup0 to hdrGroup6 for the readout.
  for (size_t g = 0; g < FGroupHeaders.size(); ++g)
    FGroupHeaders[g]->setObjectName(QStringLiteral("hdrGroup%1").arg(g));
  // The pending calculation is found by name as well; the member goes before the window does.
  tmrAuto.setParent(this);
  tmrAuto.setObjectName(QStringLiteral("tmrAuto"));
}
