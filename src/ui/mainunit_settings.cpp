// The settings file: read once during start-up, written once when the window goes.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/settings.h"
#include "app/windowbounds.h"
#include "io/folders.h"
#include "io/ini.h"
#include "ui/bottompanel.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"

void TMainForm::LoadSettings() {
  if (!QFile::exists(SettingsPath())) return;
  TIniFile ini;
  QString error;
  if (!ini.LoadFile(SettingsPath(), error)) return;
  TWindowState state;
  state.Expanded = FExpanded;
  state.Bounds = geometry();
  FModel.ReadSettings(ini, state);
  ShowFields();
  Renew(FModel.ReadCatalogue(state.Valgt, state.ValgtEgen));
  FillBalunList();
  FExpanded = state.Expanded;
  pnlBottom->SetCurrentPage(state.NedreFane);
  if (!state.S1P.isEmpty()) OpenS1P(state.S1P, true);
  if (state.Maksimert)
    setWindowState(windowState() | Qt::WindowMaximized);
  else if (state.HasBounds)
    setGeometry(FitWindowBounds(state.Bounds, minimumSize(), AvailableScreenAreas()));
}

std::vector<QRect> TMainForm::AvailableScreenAreas() {
  std::vector<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas.push_back(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) areas.push_back(screen->availableGeometry());
  return areas;
}

void TMainForm::SaveSettings() {
  const QString path = SettingsPath();
  TIniFile ini;
  QString error;
  // A file that exists but cannot be read is left alone rather than replaced by one
  // that would lose whatever it holds.
  if (QFile::exists(path) && !ini.LoadFile(path, error)) return;
  TWindowState state;
  const int32_t index = FModel.Selection().Listed() ? FModel.Selection().Selected : -1;
  if (index >= 0) {
    state.Valgt = FModel.Selection().Defs[static_cast<size_t>(index)].Navn;
    state.ValgtEgen = FModel.Selection().Defs[static_cast<size_t>(index)].IsOwn;
  }
  state.NedreFane = pnlBottom->CurrentPage();
  state.S1P = FModel.MeasurementFile();
  state.Expanded = FExpanded;
  state.Maksimert = isMaximized();
  state.BoundsWritable = !isMaximized() && !isMinimized() && !isFullScreen();
  state.Bounds = geometry();
  WriteSettings(ini, FModel.Fields(), state);
  QDir().mkpath(QFileInfo(path).absolutePath());
  ini.SaveFile(path, error);
}
