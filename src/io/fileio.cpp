/*
 * Reads and writes whole files, answers questions about paths, and turns every system error into a
 * short Norwegian reason. Paths travel as QString and become system bytes through EncodedPath just
 * before a call; DecodedPath is its inverse, so names that are not UTF-8 survive the round trip. A
 * write is dispatched by what the path already names: a regular or new file goes to a temporary
 * file in the same folder that is renamed over the target, anything else except a folder is
 * written in place. Before such a replacement, temporary files left by writers that died are swept
 * from the folder, recognised by name, age and a lock not held. Functions with an `error`
 * parameter return false and set it on failure.
 */
#include "io/fileio.h"

#include <QCoreApplication>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The system calls (here POSIX, in fileio_win.cpp Windows') rather than QFile/QSaveFile: they give the exact reason of a failure (to
// be said in Norwegian), never print warnings of their own, and let the writer check
// every step; Qt 6.4's QSaveFile::commit() can rename a truncated file into place.

namespace {

#ifndef _WIN32
QByteArray Encoded(const QString& path) { return EncodedPath(path); }
#endif  // !_WIN32

// The length of the valid UTF-8 sequence at the start of `b`, 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are not valid).
int Utf8SequenceLength(const unsigned char* b, qsizetype left, char32_t& cp) {
  // Needs at least one byte at `b`. The lead byte gives the length `n`, its payload bits and
  // `min`, the lowest code point that needs that many bytes. E2 82 AC starts as 0x2, becomes 0x82
  // and then 0x20AC, the euro sign.
  const unsigned char c = b[0];
  int n;
  char32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, min = 0x80;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, min = 0x800;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, min = 0x10000;
  else return 0;
  // A sequence cut off by the end of the input is refused before its missing bytes are looked at.
  if (left < n) return 0;
  for (int i = 1; i < n; ++i) {
    if ((b[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b[i] & 0x3F);
  }
  // C0 80 would decode to 0, which is below the two-byte minimum 0x80, so this is where overlong
  // forms fall.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

#ifndef _WIN32
// Empty when the system cannot tell the current folder, for instance because it has been removed.
QString CurrentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? DecodedPath(buffer) : QString();
}

// A signal can interrupt an open before anything has happened, so it is simply repeated. `mode`
// matters only together with O_CREAT, and the umask is taken off it.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// One write may take less than it was offered, so the loop moves on by what was accepted. On
// failure `err` holds the errno, kept apart because later calls such as close overwrite errno.
bool WriteAll(int fd, const QByteArray& data, int& err) {
  const char* p = data.constData();
  qint64 left = data.size();
  while (left > 0) {
    // At most 1 MiB is offered at a time, which also keeps the length within what ssize_t can
    // report back.
    const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qint64>(left, qint64{1} << 20)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that accepts nothing without an error would loop for ever; it is reported as EIO
      // instead.
      err = n < 0 ? errno : EIO;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

// A device or FIFO: written where it is. O_NONBLOCK only for the open, so that a FIFO
// nobody reads fails at once instead of hanging; the writes themselves may wait.
bool WriteInPlace(const QByteArray& target, const QByteArray& data, QString& error) {
  const int fd = OpenRetrying(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // With O_WRONLY and O_NONBLOCK, ENXIO is how a FIFO without a reader answers. FileErrorText
    // would call it a device that does not exist, hence the separate text.
    error = errno == ENXIO ? QCoreApplication::translate("FileIo", "ingen leser i den andre enden") : FileErrorText(errno);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int err = 0;
  const bool written = WriteAll(fd, data, err);
  // An interrupted close is not counted as a failed write, and it is not repeated: the descriptor
  // number may already belong to another open file.
  const bool closed = ::close(fd) == 0 || errno == EINTR;
  if (!written || !closed) {
    error = FileErrorText(written ? errno : err);
    return false;
  }
  return true;
}

// The result must satisfy IsTemporaryFileName, or a leftover would never be swept. Base 36 gives
// digits and lower-case letters, and the modulus keeps it to eight of them; 35 becomes "z" and is
// padded to "0000000z".
QString TemporaryName() {
  QString letters = QString::number(QRandomGenerator::global()->generate64() % 2821109907456ULL, 36);  // 36^8
  return QString::fromLatin1(kTemporaryFilePrefix) + letters.rightJustified(8, u'0');
}

// `existing` is the stat of the file to be replaced, or null for a new one. Until the rename
// succeeds the old content stays untouched under its name, so every failure before it only costs
// the temporary file.
bool WriteReplacing(const QString& targetPath, const QByteArray& data, const struct stat* existing, QString& error) {
  const QString absolute = AbsolutePathOf(targetPath);
  const QString folder = FolderOf(absolute);
  const QByteArray target = Encoded(absolute);
  RemoveLeftoverTemporaryFiles(folder);
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The temporary file lies in the target's own folder because rename works only within one file
    // system.
    temp = Encoded((folder.endsWith(u'/') ? folder : folder + u'/') + TemporaryName());
    // O_EXCL makes the open fail if the name is taken, so no other file is ever overwritten; only
    // that case is worth a new random name. Mode 0666 less the umask is what a brand-new file ends
    // up with.
    fd = OpenRetrying(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // As the open creates the file, ENOENT here means that the folder is missing, not the file.
    error = errno == ENOENT ? QCoreApplication::translate("FileIo", "mappen finnes ikke") : FileErrorText(errno);
    return false;
  }
  // Held until the file is closed: a running writer's file is never taken for a leftover.
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  if (existing) {
    // The new file keeps the old one's permissions (and owner, where allowed).
    (void)::fchmod(fd, existing->st_mode & 07777);
    // If the owner cannot be kept, the set-user-ID, set-group-ID and sticky bits are dropped: they
    // would otherwise act for a different owner than the one they were set for.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) (void)::fchmod(fd, existing->st_mode & 0777);
  }
  int err = 0;
  bool ok = WriteAll(fd, data, err);
  // The data must reach the disk before the rename. Otherwise a power cut could leave the new name
  // pointing at an empty or partial file.
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  // Some file systems report a failed write only at close. The close is done in any case, but its
  // error is kept only when nothing failed earlier, so that the first reason is the one told.
  if (::close(fd) != 0 && ok && errno != EINTR) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(temp.constData(), target.constData()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.constData());
    error = FileErrorText(err);
  }
  return ok;
}
#endif  // !_WIN32

}  // namespace

// Gives only the reason, with neither file name nor full stop. An unlisted number is shown as it
// is, so no failure ends up without a text.
QString FileErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC: return QCoreApplication::translate("FileIo", "det er ikke mer plass på disken");
#ifdef EDQUOT
    case EDQUOT: return QCoreApplication::translate("FileIo", "diskkvoten er brukt opp");
#endif
    case EFBIG: return QCoreApplication::translate("FileIo", "filen blir større enn systemet tillater");
    case EACCES:
    case EPERM: return QCoreApplication::translate("FileIo", "ingen tilgang");
    case EROFS: return QCoreApplication::translate("FileIo", "filsystemet er skrivebeskyttet");
    case ENOENT: return QCoreApplication::translate("FileIo", "filen finnes ikke");
    case ENOTDIR: return QCoreApplication::translate("FileIo", "en del av stien er ikke en mappe");
    case EISDIR: return QCoreApplication::translate("FileIo", "det er en mappe");
    case ENAMETOOLONG: return QCoreApplication::translate("FileIo", "navnet er for langt");
    case ELOOP: return QCoreApplication::translate("FileIo", "for mange lenker etter hverandre");
    case EIO: return QCoreApplication::translate("FileIo", "lese- eller skrivefeil på disken");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("FileIo", "for mange åpne filer");
    case EBUSY:
    case ETXTBSY: return QCoreApplication::translate("FileIo", "filen er i bruk");
    case ENOMEM: return QCoreApplication::translate("FileIo", "for lite minne");
    case EPIPE: return QCoreApplication::translate("FileIo", "mottakeren har lukket forbindelsen");
    case ENXIO:
    case ENODEV: return QCoreApplication::translate("FileIo", "enheten finnes ikke");
    case EXDEV: return QCoreApplication::translate("FileIo", "filen ligger på et annet filsystem");
    case EBADF: return QCoreApplication::translate("FileIo", "filen er ikke åpen");
    default: return QCoreApplication::translate("FileIo", "systemfeil nr. %1").arg(errorNumber);
  }
}

// A larger unit is used only when it divides evenly, so the limit is never rounded: 2097152 gives
// "2 MB", 1572864 gives "1536 kB" and 1500 gives "1500 byte".
QString ByteSizeText(qint64 bytes) {
  if (bytes >= (qint64{1} << 20) && bytes % (qint64{1} << 20) == 0)
    return QStringLiteral("%1 MB").arg(bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 kB").arg(bytes >> 10);
  return QCoreApplication::translate("FileIo", "%1 byte").arg(bytes);
}

bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error) {
  TFileIdentity identity;
  return ReadWholeFile(path, maxBytes, data, error, identity);
}

#ifndef _WIN32
// `data` is replaced only on success, while `identity` is cleared at once and filled only on
// success. A file of exactly `maxBytes` is accepted.
bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error, TFileIdentity& identity) {
  identity = TFileIdentity{};
  if (path.isEmpty()) {
    error = QCoreApplication::translate("FileIo", "mangler filnavn");
    return false;
  }
  const QByteArray name = Encoded(path);
  struct stat st {};
  // The kind is checked before the open, since merely opening a device can have effects of its
  // own.
  if (::stat(name.constData(), &st) != 0) {
    error = FileErrorText(errno);
    return false;
  }
  // Returns true when the file is refused, with `error` set. It is used on the path and again on
  // the opened descriptor.
  const auto refuseKind = [&](const struct stat& s) {
    if (S_ISDIR(s.st_mode)) error = QCoreApplication::translate("FileIo", "det er en mappe, ikke en fil");
    else if (!S_ISREG(s.st_mode)) error = QCoreApplication::translate("FileIo", "det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)");
    else if (s.st_size > maxBytes) error = QCoreApplication::translate("FileIo", "filen er større enn %1").arg(ByteSizeText(maxBytes));
    else return false;
    return true;
  };
  if (refuseKind(st)) return false;
  // O_NONBLOCK keeps the open from hanging should a FIFO have taken the file's place since the
  // stat.
  const int fd = OpenRetrying(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = FileErrorText(errno);
    return false;
  }
  // The file may have been swapped between the two looks; the open one is what counts.
  if (::fstat(fd, &st) != 0 || refuseKind(st)) {
    if (error.isEmpty()) error = FileErrorText(errno);
    ::close(fd);
    return false;
  }
  QByteArray bytes;
  // The extra byte lets an unchanged file be read without growing the buffer: 100 bytes go into
  // 101, and the next read finds the end with one byte still free.
  bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
  qint64 got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) break;  // grew while being read
      // The size from fstat is only a first guess. A full buffer of 101 grows to 4298, but never
      // beyond `maxBytes` + 1: that one byte too many is enough to prove the file too large.
      bytes.resize(static_cast<qsizetype>(std::min<qint64>(maxBytes + 1, got * 2 + 4096)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = FileErrorText(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  if (got > maxBytes) {
    error = QCoreApplication::translate("FileIo", "filen er større enn %1").arg(ByteSizeText(maxBytes));
    return false;
  }
  bytes.resize(static_cast<qsizetype>(got));
  data = std::move(bytes);
  // Device and inode come from the descriptor that was read, so they describe the very file the
  // bytes came from, even if the path has since been given to another.
  identity = {true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
  return true;
}

// Links are followed, as in ReadWholeFile, so the two results can be compared. A path that cannot
// be looked up gives the default identity.
TFileIdentity FileIdentityOf(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(Encoded(path).constData(), &st) != 0) return {};
  return {true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

// True only for an existing regular file; a missing one is not called protected.
bool IsWriteProtected(const QString& path) {
  const QByteArray name = Encoded(path);
  struct stat st {};
  if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Tested before access(), which answers yes to root even when no write bit is set.
  if ((st.st_mode & 0222) == 0) return true;
  return ::access(name.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

// Given a link, this removes the link itself and leaves what it points at.
bool RemoveFile(const QString& path, QString& error) {
  if (path.isEmpty()) {
    error = QCoreApplication::translate("FileIo", "mangler filnavn");
    return false;
  }
  if (::unlink(Encoded(path).constData()) != 0) {
    error = FileErrorText(errno);
    return false;
  }
  return true;
}

// The stat follows links, so the choice depends on the file in the end. Only regular and new files
// are replaced as a whole; a device or FIFO can be left with part of the data if the write fails.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString& error) {
  if (path.isEmpty()) {
    error = QCoreApplication::translate("FileIo", "mangler filnavn");
    return false;
  }
  struct stat st {};
  if (::stat(Encoded(path).constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = QCoreApplication::translate("FileIo", "det er en mappe, ikke en fil");
      return false;
    }
    if (!S_ISREG(st.st_mode)) return WriteInPlace(Encoded(path), data, error);
    // Through a link the file it names is replaced; the link stays.
    const QString canonical = CanonicalPathOf(path);
    return WriteReplacing(canonical.isEmpty() ? path : canonical, data, &st, error);
  }
  // Only "does not exist" may lead on to making a new file. With any other error it is unknown
  // what is there.
  if (errno != ENOENT) {
    error = FileErrorText(errno);
    return false;
  }
  // A link that points at nothing could lead anywhere; a new file is never made through one.
  if (IsSymLink(path)) {
    error = QCoreApplication::translate("FileIo", "det er en lenke som peker på noe som ikke finnes, og gjennom den lages ingen ny fil");
    return false;
  }
  return WriteReplacing(path, data, nullptr, error);
}
#endif  // !_WIN32

// The content is produced in memory first, so a producer that returns false leaves the target
// untouched.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce, QString& error) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!produce(buffer)) {
    error = QCoreApplication::translate("FileIo", "innholdet kunne ikke lages");
    return false;
  }
  buffer.close();
  return WriteFileAtomically(path, data, error);
}

#ifndef _WIN32
// Two existing paths are compared by device and inode, which also catches links and hard links. If
// just one exists they differ.
bool SameFileTarget(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  struct stat sa {}, sb {};
  const bool ea = ::stat(Encoded(a).constData(), &sa) == 0;
  const bool eb = ::stat(Encoded(b).constData(), &sb) == 0;
  if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ea != eb) return false;
  // With neither file there, the folder is resolved and the last name added as text, so "ut/a.csv"
  // and "./ut/a.csv" agree if the folder exists.
  auto resolved = [](const QString& p) {
    const QString absolute = AbsolutePathOf(p);
    const QString folder = FolderOf(absolute);
    const QString canonical = CanonicalPathOf(folder);
    return QDir::cleanPath((canonical.isEmpty() ? folder : canonical) + u'/' + absolute.mid(absolute.lastIndexOf(u'/') + 1));
  };
  return resolved(a) == resolved(b);
}
#endif  // !_WIN32

// Never fails: each byte outside a valid UTF-8 sequence becomes one lone low surrogate, U+DC00
// plus the byte. Latin-1 "å", E5, is kept as U+DCE5, and EncodedPath turns it back into E5.
QString DecodedPath(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    char32_t cp = 0;
    const int n = Utf8SequenceLength(b + i, size - i, cp);
    if (n == 0) {
      out += QChar(static_cast<char16_t>(0xDC00 + b[i]));
      ++i;
      continue;
    }
    // Above U+FFFF two UTF-16 units are needed: U+1F600 less 0x10000 is 0xF600, which gives D83D
    // and DE00.
    if (cp >= 0x10000) {
      out += QChar(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out += QChar(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out += QChar(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

QByteArray EncodedPath(const QString& path) {
  QByteArray out;
  out.reserve(path.size() + 8);
  const qsizetype n = path.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = path[i].unicode();
    char32_t cp = c;
    // Real pairs must be taken first, as their second half can also lie in DC80 to DCFF, the range
    // that stands for raw bytes.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(path[i + 1].unicode())) {
      cp = QChar::surrogateToUcs4(c, path[++i].unicode());
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out += static_cast<char>(c - 0xDC00);  // a byte that was not UTF-8
      continue;
    } else if (QChar::isSurrogate(c)) {
      // Other lone surrogates have no UTF-8 form and become the replacement character; for these
      // the conversion cannot be undone.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

#ifndef _WIN32
// Only puts the current folder in front; "..", "." and links stay as they are. An empty path stays
// empty.
QString AbsolutePathOf(const QString& path) {
  if (path.startsWith(u'/') || path.isEmpty()) return path;
  const QString here = CurrentFolder();
  return here.endsWith(u'/') ? here + path : here + u'/' + path;
}
#endif  // !_WIN32

// Works on the text alone: "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives ".".
QString FolderOf(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  const qsizetype slash = p.lastIndexOf(u'/');
  if (slash < 0) return QStringLiteral(".");
  // A file at the root of a Windows drive: "C:/", never the drive-relative "C:".
  if (slash == 2 && p[1] == u':') return p.left(3);
  return slash == 0 ? QStringLiteral("/") : p.left(slash);
}

bool IsTemporaryFileName(QStringView name) {
  const QLatin1StringView prefix(kTemporaryFilePrefix);
  // The exact length is checked first, so the slice below has eight characters. Upper-case letters
  // are refused, as TemporaryName never makes them.
  if (name.size() != prefix.size() + 8 || !name.startsWith(prefix)) return false;
  for (const QChar c : name.sliced(prefix.size()))
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))) return false;
  return true;
}

#ifndef _WIN32
// Links are followed: a link to a folder is a Folder, and one that points at nothing is None.
TPathKind PathKindOf(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(Encoded(path).constData(), &st) != 0) return TPathKind::None;
  if (S_ISREG(st.st_mode)) return TPathKind::File;
  if (S_ISDIR(st.st_mode)) return TPathKind::Folder;
  return TPathKind::Other;
}

// Uses lstat, so a link that points at nothing counts as existing here although PathKindOf says
// None.
bool PathExists(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::lstat(Encoded(path).constData(), &st) == 0;
}

bool IsSymLink(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::lstat(Encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Empty unless every part of the path exists. realpath allocates the result itself when given
// null, so it must be freed here.
QString CanonicalPathOf(const QString& path) {
  if (path.isEmpty()) return {};
  char* resolved = ::realpath(Encoded(path).constData(), nullptr);
  if (!resolved) return {};
  const QString out = DecodedPath(resolved);
  std::free(resolved);
  return out;
}

namespace {

// Names come in the order the system gives them, unsorted. A folder that cannot be opened looks
// the same as an empty one.
QStringList NamesInFolder(const QString& folder, const QString& suffix) {
  QStringList names;
  DIR* dir = ::opendir(Encoded(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = DecodedPath(entry->d_name);
    if (name != u"." && name != u".." && name.endsWith(suffix, Qt::CaseInsensitive)) names.append(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

QStringList EntriesInFolder(const QString& folder, const QString& suffix) {
  const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
  QStringList names = NamesInFolder(folder, suffix);
  // Links to folders go as well, since PathKindOf follows them; devices and links to nothing stay.
  names.removeIf([&](const QString& name) { return PathKindOf(base + name) == TPathKind::Folder; });
  return names;
}

// Makes the missing folders from the top down: for "/a/b", first "/a", then "/a/b". Those already
// made stay if a later one fails.
bool MakeFolders(const QString& folder, QString& error) {
  const QString absolute = AbsolutePathOf(folder);
  qsizetype from = 1;
  for (;;) {
    const qsizetype slash = absolute.indexOf(u'/', from);
    const QString part = slash < 0 ? absolute : absolute.left(slash);
    if (!part.isEmpty() && part != u"/" && PathKindOf(part) != TPathKind::Folder) {
      // Another process may make the folder between the check and mkdir; EEXIST is then fine as
      // long as it really is a folder.
      if (::mkdir(Encoded(part).constData(), 0777) != 0 && !(errno == EEXIST && PathKindOf(part) == TPathKind::Folder)) {
        error = errno == EEXIST ? FileErrorText(ENOTDIR) : FileErrorText(errno);
        return false;
      }
    }
    if (slash < 0 || slash + 1 >= absolute.size()) return true;
    from = slash + 1;
  }
}

// An empty answer means no problem. Nothing is created: if "/a/b/c" is asked about and only "/a"
// exists, "/a" is what gets judged.
QString FolderWriteProblem(const QString& folder) {
  if (folder.isEmpty()) return QCoreApplication::translate("FileIo", "mangler mappe");
  // The nearest folder that exists decides: the rest would be made inside it.
  QString at = AbsolutePathOf(folder);
  while (at.size() > 1 && at.endsWith(u'/')) at.chop(1);
  for (;;) {
    struct stat st {};
    if (::stat(Encoded(at).constData(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return FileErrorText(ENOTDIR);
      // Making an entry in a folder takes search permission as well as write permission.
      if (::access(Encoded(at).constData(), W_OK | X_OK) != 0) return FileErrorText(errno);
      return {};
    }
    if (errno != ENOENT) return FileErrorText(errno);
    if (IsSymLink(at)) return FileErrorText(ENOENT);  // a link to nothing is not made into a folder
    if (at == u"/" || at.isEmpty()) return FileErrorText(ENOENT);
    at = FolderOf(at);
  }
}

// Finds out by really creating a file, which also catches refusals that permission bits do not
// show, such as a full disk.
bool CanCreateFileIn(const QString& folder) {
  // The folder's name as the system's bytes, so a folder whose name is not UTF-8 is probed itself.
  const QByteArray probe = Encoded((folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral("~skrivetest.tmp"));
  const int fd = OpenRetrying(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.constData());
  return true;
}

// Returns how many were removed. Whatever cannot be opened, locked or deleted is passed over
// silently, so a failed sweep never stops the write that started it.
int RemoveLeftoverTemporaryFiles(const QString& folder) {
  int removed = 0;
  const QString base = folder.isEmpty() ? QStringLiteral("./") : folder.endsWith(u'/') ? folder : folder + u'/';
  // The names are looked at as bytes first: a folder may hold many thousands of files.
  QStringList candidates;
  if (DIR* dir = ::opendir(Encoded(folder.isEmpty() ? QStringLiteral(".") : folder).constData())) {
    const size_t prefix = std::strlen(kTemporaryFilePrefix);
    while (const dirent* entry = ::readdir(dir))
      if (std::strncmp(entry->d_name, kTemporaryFilePrefix, prefix) == 0 && std::strlen(entry->d_name) == prefix + 8)
        candidates.append(DecodedPath(entry->d_name));
    ::closedir(dir);
  }
  for (const QString& name : candidates) {
    // The test above counted bytes only; this one also checks the eight characters.
    if (!IsTemporaryFileName(name)) continue;
    const QByteArray path = Encoded(base + name);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A new file exists for a moment before its writer has locked it, so files changed within the
    // last 60 seconds are left alone.
    if (std::time(nullptr) - st.st_mtime <= 60) continue;
    const int fd = OpenRetrying(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    // A writer that still runs holds its lock; one that was killed holds nothing.
    struct stat opened {};
    // The lock is tried without waiting. Device and inode must still match the lstat, or the name
    // has passed to another file in the meantime; the unlink happens while the lock is held.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino &&
        opened.st_dev == st.st_dev && ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}
#endif  // !_WIN32
