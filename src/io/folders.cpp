#include "io/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString gProgramFolderOverride;

#ifndef VINDULO_DATA_FROM_BIN
#define VINDULO_DATA_FROM_BIN "../share/vindulo"
#endif

QString WithSlash(const QString& folder) {
  if (folder.isEmpty()) return folder;
  QString f = QDir::cleanPath(folder);
  if (!f.endsWith(u'/')) f += u'/';
  return f;
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are
// ignored, as the XDG rules say), otherwise its default under the home folder.
QString XdgFolder(const char* variable, const char* defaultUnderHome) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return WithSlash(value);
  return WithSlash(QDir::homePath() + u'/' + QString::fromUtf8(defaultUnderHome));
}

}  // namespace

QString ProgramFolder() {
  if (!gProgramFolderOverride.isEmpty()) return gProgramFolderOverride;
  return WithSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) { gProgramFolderOverride = WithSlash(folder); }

QString InstalledDataFolder() {
  return WithSlash(ProgramFolder() + QStringLiteral(VINDULO_DATA_FROM_BIN));
}

TFolderLayout FolderLayout() {
  // Decided afresh on every call: two folder lookups, and tests switch folders between calls.
  if (QFileInfo(ProgramFolder() + QStringLiteral("predefinerte")).isDir()) return TFolderLayout::Portable;
  if (QFileInfo(InstalledDataFolder() + QStringLiteral("predefinerte")).isDir()) return TFolderLayout::Installed;
  return TFolderLayout::Portable;
}

QString UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("vindulo/"); }

QString UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("vindulo/"); }

QString PredefinedFolder() {
  const QString base = FolderLayout() == TFolderLayout::Installed ? InstalledDataFolder() : ProgramFolder();
  return base + QStringLiteral("predefinerte/");
}

QString OwnFolder(bool create) {
  const QString base = FolderLayout() == TFolderLayout::Installed ? UserDataFolder() : ProgramFolder();
  const QString f = base + QStringLiteral("egne/");
  if (create) QDir().mkpath(f);  // a failure shows when the file is written
  return f;
}

QString OldFolder1() { return ProgramFolder() + QStringLiteral("tunere/"); }

QString UserAppFolder() {
  // Earlier versions kept per-user files in the user's configuration folder:
  //   Windows: %LOCALAPPDATA%\Vindulo   (GenericConfigLocation is AppData/Local there)
  //   Linux:   $XDG_CONFIG_HOME/Vindulo, normally ~/.config/Vindulo
  //   macOS:   ~/.config/Vindulo, the same XDG-style folder those versions used on every Unix
#if defined(Q_OS_MACOS)
  const QString base = QDir::homePath() + QStringLiteral("/.config");
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
  if (base.isEmpty()) return QString();
  return WithSlash(base + QStringLiteral("/Vindulo"));
}

QString OldFolder2() {
  const QString base = UserAppFolder();
  return base.isEmpty() ? QString() : base + QStringLiteral("egne/");
}

QString SettingsPath() {
  const QString base = FolderLayout() == TFolderLayout::Installed ? UserConfigFolder() : ProgramFolder();
  return base + QStringLiteral("vindulo.ini");
}

QString OldSettingsPath() {
  const QString base = UserAppFolder();
  return base.isEmpty() ? QString() : base + QStringLiteral("vindulo.ini");
}

QString DefaultSaveFolder() {
  return FolderLayout() == TFolderLayout::Installed ? WithSlash(QDir::homePath()) : ProgramFolder();
}

bool SameFileName(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  auto expanded = [](const QString& p) {
    const QFileInfo fi(p);
    const QString canonical = fi.canonicalFilePath();  // empty when the file does not exist
    return QDir::cleanPath(canonical.isEmpty() ? fi.absoluteFilePath() : canonical);
  };
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
  return expanded(a).compare(expanded(b), cs) == 0;
}
