/*
 * Answers what the system knows about the running program: its arguments, its streams, its own
 * path and, on Windows, the user's folders. One of two sets of definitions is compiled, chosen by
 * _WIN32. On Windows each folder is looked up first in an environment variable, and the shell is
 * asked only when that value is not absolute. Paths found on Windows pass through SlashedPath, so
 * callers get "/" separators, and an empty string stands for failure.
 */
#include "io/platform.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <QDir>

#include "io/fileio.h"

#ifdef _WIN32

namespace {

// Qt's regular expressions keep a JIT stack per thread in a thread_local, whose
// destructor crashes at the end of a std::thread under MinGW (the measurement reader's
// worker); without the JIT nothing is kept per thread. Set before main, so before the
// first expression is matched (Qt reads the variable then).
const bool kRegularExpressionJitOff = [] {
  qputenv("QT_ENABLE_REGEXP_JIT", "0");
  return true;
}();

// Trailing slashes go only while more than three characters remain, so "C:\Users\" becomes
// "C:/Users" but the root "C:\" stays "C:/"; "C:" alone would mean the drive's current folder.
QString SlashedPath(const wchar_t* text) {
  QString s = QString::fromWCharArray(text);
  s.replace(u'\\', u'/');
  while (s.size() > 3 && s.endsWith(u'/')) s.chop(1);
  return s;
}

// A drive letter needs a slash after its colon: "C:/x" passes, "C:x" does not, as it depends on
// the drive's current folder.
bool IsAbsoluteWindowsPath(const QString& p) {
  return (p.size() >= 3 && p[1] == u':' && (p[2] == u'/' || p[2] == u'\\')) || p.startsWith(QStringLiteral("\\\\")) ||
         p.startsWith(QStringLiteral("//"));
}

QString WideVariable(const wchar_t* name) {
  const DWORD needed = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) return {};
  std::wstring buffer(needed, L'\0');
  const DWORD n = ::GetEnvironmentVariableW(name, buffer.data(), needed);
  // The first call counts the terminating NUL, a successful second one does not: for "C:\A" needed
  // is 5 and n is 4. A value that grew between the calls gives n >= needed and counts as unset.
  return n == 0 || n >= needed ? QString() : SlashedPath(buffer.c_str());
}

}  // namespace

QStringList ProgramArguments(int, char**) {
  QStringList out;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return out;
  for (int i = 1; i < count; ++i) out << QString::fromWCharArray(wide[i]);
  ::LocalFree(wide);
  return out;
}

void UseBinaryStandardStreams() {
  // Flushed first, so that text already buffered is written under the mode it was printed in.
  std::fflush(stdout);
  std::fflush(stderr);
  (void)_setmode(_fileno(stdout), _O_BINARY);
  (void)_setmode(_fileno(stderr), _O_BINARY);
}

void AttachToParentConsole() {
  // Output that is already going somewhere (a pipe, a file) stays there.
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE && ::GetFileType(out) != FILE_TYPE_UNKNOWN) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* f = nullptr;
  (void)freopen_s(&f, "CONOUT$", "w", stdout);
  (void)freopen_s(&f, "CONOUT$", "w", stderr);
}

QString ExecutablePath() {
  std::wstring buffer(512, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A path that does not fit returns n equal to the buffer size, so only a smaller n is
    // complete. The buffer doubles from 512 up to 65536 characters before giving up.
    if (n < buffer.size()) return SlashedPath(buffer.substr(0, n).c_str());
    if (buffer.size() > 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

QString RoamingAppDataFolder() {
  const QString variable = WideVariable(L"APPDATA");
  if (IsAbsoluteWindowsPath(variable)) return variable;
  PWSTR known = nullptr;
  QString out;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)) && known) out = SlashedPath(known);
  ::CoTaskMemFree(known);
  return out;
}

QString LocalAppDataFolder() {
  const QString variable = WideVariable(L"LOCALAPPDATA");
  if (IsAbsoluteWindowsPath(variable)) return variable;
  PWSTR known = nullptr;
  QString out;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known)) && known) out = SlashedPath(known);
  ::CoTaskMemFree(known);
  return out;
}

QString UserProfileFolder() {
  const QString variable = WideVariable(L"USERPROFILE");
  if (IsAbsoluteWindowsPath(variable)) return variable;
  PWSTR known = nullptr;
  QString out;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &known)) && known) out = SlashedPath(known);
  ::CoTaskMemFree(known);
  return out;
}

#else

QStringList ProgramArguments(int argc, char** argv) {
  QStringList out;
  for (int i = 1; i < argc; ++i) out << DecodedPath(argv[i]);
  return out;
}

void UseBinaryStandardStreams() {}

void AttachToParentConsole() {}

QString ExecutablePath() {
#if defined(__linux__)
  QByteArray buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), static_cast<size_t>(buffer.size()));
  // readlink cuts a long path silently and adds no NUL, so a completely filled buffer is treated
  // as no answer.
  if (n > 0 && n < buffer.size()) {
    const QString exe = DecodedPath(QByteArrayView(buffer.constData(), n));
    if (exe.startsWith(u'/')) return exe;
  }
#endif
  return {};
}

#endif
