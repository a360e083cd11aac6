// The controls of the window: the chart and legend, the measurement bar and result
// tabs, and the groups of the right column with their fields, made in code.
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
#include "ui/formrows.h"
#include "ui/losspanel.h"
#include "ui/mainunit.h"
#include "ui/readoutpanel.h"
#include "ui/mainunit_design.h"
#include "ui/widgets.h"

using namespace design;

namespace {

QWidget* NewGroup(QWidget* parent) {
  auto* g = new QWidget(parent);
  PlaceGroup(g);
  return g;
}

}  // namespace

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

  auto* chartArea = new QWidget(splBottom);
  auto* chartLayout = new QHBoxLayout(chartArea);
  chartLayout->setContentsMargins(0, 0, 8, 8);
  chartLayout->setSpacing(0);
  pbSmith = new TChartView(chartArea);
  pbSmith->setMinimumSize(120, 120);
  chartLayout->addWidget(pbSmith, 1);
  gbLegend = new QGroupBox(QStringLiteral("Tegnforklaring"), chartArea);
  gbLegend->setFixedWidth(240);
  auto* legendLayout = new QVBoxLayout(gbLegend);
  legendLayout->setContentsMargins(8, 4, 4, 6);
  pbLegend = new TPaintBox(gbLegend);
  legendLayout->addWidget(pbLegend, 1);
  cbPointerBox = new QCheckBox(QStringLiteral("Avlesning ved musepekeren"), gbLegend);
  cbPointerBox->setToolTip(
      QStringLiteral("Vis alt fra «Under musepekeren» i en boks ved siden av musepekeren over kartet.\nDa kan "
                     "delen «Under musepekeren» i panelet til høyre legges sammen."));
  legendLayout->addWidget(cbPointerBox);
  chartLayout->addSpacing(0);
  auto* legendColumn = new QVBoxLayout;
  legendColumn->setContentsMargins(0, 8, 0, 0);
  legendColumn->addWidget(gbLegend);
  chartLayout->addLayout(legendColumn);

  pnlBottom = new TBottomPanel(FModel, splBottom);
  pnlS1P = pnlBottom->Bar();
  tsTable = pnlBottom->TablePage();
  tsSweep = pnlBottom->SweepPage();
  tsRank = pnlBottom->RankPage();
  splBottom->addWidget(chartArea);
  splBottom->addWidget(pnlBottom);
  splBottom->setStretchFactor(0, 1);
  splBottom->setStretchFactor(1, 0);
  splBottom->setSizes({800 - 295 - 5, 295});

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
  main->addWidget(pnlRight);

  QWidget* content = pnlRightContent;
  BuildTunerGroup(content);
  gbBands = new TBandsPanel(content);
  BuildTunerDataGroup(content);
  gbAnt = new TAntennaPanel(content);
  BuildCableGroup(content);
  gbLoss = new TLossPanel(content);

  pnlCalc = new TCalcPanel(content);
  gbInfo = new TReadoutPanel(content);

  FGroups = {gbTuner, gbBands, pnlTunerData, gbAnt, gbCable, gbLoss, gbInfo};
  for (int g = 0; g < kGroupCount; ++g) {
    auto* h = new THeaderBar(content, g);
    h->setGeometry(kGroupLeft, 0, kGroupWidth, kHeaderH);
    h->OnClick = [this](int group) { HeaderClick(group); };
    FGroupHeaders[static_cast<size_t>(g)] = h;
  }
  const auto arrange = [this] {
    if (FLayoutBusy)
      FLayoutAgain = true;
    else
      ArrangePanels();
  };
  for (TWrapLabel* l : {lblRange, lblCableInfo, lblOverrideState}) l->OnHeightChanged = arrange;
  pnlCalc->OnHeightChanged = arrange;
  gbInfo->OnHeightChanged = arrange;

  tmrAuto.setInterval(400);
  tmrAuto.setSingleShot(true);
  NameControls();
  ConnectHandlers();
}

// Every control carries its name, so that tools and tests find it by name.
void TMainForm::NameControls() {
#define VINDULO_NAMED(control) std::pair<QObject*, const char*>(control, #control)
  const std::pair<QObject*, const char*> named[] = {
      VINDULO_NAMED(pbSmith),      VINDULO_NAMED(gbLegend),     VINDULO_NAMED(pbLegend),
      VINDULO_NAMED(cbPointerBox), VINDULO_NAMED(pnlBottom),    VINDULO_NAMED(cbTuner),
      VINDULO_NAMED(edFreq),       VINDULO_NAMED(edLStep),      VINDULO_NAMED(seLBits),
      VINDULO_NAMED(edMinL),       VINDULO_NAMED(edLRelay),     VINDULO_NAMED(edCStep),
      VINDULO_NAMED(seCBits),      VINDULO_NAMED(edZ0),         VINDULO_NAMED(edCIn),
      VINDULO_NAMED(edCAnt),       VINDULO_NAMED(edCAntText),   VINDULO_NAMED(cbStepMode),
      VINDULO_NAMED(btnTunerReset), VINDULO_NAMED(lblOverrideState), VINDULO_NAMED(lblRange),
      VINDULO_NAMED(btnTunerNew),  VINDULO_NAMED(btnTunerSave), VINDULO_NAMED(btnTunerEdit),
      VINDULO_NAMED(btnFolders),   VINDULO_NAMED(cbCable),      VINDULO_NAMED(cbCableType),
      VINDULO_NAMED(edLength),     VINDULO_NAMED(tbLength),     VINDULO_NAMED(cbBalun),
      VINDULO_NAMED(edBalunLoss),  VINDULO_NAMED(lblCableInfo),
      VINDULO_NAMED(gbTuner),      VINDULO_NAMED(gbBands),      VINDULO_NAMED(pnlTunerData),
      VINDULO_NAMED(gbAnt),        VINDULO_NAMED(gbCable),      VINDULO_NAMED(gbLoss),
      VINDULO_NAMED(gbInfo),       VINDULO_NAMED(edLStepText),  VINDULO_NAMED(seLBitsText),
      VINDULO_NAMED(edCStepText),  VINDULO_NAMED(seCBitsText),  VINDULO_NAMED(edMinLText),
      VINDULO_NAMED(edLRelayText),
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

void TMainForm::BuildTunerGroup(QWidget* content) {
  gbTuner = NewGroup(content);
  lblTuner = new QLabel(QStringLiteral("Tuner"), gbTuner);
  lblTuner->setGeometry(kLabelX, kGap, kWideW, 18);
  cbTuner = new QComboBox(gbTuner);
  cbTuner->setGeometry(kLabelX, kGap + 20, kWideW, kEditH + 2);
  cbTuner->setMaxVisibleItems(20);
  lblFreq = RowLabel(gbTuner, 2, QStringLiteral("Frekvens (MHz)"));
  edFreq = NewSpin(gbTuner, TFieldId::edFreq, 2);
}

void TMainForm::BuildTunerDataGroup(QWidget* content) {
  pnlTunerData = NewGroup(content);
  QWidget* g = pnlTunerData;
  RowLabel(g, 0, QStringLiteral("L-trinn, minste rele (nH)"));
  edLStep = NewSpin(g, TFieldId::edLStep, 0);
  RowLabel(g, 1, QStringLiteral("Antall L-releer"));
  seLBits = NewIntSpin(g, TFieldId::seLBits, 1);
  lblMinL = RowLabel(g, 2, QStringLiteral("Minimum L (µH)"));
  lblMinL->setToolTip(QStringLiteral("Det som er igjen med alle spolereleer av (ledninger, releer). Alltid med i serie."));
  edMinL = NewSpin(g, TFieldId::edMinL, 2);
  lblLRelay = RowLabel(g, 3, QStringLiteral("Kontaktinduktans (nH/rele)"));
  lblLRelay->setToolTip(QStringLiteral("Induktansen i kontaktene på et rele som kortslutter spolen sin. Kommer i "
                                       "tillegg for hver kortsluttet spole."));
  edLRelay = NewSpin(g, TFieldId::edLRelay, 3);
  RowLabel(g, 4, QStringLiteral("C-trinn, minste rele (pF)"));
  edCStep = NewSpin(g, TFieldId::edCStep, 4);
  RowLabel(g, 5, QStringLiteral("Antall C-releer"));
  seCBits = NewIntSpin(g, TFieldId::seCBits, 5);
  RowLabel(g, 6, QStringLiteral("Z0 (Ω)"));
  edZ0 = NewSpin(g, TFieldId::edZ0, 6);
  lblCIn = RowLabel(g, 7, QStringLiteral("Strøkapasitans inngang (pF)"));
  lblCIn->setToolTip(QStringLiteral("Fast kapasitans på inngangen (sendersiden): printbaner, kontakter og koblinger. "
                                    "Alltid med, i begge koblinger."));
  edCIn = NewSpin(g, TFieldId::edCIn, 7);
  lblCAnt = RowLabel(g, 8, QStringLiteral("Ekstra C ved antennen (pF)"));
  edCAnt = NewSpin(g, TFieldId::edCAnt, 8);
  edCAnt->setToolTip(QStringLiteral("Kondensator som kan kobles inn på antennesiden (Pi), 0 = ingen"));

  const QString stepHint = QStringLiteral(
      "Hva som skjer når du endrer L-trinn eller C-trinn for en tuner fra lista:\nskaler hele rekken = alle verdiene "
      "ganges med samme faktor (forholdet mellom dem beholdes)\nbare minste verdi = bare den minste "
      "spolen/kondensatoren endres");
  lblStepMode = RowLabel(g, 9, QStringLiteral("Endring av minste trinn"));
  lblStepMode->setToolTip(stepHint);
  cbStepMode = new QComboBox(g);
  cbStepMode->addItems({QStringLiteral("skaler hele rekken"), QStringLiteral("bare minste verdi")});
  cbStepMode->setCurrentIndex(0);
  cbStepMode->setToolTip(stepHint);
  // The choice's texts are longer than a number, so it takes room from its label.
  lblStepMode->resize(150, lblStepMode->height());
  cbStepMode->setGeometry(kLabelX + 152, RowTop(9), kWideW - 152, kEditH);
  lblStepMode->hide();
  cbStepMode->hide();

  btnTunerReset = new QPushButton(QStringLiteral("Tilbakestill"), g);
  btnTunerReset->setGeometry(kLabelX, RowTop(9) + 4, 90, kEditH + 2);
  btnTunerReset->setToolTip(QStringLiteral("Hent verdiene fra tunerfilen igjen (endringene forkastes)"));
  btnTunerReset->hide();
  lblRange = new TWrapLabel(g, kWideW);
  lblRange->move(kLabelX, RowTop(9) + 6);
  Grey(lblRange);
  lblOverrideState = new TWrapLabel(g, kWideW - 90 - 8);
  lblOverrideState->move(kLabelX + 90 + 8, RowTop(9) + 8);
  QPalette pal = lblOverrideState->palette();
  pal.setColor(QPalette::WindowText, QColor(160, 48, 0));
  lblOverrideState->setPalette(pal);
  lblOverrideState->hide();

  const int bw = (kWideW - 3 * 5) / 4;
  const auto button = [&](const char* text, const char* hint, int i) {
    auto* b = new QPushButton(QString::fromUtf8(text), g);
    b->setGeometry(kLabelX + i * (bw + 5), RowTop(10), bw, kEditH + 2);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
  };
  btnTunerNew = button("Ny tuner …", "Legg til en ny egen tuner, med alle felt tomme", 0);
  btnTunerSave = button("Kopier …", "Lagre valgt tuner (eller de binære verdiene) som en ny egen tuner", 1);
  btnTunerEdit = button("Rediger …",
                        "Endre valgt tuner. En predefinert tuner endres ikke: det lages en egen utgave med eget navn", 2);
  btnFolders = button("Mapper …", nullptr, 3);
  btnTunerEdit->setEnabled(false);  // until a listed tuner is selected

  edLStepText = NewOverlay(edLStep);
  seLBitsText = NewOverlay(seLBits);
  edCStepText = NewOverlay(edCStep);
  seCBitsText = NewOverlay(seCBits);
  edCAntText = NewOverlay(edCAnt);
  edMinLText = NewOverlay(edMinL);
  edLRelayText = NewOverlay(edLRelay);
  FOverlayPalette = edLStepText->palette();
}

void TMainForm::BuildCableGroup(QWidget* content) {
  gbCable = NewGroup(content);
  cbCable = new QCheckBox(QStringLiteral("Med fødekabel"), gbCable);
  cbCable->setGeometry(kLabelX, RowTop(0), kLabelW, kEditH);
  cbCableType = new QComboBox(gbCable);
  PlaceField(cbCableType, 0);
  RowLabel(gbCable, 1, QStringLiteral("Lengde (m)"));
  edLength = NewSpin(gbCable, TFieldId::edLength, 1);
  tbLength = new QSlider(Qt::Horizontal, gbCable);
  tbLength->setRange(0, 1000);
  tbLength->setTickInterval(100);
  tbLength->setTickPosition(QSlider::TicksBelow);
  tbLength->setGeometry(kLabelX, RowTop(2), kWideW, kEditH + 4);
  lblBalun = RowLabel(gbCable, 3, QStringLiteral("Balun ved tuneren"));
  lblBalun->move(lblBalun->x(), lblBalun->y() + 6);
  cbBalun = new QComboBox(gbCable);
  PlaceField(cbBalun, 3);
  cbBalun->move(cbBalun->x(), cbBalun->y() + 6);
  auto* balunLoss = RowLabel(gbCable, 4, QStringLiteral("Baluntap (dB)"));
  balunLoss->move(balunLoss->x(), balunLoss->y() + 6);
  edBalunLoss = NewSpin(gbCable, TFieldId::edBalunLoss, 4);
  edBalunLoss->move(edBalunLoss->x(), edBalunLoss->y() + 6);
  const QString balunHint = QStringLiteral(
      "Fast tap i balunen. Anslag: i virkeligheten øker tapet ved høy SWR og ekstreme impedanser.");
  balunLoss->setToolTip(balunHint);
  edBalunLoss->setToolTip(balunHint);
  lblCableInfo = new TWrapLabel(gbCable, kWideW);
  lblCableInfo->move(kLabelX, RowTop(5) + 8);
  Grey(lblCableInfo);
}
