// Start-up and closing of the window, the collapsible panels of the right column and
// their layout, the folder menu and the folder checks.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include <QTimer>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/bands.h"
#include "app/startupchecks.h"
#include "app/windowbounds.h"
#include "core/cabledata.h"
#include "io/folders.h"
#include "io/fileio.h"
#include "io/ini.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "ui/dialogs.h"
#include "ui/bandspanel.h"
#include "ui/bottompanel.h"
#include "ui/calcpanel.h"
#include "ui/chartpanel.h"
#include "ui/mainunit.h"
#include "ui/tunerdatapanel.h"
#include "ui/mainunit_design.h"
#include "ui/widgets.h"

using namespace design;


TMainForm::TMainForm(TDialogs& dialogs, QWidget* parent) : QWidget(parent), FDialogs(dialogs) {
  setWindowTitle(QStringLiteral("Vindulo " VINDULO_VERSION));
  BuildControls();
  RemoveLeftoversInOwnFolders();

  // A settings file of an earlier version that kept it per user is taken over once.
  // Installed, the settings folder is the user's and may not exist yet.
  QString folderError;
  if (!SettingsPath().isEmpty() && !PathExists(SettingsPath()) && !OldSettingsPath().isEmpty() &&
      PathExists(OldSettingsPath())) {
    QByteArray old;
    if (MakeFolders(FolderOf(SettingsPath()), folderError) &&
        ReadWholeFile(OldSettingsPath(), kSettingsFileMaxBytes, old, folderError))
      WriteFileAtomically(SettingsPath(), old, folderError);
  }

  // The tuners of the old folders are copied once per settings file; a failure passes silently.
  {
    TIniFile ini;
    QString error;
    if (!SettingsPath().isEmpty() && (!PathExists(SettingsPath()) || ini.LoadFile(SettingsPath(), error))) {
      if (ini.ReadString(QStringLiteral("Tuner"), QStringLiteral("GamleMapperKopiert"), QString()).isEmpty()) {
        MigrateOldFolders(FMigratedNames, error);
        ini.WriteString(QStringLiteral("Tuner"), QStringLiteral("GamleMapperKopiert"), QStringLiteral("1"));
        MakeFolders(FolderOf(SettingsPath()), error);
        ini.SaveFile(SettingsPath(), error);
      }
    }
  }

  pnlTunerData->SetFoldersHint(QStringLiteral("Åpne mappen med egne tunere eller predefinerte tunere i Utforsker\nEgne: ") +
                              QDir::toNativeSeparators(OwnFolder()) + QStringLiteral("\nPredefinerte: ") +
                              QDir::toNativeSeparators(PredefinedFolder()));

  FLoading = true;
  Renew(FModel.ReadCatalogue(QString(), false));
  FLoading = false;
  FillBalunList();

  // The designed size, unless the screen is smaller; stored bounds are fitted the same way.
  resize(FitWindowBounds(QRect(QPoint(0, 0), size()), minimumSize(), AvailableScreenAreas()).size());
  FLoading = true;
  LoadSettings();
  FLoading = false;

  TSelectedTunerView view;
  const TRenewSet startUp = FModel.StartUp(view);
  ShowSelectedTuner(view);
  QTimer::singleShot(0, this, &TMainForm::CheckFoldersAtStart);
  // The measurement was reopened before the selected tuner put its own values (losses
  // from its file among them) into the fields; what shows them is built from those.
  // The first map's resolution follows the chart's size, which the chart has once the
  // window is shown; so the first calculation starts right after that.
  // At closing only what changed since is written, over what the file then holds.
  FSettingsAtLoad.Window = SettingsValues(FModel.Fields(), CurrentSettingsState());
  Renew(TRenewSet(startUp).Remove(TRenew::Map));
  ArrangePanels();
  FStartupSize = size();
  QTimer::singleShot(0, this, &TMainForm::btnCalcClick);
}

TMainForm::~TMainForm() {
  SaveSettings();
  tmrAuto.stop();
  // The children (the model among them) go after this object's own members; none of
  // their signals may reach it then.
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  bool saved = false;
  if (ConfirmUnsavedChanges(saved))
    event->accept();
  else
    event->ignore();
}

// The designed size counts without the title bar and borders the desktop adds; on a
// screen just that size the frame would push the bottom of the window off the screen.
// Once the desktop has framed the window (its frame is known only then), the whole of it
// is held to the screen.
void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FFrameFitted) return;
  FFrameFitted = true;
  // Only the bounds the window chose itself (designed or stored); a size a tool or test
  // gave it before showing it is theirs.
  if (size() != FStartupSize) return;
  // A size the user (or the program) has set since is left alone.
  const QSize shown = size();
  for (const int delayMs : {0, 300})
    QTimer::singleShot(delayMs, this, [this, shown] {
      if (isMaximized() || isFullScreen() || size() != shown) return;
      const QRect client = geometry(), outer = frameGeometry();
      const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                           outer.bottom() - client.bottom());
      if (frame.isNull()) return;
      const QRect fitted = FitFramedWindow(client, frame, minimumSize(), AvailableScreenAreas());
      if (fitted != client) setGeometry(fitted);
    });
}

void TMainForm::HeaderClick(int group) {
  FExpanded[static_cast<size_t>(group)] = !FExpanded[static_cast<size_t>(group)];
  ArrangePanels();
}

void TMainForm::ArrangePanels() {
  if (FLayoutBusy || !FGroupHeaders[0]) return;
  FLayoutBusy = true;
  ++FLayoutPasses;
  const auto bottom = [](const QWidget* w) { return w->y() + w->height(); };

  pnlTunerData->Arrange();
  for (QWidget* g : FGroups) {
    if (g == gbBands) continue;
    int lowest = 0;
    for (QObject* child : g->children())
      if (auto* w = qobject_cast<QWidget*>(child)) lowest = std::max(lowest, bottom(w));
    g->resize(g->width(), kGap + lowest);
  }

  // The content widget scrolls as a whole, so positions start at the top of the content.
  int y = kGap;
  const auto placeGroup = [&](size_t i) {
    THeaderBar* h = FGroupHeaders[i];
    h->setText((FExpanded[i] ? QStringLiteral("  ▾  ") : QStringLiteral("  ▸  ")) + QString::fromUtf8(kGroupTitles[i]));
    h->move(h->x(), y);
    y += h->height() + 2;
    FGroups[i]->setVisible(FExpanded[i]);
    if (FExpanded[i]) {
      FGroups[i]->move(FGroups[i]->x(), y);
      y += FGroups[i]->height() + kGap;
    } else {
      y += 2;
    }
  };
  for (size_t i = 0; i < 6; ++i) placeGroup(i);
  pnlCalc->Arrange();
  pnlCalc->move(pnlCalc->x(), y);
  y += pnlCalc->height() + kGap;
  pnlRightContent->resize(pnlRightContent->width(), y);
  // The readout has a place of its own below the scrolling part; while the pointer is on
  // the chart its height only grows, so the column above does not jump at every move.
  y = kGap;
  placeGroup(kInfoGroup);
  pnlInfoDock->setFixedHeight(std::max(y, FMouseInChart ? pnlInfoDock->height() : 0));

  FLayoutBusy = false;
  if (FLayoutAgain) {
    FLayoutAgain = false;
    QMetaObject::invokeMethod(this, &TMainForm::ArrangePanels, Qt::QueuedConnection);
  }
}

void TMainForm::btnFoldersClick(const QPoint& menuAt) {
  QMenu* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(QStringLiteral("Åpne mappen med egne tunere")), &QAction::triggered, this,
          &TMainForm::OpenOwnFolder);
  connect(menu->addAction(QStringLiteral("Åpne mappen med predefinerte tunere (bare lesing)")), &QAction::triggered,
          this, &TMainForm::OpenPredefinedFolder);
  menu->popup(menuAt);
}

void TMainForm::OpenOwnFolder() { QDesktopServices::openUrl(QUrl::fromLocalFile(OwnFolder(true))); }

void TMainForm::OpenPredefinedFolder() {
  if (PathKindOf(PredefinedFolder()) == TPathKind::Folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(PredefinedFolder()));
    return;
  }
  FDialogs.Warning(this, QStringLiteral("Vindulo"),
                   QStringLiteral("Mappen med predefinerte tunere finnes ikke:\n") +
                       QDir::toNativeSeparators(PredefinedFolder()));
}

void TMainForm::CheckFoldersAtStart() {
  TFolderFacts facts;
  facts.ProgramFolder = ProgramFolder();
  QString temp = QDir::tempPath();
  if (!temp.endsWith(u'/')) temp += u'/';
  facts.TempFolder = temp;
  facts.PredefinedFolder = PredefinedFolder();
  facts.OwnFolder = OwnFolder();
  facts.PredefinedExists = PathKindOf(PredefinedFolder()) == TPathKind::Folder;
  // An installed program never writes beside its executable, so the folder is not probed.
  facts.Installed = FolderLayout() == TFolderLayout::Installed;
  facts.ProgramFolderWritable = facts.Installed || WriteTest(ProgramFolder());
  facts.MigratedNames = FMigratedNames;
  facts.UnreadableFiles = FModel.UnreadableFiles();
  facts.NotedFiles = FModel.NotedFiles();
  CheckSettingsFolder(facts);
  for (const TStartupMessage& m : FolderCheckMessages(facts)) {
    if (m.Kind == TMessageKind::Information)
      FDialogs.Information(this, m.Title, m.Text);
    else
      FDialogs.Warning(this, m.Title, m.Text);
  }
}
