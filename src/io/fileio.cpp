/*
 * Reads and writes whole files through system calls, turning failures into Norwegian phrases
 * handed back in `error`. A read checks kind and size on the path and again on the open
 * descriptor, then fills a bounded buffer. A write first finds out what the path stands for: a
 * regular or new file goes through WriteReplacing, a device or FIFO through WriteInPlace, and a
 * folder is refused. The functions share no state of their own, but errno is read right after the
 * call that set it, before another call can overwrite it.
 */
#include "io/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

// POSIX calls rather than QFile/QSaveFile: they give the exact reason of a failure (to
// be said in Norwegian), never print warnings of their own, and let the writer check
// every step; Qt 6.4's QSaveFile::commit() can rename a truncated file into place.

namespace {

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// The link's target as an absolute path, for a link that points at nothing yet.
QString DanglingLinkTarget(const QString& path) {
  const QFileInfo info(path);
  // An empty result means the path is not a link, and callers then use the path itself.
  return info.isSymLink() ? info.symLinkTarget() : QString();
}

// A signal can interrupt an open that waits, so EINTR means try again; on any other failure errno
// is left for the caller. The mode matters only with O_CREAT.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// One write may take fewer bytes than offered, so the loop advances by what was taken. With full
// writes, 2.5 MB goes out as 1 MB, 1 MB and 0.5 MB; empty data succeeds without a write. `err` is
// set only on failure.
bool WriteAll(int fd, const QByteArray& data, int& err) {
  const char* p = data.constData();
  qint64 left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qint64>(left, qint64{1} << 20)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in for it, and giving up here keeps
      // the loop from spinning.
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
  // Without O_CREAT, a target that has vanished since the caller's look gives an error instead of
  // a new file. O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = OpenRetrying(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno == ENXIO ? QStringLiteral("ingen leser i den andre enden") : FileErrorText(errno);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Were the flag left on, a full pipe would answer EAGAIN, which WriteAll takes for a failure.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int err = 0;
  const bool written = WriteAll(fd, data, err);
  const bool closed = ::close(fd) == 0 || errno == EINTR;
  if (!written || !closed) {
    // After a failed write, close may have changed errno, so the saved `err` is used; errno counts
    // only when close itself failed.
    error = FileErrorText(written ? errno : err);
    return false;
  }
  return true;
}

// `existing` is null for a new file. The temporary file lies in the target's own folder because
// rename cannot cross file systems.
bool WriteReplacing(const QString& targetPath, const QByteArray& data, const struct stat* existing, QString& error) {
  const QFileInfo info(targetPath);
  const QString folder = info.absolutePath();
  const QByteArray target = Encoded(info.absoluteFilePath());
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = Encoded(folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tmp") +
                   QString::number(QRandomGenerator::global()->generate(), 36));
    fd = OpenRetrying(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL gives EEXIST for a name already taken, the only error that another random name can
    // cure.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = errno == ENOENT ? QStringLiteral("mappen finnes ikke") : FileErrorText(errno);
    return false;
  }
  if (existing) {
    // The new file keeps the old one's permissions (and owner, where allowed).
    (void)::fchmod(fd, existing->st_mode & 07777);
    // If the owner cannot be kept, the set-id and sticky bits are dropped, so the file does not
    // run with the rights of a different owner: 04755 becomes 0755.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) (void)::fchmod(fd, existing->st_mode & 0777);
  }
  int err = 0;
  bool ok = WriteAll(fd, data, err);
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  // close comes first in the condition so that it runs even after a failure, while `ok` keeps the
  // first error from being overwritten.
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

}  // namespace

QString FileErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC: return QStringLiteral("det er ikke mer plass på disken");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("diskkvoten er brukt opp");
#endif
    case EFBIG: return QStringLiteral("filen blir større enn systemet tillater");
    case EACCES:
    case EPERM: return QStringLiteral("ingen tilgang");
    case EROFS: return QStringLiteral("filsystemet er skrivebeskyttet");
    case ENOENT: return QStringLiteral("filen finnes ikke");
    case ENOTDIR: return QStringLiteral("en del av stien er ikke en mappe");
    case EISDIR: return QStringLiteral("det er en mappe");
    case ENAMETOOLONG: return QStringLiteral("navnet er for langt");
    case ELOOP: return QStringLiteral("for mange lenker etter hverandre");
    case EIO: return QStringLiteral("lese- eller skrivefeil på disken");
    case EMFILE:
    case ENFILE: return QStringLiteral("for mange åpne filer");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("filen er i bruk");
    case ENOMEM: return QStringLiteral("for lite minne");
    case EPIPE: return QStringLiteral("mottakeren har lukket forbindelsen");
    case ENXIO:
    case ENODEV: return QStringLiteral("enheten finnes ikke");
    case EXDEV: return QStringLiteral("filen ligger på et annet filsystem");
    case EBADF: return QStringLiteral("filen er ikke åpen");
    default: return QStringLiteral("systemfeil nr. %1").arg(errorNumber);
  }
}

// A unit is used only when it divides the size exactly: 1572864 gives "1536 kB", and 1500 gives
// "1500 byte".
QString ByteSizeText(qint64 bytes) {
  if (bytes >= (qint64{1} << 20) && bytes % (qint64{1} << 20) == 0)
    return QStringLiteral("%1 MB").arg(bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 kB").arg(bytes >> 10);
  return QStringLiteral("%1 byte").arg(bytes);
}

bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error) {
  TFileIdentity identity;
  return ReadWholeFile(path, maxBytes, data, error, identity);
}

bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error, TFileIdentity& identity) {
  // Cleared first, so a failed read never leaves an earlier file's identity behind.
  identity = TFileIdentity{};
  if (path.isEmpty()) {
    error = QStringLiteral("mangler filnavn");
    return false;
  }
  const QByteArray name = Encoded(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    error = FileErrorText(errno);
    return false;
  }
  // True means refused, with the reason set. A file of exactly `maxBytes` is accepted.
  const auto refuseKind = [&](const struct stat& s) {
    if (S_ISDIR(s.st_mode)) error = QStringLiteral("det er en mappe, ikke en fil");
    else if (!S_ISREG(s.st_mode)) error = QStringLiteral("det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)");
    else if (s.st_size > maxBytes) error = QStringLiteral("filen er større enn %1").arg(ByteSizeText(maxBytes));
    else return false;
    return true;
  };
  if (refuseKind(st)) return false;
  // O_NONBLOCK keeps the open from hanging if a FIFO has taken the file's place since the stat.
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
  // The spare byte lets the end be seen without growing: for 5000 bytes the first read can take
  // them all, and the next still has room to return 0.
  bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
  qint64 got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) break;  // grew while being read
      // Growing also avoids a zero-length read, which would look like the end of the file. A file
      // reported as empty starts with 1 byte and grows to 4098; the cap of `maxBytes` + 1 is just
      // enough to prove a file too large.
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
    error = QStringLiteral("filen er større enn %1").arg(ByteSizeText(maxBytes));
    return false;
  }
  bytes.resize(static_cast<qsizetype>(got));
  data = std::move(bytes);
  // Taken from the open descriptor, so it describes the bytes read even if the path now names
  // another file.
  identity = {true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
  return true;
}

// Two unknown identities compare equal, so check Known before trusting a match.
TFileIdentity FileIdentityOf(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(Encoded(path).constData(), &st) != 0) return {};
  return {true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

bool IsWriteProtected(const QString& path) {
  const QByteArray name = Encoded(path);
  struct stat st {};
  if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // 0444 has no write bit and is protected at once; 0644 goes on to the access check.
  if ((st.st_mode & 0222) == 0) return true;
  return ::access(name.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

bool RemoveFile(const QString& path, QString& error) {
  if (path.isEmpty()) {
    error = QStringLiteral("mangler filnavn");
    return false;
  }
  if (::unlink(Encoded(path).constData()) != 0) {
    error = FileErrorText(errno);
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString& error) {
  if (path.isEmpty()) {
    error = QStringLiteral("mangler filnavn");
    return false;
  }
  struct stat st {};
  if (::stat(Encoded(path).constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = QStringLiteral("det er en mappe, ikke en fil");
      return false;
    }
    // This must come before WriteReplacing, whose rename would put an ordinary file in the
    // device's place.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(Encoded(path), data, error);
    // Through a link the file it names is replaced; the link stays.
    return WriteReplacing(QFileInfo(path).canonicalFilePath(), data, &st, error);
  }
  // ENOENT covers a new file, a dangling link and a missing folder; the last is reported when the
  // temporary file cannot be created.
  if (errno != ENOENT) {
    error = FileErrorText(errno);
    return false;
  }
  const QString dangling = DanglingLinkTarget(path);
  return WriteReplacing(dangling.isEmpty() ? path : dangling, data, nullptr, error);
}

// The content is built in memory first, so a failing `produce` ends the call before the target is
// looked at.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce, QString& error) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!produce(buffer)) {
    error = QStringLiteral("innholdet kunne ikke lages");
    return false;
  }
  buffer.close();
  return WriteFileAtomically(path, data, error);
}

bool SameFileTarget(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  struct stat sa {}, sb {};
  const bool ea = ::stat(Encoded(a).constData(), &sa) == 0;
  const bool eb = ::stat(Encoded(b).constData(), &sb) == 0;
  if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // A file that exists cannot be the same as one that does not.
  if (ea != eb) return false;
  auto resolved = [](const QString& p) {
    const QString dangling = DanglingLinkTarget(p);
    const QFileInfo info(dangling.isEmpty() ? p : dangling);
    // Only the folder can be resolved, since the file itself is missing; if the folder is missing
    // too, its absolute path is used.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName());
  };
  return resolved(a) == resolved(b);
}
