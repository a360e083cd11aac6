#include "io/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "io/fileio.h"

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

// An environment variable's value as the bytes of a path.
QString PathVariable(const char* variable) { return DecodedPath(qgetenv(variable)); }

// An XDG base folder: the variable when it holds an absolute path (relative ones are
// ignored, as the XDG rules say), otherwise its default under the home folder; empty
// without a home folder.
QString XdgFolder(const char* variable, const char* defaultUnderHome) {
  const QString value = PathVariable(variable);
  if (!value.isEmpty() && value.startsWith(u'/')) return WithSlash(value);
  const QString home = HomeFolder();
  if (home.isEmpty()) return QString();
  return WithSlash(home + QString::fromUtf8(defaultUnderHome));
}

// The folder of the running executable as the system names it (bytes), which
// QCoreApplication::applicationDirPath would turn into U+FFFD where they are not UTF-8.
QString ExecutableFolder() {
#if defined(Q_OS_LINUX)
  QByteArray buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), static_cast<size_t>(buffer.size()));
  if (n > 0 && n < buffer.size()) {
    const QString exe = DecodedPath(QByteArrayView(buffer.constData(), n));
    if (exe.startsWith(u'/')) return FolderOf(exe);
  }
#endif
  return QCoreApplication::applicationDirPath();
}

}  // namespace

QString ProgramFolder() {
  if (!gProgramFolderOverride.isEmpty()) return gProgramFolderOverride;
  return WithSlash(ExecutableFolder());
}

QString HomeFolder() {
  const QString home = PathVariable("HOME");
  if (home.startsWith(u'/')) return WithSlash(home);
  // No usable HOME (a service, `env -i`): the user database knows the home folder.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    const QString fromDatabase = DecodedPath(pw->pw_dir);
    if (fromDatabase != u"/") return WithSlash(fromDatabase);
  }
  return QString();
}

void SetProgramFolder(const QString& folder) { gProgramFolderOverride = WithSlash(folder); }

QString InstalledDataFolder() {
  return WithSlash(ProgramFolder() + QStringLiteral(VINDULO_DATA_FROM_BIN));
}

TFolderLayout FolderLayout() {
  // Decided afresh on every call: two folder lookups, and tests switch folders between calls.
  if (PathKindOf(ProgramFolder() + QStringLiteral("predefinerte")) == TPathKind::Folder) return TFolderLayout::Portable;
  if (PathKindOf(InstalledDataFolder() + QStringLiteral("predefinerte")) == TPathKind::Folder)
    return TFolderLayout::Installed;
  return TFolderLayout::Portable;
}

QString UserConfigFolder() {
  const QString base = XdgFolder("XDG_CONFIG_HOME", ".config");
  return base.isEmpty() ? base : base + QStringLiteral("vindulo/");
}

QString UserDataFolder() {
  const QString base = XdgFolder("XDG_DATA_HOME", ".local/share");
  return base.isEmpty() ? base : base + QStringLiteral("vindulo/");
}

bool SessionOnly() { return FolderLayout() == TFolderLayout::Installed && UserDataFolder().isEmpty(); }

QString PredefinedFolder() {
  const QString base = FolderLayout() == TFolderLayout::Installed ? InstalledDataFolder() : ProgramFolder();
  return base + QStringLiteral("predefinerte/");
}

QString OwnFolder(bool create) {
  const QString base = FolderLayout() == TFolderLayout::Installed ? UserDataFolder() : ProgramFolder();
  if (base.isEmpty()) return base;  // no home folder: own tuners live for the session only
  const QString f = base + QStringLiteral("egne/");
  QString error;
  if (create) MakeFolders(f, error);  // a failure shows when the file is written
  return f;
}

QString OldFolder1() { return ProgramFolder() + QStringLiteral("tunere/"); }

QString UserAppFolder() {
  // Earlier versions kept per-user files in the user's configuration folder:
  //   Windows: %LOCALAPPDATA%\Vindulo   (GenericConfigLocation is AppData/Local there)
  //   Linux:   $XDG_CONFIG_HOME/Vindulo, normally ~/.config/Vindulo
  //   macOS:   ~/.config/Vindulo, the same XDG-style folder those versions used on every Unix
#if defined(Q_OS_WIN)
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#elif defined(Q_OS_MACOS)
  const QString home = HomeFolder();
  const QString base = home.isEmpty() ? home : home + QStringLiteral(".config");
#else
  const QString base = XdgFolder("XDG_CONFIG_HOME", ".config");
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
  return base.isEmpty() ? base : base + QStringLiteral("vindulo.ini");
}

QString OldSettingsPath() {
  const QString base = UserAppFolder();
  return base.isEmpty() ? QString() : base + QStringLiteral("vindulo.ini");
}

QString DefaultSaveFolder() {
  return FolderLayout() == TFolderLayout::Installed ? HomeFolder() : ProgramFolder();
}

bool SameFileName(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  auto expanded = [](const QString& p) {
    const QString canonical = CanonicalPathOf(p);  // empty when the file does not exist
    return QDir::cleanPath(canonical.isEmpty() ? AbsolutePathOf(p) : canonical);
  };
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
  return expanded(a).compare(expanded(b), cs) == 0;
}
