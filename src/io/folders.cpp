#include "io/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString gProgramFolderOverride;

QString WithSlash(const QString& folder) {
  if (folder.isEmpty()) return folder;
  QString f = QDir::cleanPath(folder);
  if (!f.endsWith(u'/')) f += u'/';
  return f;
}

}  // namespace

QString ProgramFolder() {
  if (!gProgramFolderOverride.isEmpty()) return gProgramFolderOverride;
  return WithSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) { gProgramFolderOverride = WithSlash(folder); }

QString PredefinedFolder() { return ProgramFolder() + QStringLiteral("predefinerte/"); }

QString OwnFolder(bool create) {
  const QString f = ProgramFolder() + QStringLiteral("egne/");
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

QString SettingsPath() { return ProgramFolder() + QStringLiteral("vindulo.ini"); }

QString OldSettingsPath() {
  const QString base = UserAppFolder();
  return base.isEmpty() ? QString() : base + QStringLiteral("vindulo.ini");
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
