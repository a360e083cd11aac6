// vindulo-cli as scripts use it: the program is run from the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <charconv>
#include <csignal>
#include <functional>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/readout.h"
#include "app/tunerspec.h"
#include "draw/smithchart.h"
#include "io/numtext.h"
#include "support/cli_run.h"
#include "support/files.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/small_disk.h"

namespace {

using TRun = TCliRun;

// The small files made for these tests lie in a folder of their own, apart from the measured
// antennas.
QString Fixture(const char* name) { return QStringLiteral(VINDULO_FIXTURES_DIR "/") + QString::fromUtf8(name); }

// The default locale C gives "." in numbers, whatever the machine is set to. prepare can change
// the child process or its environment; tests below use it for a file-size limit, for another
// standard output and for removing a variable.
TRun RunCli(const QStringList& args, const QString& locale = QStringLiteral("C"),
            const std::function<void(QProcess&, QProcessEnvironment&)>& prepare = {}) {
  return RunVinduloCli(args, locale, prepare);
}

// from_chars ignores the locale and reads straight into a float. Reading a double first and
// narrowing it afterwards could round twice and miss an exact comparison by the last bit. Text
// that is no number gives 0.
float ParseFloat(const QString& text) {
  const std::string s = text.toStdString();
  float v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace

// One run for each row. Code 2 is a command line that cannot be used and code 1 a file that cannot
// be read or written, so a script can tell the two apart. The messages are part of what is
// promised, ranges and quoted values included.
TEST(Cli, ExitCodesAndMessages) {
  const struct {
    const char* name;
    QStringList args;
    int code;
    const char* message;  // part of standard error (or of standard output for code 0)
  } cases[] = {
      {"help", {"--help"}, 0, "Bruk: vindulo-cli"},
      {"no command", {}, 2, "Mangler kommando"},
      {"unknown command", {"frobnicate"}, 2, "Ukjent kommando «frobnicate»"},
      {"unknown option", {"point", "--z", "50,0", "--size", "60"}, 2, "Ukjent valg --size"},
      {"no antenna", {"point"}, 2, "--z R,X eller --gamma"},
      {"frequency out of range", {"point", "--z", "50,0", "--freq", "80"}, 2, "--freq må ligge mellom 0.1 og 75"},
      {"decimal comma", {"point", "--z", "50,0", "--freq", "3,5"}, 2, "«3,5» er ikke et tall"},
      {"impedance needs two numbers", {"point", "--z", "50"}, 2, "to tall skilt med komma"},
      {"gamma outside the chart", {"point", "--gamma", "0.8,0.6"}, 2, "innenfor enhetssirkelen"},
      {"length without cable", {"point", "--z", "50,0", "--length", "10"}, 2, "--length krever --cable"},
      {"4:1 balun on coax", {"point", "--z", "50,0", "--cable", "0", "--balun", "4:1"}, 2, "koaksialkabel"},
      {"unknown cable", {"point", "--z", "50,0", "--cable", "RG-8"}, 2, "Ukjent kabel «RG-8»"},
      {"map too small", {"map", "--size", "59"}, 2, "--size må ligge mellom 60 og 520"},
      {"own without a tuner name", {"point", "--z", "50,0", "--own"}, 2, "--own krever --tuner"},
      {"ladder line longer than half a wave at 1.8 MHz",
       {"point", "--z", "50,0", "--cable", "4", "--length", "80"},
       2,
       "--length må ligge mellom 0 og 74.1153."},
      {"option for another tuner kind",
       {"point", "--z", "50,0", "--tuner-file", Fixture("cli_line.tuner"), "--lstep", "20"},
       2,
       "--lstep gjelder ikke for tuneren «Linjetest» (linjetuner)"},
      {"missing tuner file", {"point", "--z", "50,0", "--tuner-file", "/nonexistent/x.tuner"}, 1, "x.tuner"},
      {"bad measurement", {"s1p", Fixture("cli_two_values_only.s1p")}, 1,
       "Linje 2: forventet frekvens og to verdier."},
      {"missing measurement", {"s1p", "/nonexistent/a.s1p"}, 1, "Kunne ikke lese S1P-filen"},
      {"unwritable csv", {"map", "--size", "60", "--csv", "/nonexistent/dir/map.csv"}, 1,
       "Kunne ikke skrive /nonexistent/dir/map.csv:\nMappen finnes ikke.\n"},
      {"png into a folder", {"map", "--size", "60", "--png", "/tmp"}, 1, "Det er en mappe, ikke en fil."},
      {"png without a name", {"map", "--size", "60", "--png", ""}, 1, "Kunne ikke skrive :\nMangler filnavn."},
#ifndef _WIN32  // devices under /dev
      {"measurement that is a device", {"s1p", "/dev/zero"}, 1,
       "Det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)."},
      {"measurement that is a folder", {"s1p", "/tmp"}, 1, "Det er en mappe, ikke en fil."},
      {"tuner file that is a device", {"point", "--z", "50,0", "--tuner-file", "/dev/zero"}, 1,
       "kan ikke åpnes (det er ikke en vanlig fil (men en enhet, FIFO eller sokkel))"},
#endif
      {"overflowing number", {"point", "--z", "50,0", "--freq", "1e999"}, 2,
       "--freq: «1e999» er et for stort tall. --freq må ligge mellom 0.1 og 75."},
      {"overflowing integer", {"map", "--size", "99999999999"}, 2, "«99999999999» er et for stort tall."},
      {"control characters in a value", {"map", "--view", "a\x1B[2Jb"}, 2, "ikke «a\\x1B[2Jb»"},
      {"long value cut", {"point", "--z", QString(5000, '9') + ",x"}, 2,
       "«999999999999999999999999999999999999999…» skal være to tall"},
      {"unknown relay search", {"point", "--z", "50,0", "--relay-search", "all"}, 2,
       "--relay-search er exact eller neighbours."},
      // The exact search finds 1.46 where the lossless match and its neighbours show 1.93.
      {"exact relay search", {"point", "--z", "3.24,-21", "--freq", "14.2"}, 0, "Beste SWR med tuner: 1.46"},
      {"older relay search", {"point", "--z", "3.24,-21", "--freq", "14.2", "--relay-search", "neighbours"}, 0,
       "Beste SWR med tuner: 1.93"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = RunCli(c.args);
    EXPECT_EQ(run.Code, c.code);
    // Success speaks on standard output and failure on standard error, so the code decides where
    // the message is looked for.
    const QString text = c.code == 0 ? run.Out : run.Err;
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << text.toStdString();
  }
}

// Every option reaches the same records the window builds from its fields.
TEST(Cli, PointTextIsTheWindowsReadout) {
  VINDULO_POSIX_ONLY("the number format chosen by LC_ALL");
  // Each option has a partner in the records built below, and a changed number must be changed
  // there too. The cable is given by its full name here and by its index in the record, which
  // tests the lookup of names with spaces and "Ω".
  const QStringList options = {"--freq", "7.1",  "--z0",    "75",   "--lstep",  "50",  "--lbits",  "8",
                               "--cstep", "5",   "--cbits", "9",    "--minl",   "0.3", "--lrelay", "10",
                               "--cant",  "100", "--cin",   "12",   "--ql",     "120", "--qc",     "800",
                               "--rk",    "40",  "--rs",    "10",   "--power",  "500", "--cable",  "Stige 450 Ω (WM-551)",
                               "--length", "15", "--balun", "4:1", "--balun-loss", "0.2"};
  // A list with the custom tuner as its one row matches a command line without --tuner or
  // --tuner-file.
  TTunerSelection selection;
  selection.ComboMap = {kCustomTunerRow};
  TTunerFields fields;
  fields.edFreq = 7.1;
  fields.edZ0 = 75;
  fields.edLStep = 50;
  fields.seLBits = 8;
  fields.edCStep = 5;
  fields.seCBits = 9;
  fields.edMinL = 0.3;
  fields.edLRelay = 10;
  fields.edCAnt = 100;
  fields.edCIn = 12;
  const TTunerSpec spec = BuildTunerSpec(selection, fields);
  TLossSpec loss;
  loss.QL = 120;
  loss.QC = 800;
  // --rk and --rs are typed in thousandths of the record's unit: 40 becomes 0.04 and 10 becomes
  // 0.01.
  loss.RContact = 0.04;
  loss.RSeries = 0.01;
  loss.PowerW = 500;
  TFeedSpec feed;
  feed.UseCable = true;
  feed.CableIndex = 4;
  feed.LengthM = 15;
  // "4:1" on the command line becomes the plain ratio 4.
  feed.BalunRatio = 4;
  feed.BalunLossDB = 0.2;

  // Pairs the locale name given to the child with the QLocale used in this process, so that both
  // write the same decimal sign.
  for (const auto& [envLocale, locale] : {std::pair{"C", QLocale::c()},
                                          std::pair{"nb_NO.UTF-8", QLocale(QLocale::NorwegianBokmal, QLocale::Norway)}}) {
    SCOPED_TRACE(envLocale);
    // The expected text is built in this process, so its locale has to change along with the
    // child's. Otherwise "7,100" would be compared with "7.100".
    LocaleGuard guard(locale);
    const TRun gammaRun = RunCli(QStringList{"point", "--gamma", "0.3,-0.2"} + options, envLocale);
    EXPECT_EQ(gammaRun.Code, 0) << gammaRun.Err.toStdString();
    EXPECT_EQ(gammaRun.Out, BuildPointReadout(spec, feed, loss, {0.3, -0.2}) + "\n");
    // A typed impedance gets the heading of the window's default readout.
    const TRun zRun = RunCli(QStringList{"point", "--z", "30,-45"} + options, envLocale);
    // The impedance is converted with the 75 Ω of --z0, not with 50. For 30 − j45 that gives Γ ≈
    // −0.207 − j0.517; with another reference the readout would be for another point.
    EXPECT_EQ(zRun.Out, FormatLocal("Angitt antenneimpedans (%.3f MHz):", 7.1) + "\n" +
                            BuildPointReadout(spec, feed, loss, ZToGamma({30, -45}, 75)) + "\n");
  }
}

// The same inputs give the same numbers in point --json as in the map's cell.
TEST(Cli, PointJsonAgreesWithTheMapCsv) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csvPath = dir.filePath("map.csv");
  // Given to the map and to each point run alike, so that a difference can only come from the two
  // ways of calculating.
  const QStringList options = {"--freq", "7.1", "--cable", "0", "--length", "12.5", "--balun", "1:1", "--cant", "150"};
  // The odd size puts a cell exactly in the middle: row 30, column 30 of 0 to 60 is Γ = 0. The
  // check for a bypassed tuner below depends on it.
  const TRun map = RunCli(QStringList{"map", "--size", "61", "--threads", "2", "--csv", csvPath} + options);
  ASSERT_EQ(map.Code, 0) << map.Err.toStdString();
  // The time taken differs from run to run, so the pattern accepts its three forms: "< 1 ms",
  // whole milliseconds and seconds with one decimal. Everything around it is fixed.
  EXPECT_TRUE(
      QRegularExpression(
          "^Ferdig: 61 × 61 punkter på (< 1 ms|\\d{1,3} ms|\\d+\\.\\d s) \\(7\\.100 MHz\\), 12\\.5 m RG-58A/U\\n$")
          .match(map.Out)
          .hasMatch())
      << map.Out.toStdString();

  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
  // The grid is written in full, 3721 cells and a header, also where a cell lies outside the round
  // chart. That is what allows a cell to be found by calculation below.
  ASSERT_EQ(lines.size(), 1 + 61 * 61);
  EXPECT_EQ(lines[0], "Row,Column,GammaRe,GammaIm,R,X,SWR,Coupling,Limit,TotalLossDB,Done");
  int outside = 0;
  // Cells in the corners of the square lie outside the unit circle and have SWR −1. Their number
  // is not fixed, but there must be some.
  for (const QString& line : lines.mid(1)) outside += line.split(',')[6] == "-1";
  EXPECT_GT(outside, 0);

  // The middle, and three cells spread up to 27 cells from it. They have to lie inside the circle,
  // because point refuses a --gamma outside it.
  for (const auto& [row, col] : {std::pair{30, 30}, std::pair{10, 45}, std::pair{52, 20}, std::pair{3, 30}}) {
    SCOPED_TRACE(testing::Message() << row << "," << col);
    const QStringList f = lines[1 + row * 61 + col].split(',');
    ASSERT_EQ(f.size(), 11);
    EXPECT_EQ(f[0].toInt(), row);
    EXPECT_EQ(f[1].toInt(), col);
    // The map's own text for Γ is passed on unread, so point starts from exactly the same digits.
    const TRun point = RunCli(QStringList{"point", "--json", "--gamma", f[2] + "," + f[3]} + options);
    ASSERT_EQ(point.Code, 0) << point.Err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(point.Out.toUtf8()).object();
    ASSERT_FALSE(o.isEmpty()) << point.Out.toStdString();
    EXPECT_DOUBLE_EQ(o["ZAnt"].toObject()["R"].toDouble(), f[4].toDouble());
    EXPECT_DOUBLE_EQ(o["ZAnt"].toObject()["X"].toDouble(), f[5].toDouble());
    const QJsonObject m = o["Match"].toObject();
    // R and X agree as doubles, but the SWR and the total loss in the map's CSV have the precision
    // of a float. The JSON value is narrowed before it is compared, and must then be equal, not
    // just close.
    EXPECT_EQ(static_cast<float>(m["SWR"].toDouble()), ParseFloat(f[6]));
    EXPECT_EQ(m["Coupling"].toInt(), f[7].toInt());
    EXPECT_EQ(m["Limit"].toInt(), f[8].toInt());
    EXPECT_EQ(static_cast<float>(o["TotalLossDB"].toDouble()), ParseFloat(f[9]));
    EXPECT_EQ(f[10], "1");
    const QJsonObject loss = o["Loss"].toObject();
    // The total is the sum of the two parts in the same answer, which ties the cable's share to
    // the tuner's.
    EXPECT_NEAR(o["TotalLossDB"].toDouble(), o["FeedLossDB"].toDouble() + loss["LossDB"].toDouble(), 1e-12);
    EXPECT_EQ(o["Kind"].toString(), "relay");
    // The custom tuner has its bypass; bypassed, no relay setting is in use.
    EXPECT_TRUE(o["Bypass"].toBool());
    const bool bypassed = m["Bypassed"].toBool();
    // Coupling 9 is the code for a bypassed tuner, so the flag in the JSON and the code in the CSV
    // must say the same.
    EXPECT_EQ(bypassed, f[7].toInt() == 9);
    if (row == 30 && col == 30) {
      EXPECT_TRUE(bypassed);
    }
    // The names are left out when the tuner is bypassed, not set to 0, so a script has to test for
    // them before it reads a value.
    for (const char* key : {"L", "C", "LRelays", "CRelays", "CAnt", "CAntRelays"})
      EXPECT_EQ(o["Relay"].toObject().contains(key), !bypassed) << key;
  }
}

TEST(Cli, MapPictureHasChartLegendAndCurve) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("kart.png");
  // The frequency must lie within the measurement, 14.0 to 14.35 MHz, or there is no marker for
  // the search at the end to find.
  const TRun run = RunCli({"map", "--size", "60", "--view", "loss", "--freq", "14.1", "--png", png, "--s1p",
                           Fixture("cli_three_points_r75.s1p")});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  QImage image(png);
  ASSERT_FALSE(image.isNull());
  // --size sets the side of the chart, not of the picture. This searches for the smallest picture
  // whose chart is at least 60 wide, as a start for the expected height.
  int size = 60;
  while (ChartRect(size, size).Side() < 60) ++size;
  // The image itself is passed as the device, so that the legend is measured with the resolution
  // it was drawn with.
  const QSize legend = LegendSize(BuildLegend(kViewLoss), &image);
  // The chart and the legend stand side by side, so the taller of the two decides the height.
  EXPECT_EQ(image.height(), std::max(size, legend.height()));
  // The legend beside the chart (which is widened to hold its caption); its first
  // swatch carries the first loss colour.
  const int legendLeft = image.width() - legend.width();
  EXPECT_GE(legendLeft, size);
  // A pixel inside the first swatch: 16 to the right of the legend's edge and 11 down. The mask
  // leaves the colour without its alpha byte.
  EXPECT_EQ(image.pixel(legendLeft + 16, 4 + 7) & 0xFFFFFF, qRgb(26, 152, 80) & 0xFFFFFF);
  // The measurement covers 14.1 MHz: its orange marker is drawn.
  bool orange = false;
  // Stops at the legend's left edge, so that a swatch of the same colour there cannot count as the
  // marker.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < legendLeft; ++x) orange |= (image.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 128, 0) & 0xFFFFFF);
  EXPECT_TRUE(orange);
}

// Under a Norwegian locale the summary for people has a decimal comma, while the CSV keeps "." so
// that its columns hold.
TEST(Cli, MeasurementSummaryAndPoints) {
  VINDULO_POSIX_ONLY("the number format chosen by LC_ALL");
  const TRun comma = RunCli({"s1p", Fixture("cli_three_points_r75.s1p")}, "nb_NO.UTF-8");
  EXPECT_EQ(comma.Code, 0);
  EXPECT_EQ(comma.Out, "cli_three_points_r75.s1p: 3 punkter, 14,000 – 14,350 MHz (målt mot 75 Ω)\n");
  const TRun csv = RunCli({"s1p", "--csv", Fixture("cli_three_points_r75.s1p")}, "nb_NO.UTF-8");
  EXPECT_EQ(csv.Code, 0);
  const QStringList lines = csv.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "FreqHz,R,X");
  // R and X are in ohms, not relative to the reference: a point matched to the file's 75 Ω reads
  // 75,0.
  EXPECT_EQ(lines[1], "14000000,75,0");
  // The last digits are left open, since they depend on rounding in the calculation.
  EXPECT_TRUE(lines[2].startsWith("14200000,89.634146341463"));
}

// Three runs show where a value comes from: the tuner file first, then an option on the command
// line in place of it, and finally the field's range as a limit on what the file says.
TEST(Cli, TunerFileValuesAndOverrides) {
  // The file's three coils and capacitors; --lbits 4 adds a coil as the window's field does.
  const TRun plain = RunCli({"point", "--z", "20,10", "--tuner-file", Fixture("cli_small_l.tuner")});
  ASSERT_EQ(plain.Code, 0) << plain.Err.toStdString();
  // The readout has one digit for each coil relay, so the file's three coils give three digits,
  // and --lbits 4 below gives four.
  EXPECT_TRUE(QRegularExpression("\\nL = [0-9.]+ µH  \\(releer [01]{3}\\)\\n").match(plain.Out).hasMatch());
  EXPECT_TRUE(plain.Out.contains("Q_L 200)")) << plain.Out.toStdString();  // the file's coil Q wins
  const TRun wider = RunCli({"point", "--z", "20,10", "--tuner-file", Fixture("cli_small_l.tuner"), "--lbits", "4",
                             "--ql", "90"});
  ASSERT_EQ(wider.Code, 0) << wider.Err.toStdString();
  EXPECT_TRUE(QRegularExpression("\\nL = [0-9.]+ µH  \\(releer [01]{4}\\)\\n").match(wider.Out).hasMatch());
  EXPECT_TRUE(wider.Out.contains("Q_L 90)")) << wider.Out.toStdString();  // unless the command line says otherwise
  // A file value outside a field's range is held at the range's end, as the window's field does.
  const TRun held = RunCli({"point", "--z", "20,10", "--tuner-file", Fixture("cli_values_beyond_fields.tuner")});
  ASSERT_EQ(held.Code, 0) << held.Err.toStdString();
  EXPECT_TRUE(held.Out.contains("Q_L 10)")) << held.Out.toStdString();

  const TRun list = RunCli({"tuners"});
  EXPECT_EQ(list.Code, 0);
  const QStringList rows = list.Out.split('\n');
  // The custom tuner comes before the first heading, then the predefined tuners, then the user's
  // own. value() gives an empty string for a missing row, so a short list fails without a crash.
  EXPECT_EQ(rows.value(0), "Egendefinert (binære releer)");
  EXPECT_EQ(rows.value(1), "──────── Predefinerte tunere ────────");
  EXPECT_TRUE(list.Out.contains("──────── Egne tunere ────────"));
}

namespace {

// The file-size limit of the child stands in for a nearly full disk.
void SmallDisk(QProcess& p, QProcessEnvironment&) {
#ifdef _WIN32
  (void)p;
#else
  // Runs in the child between fork and exec, so the limit holds for vindulo-cli and not for the
  // test itself. At 2048 bytes a table of 3600 rows breaks off on the way.
  p.setChildProcessModifier([] { LimitFileSizeForGood(2048); });
#endif
}

}  // namespace

// A write that fails half-way ends with exit 1 and a Norwegian message, and the old
// picture or table stays as it was.
TEST(Cli, FullDiskKeepsThePreviousOutput) {
  VINDULO_NEEDS_FILE_SIZE_LIMIT();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* option : {"--png", "--csv"}) {
    SCOPED_TRACE(option);
    const QString path = dir.filePath(option == QString("--png") ? "kart.png" : "kart.csv");
    // Something must stand at the path beforehand, to show that the old content survives a failed
    // write.
    ASSERT_TRUE(WriteAll(path, "gammel"));
    const TRun run = RunCli({"map", "--size", "60", option, path}, "C", SmallDisk);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "Kunne ikke skrive " + path + ":\n" + QString::fromUtf8("Filen blir større enn systemet tillater.\n"));
    EXPECT_EQ(ReadAll(path), "gammel");
    // Hidden files are counted too, so a half-written temporary file left behind would be seen.
    // The folder is shared: the first round leaves kart.png, and the second adds kart.csv, hence 1
    // and then 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), option == QString("--png") ? 1 : 2);
  }
}

// An output that is one of the inputs (or the other output) is refused before any
// calculation, however the path is spelled.
TEST(Cli, OutputMayNotBeAnInput) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The spellings with "sub/.." pass through this folder, so it has to exist for them to lead
  // anywhere.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const QString s1p = dir.filePath("m.s1p"), tuner = dir.filePath("t.tuner");
  ASSERT_TRUE(QFile::copy(Fixture("cli_three_points_r75.s1p"), s1p));
  ASSERT_TRUE(QFile::copy(Fixture("cli_small_l.tuner"), tuner));
  // A second name for the measurement, with a harmless ending: comparing the paths as text would
  // not show that they meet in the same file.
  ASSERT_TRUE(QFile::link(s1p, dir.filePath("lenke.png")));
  // Kept to prove afterwards that the refused runs did not touch the inputs.
  const QByteArray s1pBytes = ReadAll(s1p), tunerBytes = ReadAll(tuner);
  const struct {
    const char* name;
    QStringList args;
    const char* message;
  } cases[] = {
      {"picture over the measurement", {"--s1p", s1p, "--png", s1p}, "--png og --s1p er samme fil"},
      {"table over the tuner file", {"--tuner-file", tuner, "--csv", tuner}, "--csv og --tuner-file er samme fil"},
      {"picture over the table", {"--csv", dir.filePath("x"), "--png", dir.filePath("sub/../x")},
       "--png og --csv er samme fil"},
#ifndef _WIN32  // QFile::link makes a shortcut on Windows, no link the system follows
      {"through a link", {"--s1p", s1p, "--png", dir.filePath("lenke.png")}, "--png og --s1p er samme fil"},
#endif
      {"through ./", {"--tuner-file", tuner, "--csv", dir.filePath("sub/./../t.tuner")},
       "--csv og --tuner-file er samme fil"},
  };
  // A map this small would be calculated quickly, so the test looks at standard output to see
  // whether it was. Exit code 2 puts a clash of paths among the faults of the command line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = RunCli(QStringList{"map", "--size", "60"} + c.args);
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();  // nothing was computed
  }
  EXPECT_EQ(ReadAll(s1p), s1pBytes);
  EXPECT_EQ(ReadAll(tuner), tunerBytes);
  // Named as both picture and table in one case. Neither may have been started.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("x")));
}

// "-" is standard output; a device or FIFO is written into, never replaced.
TEST(Cli, OutputsThatAreNotFiles) {
  const TRun dash = RunCli({"map", "--size", "60", "--csv", "-"});
  ASSERT_EQ(dash.Code, 0) << dash.Err.toStdString();
  EXPECT_TRUE(dash.Out.startsWith("Row,Column,GammaRe,GammaIm,R,X,SWR,Coupling,Limit,TotalLossDB,Done\n"));
  // Counts newlines: one for the header and 3600 for the cells, so an extra line mixed into the
  // CSV would show.
  EXPECT_EQ(dash.Out.count('\n'), 1 + 60 * 60);
  // The closing line moves to standard error when the CSV takes standard output, so a pipe
  // receives the table alone.
  EXPECT_TRUE(dash.Err.startsWith(QString::fromUtf8("Ferdig: 60 × 60 punkter"))) << dash.Err.toStdString();

#ifndef _WIN32  // /dev/null and FIFOs
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString nullLink = dir.filePath("null.csv");
  // Writing to a temporary file and renaming it over the path would put an ordinary file where
  // this link stands. The checks below look at both ends of the link.
  ASSERT_TRUE(QFile::link("/dev/null", nullLink));
  EXPECT_EQ(RunCli({"map", "--size", "60", "--csv", nullLink}).Code, 0);
  struct stat st {};
  // stat follows links and so reports on the device itself; the link is checked separately.
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(QFileInfo(nullLink).isSymLink());

  const QString fifo = dir.filePath("kart.fifo");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QByteArray received;
  // Opening a FIFO waits until the other end is opened too, so reading needs its own thread and
  // has to start before the program does.
  std::thread reader([&] { received = ReadAll(fifo); });
  const TRun run = RunCli({"map", "--size", "60", "--csv", fifo});
  // A run that failed may not have opened the FIFO, and the reader would wait for ever. Opening
  // and closing it here gives the reader its end of file.
  if (run.Code != 0) {
    EXPECT_TRUE(WriteAll(fifo, ""));  // lets the reader finish
  }
  // received belongs to the thread until this point. No ASSERT may stand between the start of the
  // thread and the join: it would return from the test and destroy a running std::thread, which
  // ends the whole program.
  reader.join();
  EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
  EXPECT_EQ(received.count('\n'), 1 + 60 * 60);
  // The FIFO must still be one after the run, not an ordinary file with the same name.
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
}

TEST(Cli, FailedStandardOutputIsAnError) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: /dev/full";
#else
  // /dev/full opens normally and answers each write with "no space left". With output this short
  // the error can come as late as the final flush, so the exit code has to take that into account.
  const TRun run = RunCli({"s1p", "--csv", Fixture("cli_three_points_r75.s1p")}, "C",
                          [](QProcess& p, QProcessEnvironment&) { p.setStandardOutputFile("/dev/full"); });
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Err, QString::fromUtf8("Kunne ikke skrive til standard utdata:\nDet er ikke mer plass på disken.\n"));
#endif
}

// Qt's own notes ("QStandardPaths: XDG_RUNTIME_DIR not set") stay off the terminal,
// and a long tuner name cannot make the picture huge.
TEST(Cli, PictureExportIsQuietAndBounded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString tuner = dir.filePath("lang.tuner");
  // A valid tuner with two coils and two capacitors, where nothing but the length of the name is
  // unusual.
  ASSERT_TRUE(WriteAll(tuner, "[Tuner]\nNavn=" + QByteArray(30000, 'W') + "\nL_uH=0.1;0.2\nC_pF=10;20\n"));
  const QString png = dir.filePath("kart.png");
  // Without this variable Qt has something to remark on, which makes the empty standard error
  // below a real check.
  const TRun run = RunCli({"map", "--size", "60", "--tuner-file", tuner, "--png", png}, "C",
                          [](QProcess&, QProcessEnvironment& env) { env.remove("XDG_RUNTIME_DIR"); });
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Err, "");
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  // The name is cut before it can set the width. At full length, 30000 letters would need a
  // picture many thousands of pixels wide.
  EXPECT_LT(image.width(), 1500);  // 60 characters of the name
}

// A range printed in a message is one the option accepts: the length limit of every
// cable, typed back, is taken.
TEST(Cli, PrintedLimitsAreAccepted) {
  // The second number is followed by a full stop. The pattern asks for that stop and the newline,
  // so \S+ has to give it back and captures the number alone.
  static const QRegularExpression kRange(QString::fromUtf8("--length må ligge mellom (\\S+) og (\\S+)\\.\\n"));
  // Goes through cable numbers 0 to 6, since the upper limit is the cable's own.
  for (int cable = 0; cable < 7; ++cable) {
    SCOPED_TRACE(cable);
    // A million metres is beyond the range of each cable, so the refusal prints the range.
    const TRun refused = RunCli({"point", "--z", "50,0", "--cable", QString::number(cable), "--length", "1e6"});
    EXPECT_EQ(refused.Code, 2);
    const QRegularExpressionMatch m = kRange.match(refused.Err);
    ASSERT_TRUE(m.hasMatch()) << refused.Err.toStdString();
    // Both ends belong to the range. The printed number must be rounded inwards: a limit of
    // 74.11536 shown as 74.1154 would be refused when typed back, while 74.1153 is taken.
    for (const QString& limit : {m.captured(1), m.captured(2)}) {
      const TRun taken = RunCli({"point", "--z", "50,0", "--cable", QString::number(cable), "--length", limit});
      EXPECT_EQ(taken.Code, 0) << limit.toStdString() << ": " << taken.Err.toStdString();
    }
  }
}
