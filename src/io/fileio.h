// Reading and writing the program's files so that nothing a user points at can hang
// the program, exhaust its memory or destroy a file. Reads are bounded and refuse
// what is not a regular file; every file the program writes (tuner files, settings,
// PNG, CSV) goes through the one checked atomic writer below. Failures come back as
// the program's own Norwegian words, never as the system's English text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class QIODevice;

// Largest files the readers accept. A tuner file or the settings file is a few kB;
// a measurement of a few thousand points is well below 1 MB.
inline constexpr qint64 kTunerFileMaxBytes = qint64{1} << 20;
inline constexpr qint64 kSettingsFileMaxBytes = qint64{1} << 20;
inline constexpr qint64 kS1PFileMaxBytes = qint64{256} << 20;

// The reason for a failed file operation, from the system's error number, as a
// lower-case phrase without a full stop ("det er ikke mer plass på disken").
QString FileErrorText(int errorNumber);

// "1 MB", "256 MB", "512 kB" for the limits above.
QString ByteSizeText(qint64 bytes);

// Reads a whole regular file of at most `maxBytes`. What is not a regular file once
// links are followed (a folder, a device, a FIFO) is refused without being read, so
// it can neither block nor run forever. False with a reason phrase in `error`.
bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error);

// Which file a path stood for when it was looked at (device and inode, links followed),
// so that a later look tells the same file from another one put at the same path.
struct TFileIdentity {
  bool Known = false;
  quint64 Device = 0;
  quint64 Inode = 0;
  bool operator==(const TFileIdentity&) const = default;
};
// The same, also giving the identity of the very file that was read.
bool ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error, TFileIdentity& identity);
// The identity of the file a path names now; not Known when there is none.
TFileIdentity FileIdentityOf(const QString& path);
// A regular file that the program should not replace: no write permission bit is set,
// or the system refuses writing to it (checked by permission bits as well, since the
// super-user may write anything).
bool IsWriteProtected(const QString& path);
// Removes a file (a link itself, not what it points at). False with a reason phrase.
bool RemoveFile(const QString& path, QString& error);

// Writes a whole file. A regular file (or a new one) is written to a temporary file
// beside it, flushed to disk and checked, and only then renamed over the old one, so
// a failed write (a full disk) leaves the previous file exactly as it was. A link is
// followed and its target replaced; an existing target that is not a regular file (a
// device such as /dev/null, a FIFO) is written straight into and never replaced; a
// folder is refused. False with a reason phrase in `error`.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString& error);
// The same with the content produced by `produce` on a device (QImage::save and the
// like); `produce` returning false fails the write and leaves the target untouched.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce, QString& error);

// Whether two paths name the same file: links, "." and ".." resolved, and for
// existing files also a second hard link. Two paths of files that do not exist yet
// are the same when their resolved folders and names are.
bool SameFileTarget(const QString& a, const QString& b);
