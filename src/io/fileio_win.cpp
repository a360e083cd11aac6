// The file operations of io/fileio.h on Windows. Every name goes to the system as
// UTF-16 through the wide-character calls, so any Unicode letter works (the byte
// calls would go through the ANSI code page). Paths inside the program use "/".
#ifdef _WIN32

#include <windows.h>

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "io/fileio.h"

#include <QCoreApplication>
#include "io/platform.h"

namespace {

// From 248 characters on (a folder's limit; a file's is 260) the system takes a path only
// in its literal form "\\?\C:\…", which it does not normalise, so such a path is cleaned
// first. Shorter paths keep the usual form and its rules (device names, trailing dots).
std::wstring Wide(const QString& path) {
  // The program's own paths use "/" while the literal prefixes tested below are spelled with "\",
  // so the separators are turned before anything is compared.
  QString p = path;
  p.replace(u'/', u'\\');
  constexpr qsizetype kLongPath = 248;
  if (p.size() >= kLongPath && !p.startsWith(QStringLiteral("\\\\?\\")) && !p.startsWith(QStringLiteral("\\\\.\\"))) {
    // QDir::cleanPath works on "/" paths, hence the turn to "/" and back. A long "C:/data/../x/…"
    // becomes "\\?\C:\x\…" and a long "//server/share/x…" becomes "\\?\UNC\server\share\x…", with
    // mid(2) dropping the two leading backslashes. A long relative path fits neither branch and
    // goes to the system without the prefix.
    const QString clean = QDir::toNativeSeparators(QDir::cleanPath(QString(p).replace(u'\\', u'/')));
    if (clean.size() >= 3 && clean[1] == u':' && clean[2] == u'\\')
      p = QStringLiteral("\\\\?\\") + clean;
    else if (clean.startsWith(QStringLiteral("\\\\")))
      p = QStringLiteral("\\\\?\\UNC\\") + clean.mid(2);
  }
  return p.toStdWString();
}

// Turns a system path back into the program's "/" form. A negative length means the text ends at
// its null character; otherwise exactly `length` characters are taken.
QString FromWide(const wchar_t* text, qsizetype length = -1) {
  QString s = length < 0 ? QString::fromWCharArray(text) : QString::fromWCharArray(text, length);
  s.replace(u'\\', u'/');
  return s;
}

// Sole owner of one system handle. Copying is disabled because two owners would close the same
// handle twice, and the second close could hit an unrelated handle that had been given the same
// value.
class THandle {
 public:
  explicit THandle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~THandle() { Close(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  void Reset(HANDLE h) {
    Close();
    h_ = h;
  }
  // CreateFileW reports failure with INVALID_HANDLE_VALUE while other system calls use null, so
  // both count as no handle.
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE Get() const { return h_; }
  // Closing nothing succeeds, so calling it again or letting the destructor follow does no harm.
  // The handle is forgotten even when CloseHandle fails, and the caller can then read the reason
  // with GetLastError. Writers call this themselves, since the destructor drops the result.
  bool Close() {
    if (!Valid()) return true;
    const bool ok = ::CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

// Lets other programs read, write, rename or delete the file while it is open here, so that merely
// looking at a file does not get in their way.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens what the path names, links followed; folders too (backup semantics), for
// looking only when `access` is 0.
HANDLE OpenExisting(const QString& path, DWORD access, DWORD extraFlags = 0) {
  // The string made by Wide lives until the end of the whole call, so its c_str() stays valid
  // while the system reads it.
  return ::CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | extraFlags, nullptr);
}

// Describes the entry itself, so a link gives the link's attributes and not its target's. An empty
// path returns without setting the system's last error; callers that go on to read GetLastError
// must rule out an empty path first.
DWORD Attributes(const QString& path) {
  if (path.isEmpty()) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesW(Wide(path).c_str());
}

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled out
// before masking or a missing path would pass as a folder.
bool IsFolderAttributes(DWORD a) { return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// What an open handle stands for.
TPathKind KindOfHandle(HANDLE h, BY_HANDLE_FILE_INFORMATION* info = nullptr) {
  // Pipes and character devices stop here, before `info` is filled in. Callers that pass `info`
  // should zero it first and use its fields after a File or Folder answer.
  if (::GetFileType(h) != FILE_TYPE_DISK) return TPathKind::Other;
  BY_HANDLE_FILE_INFORMATION local {};
  BY_HANDLE_FILE_INFORMATION& i = info ? *info : local;
  if (!::GetFileInformationByHandle(h, &i)) return TPathKind::Other;
  return (i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TPathKind::Folder : TPathKind::File;
}

// The 64-bit file index arrives in two halves: high 1 and low 5 give 4294967296 + 5 = 4294967301.
// The index is unique within one volume, which is why the volume's serial number is part of the
// identity.
TFileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& i) {
  return {true, static_cast<quint64>(i.dwVolumeSerialNumber),
          (static_cast<quint64>(i.nFileIndexHigh) << 32) | i.nFileIndexLow};
}

// Writes in pieces of at most 1 MiB, as WriteFile takes a 32-bit count and may write less than
// asked: 2.5 MiB goes out as 1, 1 and 0.5 if each call takes its whole piece. Empty data succeeds
// without a call. `err` is set on failure alone.
bool WriteAll(HANDLE h, const QByteArray& data, DWORD& err) {
  const char* p = data.constData();
  qint64 left = data.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<qint64>(left, qint64{1} << 20));
    if (!::WriteFile(h, p, chunk, &written, nullptr) || written == 0) {
      err = ::GetLastError();
      // A call that succeeds but writes nothing may leave no error behind. Without a substitute
      // the caller would report a failure whose reason is "success".
      if (err == ERROR_SUCCESS) err = ERROR_WRITE_FAULT;
      return false;
    }
    p += written;
    left -= written;
  }
  return true;
}

// A device (NUL, a serial port) or a pipe: written where it is.
bool WriteInPlace(const QString& target, const QByteArray& data, QString& error) {
  // OPEN_EXISTING makes this fail if the target has vanished since it was looked at, instead of
  // leaving an ordinary new file in its place.
  THandle h(::CreateFileW(Wide(target).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!h.Valid()) {
    error = WinErrorText(::GetLastError());
    return false;
  }
  DWORD err = 0;
  if (!WriteAll(h.Get(), data, err)) {
    error = WinErrorText(err);
    return false;
  }
  // Closed explicitly because an error can still surface at this point, and the destructor would
  // swallow it.
  if (!h.Close()) {
    error = WinErrorText(::GetLastError());
    return false;
  }
  return true;
}

QString TemporaryName() {
  // The remainder lies between 0 and 36^8 - 1, so it has at most eight base-36 digits. Shorter
  // numbers are padded on the left: 35 is "z" and becomes "0000000z". The fixed length matters,
  // since the cleanup recognises leftovers by this shape.
  QString letters = QString::number(QRandomGenerator::global()->generate64() % 2821109907456ULL, 36);  // 36^8
  return QString::fromLatin1(kTemporaryFilePrefix) + letters.rightJustified(8, u'0');
}

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// Written to a temporary file beside the target, flushed and closed, then moved over
// the target in one step (MoveFileEx replaces an existing file; rename would not).
// The temporary file is opened without sharing while it is written: that is its lock.
bool WriteReplacing(const QString& targetPath, const QByteArray& data, QString& error) {
  // The temporary file goes into the target's own folder, which keeps the final move within one
  // folder. `targetPath` should already have its links resolved, or the move would replace the
  // link and not the file behind it.
  const QString absolute = AbsolutePathOf(targetPath);
  const QString folder = FolderOf(absolute);
  // The count is ignored on purpose: leftovers that cannot be removed do not stop the write.
  RemoveLeftoverTemporaryFiles(folder);
  QString temp;
  THandle h;
  DWORD err = ERROR_SUCCESS;
  // A name already in use leads to another random name, up to 100 times. Any other error, such as
  // a missing folder or denied access, would only repeat itself, so it ends the loop at once.
  for (int attempt = 0; attempt < 100 && !h.Valid(); ++attempt) {
    temp = WithSlash(folder) + TemporaryName();
    // CREATE_NEW refuses an existing file, so another writer's temporary file cannot be
    // overwritten. The share mode 0 is the lock that RemoveLeftoverTemporaryFiles runs into.
    HANDLE created = ::CreateFileW(Wide(temp).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      err = ::GetLastError();
      if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
      continue;
    }
    h.Reset(created);
  }
  if (!h.Valid()) {
    error = err == ERROR_PATH_NOT_FOUND || err == ERROR_FILE_NOT_FOUND ? QCoreApplication::translate("FileIo", "mappen finnes ikke")
                                                                       : WinErrorText(err);
    return false;
  }
  // The order is fixed: write, flush, close, move. Moving before the flush could put a file with
  // incomplete contents in place of the old one after a power cut. Each step runs only if the
  // earlier ones succeeded, and `err` keeps the first failure.
  bool ok = WriteAll(h.Get(), data, err);
  if (ok && !::FlushFileBuffers(h.Get())) {
    err = ::GetLastError();
    ok = false;
  }
  // Close stands first in the condition so that it runs even after a failed write. The file was
  // opened without sharing, so neither the move nor the deletion below could succeed while this
  // handle is open.
  if (!h.Close() && ok) {
    err = ::GetLastError();
    ok = false;
  }
  if (ok && !::MoveFileExW(Wide(temp).c_str(), Wide(absolute).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = ::GetLastError();
    ok = false;
  }
  if (!ok) {
    ::DeleteFileW(Wide(temp).c_str());
    error = WinErrorText(err);
  }
  return ok;
}

// "C:/", "//server/share/": the part of an absolute path that is no folder to be made.
qsizetype RootLength(const QString& p) {
  // "C:/a" gives 3 and "//server/share/x" gives 15, the slash after the share included. A bare
  // "//server" counts as root in full, "/x" gives 1 and a relative path 0. Loops that climb or
  // trim a path stop at this length.
  if (p.size() >= 3 && p[1] == u':' && p[2] == u'/') return 3;
  if (p.startsWith(QStringLiteral("//"))) {
    const qsizetype server = p.indexOf(u'/', 2);
    if (server < 0) return p.size();
    const qsizetype share = p.indexOf(u'/', server + 1);
    return share < 0 ? p.size() : share + 1;
  }
  return p.startsWith(u'/') ? 1 : 0;
}

FILETIME NowAsFileTime() {
  FILETIME now {};
  ::GetSystemTimeAsFileTime(&now);
  return now;
}

qint64 SecondsBetween(const FILETIME& earlier, const FILETIME& later) {
  // A FILETIME counts steps of 100 nanoseconds, so 10000000 of them make a second. The division
  // cuts off fractions: 60.9 seconds gives 60. A time later than `later` gives a negative result.
  auto ticks = [](const FILETIME& f) { return (static_cast<qint64>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return (ticks(later) - ticks(earlier)) / 10000000;
}

}  // namespace

// Folds Windows errors into errno values so that both kinds can share the phrases of
// FileErrorText. 0 means there is no counterpart, and WinErrorText then shows the Windows number
// itself.
int ErrnoOfWinError(unsigned long e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_INVALID_ACCESS: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_BUSY: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE: return EIO;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_DEV_NOT_EXIST: return ENODEV;
    default: return 0;
  }
}

QString WinErrorText(unsigned long e) {
  // These two have no fitting errno value, so they are answered before the conversion.
  if (e == ERROR_INVALID_NAME || e == ERROR_BAD_PATHNAME)
    return QCoreApplication::translate("FileIo", "navnet kan ikke brukes på Windows");
  const int n = ErrnoOfWinError(e);
  return n != 0 ? FileErrorText(n) : QCoreApplication::translate("FileIo", "systemfeil nr. %1").arg(e);
}

bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error, TFileIdentity& identity) {
  // The identity is cleared first, and `data` is assigned only at the very end, so a failed read
  // leaves the caller's old data alone and an identity that is not Known.
  identity = TFileIdentity{};
  if (path.isEmpty()) {
    error = QCoreApplication::translate("FileIo", "mangler filnavn");
    return false;
  }
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = WinErrorText(::GetLastError());
    return false;
  }
  // OpenExisting can open folders as well, so a folder is turned away here and, if the path
  // changed in between, once more by the check on the open handle.
  if (IsFolderAttributes(attributes)) {
    error = QCoreApplication::translate("FileIo", "det er en mappe, ikke en fil");
    return false;
  }
  THandle h(OpenExisting(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN));
  if (!h.Valid()) {
    error = WinErrorText(::GetLastError());
    return false;
  }
  // What is open counts, whatever the path named a moment before.
  BY_HANDLE_FILE_INFORMATION info {};
  // Kind, size and identity all come from the same handle that is read below, so another file put
  // at the path meanwhile cannot mix into the result.
  const TPathKind kind = KindOfHandle(h.Get(), &info);
  const qint64 size = (static_cast<qint64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (kind != TPathKind::File || size > maxBytes) {
    if (kind == TPathKind::Folder) error = QCoreApplication::translate("FileIo", "det er en mappe, ikke en fil");
    else if (kind != TPathKind::File) error = QCoreApplication::translate("FileIo", "det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)");
    else error = QCoreApplication::translate("FileIo", "filen er større enn %1").arg(ByteSizeText(maxBytes));
    return false;
  }
  QByteArray bytes;
  // The spare byte lets an unchanged file end without growing the buffer: a 10-byte file gets 11
  // bytes, the first read brings 10, and the next one returns 0 and ends the loop.
  bytes.resize(static_cast<qsizetype>(size) + 1);
  qint64 got = 0;
  for (;;) {
    // A full buffer means the file is longer than it was when opened. It grows to twice the amount
    // plus 4096, so 11 becomes 4118, but to no more than maxBytes + 1. That one byte over the
    // limit is enough to prove the file too large, so memory stays bounded however fast the file
    // grows.
    if (got == bytes.size()) {
      if (got > maxBytes) break;  // grew while being read
      bytes.resize(static_cast<qsizetype>(std::min<qint64>(maxBytes + 1, got * 2 + 4096)));
    }
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<qint64>(bytes.size() - got, qint64{1} << 30));
    if (!::ReadFile(h.Get(), bytes.data() + got, want, &n, nullptr)) {
      const DWORD err = ::GetLastError();
      // Both errors mean that no more data will come, so what has been read so far counts as the
      // whole file.
      if (err == ERROR_HANDLE_EOF || err == ERROR_BROKEN_PIPE) break;
      error = WinErrorText(err);
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  if (got > maxBytes) {
    error = QCoreApplication::translate("FileIo", "filen er større enn %1").arg(ByteSizeText(maxBytes));
    return false;
  }
  bytes.resize(static_cast<qsizetype>(got));
  data = std::move(bytes);
  identity = IdentityOf(info);
  return true;
}

TFileIdentity FileIdentityOf(const QString& path) {
  if (path.isEmpty()) return {};
  // Access 0 asks for neither reading nor writing, so a file whose contents may not be read can
  // still be identified. Folders get an identity too.
  THandle h(OpenExisting(path, 0));
  BY_HANDLE_FILE_INFORMATION info {};
  if (!h.Valid() || !::GetFileInformationByHandle(h.Get(), &info)) return {};
  return IdentityOf(info);
}

bool IsWriteProtected(const QString& path) {
  const DWORD a = Attributes(path);
  // Nothing at the path, a folder and a device all answer false; the read-only attribute is
  // considered for regular files alone.
  if (a == INVALID_FILE_ATTRIBUTES || IsFolderAttributes(a) || PathKindOf(path) != TPathKind::File) return false;
  return (a & FILE_ATTRIBUTE_READONLY) != 0;
}

bool RemoveFile(const QString& path, QString& error) {
  if (path.isEmpty()) {
    error = QCoreApplication::translate("FileIo", "mangler filnavn");
    return false;
  }
  // A link to a folder is a folder entry of its own on Windows.
  const DWORD a = Attributes(path);
  const bool folderLink = a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) && (a & FILE_ATTRIBUTE_REPARSE_POINT);
  // RemoveDirectoryW on a folder link takes away the link and leaves the folder behind it. A real
  // folder goes to DeleteFileW, which refuses it, so a folder with contents cannot be lost here.
  if (folderLink ? !::RemoveDirectoryW(Wide(path).c_str()) : !::DeleteFileW(Wide(path).c_str())) {
    error = WinErrorText(::GetLastError());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString& error) {
  if (path.isEmpty()) {
    error = QCoreApplication::translate("FileIo", "mangler filnavn");
    return false;
  }
  const DWORD a = Attributes(path);
  if (a != INVALID_FILE_ATTRIBUTES) {
    // Attributes describes the link itself while this open follows it. That difference is how a
    // link to nothing shows up: it has attributes but cannot be opened.
    THandle h(OpenExisting(path, 0));
    if (!h.Valid()) {
      if (a & FILE_ATTRIBUTE_REPARSE_POINT) {
        error = QCoreApplication::translate("FileIo", "det er en lenke som peker på noe som ikke finnes, og gjennom den lages ingen ny fil");
        return false;
      }
      error = WinErrorText(::GetLastError());
      return false;
    }
    const TPathKind kind = KindOfHandle(h.Get());
    // Closed before any writing starts, because an open handle on the target could make the final
    // move fail.
    h.Close();
    if (kind == TPathKind::Folder) {
      error = QCoreApplication::translate("FileIo", "det er en mappe, ikke en fil");
      return false;
    }
    if (kind != TPathKind::File) return WriteInPlace(path, data, error);
    // Through a link the file it names is replaced; the link stays.
    const QString canonical = CanonicalPathOf(path);
    // A file without a resolvable drive or share path gives an empty canonical path; the name as
    // given is then used.
    const QString target = canonical.isEmpty() ? path : canonical;
    // Windows refuses to move a file over a read-only one; saying so before anything is
    // written keeps that the answer wherever MoveFileEx would not (wine replaces it).
    const DWORD targetAttributes = Attributes(target);
    if (targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_READONLY)) {
      error = FileErrorText(EACCES);
      return false;
    }
    return WriteReplacing(target, data, error);
  }
  const DWORD err = ::GetLastError();
  // "File not found" means the folder is there and the name is free, the one case in which a new
  // file may be made. "Path not found" means the folder itself is missing.
  if (err != ERROR_FILE_NOT_FOUND) {
    error = err == ERROR_PATH_NOT_FOUND ? QCoreApplication::translate("FileIo", "mappen finnes ikke") : WinErrorText(err);
    return false;
  }
  // A device name (NUL, COM1) has no attributes yet can be opened.
  {
    // Opened without the backup flag and with access 0, just to learn the type. The handle is
    // closed before WriteInPlace opens the device again, since a serial port accepts one opener at
    // a time.
    THandle h(::CreateFileW(Wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (h.Valid() && ::GetFileType(h.Get()) != FILE_TYPE_DISK) {
      h.Close();
      return WriteInPlace(path, data, error);
    }
  }
  return WriteReplacing(path, data, error);
}

bool SameFileTarget(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const TFileIdentity ia = FileIdentityOf(a), ib = FileIdentityOf(b);
  // Two existing files are compared by identity, which covers links and second hard links. If just
  // one of them exists they cannot be the same file, so names are compared only when neither could
  // be identified.
  if (ia.Known && ib.Known) return ia == ib;
  if (ia.Known != ib.Known) return false;
  // The file is missing but its folder may exist, so the folder is resolved and the name put back
  // on. cleanPath folds the double slash that a root folder gives: "C:/" + "/" + "x" becomes
  // "C:/x". Case is ignored in the comparison, so "C:/A/x" and "c:/a/X" match.
  auto resolved = [](const QString& p) {
    const QString absolute = AbsolutePathOf(p);
    const QString folder = FolderOf(absolute);
    const QString canonical = CanonicalPathOf(folder);
    return QDir::cleanPath((canonical.isEmpty() ? folder : canonical) + u'/' + absolute.mid(absolute.lastIndexOf(u'/') + 1));
  };
  return resolved(a).compare(resolved(b), Qt::CaseInsensitive) == 0;
}

QString AbsolutePathOf(const QString& path) {
  if (path.isEmpty()) return path;
  QString p = path;
  p.replace(u'\\', u'/');
  // A path with a drive and a slash, or one starting with "//", is already absolute and returns
  // with only its separators changed.
  if ((p.size() >= 3 && p[1] == u':' && p[2] == u'/') || p.startsWith(QStringLiteral("//"))) return p;
  // Relative, drive-relative ("C:x") or rooted on the current drive ("/x").
  const std::wstring wide = Wide(p);
  // Asked with no buffer, the call returns the size needed including the final null; the second
  // call returns the length without it. An `n` that is not below `needed` therefore means the
  // answer outgrew the buffer, for instance because the current folder changed, and the path is
  // returned unexpanded.
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return p;
  std::wstring buffer(needed, L'\0');
  const DWORD n = ::GetFullPathNameW(wide.c_str(), needed, buffer.data(), nullptr);
  if (n == 0 || n >= needed) return p;
  QString out = FromWide(buffer.c_str(), n);
  if (p.endsWith(u'/') && !out.endsWith(u'/')) out += u'/';
  return out;
}

TPathKind PathKindOf(const QString& path) {
  if (path.isEmpty()) return TPathKind::None;
  THandle h(OpenExisting(path, 0));
  if (!h.Valid()) return TPathKind::None;
  return KindOfHandle(h.Get());
}

bool PathExists(const QString& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsSymLink(const QString& path) {
  const DWORD a = Attributes(path);
  // Any reparse point counts, so a folder junction is reported as well as a symbolic link.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

QString CanonicalPathOf(const QString& path) {
  if (path.isEmpty()) return {};
  THandle h(OpenExisting(path, 0));
  if (!h.Valid()) return {};
  wchar_t small[MAX_PATH + 8];
  DWORD n = ::GetFinalPathNameByHandleW(h.Get(), small, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  std::wstring large;
  const wchar_t* text = small;
  // When the buffer is too small the return value is the size required, not a length, so the call
  // is repeated with a buffer of that size.
  if (n >= MAX_PATH + 8) {
    large.assign(n + 1, L'\0');
    n = ::GetFinalPathNameByHandleW(h.Get(), large.data(), n + 1, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    text = large.c_str();
  }
  if (n == 0) return {};
  QString out = FromWide(text, n);
  // The system answers in its literal form. "//?/UNC/server/share/a" becomes "//server/share/a"
  // and "//?/C:/a" becomes "C:/a". The UNC test must come first, since the shorter prefix matches
  // both.
  if (out.startsWith(QStringLiteral("//?/UNC/"))) out = QStringLiteral("//") + out.mid(8);
  else if (out.startsWith(QStringLiteral("//?/"))) out = out.mid(4);
  while (out.size() > RootLength(out) && out.endsWith(u'/')) out.chop(1);
  return out;
}

QStringList EntriesInFolder(const QString& folder, const QString& suffix) {
  QStringList names;
  const QString pattern = WithSlash(folder.isEmpty() ? QStringLiteral(".") : folder) + u'*';
  WIN32_FIND_DATAW found {};
  HANDLE find = ::FindFirstFileExW(Wide(pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  // A folder that cannot be listed gives an empty list, just like a folder without matches.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const QString name = QString::fromWCharArray(found.cFileName);
    // The suffix is compared here, without regard to case, and not put in the search pattern,
    // because the system's wildcards can also match a file's short 8.3 name.
    if (name == u"." || name == u".." || !name.endsWith(suffix, Qt::CaseInsensitive)) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    names.append(name);
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  return names;
}

bool MakeFolders(const QString& folder, QString& error) {
  const QString absolute = AbsolutePathOf(folder);
  // Walks from the root down, one folder at a time. For "C:/a/b/" the search starts at 3, tries
  // "C:/a", goes on from 5, tries "C:/a/b" and stops because nothing follows the last slash.
  qsizetype from = std::max<qsizetype>(RootLength(absolute), 1);
  for (;;) {
    const qsizetype slash = absolute.indexOf(u'/', from);
    const QString part = slash < 0 ? absolute : absolute.left(slash);
    if (part.size() > RootLength(absolute) && PathKindOf(part) != TPathKind::Folder) {
      if (!::CreateDirectoryW(Wide(part).c_str(), nullptr)) {
        const DWORD err = ::GetLastError();
        // Another program may have made the folder since the check above; that counts as success.
        // If a file has the name instead, the reason given is that it is not a folder.
        if (!(err == ERROR_ALREADY_EXISTS && PathKindOf(part) == TPathKind::Folder)) {
          error = err == ERROR_ALREADY_EXISTS ? FileErrorText(ENOTDIR) : WinErrorText(err);
          return false;
        }
      }
    }
    if (slash < 0 || slash + 1 >= absolute.size()) return true;
    from = slash + 1;
  }
}

// The caller reads the reason for a refusal with GetLastError straight afterwards, so nothing that
// changes the last error may come between the failed open and the return.
bool CanCreateFileIn(const QString& folder) {
  // Windows tells whether a file may be made only by making one: a hidden temporary
  // file that the system deletes as it is closed.
  const QString probe = WithSlash(folder) + TemporaryName();
  THandle h(::CreateFileW(Wide(probe).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return h.Valid();
}

QString FolderWriteProblem(const QString& folder) {
  if (folder.isEmpty()) return QCoreApplication::translate("FileIo", "mangler mappe");
  // The nearest folder that exists decides: the rest would be made inside it.
  QString at = AbsolutePathOf(folder);
  while (at.size() > RootLength(at) && at.endsWith(u'/')) at.chop(1);
  // Climbs until something exists: for "C:/a/b/c" with only "C:/a" present, it tries c, then b,
  // and probes in a. A file met on the way up is an error, as no folder can be made inside it.
  for (;;) {
    const DWORD a = Attributes(at);
    if (a != INVALID_FILE_ATTRIBUTES) {
      if (!IsFolderAttributes(a)) return FileErrorText(ENOTDIR);
      return CanCreateFileIn(at) ? QString() : WinErrorText(::GetLastError());
    }
    const DWORD err = ::GetLastError();
    if (err != ERROR_FILE_NOT_FOUND && err != ERROR_PATH_NOT_FOUND) return WinErrorText(err);
    // Not even the drive or share exists. This also ends the climb, because a root has no parent
    // to go on to.
    if (at.size() <= RootLength(at)) return FileErrorText(ENOENT);
    at = FolderOf(at);
  }
}

int RemoveLeftoverTemporaryFiles(const QString& folder) {
  int removed = 0;
  const QString base = WithSlash(folder.isEmpty() ? QStringLiteral(".") : folder);
  WIN32_FIND_DATAW found {};
  HANDLE find = ::FindFirstFileExW(Wide(base + QString::fromLatin1(kTemporaryFilePrefix) + u'*').c_str(), FindExInfoBasic,
                                   &found, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return 0;
  QStringList candidates;
  const FILETIME now = NowAsFileTime();
  do {
    const QString name = QString::fromWCharArray(found.cFileName);
    // The search pattern accepts anything after the prefix, so the exact shape of the name is
    // checked before the file becomes a candidate.
    if (!IsTemporaryFileName(name)) continue;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    // At 60 whole seconds the file still stays; from 61 it may go. A file dated in the future
    // gives a negative age and is kept.
    if (SecondsBetween(found.ftLastWriteTime, now) <= 60) continue;
    candidates.append(name);
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  // Deletion waits until the listing is finished, so the folder does not change while it is being
  // searched.
  for (const QString& name : candidates) {
    // A writer that still runs has the file open without sharing, so it cannot be opened
    // here; one that was killed holds nothing, and the file goes as it is closed.
    THandle h(::CreateFileW(Wide(base + name).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // The file disappears when the handle closes, so it is counted only if both the open and the
    // close succeed. One that cannot be opened is passed over without an error.
    if (h.Valid() && h.Close()) ++removed;
  }
  return removed;
}

#endif  // _WIN32
