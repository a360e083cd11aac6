// Start-up and closing of the window, the collapsible panels of the right column and
// their layout, the folder menu and the folder checks.
#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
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
#include "ui/bandspanel.h"
#include "ui/bottompanel.h"
#include "ui/calcpanel.h"
#include "ui/chartpanel.h"
#include "ui/dialogs.h"
#include "ui/formrows.h"
#include "ui/mainunit.h"
#include "ui/mainunit_design.h"
#include "ui/qttexts.h"
#include "ui/readoutpanel.h"
#include "ui/tunerdatapanel.h"
#include "ui/widgets.h"

using namespace design;

TMainForm::TMainForm(TDialogs& dialogs, QWidget* parent) : QMainWindow(parent), FDialogs(dialogs) {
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

  ShowFoldersHint();

  FLoading = true;
  Renew(FModel.ReadCatalogue(QString(), false));
  FLoading = false;
  FillBalunList();

  // The designed size, unless the screen is smaller; stored bounds are fitted the same way.
  FitMinimumSize(kTypicalFrame);
  resize(FitWindowBounds(QRect(QPoint(0, 0), size()), minimumSize(), AvailableScreenAreas()).size());
  // Centred at the size it has now: centred at the designed size, a window the screen holds
  // to less would keep a top left corner off the screen (1280 × 800 at 144 dpi).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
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
  ShowGroups();
  FStartupSize = size();
  QTimer::singleShot(0, this, &TMainForm::btnCalcClick);
}

TMainForm::~TMainForm() {
  SaveSettings();
  tmrAuto.stop();
  tmrReport.stop();
  FReportJob.reset();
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
  QMainWindow::showEvent(event);
  // Laid out for the shown size before the first map takes the chart's size.
  ShareHeight();
  if (FFrameFitted) return;
  FFrameFitted = true;
  // Only the bounds the window chose itself (designed or stored); a size a tool or test
  // gave it before showing it is theirs.
  if (size() != FStartupSize) return;
  // A size the user (or the program) has set since is left alone.
  const QSize shown = size();
  const auto fit = [this, shown] {
    if (isMaximized() || isFullScreen() || size() != shown) return;
    const QRect client = geometry(), outer = frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    if (frame.isNull()) return;
    FitMinimumSize(frame);
    const QRect fitted = FitFramedWindow(client, frame, minimumSize(), AvailableScreenAreas());
    if (fitted != client) setGeometry(fitted);
  };
  // A platform that knows the frame already: fitted before the first map is computed.
  fit();
  for (const int delayMs : {0, 300}) QTimer::singleShot(delayMs, this, fit);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ShareHeight();
}

void TMainForm::ShareHeight() {
  // Before it is shown the window's parts have no heights of their own yet.
  if (!isVisible()) return;
  gbInfo->SetRoom(pnlInfoDock->parentWidget()->height() * 2 / 5);
  if (FBottomDragged) return;
  const int room = splBottom->height() - splBottom->handleWidth();
  // Just under half: the designed 295 px on the designed screen, less on a lower one.
  const int bottom = std::min(kBottomPanelHeight, room * 9 / 20);
  if (room > 0 && splBottom->sizes().value(1) != bottom) splBottom->setSizes({room - bottom, bottom});
}

void TMainForm::HeaderClick(int group) {
  FExpanded[static_cast<size_t>(group)] = !FExpanded[static_cast<size_t>(group)];
  ShowGroups();
}

void TMainForm::ShowGroups() {
  for (size_t i = 0; i < FGroups.size(); ++i) {
    FGroupHeaders[i]->ShowExpanded(FExpanded[i]);
    FGroups[i]->setVisible(FExpanded[i]);
  }
}

// The design's minimum, 900 × 600, where the screen holds it with the desktop's frame; on a
// smaller screen (or at a larger scale) as much as the screen holds, but never less than
// the layout needs. The column scrolls and the chart shrinks instead of the window growing
// past the screen.
void TMainForm::FitMinimumSize(const QMargins& frame) {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect available = s ? s->availableGeometry() : QRect(0, 0, 900, 600);
  setMinimumSize(FittedMinimumSize(QSize(900, 600), layout()->totalMinimumSize(), available, frame));
}

void TMainForm::BuildMenus() {
  const auto keys = [](QKeySequence::StandardKey standard, const QKeySequence& key) {
    // The key named first is the one the menus and tooltips show; the desktop's own
    // binding for the same command works as well.
    QList<QKeySequence> list{key};
    for (const QKeySequence& k : QKeySequence::keyBindings(standard))
      if (k != key) list << k;
    return list;
  };
  // An entry that clicks its button: it does what the button does, and nothing while the
  // button is disabled. The button's tooltip names the key.
  const auto entry = [this](QMenu* menu, const QString& text, QAbstractButton* button,
                            const QList<QKeySequence>& shortcuts) {
    QAction* a = menu->addAction(text);
    a->setShortcuts(shortcuts);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, button, [button] { button->click(); });
    connect(menu, &QMenu::aboutToShow, a, [a, button] { a->setEnabled(button->isEnabled()); });
    if (!shortcuts.isEmpty()) {
      const QString key = shortcuts.first().toString(QKeySequence::NativeText);
      const QString tip = button->toolTip();
      button->setToolTip(tip.isEmpty() ? key : tip + QStringLiteral(" (") + key + u')');
    }
    return a;
  };
  QAbstractButton* const open = findChild<QAbstractButton*>(QStringLiteral("btnOpenS1P"));
  QAbstractButton* const newTuner = findChild<QAbstractButton*>(QStringLiteral("btnTunerNew"));
  QAbstractButton* const copyTuner = findChild<QAbstractButton*>(QStringLiteral("btnTunerSave"));
  QAbstractButton* const editTuner = findChild<QAbstractButton*>(QStringLiteral("btnTunerEdit"));
  QAbstractButton* const calc = pnlCalc->CalcButton();

  QMenu* file = menuBar()->addMenu(tr("&Fil"));
  file->setObjectName(QStringLiteral("mnuFile"));
  entry(file, tr("&Åpne S1P …"), open, keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
  // What the chart's right-click menu offers, for the keyboard too.
  connect(file->addAction(tr("&Lagre kartet som bilde …")), &QAction::triggered, this,
          &TMainForm::SaveMapImageClick);
  QAction* report = file->addAction(tr("Lag &rapport …"));
  report->setObjectName(QStringLiteral("actReport"));
  connect(report, &QAction::triggered, this, &TMainForm::btnReportClick);
  file->addSeparator();
  QAction* quit = file->addAction(tr("&Avslutt"));
  quit->setObjectName(QStringLiteral("actQuit"));
  quit->setShortcuts(keys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  // Closing asks about unsaved changes of the tuner, as the window's close button does.
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* tuner = menuBar()->addMenu(tr("&Tuner"));
  tuner->setObjectName(QStringLiteral("mnuTuner"));
  entry(tuner, tr("&Ny tuner …"), newTuner, keys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)));
  entry(tuner, tr("Kop&ier …"), copyTuner, {});
  entry(tuner, tr("R&ediger …"), editTuner, {QKeySequence(Qt::CTRL | Qt::Key_E)});

  QMenu* map = menuBar()->addMenu(tr("&Kart"));
  map->setObjectName(QStringLiteral("mnuMap"));
  calc->setToolTip(tr("Regn ut kartet nå"));
  entry(map, tr("&Regn ut"), calc, keys(QKeySequence::Refresh, QKeySequence(Qt::Key_F5)));
  connect(map->addAction(tr("&Kopier avlesningen")), &QAction::triggered, this, &TMainForm::CopyReadout);
  map->addSeparator();
  auto* views = new QActionGroup(map);
  QButtonGroup* viewButtons = pnlCalc->ViewButtons();
  for (int i = 0; i < 3; ++i) {
    QAbstractButton* b = viewButtons->button(i);
    QAction* a = map->addAction(b->text());
    a->setCheckable(true);
    a->setChecked(b->isChecked());
    a->setActionGroup(views);
    a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
    b->setToolTip(a->shortcut().toString(QKeySequence::NativeText));
    connect(a, &QAction::triggered, b, [b] { b->click(); });
    connect(b, &QAbstractButton::toggled, a, &QAction::setChecked);
  }

  // Named in both languages, so that either reader finds it.
  QMenu* language = menuBar()->addMenu(QStringLiteral("Språk / Language"));
  language->setObjectName(QStringLiteral("mnuLanguage"));
  auto* languages = new QActionGroup(language);
  const struct {
    TLanguage Language;
    const char* Name;
    const char* ObjectName;
  } choices[] = {{TLanguage::Norsk, "Norsk (bokmål)", "actLanguageNb"},
                 {TLanguage::English, "English", "actLanguageEn"}};
  for (const auto& choice : choices) {
    QAction* a = language->addAction(QString::fromUtf8(choice.Name));
    a->setObjectName(QString::fromLatin1(choice.ObjectName));
    a->setCheckable(true);
    a->setChecked(InstalledLanguage() == choice.Language);
    a->setActionGroup(languages);
    connect(a, &QAction::triggered, this, [this, l = choice.Language] { ChooseLanguage(l); });
  }
}

// The choice is kept in the settings with the rest of the window's state when it closes.
void TMainForm::ChooseLanguage(TLanguage language) {
  if (language == InstalledLanguage()) return;
  // What could not be loaded leaves its texts in the source language; it is said in the
  // language the user chose.
  if (!InstallLanguage(*QCoreApplication::instance(), language))
    FDialogs.Error(this, QStringLiteral("Vindulo"), tr("Kunne ikke laste språket."));
}

void TMainForm::ShowFoldersHint() {
  pnlTunerData->SetFoldersHint(
      tr("Åpne mappen med egne tunere eller predefinerte tunere i filbehandleren\nEgne: %1\nPredefinerte: %2")
          .arg(QDir::toNativeSeparators(OwnFolder()), QDir::toNativeSeparators(PredefinedFolder())));
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  RetranslateFixedTexts(*this);
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == QLatin1String("actLanguageNb") || a->objectName() == QLatin1String("actLanguageEn"))
      a->setChecked((a->objectName() == QLatin1String("actLanguageEn")) == (InstalledLanguage() == TLanguage::English));
  for (size_t g = 0; g < FGroupHeaders.size(); ++g) FGroupHeaders[g]->SetTitle(tr(kGroupTitles[g]));
  ShowFoldersHint();
  // What is built from values is built again in the new language; the map itself is kept.
  using enum TRenew;
  Renew(TRenewSet{TunerData, RangeLabel, CableInfo, Table, TableMark, Sweep, SweepPicture, Ranking, MapPicture, Chart,
                  Legend, Readout, FreqCurves});
  ShowCalcStatus();
}

void TMainForm::ChainTabOrder() {
  std::vector<QWidget*> order = FocusOrder(pnlCalc->layout());
  for (const QLayout* part :
       {pnlRightContent->layout(), pnlInfoDock->layout(), pnlChart->layout(), pnlBottom->layout()}) {
    const std::vector<QWidget*> more = FocusOrder(part);
    order.insert(order.end(), more.begin(), more.end());
  }
  ::ChainTabOrder(order);
}

void TMainForm::btnFoldersClick(const QPoint& menuAt) {
  QMenu* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(tr("Åpne mappen med egne tunere")), &QAction::triggered, this,
          &TMainForm::OpenOwnFolder);
  connect(menu->addAction(tr("Åpne mappen med predefinerte tunere (bare lesing)")), &QAction::triggered,
          this, &TMainForm::OpenPredefinedFolder);
  menu->popup(menuAt);
}

void TMainForm::OpenFolderOrSayWhere(const QString& folder) {
  if (FDialogs.OpenFolder(folder)) return;
  FDialogs.Warning(this, QStringLiteral("Vindulo"),
                   tr("Fant ingen filbehandler som kunne åpne mappen. Den ligger her og kan åpnes for "
                      "hånd:\n%1")
                       .arg(QDir::toNativeSeparators(folder)));
}

void TMainForm::OpenOwnFolder() { OpenFolderOrSayWhere(OwnFolder(true)); }

void TMainForm::OpenPredefinedFolder() {
  if (PathKindOf(PredefinedFolder()) == TPathKind::Folder) {
    OpenFolderOrSayWhere(PredefinedFolder());
    return;
  }
  FDialogs.Warning(
      this, QStringLiteral("Vindulo"),
      tr("Mappen med predefinerte tunere finnes ikke:\n%1").arg(QDir::toNativeSeparators(PredefinedFolder())));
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
