// The settings file: read once during start-up, written once when the window goes.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/settings.h"
#include "app/windowbounds.h"
#include "app/startupchecks.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/ini.h"
#include "ui/bottompanel.h"
#include "ui/dialogs.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"

// Restores fields, tuner, measurement and window placement from the settings file and gathers the
// same state again for saving. Loading keeps the file's values in FSettingsAtLoad, lets the model
// read its settings, and then reads the catalogue with the stored tuner as the wanted one. A
// missing or unreadable file ends loading before the window or the model is touched. SaveSettings
// hands FSettingsAtLoad to the writer together with the present fields and window state.
void TMainForm::LoadSettings() {
  if (!PathExists(SettingsPath())) return;
  TIniFile ini;
  QString error;
  if (!ini.LoadFile(SettingsPath(), error)) return;
  FSettingsAtLoad.File = FileSettingsValues(ini);
  TWindowState state;
  state.Expanded = FExpanded;
  state.Bounds = geometry();
  FModel.ReadSettings(ini, state);
  ShowFields();
  Renew(FModel.ReadCatalogue(state.Valgt, state.ValgtEgen));
  FillBalunList();
  FExpanded = state.Expanded;
  FExportFolder = state.EksportMappe;
  pnlBottom->SetCurrentPage(state.NedreFane);
  if (!state.S1P.isEmpty()) OpenS1P(state.S1P, true);
  // Maximized wins: stored bounds are then not applied, even if the file has them.
  if (state.Maksimert)
    setWindowState(windowState() | Qt::WindowMaximized);
  else if (state.HasBounds)
    setGeometry(FitWindowBounds(state.Bounds, minimumSize(), AvailableScreenAreas()));
}

std::vector<QRect> TMainForm::AvailableScreenAreas() {
  std::vector<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  // The primary screen goes first, and the loop skips it so that it is not listed twice.
  if (primary) areas.push_back(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) areas.push_back(screen->availableGeometry());
  return areas;
}

TWindowState TMainForm::CurrentSettingsState() {
  TWindowState state;
  // Without a listed tuner the index is -1, and the name and own mark keep their defaults.
  const int32_t index = FModel.Selection().Listed() ? FModel.Selection().Selected : -1;
  if (index >= 0) {
    state.Valgt = FModel.Selection().Defs[static_cast<size_t>(index)].Navn;
    state.ValgtEgen = FModel.Selection().Defs[static_cast<size_t>(index)].IsOwn;
  }
  state.NedreFane = pnlBottom->CurrentPage();
  state.S1P = FModel.MeasurementFile();
  state.Expanded = FExpanded;
  state.Maksimert = isMaximized();
  // In these three states geometry() is not the normal window's, so the bounds are marked as not
  // to be written.
  state.BoundsWritable = !isMaximized() && !isMinimized() && !isFullScreen();
  state.Bounds = geometry();
  state.EksportMappe = FExportFolder;
  state.Spraak = InstalledLanguage();
  return state;
}

void TMainForm::SaveSettings() {
  // Without a folder for the user's files nothing is saved; the user was told at start-up.
  if (SessionOnly()) return;
  const TWindowState state = CurrentSettingsState();
  QString error;
  if (SaveSettingsFile(SettingsPath(), FSettingsAtLoad, FModel.Fields(), state, error)) return;
  const TStartupMessage m = SettingsNotSavedMessage(SettingsPath(), error);
  FDialogs.Error(this, m.Title, m.Text);
}
