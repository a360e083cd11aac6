// vindulo-cli rank, run as scripts run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/bands.h"
#include "app/fieldrules.h"
#include "app/tunerrank.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"
#include "support/cli_run.h"
#include "support/csv_cells.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"

namespace {

// Checks the rank command against the ranking functions themselves: the test fills in the window's
// fields to match the command line, calls ComputeRanking in its own process and compares the
// result with the CSV cell by cell. Other tests cover a measurement without any amateur band,
// wrong command lines, and a broken tuner file beside a copy of the program. Both sides must start
// from the same tuners, measurement and settings, or the numbers part.
const QString kDipole =
    QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p");

// Gives an empty list when the file cannot be opened, and leaves out the empty piece after the
// last newline.
QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

// The CSV holds the ranking the window computes for the same fields, catalogue and
// measurement, one row per tuner and covered band, in rank order.
TEST(CliRank, CsvIsTheWindowsRankingRowByRow) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("rank.csv");
  const TCliRun run = RunVinduloCli({"rank", "--s1p", kDipole, "--cable", "0", "--length", "10", "--power", "150",
                                     "--ql", "120", "--lbits", "8", "--csv", csv},
                                    "nb_NO.UTF-8");
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();

  // The fields must mirror the options above: 8 L bits, a QL of 120, 150 W and 10 m of cable. What
  // is not set keeps its default, so the default cable type has to be the one --cable 0 means.
  TWindowFields f;
  f.seLBits = 8;
  f.edQL = 120.0;
  LossFieldChanged(f, kLossQL);
  f.edPower = 150.0;
  f.cbCable = true;
  CableTypeChanged(f);
  // Set after CableTypeChanged, so the 10 m stand whatever that call does to the fields.
  f.edLength = 10.0;
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);  // the folders next to the test, which are vindulo-cli's
  TS1PData data;
  double ref = 50.0;
  QString error;
  ASSERT_TRUE(LoadS1P(kDipole, data, ref, error));
  const TRankResult expected = ComputeRanking(PrepareRanking(defs, f, data));
  // The 195 kHz grid from 5 MHz has points in 40, 20, 15, 12, 10, 6 and 4 m; it steps over
  // 60, 30 and 17 m.
  ASSERT_EQ(expected.Bands, (TIntArr{3, 5, 7, 8, 9, 10, 11}));

  // The command ran under nb_NO.UTF-8, and RankCaption runs in this process, so it needs the same
  // locale to write its numbers alike.
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  EXPECT_TRUE(run.Out.startsWith("lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p: " + RankCaption(expected)))
      << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains("\n 1. " + expected.Entries[0].Name + " (")) << run.Out.toStdString();

  const QStringList lines = ReadLines(csv);
  // Every tuner gets a row for each of the seven bands, including the bands it does not match.
  ASSERT_EQ(lines.size(), 1 + static_cast<int>(expected.Entries.size() * expected.Bands.size()));
  EXPECT_EQ(lines[0], "Rank,Navn,Kind,BandsMatched,BandsCovered,Band,WorstSWR,WorstTotalLossDB,MaxVPeak,MaxIRms,"
                      "OverRatedPower,MaxVLPeak,PointsInBand,BypassedPoints");
  // Starts after the header and moves on once per band in the inner loop, so the rows must come
  // tuner by tuner in rank order.
  int line = 1;
  bool anOverRatedTunerSeen = false;
  bool bypassedSomewhere = false;
  for (size_t i = 0; i < expected.Entries.size(); ++i) {
    const TRankEntry& e = expected.Entries[i];
    SCOPED_TRACE(e.Name.toStdString());
    // At 150 W the tuners rated for less come after all the others.
    EXPECT_TRUE(e.OverRatedPower || !anOverRatedTunerSeen);
    anOverRatedTunerSeen = anOverRatedTunerSeen || e.OverRatedPower;
    for (size_t k = 0; k < e.Bands.size(); ++k) {
      const TRankBand& b = e.Bands[k];
      const QStringList cells = CsvCells(lines[line++]);
      ASSERT_EQ(cells.size(), 14);
      EXPECT_EQ(cells[0].toInt(), static_cast<int>(i + 1));
      EXPECT_EQ(cells[1], e.Name);
      EXPECT_EQ(cells[2], RankKindCode(e.Kind));
      EXPECT_EQ(cells[3].toInt(), e.BandsMatched);
      EXPECT_EQ(cells[4].toInt(), 7);
      EXPECT_EQ(cells[5], QString::fromUtf8(Bands[static_cast<size_t>(b.Band)].Name));
      // Compared without tolerance, so the CSV must carry enough digits to give back the same
      // double.
      EXPECT_EQ(cells[6].toDouble(), b.WorstSWR);
      EXPECT_EQ(cells[7].toDouble(), b.WorstTotalLossDB);
      EXPECT_EQ(cells[8].toDouble(), b.MaxVPeak);
      EXPECT_EQ(cells[9].toDouble(), b.MaxIRms);
      EXPECT_EQ(cells[10], e.OverRatedPower ? "1" : "0");
      EXPECT_EQ(cells[11].toDouble(), b.MaxVLPeak);
      // The point count belongs to the band and not to the tuner; index k works because a tuner's
      // bands stand in the same order as expected.Bands.
      EXPECT_EQ(cells[12].toInt(), expected.BandPoints[k]);
      EXPECT_EQ(cells[13].toInt(), b.BypassedPoints);
      bypassedSomewhere = bypassedSomewhere || b.BypassedPoints > 0;
      EXPECT_TRUE(e.HasBypass || b.BypassedPoints == 0);
    }
  }
  // Without an over-rated and a bypassed tuner in the data, the two rules checked in the loop
  // would hold without having been tried.
  EXPECT_TRUE(anOverRatedTunerSeen);
  EXPECT_TRUE(bypassedSomewhere);
  // As an example, the 10 m band is 1700 kHz wide and 1700 / 195 is about 8.7, so 8 or 9 points
  // fit; here it is 9.
  EXPECT_EQ(expected.BandPoints, (TIntArr{1, 1, 2, 1, 9, 11, 3}));  // 195 kHz steps through each band
}

TEST(CliRank, NothingToRankAndUsageErrors) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("rank.csv");
  const TCliRun between =
      RunVinduloCli({"rank", "--s1p", QStringLiteral(VINDULO_FIXTURES_DIR "/between_bands_8_to_9_mhz.s1p"), "--csv", csv});
  // A measurement that misses the amateur bands is no error: the code is 0, the reason is told on
  // standard output and the CSV still gets its header.
  EXPECT_EQ(between.Code, 0) << between.Err.toStdString();
  EXPECT_TRUE(between.Out.contains("har ingen punkter i noe amatørbånd")) << between.Out.toStdString();
  EXPECT_EQ(ReadLines(csv).size(), 1);  // the header only

  // The last case gives 1, because its command line is right and it is the file that cannot be
  // read.
  const struct {
    const char* name;
    QStringList args;
    int code;
    const char* message;
  } cases[] = {
      {"no file", {"rank"}, 2, "rank trenger --s1p FIL."},
      {"a tuner is no choice here", {"rank", "--s1p", kDipole, "--tuner", "X"}, 2, "Ukjent valg --tuner for kommandoen rank"},
      {"nor a frequency", {"rank", "--s1p", kDipole, "--freq", "7"}, 2, "Ukjent valg --freq"},
      {"bad place", {"rank", "--s1p", kDipole, "--s1p-at", "roof"}, 2, "--s1p-at er antenna eller shack"},
      {"threads", {"rank", "--s1p", kDipole, "--threads", "0"}, 2, "--threads må ligge mellom 1 og 16"},
      {"missing file", {"rank", "--s1p", "/nonexistent/a.s1p"}, 1, "Kunne ikke lese S1P-filen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun run = RunVinduloCli(c.args);
    EXPECT_EQ(run.Code, c.code);
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message))) << run.Err.toStdString();
  }
}

// A line tuner with pieces far too long, in "egne" beside a copy of vindulo-cli: the ranking
// comes back and names the file as unreadable, and the file given on its own is refused.
TEST(CliRank, AnOwnTunerWithHugePiecesIsReportedNotRanked) {
  EnsureGuiApplication();
  QTemporaryDir dir;
  const QString program = dir.filePath("vindulo-cli");
  // The copy has its own "egne" folder, which keeps the broken tuner away from the folder the
  // other runs use.
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/vindulo-cli", program));
  ASSERT_TRUE(QDir(dir.path()).mkdir("egne"));
  const QString hostile = dir.filePath("egne/lange_biter.tuner");
  {
    QFile f(hostile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = "[Tuner]\nNavn=Lange biter\nKobling=Linje\n";
    // The two escaped bytes are Ω in UTF-8, as in the cable's name. 1e300 is a valid finite
    // double, so the file must be refused for the limit of 1000 m and not for a malformed number.
    for (int i = 1; i <= 4; ++i) text += "Bit" + QByteArray::number(i) + "=Stige 450 \xCE\xA9 (WM-551); 1e300\n";
    ASSERT_EQ(f.write(text), text.size());
  }
  // All four pieces are too long, and the message names the first.
  const QString reason = QStringLiteral("Bit1: lengden «1e300» er for lang; en linjebit kan være høyst 1000 m");
  auto run = [&program](const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << "vindulo-cli did not finish";
    return TCliRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
  };

  const TCliRun rank = run({"rank", "--s1p", kDipole, "--threads", "2"});
  // One unreadable tuner file must not stop the ranking of the others, so the code stays 0 and the
  // complaint goes to standard error.
  EXPECT_EQ(rank.Code, 0) << rank.Err.toStdString();
  EXPECT_TRUE(rank.Err.contains("1 tunerfil(er) kunne ikke leses")) << rank.Err.toStdString();
  EXPECT_TRUE(rank.Err.contains("lange_biter.tuner: " + reason)) << rank.Err.toStdString();
  EXPECT_FALSE(rank.Out.contains("Lange biter"));

  const TCliRun point = run({"point", "--tuner-file", hostile, "--z", "50,0"});
  // When the file is the tuner asked for, there is nothing else to fall back on and the command
  // must fail, with the same reason.
  EXPECT_NE(point.Code, 0);
  EXPECT_TRUE(point.Err.contains(reason)) << point.Err.toStdString();
}
