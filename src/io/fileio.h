// Reading and writing the program's files so that nothing a user points at can hang
// the program, exhaust its memory or destroy a file. Reads are bounded and refuse
// what is not a regular file; every file the program writes (tuner files, settings,
// PNG, CSV) goes through the one checked atomic writer below. Failures come back as
// the program's own Norwegian words, never as the system's English text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QIODevice;

// File names as the system gives them. On Linux a name is a string of bytes that is
// usually, but not always, UTF-8 (a Latin-1 folder from an old archive). A byte that is
// not part of valid UTF-8 becomes the lone surrogate U+DC80 + byte (U+DC80 … U+DCFF), so
// the name goes back to the very same bytes; every file the program opens goes through
// EncodedPath, never through a conversion that would put U+FFFD in its place.
QString DecodedPath(QByteArrayView bytes);
QByteArray EncodedPath(const QString& path);
// The path made absolute against the current folder (as bytes), "." and ".." left in.
QString AbsolutePathOf(const QString& path);
// The folder part of a path, without a trailing "/" ("/" for a file at the root).
QString FolderOf(const QString& path);

enum class TPathKind { None, File, Folder, Other };
// What a path names once links are followed; None for nothing (or a dangling link).
TPathKind PathKindOf(const QString& path);
// Whether anything is at the path, a link pointing at nothing included.
bool PathExists(const QString& path);
bool IsSymLink(const QString& path);
// The path with links, "." and ".." resolved; empty when it does not exist.
QString CanonicalPathOf(const QString& path);
// The names in a folder that end in `suffix` and are no folders (links to anything else
// and dangling links included), in the order the file system gives them.
QStringList EntriesInFolder(const QString& folder, const QString& suffix);
// Makes the folder and its missing parents. False with a reason phrase.
bool MakeFolders(const QString& folder, QString& error);
// Why no file could be created in the folder (or in the folder that would be made for
// it): a reason phrase, empty when the program may write there. Nothing is created.
QString FolderWriteProblem(const QString& folder);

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
// a failed write (a full disk) leaves the previous file exactly as it was. A link to a
// file is followed and its target replaced; a link that points at nothing is refused,
// since a new file is never made through a link; an existing target that is not a
// regular file (a device such as /dev/null, a FIFO) is written straight into and never
// replaced; a folder is refused. False with a reason phrase in `error`.
// The temporary file is hidden and named for what it is (kTemporaryFilePrefix and eight
// letters or digits, whatever the target's name), and locked while the writer holds it.
// Before each write the folder's leftover temporary files are removed.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString& error);
// The same with the content produced by `produce` on a device (QImage::save and the
// like); `produce` returning false fails the write and leaves the target untouched.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce, QString& error);

// Temporary files of the atomic writer: ".vindulo-tmp-" and eight of [0-9a-z].
inline constexpr char kTemporaryFilePrefix[] = ".vindulo-tmp-";
bool IsTemporaryFileName(QStringView name);
// Removes the folder's temporary files that no running writer holds: older than a
// minute and not locked (a writer killed half-way leaves one). Nothing else is touched.
// The number removed.
int RemoveLeftoverTemporaryFiles(const QString& folder);

// Whether two paths name the same file: links, "." and ".." resolved, and for
// existing files also a second hard link. Two paths of files that do not exist yet
// are the same when their resolved folders and names are.
bool SameFileTarget(const QString& a, const QString& b);
