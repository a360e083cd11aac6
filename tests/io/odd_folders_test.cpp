// Folders a user's system really has: names at the length limit, two programs storing
// tuners into one folder, folders the program cannot write, names the system forbids,
// and, on POSIX systems, names that are not UTF-8, links that lead out of "egne",
// temporary files of a writer that was killed and no home folder at all.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <dirent.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "io/fileio.h"
#include "io/folders.h"
#include "io/tunerlib.h"
#include "io/usertext.h"
#include "support/env_guard.h"
#include "support/files.h"
#include "support/installed_prefix.h"
#include "support/posix_only.h"
#include "support/tuner_files.h"

namespace {

#ifndef _WIN32
// The raw names in a folder, as bytes.
QList<QByteArray> RawNames(const QByteArray& folder) {
  QList<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir))
    if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0) names << QByteArray(e->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteRaw(const QByteArray& path, const QByteArray& data) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, data.constData(), static_cast<size_t>(data.size())) == data.size();
  return ::close(fd) == 0 && ok;
}

void MakeOld(const QByteArray& path) {
  const timeval old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimes(path.constData(), old), 0);
}
#endif

TTunerDef SmallDef(const QString& navn) {
  TTunerDef d;
  d.Navn = navn;
  d.Kobling = "L";
  d.L = {1e-6};
  d.C = {1e-11};
  return d;
}

class OddFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Root = QFile::encodeName(FDir.path()) + "/";
    SetProgramFolder(FDir.filePath("program"));
    FConfig.Set(FDir.filePath("config"));
  }
  void TearDown() override {
    SetProgramFolder(QString());
    ForgetSessionTuners();
#ifndef _WIN32
    // QTemporaryDir cannot remove names that are not UTF-8.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(Root.toStdString()), ec);
#endif
  }
  QString Program(const QString& rel) const { return FDir.filePath("program/" + rel); }

  QTemporaryDir FDir;
  QByteArray Root;
  EnvGuard FConfig{"XDG_CONFIG_HOME"};
};

}  // namespace

// A name of 250 characters: the file name is cut (and kept unique), the name in the file
// stays whole.
TEST_F(OddFolders, LongTunerNames) {
  const QString longName = QString(240, u'a') + "-ende-en";
  const QString second = QString(240, u'a') + "-ende-to";
  QString error;
  TTunerDef a = SmallDef(longName), b = SmallDef(second);
  ASSERT_TRUE(StoreOwnTuner(a, QString(), error)) << error.toStdString();
  ASSERT_TRUE(StoreOwnTuner(b, QString(), error)) << error.toStdString();
  EXPECT_NE(a.FileName, b.FileName);
  EXPECT_LE(QFileInfo(a.FileName).fileName().toUtf8().size(), 255);
  EXPECT_LE(QFileInfo(b.FileName).fileName().toUtf8().size(), 255);
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].Navn, longName);
  EXPECT_EQ(defs[1].Navn, second);
  EXPECT_EQ(TunerFileName("Min Tuner (ny)"), "min_tuner_ny.tuner");  // short names as ever
}

// Paths longer than the 260 characters Windows once allowed: folders are made, files
// written, read, listed, replaced and removed, also with ".." in the path.
TEST_F(OddFolders, PathsBeyondTheOldLengthLimit) {
  QString folder = FDir.path();
  while (folder.size() < 300) folder += QStringLiteral("/mappe-med-et-langt-navn-") + QString::number(folder.size());
  folder += u'/';
  QString error;
  ASSERT_TRUE(MakeFolders(folder + "egne", error)) << error.toStdString();
  EXPECT_EQ(PathKindOf(folder + "egne"), TPathKind::Folder);
  EXPECT_EQ(FolderWriteProblem(folder + "egne"), QString());
  const QString path = folder + "egne/" + QString(200, u't') + ".tuner";
  ASSERT_TRUE(WriteFileAtomically(path, SmallTunerFile("Lang"), error)) << error.toStdString();
  const QString roundabout = folder + "egne/../egne/" + QString(200, u't') + ".tuner";
  ASSERT_TRUE(WriteFileAtomically(roundabout, SmallTunerFile("Lang igjen"), error)) << error.toStdString();
  QByteArray data;
  ASSERT_TRUE(ReadWholeFile(path, kTunerFileMaxBytes, data, error)) << error.toStdString();
  EXPECT_EQ(data, SmallTunerFile("Lang igjen"));
  EXPECT_TRUE(SameFileTarget(path, roundabout));
  EXPECT_EQ(EntriesInFolder(folder + "egne", QStringLiteral(".tuner")), QStringList{QString(200, u't') + ".tuner"});
  ASSERT_TRUE(RemoveFile(path, error)) << error.toStdString();
  EXPECT_EQ(PathKindOf(path), TPathKind::None);
}

// Two programs over one "egne": each read the folder before the other stored a tuner.
// The second to store "Samme" is refused with the name, so the name stays unique; the
// first can still store its own tuner again in place.
TEST_F(OddFolders, TwoWindowsStoreTheSameName) {
  TTunerDefs windowA, windowB;
  LoadAllTuners(windowA, nullptr);
  LoadAllTuners(windowB, nullptr);
  TTunerDef fromA = SmallDef("Samme"), fromB = SmallDef("samme ");
  QString error;
  ASSERT_TRUE(StoreOwnTuner(fromA, QString(), error)) << error.toStdString();
  EXPECT_FALSE(StoreOwnTuner(fromB, QString(), error));
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("Navnet «samme» er allerede i bruk av en annen tuner (egne") + QDir::separator() +
                               "samme.tuner)"))
      << error.toStdString();
  EXPECT_EQ(QDir(Program("egne")).entryList(QDir::Files), QStringList{"samme.tuner"});

  fromA.Merknad = "igjen";
  const QString path = fromA.FileName;
  ASSERT_TRUE(StoreOwnTuner(fromA, path, error)) << error.toStdString();
  fromB.Navn = "Annen";
  ASSERT_TRUE(StoreOwnTuner(fromB, QString(), error)) << error.toStdString();
  TTunerDefs now;
  LoadAllTuners(now, nullptr);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].Navn, "Annen");
  EXPECT_EQ(now[1].Navn, "Samme");
}

// More extra capacitors than relays: the tuner is listed, without them, and the
// catalogue says why.
TEST_F(OddFolders, TooManyExtraCapacitorsAreNoted) {
  WriteFile(Program("egne/pi.tuner"), SmallTunerFile("Pi-ish") + "EkstraCAntenne_pF=1;2;3;4;5;6;7;8;9;10;11;12;13\r\n");
  WriteFile(Program("egne/ok.tuner"), SmallTunerFile("Grei") + "EkstraCAntenne_pF=100; 6\r\n");
  WriteFile(Program("egne/tull.tuner"), SmallTunerFile("Tull") + "EkstraCAntenne_pF=abc\r\n");
  TTunerDefs defs;
  QStringList errors;
  LoadAllTuners(defs, &errors);
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_TRUE(defs[1].EkstraCAntenneList.empty());
  EXPECT_EQ(defs[1].EkstraCAntenne_pF, 0.0);
  EXPECT_EQ(CatalogueNotes(defs),
            QStringList{"egne" + QString(QDir::separator()) +
                        QString::fromUtf8("pi.tuner: EkstraCAntenne_pF har mer enn 12 verdier; ekstra C på "
                                          "antennesiden er ikke brukt")});

  // Storing the tuner again keeps the values the program could not use; extra capacitors
  // the user gives replace them.
  TTunerDef pi = defs[1];
  pi.Merknad = QStringLiteral("lagret igjen");
  QString error;
  ASSERT_TRUE(SaveTunerDef(pi, error)) << error.toStdString();
  QFile stored(Program("egne/pi.tuner"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_TRUE(stored.readAll().contains("EkstraCAntenne_pF=1;2;3;4;5;6;7;8;9;10;11;12;13\r\n"));
  stored.close();
  pi.EkstraCAntenneList = {47e-12};
  pi.EkstraCAntenne_pF = 47.0;
  ASSERT_TRUE(SaveTunerDef(pi, error)) << error.toStdString();
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  const QByteArray replaced = stored.readAll();
  EXPECT_TRUE(replaced.contains("EkstraCAntenne_pF=47\r\n")) << replaced.toStdString();
  EXPECT_FALSE(replaced.contains(";13"));
}

// Why a folder cannot take the settings, without making anything: a part of the path
// that is a file, a folder still to be made.
TEST_F(OddFolders, FoldersTheProgramCannotWrite) {
  WriteFile(FDir.filePath("fil"), "ikke en mappe");
  EXPECT_EQ(FolderWriteProblem(FDir.filePath("fil/vindulo")), "en del av stien er ikke en mappe");
  EXPECT_EQ(FolderWriteProblem(FDir.filePath("ny/vindulo")), "");
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("ny")));
  QString error;
  EXPECT_FALSE(WriteFileAtomically(FDir.filePath("fil/vindulo.ini"), QByteArray("x"), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadAll(FDir.filePath("fil")), "ikke en mappe");
  EXPECT_FALSE(WriteFileAtomically(FDir.filePath("mangler/vindulo.ini"), QByteArray("x"), error));
  EXPECT_EQ(error, "mappen finnes ikke");
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("mangler")));
  // An own tuner cannot be stored where "egne" is a file; the file stays.
  WriteFile(Program("egne"), "ikke en mappe");
  TTunerDef d = SmallDef("Egen");
  EXPECT_FALSE(StoreOwnTuner(d, QString(), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadAll(Program("egne")), "ikke en mappe");
}

// A write-protected folder (POSIX modes; on Windows the read-only attribute of a folder
// protects nothing, and a write-protected file is the case there).
TEST_F(OddFolders, AWriteProtectedFolder) {
  VINDULO_POSIX_ONLY("the modes of a folder");
#ifndef _WIN32
  ASSERT_TRUE(QDir().mkpath(FDir.filePath("laast")));
  ASSERT_EQ(::chmod(QFile::encodeName(FDir.filePath("laast")).constData(), 0555), 0);
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user writes into write-protected folders";
  EXPECT_EQ(FolderWriteProblem(FDir.filePath("laast/vindulo")), "ingen tilgang");
#endif
}

#ifdef _WIN32
// A file with the read-only attribute is not replaced: the writer says so and leaves the
// file and no temporary file.
TEST_F(OddFolders, AReadOnlyFileStaysAsItWas) {
  const QString path = FDir.filePath("vindulo.ini");
  WriteFile(path, "[Tuner]\r\nFrekvensMHz=7\r\n");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  EXPECT_TRUE(IsWriteProtected(path));
  QString error;
  EXPECT_FALSE(WriteFileAtomically(path, QByteArray("[Tuner]\r\nFrekvensMHz=14\r\n"), error));
  EXPECT_EQ(error, "ingen tilgang");
  EXPECT_EQ(ReadAll(path), "[Tuner]\r\nFrekvensMHz=7\r\n");
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"vindulo.ini"});
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// Names Windows forbids are refused in the program's words, and nothing is made.
TEST_F(OddFolders, NamesWindowsForbids) {
  const char* const names[] = {"ut<1.csv", "ut>1.csv", "ut|1.csv", "ut?.csv", "ut*.csv", "ut\"1.csv", "ut\x01.csv"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    QString error;
    EXPECT_FALSE(WriteFileAtomically(FDir.filePath(QString::fromLatin1(name)), QByteArray("x"), error));
    EXPECT_EQ(error, QString::fromUtf8("navnet kan ikke brukes på Windows"));
    EXPECT_FALSE(MakeFolders(FDir.filePath(QString::fromLatin1(name) + "/egne"), error));
    EXPECT_EQ(error, QString::fromUtf8("navnet kan ikke brukes på Windows"));
  }
  EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty());
}

// A tuner named as a device of Windows (CON, NUL, COM1 …) gets a file of its own, never the
// device, and is there after a restart.
TEST_F(OddFolders, TunersNamedAsWindowsDevices) {
  for (const char* name : {"Con", "NUL", "aux", "Prn", "COM1", "lpt9"}) {
    SCOPED_TRACE(name);
    TTunerDef d = SmallDef(QString::fromLatin1(name));
    QString error;
    ASSERT_TRUE(StoreOwnTuner(d, QString(), error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(d.FileName).fileName(), QString::fromLatin1(name).toLower() + "_2.tuner");
    EXPECT_EQ(PathKindOf(d.FileName), TPathKind::File);
  }
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  EXPECT_EQ(defs.size(), 6u);
}
#endif

// What only a POSIX system has.
#ifndef _WIN32

// A name goes back to the very bytes it came from, whatever they are.
TEST(PathBytes, EveryNameComesBackAsItsBytes) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"ASCII", "/tmp/ut.csv"},
      {"UTF-8", "/tmp/l\xC3\xA5s.s1p"},
      {"Latin-1", "/tmp/lat\xE5in.s1p"},
      {"a stray byte 0xFF", "ut\xFF.csv"},
      {"an overlong slash", "a\xC0\xAF" "b"},
      {"an encoded surrogate", "x\xED\xB2\x80y"},
      {"a cut sequence at the end", "slutt\xE2\x82"},
      {"four bytes", "\xF0\x9F\x93\xA1.tuner"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString decoded = DecodedPath(c.bytes);
    EXPECT_EQ(EncodedPath(decoded), c.bytes);
    if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
      EXPECT_EQ(decoded, QString::fromUtf8(c.bytes));
    }
  }
  // Any bytes at all: random names, biased towards bytes above ASCII.
  std::mt19937 random(34);
  for (int i = 0; i < 20000; ++i) {
    QByteArray bytes(static_cast<qsizetype>(random() % 12) + 1, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 2 ? 0x80 + random() % 0x80 : 1 + random() % 0x7F);
    const QByteArray back = EncodedPath(DecodedPath(bytes));
    ASSERT_EQ(back, bytes) << bytes.toHex().constData();
  }
  // A byte that is not UTF-8 shows as itself, escaped.
  EXPECT_EQ(ReadableText(DecodedPath("lat\xE5in")), "lat\\xE5in");
}

// A program folder whose name is Latin-1: the program finds its own tuners there and makes
// "egne" inside that very folder, never beside it under a converted name.
TEST_F(OddFolders, AProgramFolderThatIsNotUtf8) {
  const QByteArray folder = Root + "lat\xE5in-program";
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  ASSERT_EQ(::mkdir((folder + "/predefinerte").constData(), 0755), 0);
  ASSERT_TRUE(WriteRaw(folder + "/predefinerte/a.tuner", SmallTunerFile("Levert")));
  SetProgramFolder(DecodedPath(folder));
  EXPECT_EQ(FolderLayout(), TFolderLayout::Portable);

  TTunerDefs defs;
  QStringList errors;
  LoadAllTuners(defs, &errors);
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].Navn, "Levert");

  TTunerDef d = SmallDef("Egen");
  QString error;
  ASSERT_TRUE(StoreOwnTuner(d, QString(), error)) << error.toStdString();
  EXPECT_EQ(RawNames(folder + "/egne"), QList<QByteArray>{"egen.tuner"});
  EXPECT_EQ(RawNames(Root), QList<QByteArray>{QByteArray("lat\xE5in-program")});
  EXPECT_EQ(EncodedPath(SettingsPath()), folder + "/vindulo.ini");
}

// A tuner file whose name is not UTF-8 is read; one that cannot be read is listed with
// the byte escaped.
TEST_F(OddFolders, TunerFileNamesThatAreNotUtf8) {
  const QByteArray egne = Root + "program/egne";
  ASSERT_TRUE(QDir().mkpath(Program("egne")));
  ASSERT_TRUE(WriteRaw(egne + "/gammel\xE5.tuner", SmallTunerFile("Gammel")));
  ASSERT_TRUE(WriteRaw(egne + "/feil\xFF.tuner", "; ingen seksjon\r\n"));
  TTunerDefs defs;
  QStringList errors;
  LoadAllTuners(defs, &errors);
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].Navn, "Gammel");
  EXPECT_EQ(EncodedPath(defs[0].FileName), egne + "/gammel\xE5.tuner");
  EXPECT_EQ(errors, QStringList{"egne/feil\\xFF.tuner: mangler linjen [Tuner]"});

  // Stored again it moves to the file its name gives, and the old file goes.
  TTunerDef edited = defs[0];
  edited.Merknad = "endret";
  QString error;
  ASSERT_TRUE(StoreOwnTuner(edited, defs[0].FileName, error)) << error.toStdString();
  EXPECT_EQ(RawNames(egne), (QList<QByteArray>{QByteArray("feil\xFF.tuner"), QByteArray("gammel.tuner")}));
}

// A link in "egne" that points at nothing outside it: a new tuner of that file name gets
// the next free name, and nothing is created where the link points. The writer itself
// refuses to make a file through such a link. An own tuner that is a link to a file
// elsewhere is rewritten where the link points, and stays a link.
TEST_F(OddFolders, LinksInTheOwnFolder) {
  ASSERT_TRUE(QDir().mkpath(Program("egne")));
  const QString outside = FDir.filePath("utenfor.tuner");
  ASSERT_TRUE(QFile::link(outside, Program("egne/felle.tuner")));

  TTunerDef d = SmallDef("Felle");
  QString error;
  ASSERT_TRUE(StoreOwnTuner(d, QString(), error)) << error.toStdString();
  EXPECT_EQ(d.FileName, Program("egne/felle_2.tuner"));
  EXPECT_FALSE(QFileInfo::exists(outside));
  EXPECT_FALSE(WriteFileAtomically(Program("egne/felle.tuner"), QByteArray("x"), error));
  EXPECT_EQ(error, QString::fromUtf8("det er en lenke som peker på noe som ikke finnes, og gjennom den lages ingen ny fil"));
  EXPECT_FALSE(QFileInfo::exists(outside));

  const QString elsewhere = FDir.filePath("arkiv/min.tuner");
  WriteFile(elsewhere, SmallTunerFile("Lenket"));
  ASSERT_TRUE(QFile::link(elsewhere, Program("egne/lenket.tuner")));
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  const auto linked = std::find_if(defs.begin(), defs.end(), [](const TTunerDef& t) { return t.Navn == "Lenket"; });
  ASSERT_NE(linked, defs.end());
  TTunerDef edited = *linked;
  edited.Merknad = "ny merknad";
  ASSERT_TRUE(StoreOwnTuner(edited, linked->FileName, error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo(Program("egne/lenket.tuner")).isSymLink());
  EXPECT_TRUE(ReadAll(elsewhere).contains("Merknad=ny merknad"));
}

// A writer killed half-way leaves its temporary file: hidden, named for what it is and
// short beside any legal target name. The next write into the folder removes it once it
// is older than a minute, and leaves everything else: a young one, one a running writer
// holds, and files that only look alike.
TEST_F(OddFolders, TemporaryFilesOfAKilledWriter) {
  const QByteArray folder = Root + "ut";
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  const QString target = DecodedPath(folder + "/" + QByteArray(251, 'k') + ".csv");  // 255 bytes
  QString error;
  ASSERT_TRUE(WriteFileAtomically(target, QByteArray("gammel\n"), error)) << error.toStdString();

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Killed by the file-size limit in the middle of the write, as by kill -9.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    QString childError;
    WriteFileAtomically(target, QByteArray(100000, 'n'), childError);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  QList<QByteArray> names = RawNames(folder);
  ASSERT_EQ(names.size(), 2);
  const QByteArray leftover = names[0];
  EXPECT_TRUE(leftover.startsWith(".vindulo-tmp-")) << leftover.constData();
  EXPECT_TRUE(IsTemporaryFileName(DecodedPath(leftover)));
  EXPECT_EQ(ReadAll(target), "gammel\n");

  const QByteArray young = folder + "/.vindulo-tmp-0000ung0";
  const QByteArray held = folder + "/.vindulo-tmp-holdt000";
  const QByteArray alike = folder + "/.vindulo-tmp-notater.txt";
  const QByteArray users = folder + "/.gammel.csv.tmp1234";
  for (const QByteArray& p : {young, held, alike, users}) ASSERT_TRUE(WriteRaw(p, "x"));
  for (const QByteArray& p : {folder + "/" + leftover, held, alike, users}) MakeOld(p);
  const int holder = ::open(held.constData(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomically(target, QByteArray("ny\n"), error)) << error.toStdString();
  ::close(holder);
  names = RawNames(folder);
  EXPECT_FALSE(names.contains(leftover));
  for (const QByteArray& p : {young, held, alike, users}) EXPECT_TRUE(names.contains(p.mid(folder.size() + 1))) << p.constData();
  EXPECT_EQ(ReadAll(target), "ny\n");

  // The program's own folders are cleaned at start too, without a write.
  MakeOld(young);
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(DecodedPath(folder)), 2);  // the young one (now old) and the held one
  EXPECT_EQ(RawNames(folder).size(), 3);
}

// Without HOME the home folder comes from the user database; a user without one there
// gets no folders at all (settings and own tuners for the session), never "/".
TEST_F(OddFolders, NoHomeFolder) {
  TInstalledPrefix installed;
  installed.Make(QString::fromUtf8(Root));
  ASSERT_TRUE(QDir().mkpath(installed.Prefix + "share/vindulo/predefinerte"));
  EnvGuard home("HOME");
  home.Set(QString());
  installed.Config.Set(QString());
  installed.Data.Set(QString());
  const passwd* pw = ::getpwuid(::getuid());
  if (pw && pw->pw_dir && QByteArray(pw->pw_dir) != "/") {
    EXPECT_EQ(HomeFolder(), QString::fromUtf8(pw->pw_dir) + "/");
    EXPECT_EQ(SettingsPath(), HomeFolder() + ".config/vindulo/vindulo.ini");
  }
  if (::geteuid() != 0) GTEST_SKIP() << "a user without an entry in the user database needs the super-user";
  // The other user must see the installed program's folders.
  ASSERT_EQ(::chmod(Root.constData(), 0755), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fault = 0;
    if (::setuid(54321) != 0 || ::getpwuid(54321)) ::_exit(99);
    if (!HomeFolder().isEmpty()) fault = 1;
    else if (!SettingsPath().isEmpty() || !OwnFolder(true).isEmpty() || !SessionOnly()) fault = 2;
    else {
      TTunerDef d = SmallDef("Bare nå");
      QString error;
      TTunerDefs defs;
      if (!StoreOwnTuner(d, QString(), error) || !IsSessionTunerPath(d.FileName)) fault = 3;
      else if (LoadAllTuners(defs, nullptr), defs.size() != 1 || defs[0].Navn != d.Navn || !defs[0].IsOwn) fault = 4;
      else {
        d.Navn = "Nytt navn";
        const QString previous = d.FileName;
        if (!StoreOwnTuner(d, previous, error)) fault = 5;
        else if (LoadAllTuners(defs, nullptr), defs.size() != 1 || defs[0].Navn != "Nytt navn") fault = 6;
      }
    }
    ::_exit(fault);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "uid 54321 is taken on this machine";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(QFileInfo::exists("/.config/vindulo"));
  EXPECT_FALSE(QFileInfo::exists("/.local/share/vindulo"));
}

#else
TEST(OddPosixFolders, PosixOnly) {
  GTEST_SKIP() << "POSIX only: names as bytes that are not UTF-8, symbolic links, flock, fork, rlimits and the user database";
}
#endif
