// The one checked atomic writer and the bounded reader under the ways a real file
// system fails: a full disk, devices and FIFOs, folders, links, missing folders.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <thread>

#include "io/fileio.h"
#include "support/files.h"
#include "support/qt_print.h"
#include "support/small_disk.h"

namespace {

#ifndef _WIN32
// Returns the whole st_mode, file type bits and permission bits together, or 0 when the path
// cannot be examined, so a missing file fails each S_IS check below. With followLinks false it
// asks lstat, which describes a link itself instead of what it points to.
mode_t ModeOf(const QString& path, bool followLinks = true) {
  struct stat st {};
  const QByteArray name = QFile::encodeName(path);
  if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) return 0;
  return st.st_mode;
}
#endif

}  // namespace

// A write that fails half-way leaves the previous file byte for byte, and no
// temporary file beside it; the reason is the program's own words.
TEST(AtomicWrite, FailedWriteKeepsThePreviousFile) {
  VINDULO_NEEDS_FILE_SIZE_LIMIT();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("kart.png");
  const QByteArray previous(3000, 'p');
  ASSERT_TRUE(WriteAll(path, previous));
  QString error;
  // The limit lies between the two sizes: the 3000 bytes already there fit under 4096, the 100000
  // new ones do not. The write can therefore begin but not finish.
  const bool written =
      WithFileSizeLimit(4096, [&] { return WriteFileAtomically(path, QByteArray(100000, 'n'), error); });
  EXPECT_FALSE(written);
  EXPECT_EQ(error, QString::fromUtf8("filen blir større enn systemet tillater"));
  EXPECT_EQ(ReadAll(path), previous);
  // Hidden and system entries are counted too, since a leftover temporary file may have a name
  // starting with a dot. The single entry is kart.png.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);

  // A producer that fails leaves the file alone as well.
  EXPECT_FALSE(WriteFileAtomically(path, [](QIODevice& d) { return d.write("x") == 1 && false; }, error));
  // The producer above got its one byte written and then returned false, so its return value alone
  // must be enough to drop the new content.
  EXPECT_EQ(ReadAll(path), previous);
}

TEST(AtomicWrite, ReplacesRegularFilesKeepingTheirPermissionsAndLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: file modes and symbolic links";
#else
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("innstillinger.ini");
  ASSERT_TRUE(WriteAll(path, "gammel"));
  // 0640 is neither the 0600 usual for a temporary file nor the common default 0644, so a
  // replacement that forgot to carry the mode over would show.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  const QString link = dir.filePath("lenke.ini");
  ASSERT_TRUE(QFile::link(path, link));
  QString error;
  // The write goes through the link's name, but the new content has to arrive in the file the link
  // points to. Renaming a temporary file over the name as given would replace the link instead.
  ASSERT_TRUE(WriteFileAtomically(link, QByteArray("ny"), error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "ny");
  EXPECT_TRUE(S_ISLNK(ModeOf(link, false)));  // the link stays a link
  // The mask removes the file type: a regular file with these permissions has mode 0100640, and
  // 0640 is left.
  EXPECT_EQ(ModeOf(path) & 07777, 0640u);

  // The missing folder is reported, not created.
  EXPECT_FALSE(WriteFileAtomically(dir.filePath("mangler/ny.csv"), QByteArray("a"), error));
  EXPECT_EQ(error, QString::fromUtf8("mappen finnes ikke"));
  // The producer form succeeds only if the callback returns true, here when the device took all 4
  // bytes of the line.
  ASSERT_TRUE(WriteFileAtomically(dir.filePath("ny.csv"), [](QIODevice& d) { return d.write("a,b\n") == 4; },
                                  error));
  EXPECT_EQ(ReadAll(dir.filePath("ny.csv")), "a,b\n");
#endif
}

// A device, a FIFO or a link to one is written into where it is, never replaced by a
// regular file; a folder is refused; a FIFO nobody reads fails at once.
TEST(AtomicWrite, TargetsThatAreNotRegularFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: /dev/null and FIFOs";
#else
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;

  const QString nullLink = dir.filePath("null.csv");
  ASSERT_TRUE(QFile::link("/dev/null", nullLink));
  // Nothing can be read back from /dev/null, so success is judged by the result and by the device
  // and the link both still being what they were.
  EXPECT_TRUE(WriteFileAtomically(nullLink, QByteArray("1,2\n"), error)) << error.toStdString();
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
  EXPECT_TRUE(S_ISLNK(ModeOf(nullLink, false)));

  const QString fifo = dir.filePath("rør.csv");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // No reader exists yet. Opening a FIFO for writing in the ordinary blocking way would wait for
  // one and hang the test here.
  EXPECT_FALSE(WriteFileAtomically(fifo, QByteArray("x"), error));
  EXPECT_EQ(error, QString::fromUtf8("ingen leser i den andre enden"));

  QByteArray received;
  // The reader needs its own thread because opening and reading the FIFO block until a writer
  // comes. It fills received by reference, so the test may look at that only after join.
  std::thread reader([&] { received = ReadAll(fifo); });
  bool written = false;
  // The thread may start late, and until it has opened the FIFO a write fails as above. 500
  // attempts with 10 ms between them give it about 5 seconds.
  for (int attempt = 0; attempt < 500 && !written; ++attempt) {  // until the reader has opened its end
    // 200000 bytes are more than a Linux pipe holds by default (65536), so the writer also has to
    // get past a full pipe while the reader empties it.
    written = WriteFileAtomically(fifo, QByteArray(200000, 'f'), error);
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // If no attempt succeeded, the reader may still be waiting for a writer, and join would then
  // never return.
  if (!written) WriteAll(fifo, "");  // lets the reader finish
  reader.join();
  EXPECT_TRUE(written) << error.toStdString();
  EXPECT_EQ(received, QByteArray(200000, 'f'));
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));

  EXPECT_FALSE(WriteFileAtomically(dir.path(), QByteArray("x"), error));
  EXPECT_EQ(error, QString::fromUtf8("det er en mappe, ikke en fil"));
  EXPECT_FALSE(WriteFileAtomically(QString(), QByteArray("x"), error));
  EXPECT_EQ(error, QString::fromUtf8("mangler filnavn"));
#endif
}

TEST(BoundedRead, LimitAndKinds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString exact = dir.filePath("akkurat");
  ASSERT_TRUE(WriteAll(exact, QByteArray(1000, 'a')));
  QByteArray data;
  QString error;
  EXPECT_TRUE(ReadWholeFile(exact, 1000, data, error));
  EXPECT_EQ(data.size(), 1000);
  // The limit is inclusive: 1000 bytes pass with limit 1000 and fail with 999. The message names
  // the limit, not the size of the file.
  EXPECT_FALSE(ReadWholeFile(exact, 999, data, error));
  EXPECT_EQ(error, QString::fromUtf8("filen er større enn 999 byte"));
#ifndef _WIN32
  // /dev/zero never reaches an end, so it has to be refused for its kind and not by reading until
  // the data runs out.
  EXPECT_FALSE(ReadWholeFile("/dev/zero", kTunerFileMaxBytes, data, error));
  EXPECT_EQ(error, QString::fromUtf8("det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)"));
#endif
  EXPECT_EQ(ByteSizeText(kTunerFileMaxBytes), "1 MB");
  EXPECT_EQ(ByteSizeText(kS1PFileMaxBytes), "256 MB");
}

TEST(SameFile, ResolvedPaths) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: symbolic links and link(); the Windows file identity has its own tests";
#else
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The folder must exist, since the file system resolves "sub/.." only through a real folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const QString file = dir.filePath("m.s1p");
  ASSERT_TRUE(WriteAll(file, "1 0 0\n"));
  ASSERT_TRUE(QFile::link(file, dir.filePath("lenke.s1p")));
  // QFile::link makes a symbolic link, while ::link gives the same file a second name. Resolving
  // links cannot show that those two names belong together; the file's identity has to be
  // compared.
  ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(dir.filePath("hard.s1p")).constData()), 0);
  // The same bytes as m.s1p, so an answer based on content would be wrong for this pair.
  ASSERT_TRUE(WriteAll(dir.filePath("annen.s1p"), "1 0 0\n"));
  const struct {
    const char* name;
    QString a, b;
    bool same;
  } cases[] = {
      {"same spelling", file, file, true},
      {"through . and ..", file, dir.filePath("sub/./../m.s1p"), true},
      {"through a link", file, dir.filePath("lenke.s1p"), true},
      {"a second hard link", file, dir.filePath("hard.s1p"), true},
      {"another file with the same content", file, dir.filePath("annen.s1p"), false},
      {"two spellings of a new file", dir.filePath("ny.png"), dir.filePath("sub/../ny.png"), true},
      {"two new files", dir.filePath("ny.png"), dir.filePath("ny.csv"), false},
      {"an existing and a new file", file, dir.filePath("ny.png"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pairs of new files have no identity on disk to compare, so for those the answer must come
    // from the resolved paths: sub/../ny.png and ny.png are one target.
    EXPECT_EQ(SameFileTarget(c.a, c.b), c.same);
  }
#endif
}
