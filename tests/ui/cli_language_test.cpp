// vindulo-cli in English and in Norwegian: the human texts follow --lang, what scripts
// read (CSV, JSON, exit codes) does not.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/cli_run.h"
#include "support/posix_only.h"
#include "support/qt_print.h"

namespace {

// Runs the same command lines with --lang en and --lang nb and compares the two. Text for people
// must change with the language, while CSV, JSON and exit codes must not; where a command gives
// both, the data are expected on standard output and the text on standard error. WithLanguage
// builds the command lines for nearly all the runs. The last test instead starts a copy of the
// program from a temporary folder, so that it can put broken tuner files beside it.
const QString kMagloop = QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/magloop_20m_cal__20m310322.s1p");

// The option goes ahead of the command, so ("en", {"point"}) gives --lang en point. An empty
// argument list still works and leaves the program without a command.
QStringList WithLanguage(const char* language, const QStringList& args) {
  return QStringList{QStringLiteral("--lang"), QString::fromUtf8(language)} + args;
}

}  // namespace

// The help and the messages of a wrong command line, in each language; Norwegian is the
// default and the same with or without --lang nb.
TEST(CliLanguage, HelpAndUsageErrorsFollowTheLanguage) {
  // Code 2 stands for a wrong command line and 1 for a measurement that cannot be read. The size
  // 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647, and its message
  // must give the allowed range as well.
  const struct {
    const char* name;
    QStringList args;
    int code;
    const char* english;    // in the English output (standard output for code 0, else standard error)
    const char* norwegian;  // the same place in Norwegian
  } cases[] = {
      {"help", {"--help"}, 0, "Usage: vindulo-cli COMMAND [options]", "Bruk: vindulo-cli KOMMANDO [valg]"},
      {"help after a command",
       {"map", "--help"},
       0,
       "Feed line (off without --cable):",
       "Fødekabel (av uten --cable):"},
      {"no command", {}, 2, "No command given", "Mangler kommando"},
      {"unknown option",
       {"point", "--z", "50,0", "--size", "60"},
       2,
       "Unknown option --size for the command point.",
       "Ukjent valg --size for kommandoen point."},
      {"out of range",
       {"point", "--z", "50,0", "--freq", "80"},
       2,
       "--freq must lie between 0.1 and 75",
       "--freq må ligge mellom 0.1 og 75"},
      {"too large",
       {"map", "--size", "99999999999"},
       2,
       "--size: “99999999999” is too large a number. --size must lie between 60 and 520.",
       "--size: «99999999999» er et for stort tall. --size må ligge mellom 60 og 520."},
      {"decimal comma", {"point", "--z", "50,0", "--freq", "3,5"}, 2, "“3,5” is not a number", "«3,5» er ikke et tall"},
      {"no antenna",
       {"point"},
       2,
       "point needs either --z R,X or --gamma RE,IM.\nSee “vindulo-cli --help”.",
       "point trenger enten --z R,X eller --gamma RE,IM.\nSe «vindulo-cli --help»."},
      {"unknown cable",
       {"point", "--z", "50,0", "--cable", "RG-8"},
       2,
       "Unknown cable “RG-8”. The cables are:",
       "Ukjent kabel «RG-8». Kablene er:"},
      {"no measurement", {"sweep"}, 2, "sweep needs --s1p FILE.", "sweep trenger --s1p FIL."},
      {"no pdf", {"report"}, 2, "report needs --pdf FILE.", "report trenger --pdf FIL."},
      {"fixed setting outside the measurement",
       {"freq", "--s1p", kMagloop, "--fixed-at", "7.1"},
       2,
       "--fixed-at 7.1 MHz lies outside the measurement",
       "--fixed-at 7.1 MHz ligger utenfor målingen"},
      {"unreadable measurement",
       {"s1p", "/finnes/ikke.s1p"},
       1,
       "Could not read the S1P file",
       "Kunne ikke lese S1P-filen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun english = RunVinduloCli(WithLanguage("en", c.args));
    const TCliRun norwegian = RunVinduloCli(WithLanguage("nb", c.args));
    // The run without --lang is held against the Norwegian one below, in full and on both streams,
    // to pin down the default.
    const TCliRun plain = RunVinduloCli(c.args);
    EXPECT_EQ(english.Code, c.code) << english.Err.toStdString();
    EXPECT_EQ(norwegian.Code, c.code);
    // Help that was asked for goes to standard output, and complaints go to standard error. The
    // expected text is looked for in the stream that belongs to the case's code.
    const QString& en = c.code == 0 ? english.Out : english.Err;
    const QString& nb = c.code == 0 ? norwegian.Out : norwegian.Err;
    EXPECT_TRUE(en.contains(QString::fromUtf8(c.english))) << en.toStdString();
    // Finding the English text is not enough: a message printed in both languages, or left partly
    // untranslated, would also contain it.
    EXPECT_FALSE(en.contains(QString::fromUtf8(c.norwegian))) << en.toStdString();
    EXPECT_TRUE(nb.contains(QString::fromUtf8(c.norwegian))) << nb.toStdString();
    EXPECT_EQ(norwegian.Out, plain.Out);
    EXPECT_EQ(norwegian.Err, plain.Err);
  }
  // The help that follows a usage error is in the language too.
  const TCliRun english = RunVinduloCli(WithLanguage("en", {"frobnicate"}));
  // The match starts at the first character, so nothing may come before the message, and a blank
  // line must part it from the help.
  EXPECT_TRUE(english.Err.startsWith(QStringLiteral("Unknown command “frobnicate”.\n\nUsage: vindulo-cli")))
      << english.Err.toStdString();
}

// Before a language is chosen the program speaks Norwegian: a wrong --lang is told so,
// with the Norwegian help, wherever it stands.
TEST(CliLanguage, WrongLanguageIsAUsageErrorInNorwegian) {
  // The option is tried before and after the command, and also in the form with an equals sign.
  // Giving it twice is an error even when both values are the same.
  const struct {
    const char* name;
    QStringList args;
    const char* message;
  } cases[] = {
      {"unknown", {"--lang", "de", "--help"}, "--lang er nb eller en, ikke «de»."},
      {"unknown after the command",
       {"point", "--z", "50,0", "--lang=english"},
       "--lang er nb eller en, ikke «english»."},
      {"missing value", {"tuners", "--lang"}, "Valget --lang mangler en verdi (nb eller en)."},
      {"twice", {"--lang", "en", "tuners", "--lang", "en"}, "Valget --lang er gitt to ganger."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun run = RunVinduloCli(c.args);
    EXPECT_EQ(run.Code, 2);
    // Holds for the first case too, where --help is on the line: the wrong language wins and no
    // help reaches standard output.
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_TRUE(run.Err.startsWith(QString::fromUtf8(c.message) + "\n\nBruk: vindulo-cli KOMMANDO"))
        << run.Err.toStdString();
  }
}

// What scripts read is byte for byte the same in both languages, and what the command
// prints beside it (its status line, caption or ranking) is in the language.
TEST(CliLanguage, MachineOutputIsTheSameInBothLanguages) {
  // An empty text beside the output means that standard error is not looked at for that case. The
  // rank command stands twice with the same arguments because a case holds one text per language,
  // and both its caption and its band lines are to be checked.
  const struct {
    const char* name;
    QStringList args;
    const char* englishBeside;    // in standard error in English ("" when the command prints no text)
    const char* norwegianBeside;  // the same in Norwegian
  } cases[] = {
      {"point", {"point", "--json", "--z", "20,10", "--freq", "14.1", "--cable", "4", "--length", "12"}, "", ""},
      {"line tuner point",
       {"point", "--json", "--tuner", "Linjetuner 2 × 4 biter fra 3,5 MHz", "--z", "20,10"},
       "",
       ""},
      {"stepless point", {"point", "--json", "--tuner", "T høypass, trinnløs (rullespole)", "--z", "20,10"}, "", ""},
      {"map", {"map", "--size", "60", "--csv", "-", "--freq", "7.1"}, "Done: 60 × 60 points in ",
       "Ferdig: 60 × 60 punkter på "},
      {"measurement", {"s1p", kMagloop, "--csv"}, "", ""},
      {"table", {"table", "--s1p", kMagloop, "--cable", "0", "--length", "5"}, "", ""},
      {"table at the shack",
       {"table", "--s1p", kMagloop, "--s1p-at", "shack", "--tuner", "Linjetuner 2 × 4 biter fra 3,5 MHz"},
       "",
       ""},
      {"sweep",
       {"sweep", "--s1p", kMagloop, "--cable", "0", "--csv", "-"},
       "Worst best SWR in each band against the length of RG-58A/U",
       "Dårligste beste SWR i hvert bånd mot lengden av RG-58A/U"},
      {"freq",
       {"freq", "--s1p", kMagloop, "--fixed-at", "14.1", "--tuner", "Relé-L 8×8 for 1 kW", "--compare",
        "Egendefinert (binære releer)"},
       "SWR and total loss (tuner + cable) against frequency, 500 points.",
       "SWR og samlet tap (tuner + kabel) mot frekvens, 500 punkter."},
      {"rank", {"rank", "--s1p", kMagloop, "--csv", "-"}, "tuners compared at 100 W on 250 measured points",
       "tunere sammenlignet med 100 W på 250 målepunkter"},
      {"rank lines", {"rank", "--s1p", kMagloop, "--csv", "-"}, "bands matched, worst SWR",
       "bånd tilpasset, dårligste SWR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun english = RunVinduloCli(WithLanguage("en", c.args));
    const TCliRun norwegian = RunVinduloCli(WithLanguage("nb", c.args));
    ASSERT_EQ(norwegian.Code, 0) << norwegian.Err.toStdString();
    ASSERT_EQ(english.Code, 0) << english.Err.toStdString();
    // Two empty outputs would compare equal, so the comparison below proves something only when
    // there is output.
    EXPECT_FALSE(norwegian.Out.isEmpty());
    EXPECT_EQ(english.Out.toUtf8(), norwegian.Out.toUtf8());
    // Tests the first character, which is the terminating zero when the text is empty.
    if (*c.englishBeside) {
      EXPECT_TRUE(english.Err.contains(QString::fromUtf8(c.englishBeside))) << english.Err.toStdString();
      EXPECT_FALSE(english.Err.contains(QString::fromUtf8(c.norwegianBeside))) << english.Err.toStdString();
      EXPECT_TRUE(norwegian.Err.contains(QString::fromUtf8(c.norwegianBeside))) << norwegian.Err.toStdString();
    }
  }
}

// The lines the commands print for people, in English.
TEST(CliLanguage, ReadoutAndReportInEnglish) {
  // Standard output is the readable text here because --json is not given. The typed 7 must come
  // back as 7.000 MHz, with a decimal point.
  const TCliRun point = RunVinduloCli(WithLanguage("en", {"point", "--z", "20,10", "--freq", "7"}));
  ASSERT_EQ(point.Code, 0) << point.Err.toStdString();
  EXPECT_TRUE(point.Out.startsWith(QStringLiteral("Typed antenna impedance (7.000 MHz):\n")))
      << point.Out.toStdString();

  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  const TCliRun report = RunVinduloCli(WithLanguage("en", {"report", "--z", "50,10", "--pdf", pdf}));
  ASSERT_EQ(report.Code, 0) << report.Err.toStdString();
  // The whole output is compared, so the command may print this one sentence and nothing more.
  EXPECT_EQ(report.Out, QStringLiteral("The report is written to %1.\n").arg(pdf));

  // A cable by the name the English list shows, by the name the files store, or by number.
  const TCliRun byNumber = RunVinduloCli(WithLanguage("en", {"point", "--json", "--z", "20,10", "--cable", "4"}));
  ASSERT_EQ(byNumber.Code, 0) << byNumber.Err.toStdString();
  // Both names must work although the run is in English, since a Norwegian name may come from a
  // stored file. Equal JSON shows that they led to the same cable as number 4.
  for (const char* cable : {"Ladder line 450 Ω (WM-551)", "Stige 450 Ω (WM-551)"}) {
    SCOPED_TRACE(cable);
    const TCliRun run = RunVinduloCli(
        WithLanguage("en", {"point", "--json", "--z", "20,10", "--cable", QString::fromUtf8(cable)}));
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, byNumber.Out);
  }

  // A rank line keeps its columns: the same widths in both languages.
  const TCliRun english = RunVinduloCli(WithLanguage("en", {"rank", "--s1p", kMagloop}));
  const TCliRun norwegian = RunVinduloCli(WithLanguage("nb", {"rank", "--s1p", kMagloop}));
  ASSERT_EQ(english.Code, 0) << english.Err.toStdString();
  // Empty lines are kept in the split, so that index i points to the same line of the ranking in
  // both languages.
  const QStringList en = english.Out.split('\n');
  const QStringList nb = norwegian.Out.split('\n');
  // An ASSERT, since the loop below uses one index for both lists.
  ASSERT_EQ(en.size(), nb.size());
  int bandLines = 0;
  for (qsizetype i = 0; i < en.size(); ++i) {
    // Band lines are recognised in the Norwegian text by six leading spaces and the word for loss;
    // headings and other lines have no columns to compare.
    if (!nb[i].startsWith(QStringLiteral("      ")) || !nb[i].contains(QStringLiteral(" tap "))) continue;
    ++bandLines;
    SCOPED_TRACE(en[i].toStdString());
    EXPECT_TRUE(en[i].contains(QStringLiteral(" loss "))) << en[i].toStdString();
    EXPECT_TRUE(en[i].contains(QStringLiteral(" V peak "))) << en[i].toStdString();
    // An equal position of SWR means that what stands before it takes the same width in both
    // languages, even if the words differ.
    EXPECT_EQ(en[i].indexOf(QStringLiteral(" SWR ")), nb[i].indexOf(QStringLiteral(" SWR ")));
  }
  // If the layout changed so that the filter matched nothing, the loop would check nothing and
  // still pass; the count prevents that.
  EXPECT_GT(bandLines, 0);
}

// The count of unreadable own tuner files takes the English singular and plural, and
// the Norwegian text stays as it always was for both.
TEST(CliLanguage, UnreadableTunerFilesAreCountedInTheLanguage) {
  VINDULO_POSIX_ONLY("a lone copy of the program finds its libraries only where they are installed for the system");
  // Asking for applicationDirPath below requires an application object.
  EnsureGuiApplication();
  QTemporaryDir dir;
  const QString program = dir.filePath("vindulo-cli");
  // The program reads own tuners from the folder "egne" beside itself. A copy in a temporary
  // folder gets an "egne" that holds just the files written here, so the counts are known.
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/vindulo-cli", program));
  ASSERT_TRUE(QDir(dir.path()).mkdir("egne"));
  const auto addUnreadable = [&dir](const char* name) {
    QFile f(dir.filePath(QStringLiteral("egne/") + QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text is 16 bytes long, so a short write is noticed. It has no tuner in it, which is what
    // makes the file unreadable to the program. The file is closed when the lambda returns, before
    // the program is started.
    ASSERT_EQ(f.write("ingen tuner her\n"), 16);
  };
  const auto tuners = [&program](const char* language) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Fixes the locale of the child process, so that --lang alone decides the language whatever
    // the machine is set to.
    env.insert("LC_ALL", "C");
    p.setProcessEnvironment(env);
    p.start(program, {"--lang", QString::fromUtf8(language), "tuners"});
    // The limit is in milliseconds, two minutes. An ASSERT is not possible here because the lambda
    // returns a value.
    EXPECT_TRUE(p.waitForFinished(120000)) << "vindulo-cli did not finish";
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
  };

  addUnreadable("en.tuner");
  // The newlines at both ends make this a check of a whole line, so the plural form or extra words
  // would not match.
  EXPECT_TRUE(tuners("en").contains("\n1 tuner file could not be read and is not in the list:\n"))
      << tuners("en").toStdString();
  EXPECT_TRUE(tuners("nb").contains("\n1 tunerfil(er) kunne ikke leses og er ikke med i lista:\n"));
  // The first file is still there, which brings the count to 2. The singular checks above
  // therefore have to run before this call.
  addUnreadable("to.tuner");
  EXPECT_TRUE(tuners("en").contains("\n2 tuner files could not be read and are not in the list:\n"))
      << tuners("en").toStdString();
  EXPECT_TRUE(tuners("nb").contains("\n2 tunerfil(er) kunne ikke leses og er ikke med i lista:\n"));
}
