// vindulo-cli freq, run as scripts run it.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>

#include "core/complex.h"
#include "support/cli_run.h"
#include "support/csv_cells.h"
#include "support/qt_print.h"

namespace {

// Runs the freq command on one measurement and checks its CSV, its report and its picture. Most of
// the expected numbers are not written here: they come from running table, and at one frequency
// point, with the same measurement, tuner and cable, so the test fails when the commands drift
// apart. Rows are matched by frequency through TableByFrequency. A second test goes through wrong
// command lines and the message for each.
const QString kMagloop = QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/magloop_20m_cal__20m310322.s1p");
const QString kRelay = QStringLiteral("Relé-L 7×7, binær 0,1–12,7 µH / 10–1270 pF");
const QString kLine = QStringLiteral("Linjetuner 2 × 4 biter fra 3,5 MHz");
const QString kStepless = QStringLiteral("T lavpass, trinnløs");

// A file that cannot be opened comes back as an empty list, which the size check at the caller
// then reports. Skipping empty parts drops the empty piece after the last newline, so the size is
// the number of written lines.
QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The raw columns of `table`'s CSV by frequency: name → value.
QMap<double, QMap<QString, double>> TableByFrequency(const QString& tuner, const QStringList& feed) {
  // The caller's cable options are passed on, because the losses and the SWR can be compared only
  // when both commands use the same feed line.
  const TCliRun run = RunVinduloCli(QStringList{"table", "--s1p", kMagloop, "--tuner", tuner} + feed);
  // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded here
  // and the function goes on.
  EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
  QMap<double, QMap<QString, double>> rows;
  // Without output there is no header to index; the empty map fails the caller's check of the row
  // count instead.
  if (lines.isEmpty()) return rows;
  const QStringList header = CsvCells(lines[0]);
  for (const QString& line : lines.mid(1)) {
    const QStringList cells = CsvCells(line);
    QMap<QString, double> row;
    // Columns are picked up by their header name from index 17 on, and the double bound keeps a
    // short row from being read past its end. FreqHz has to be among them: without it
    // row["FreqHz"] would give 0 for each line and the rows would overwrite one another.
    for (qsizetype c = 17; c < header.size() && c < cells.size(); ++c) row[header[c]] = cells[c].toDouble();
    rows[row["FreqHz"]] = row;
  }
  return rows;
}

}  // namespace

// One row per usable point with the antenna, each tuner's best SWR and total loss (the
// table's own numbers for that tuner) and the fixed setting, which at its frequency is
// the point readout there; the report names the tuner of each numbered column pair, and
// the picture is the caption over the plots.
TEST(CliFreq, ColumnsAreTheTablesAndTheFixedSettingIsTheReadout) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csvPath = dir.filePath("freq.csv");
  const QString pngPath = dir.filePath("freq.png");
  // Shared by the freq run and the table and point runs it is compared with; a change here reaches
  // them together.
  const QStringList feed = {"--cable", "1", "--length", "7.5"};
  const TCliRun run =
      RunVinduloCli(QStringList{"freq", "--s1p", kMagloop, "--tuner", kRelay, "--compare", kLine, "--compare",
                                kStepless, "--fixed-at", "14.1", "--threads", "2", "--csv", csvPath, "--png", pngPath} +
                    feed);
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  const QStringList report = run.Out.split('\n', Qt::SkipEmptyParts);
  // One summary line and one line for each of the three tuners. It is an ASSERT because the lines
  // are indexed below.
  ASSERT_EQ(report.size(), 4) << run.Out.toStdString();
  EXPECT_TRUE(report[0].startsWith("SWR og samlet tap (tuner + kabel) mot frekvens, 500 punkter. "
                                   "Fast innstilling fra 14.100 MHz: SWR ≤ 1.5 ") &&
              report[0].contains(", ≤ 2.0 over "))
      << report[0].toStdString();
  EXPECT_TRUE(report[1].startsWith("1: " + kRelay + " ("));
  EXPECT_TRUE(report[2].startsWith("2: " + kLine + " ("));
  EXPECT_TRUE(report[3].startsWith("3: " + kStepless + " ("));

  const QStringList lines = ReadLines(csvPath);
  ASSERT_EQ(lines.size(), 1 + 500);
  EXPECT_EQ(lines[0],
            "FreqHz,AntennaSWR,FeedLossDB,SWR1,TotalLossDB1,SWR2,TotalLossDB2,SWR3,TotalLossDB3,FixedSWR,"
            "FixedTotalLossDB");
  // The order is that of the command line, --tuner first and then the --compare options, and it
  // decides which column pair belongs to which tuner.
  const QString tuners[] = {kRelay, kLine, kStepless};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(tuners[t].toStdString());
    const auto table = TableByFrequency(tuners[t], feed);
    // The table has 400 rows for this measurement while freq writes 500, so 100 of the freq rows
    // have no counterpart and are passed over below.
    ASSERT_EQ(table.size(), 400);
    int compared = 0;
    for (const QString& line : lines.mid(1)) {
      const QStringList cells = line.split(',');
      ASSERT_EQ(cells.size(), 11);
      const double f = cells[0].toDouble();
      if (!table.contains(f)) continue;
      const QMap<QString, double>& row = table[f];
      // SWR and loss stand in pairs after the three common columns: t = 0 reads cells 3 and 4, t =
      // 2 reads 7 and 8, and the fixed setting follows in 9 and 10. The values must be equal to
      // the last digit printed.
      EXPECT_EQ(cells[3 + 2 * t].toDouble(), row["SWR"]) << f;
      EXPECT_EQ(cells[4 + 2 * t].toDouble(), row["TotalLossDB"]) << f;
      // The antenna columns do not depend on the tuner, so one comparison is enough. AntennaSWR is
      // worked out from RTuner and XTuner against 50 Ω.
      if (t == 0) {
        EXPECT_EQ(cells[1].toDouble(), SwrOf(complex{row["RTuner"], row["XTuner"]}, 50.0)) << f;
        EXPECT_EQ(cells[2].toDouble(), row["FeedLossDB"]) << f;
      }
      ++compared;
    }
    // Shows that no table row was missed, which would otherwise pass silently through the continue
    // above.
    EXPECT_EQ(compared, 400);
  }

  // 14.100 MHz is a measured point: there the fixed setting is the readout of its impedance.
  for (const QString& line : lines.mid(1)) {
    const QStringList cells = line.split(',');
    if (cells[0] != "14100000") continue;
    const auto table = TableByFrequency(kRelay, feed);
    const QMap<QString, double>& row = table.value(14.1e6);
    ASSERT_FALSE(row.isEmpty());
    const TCliRun point =
        RunVinduloCli(QStringList{"point", "--json", "--tuner", kRelay, "--freq", "14.1", "--z",
                                  QString::number(row["RAnt"], 'g', 17) + "," + QString::number(row["XAnt"], 'g', 17)} +
                      feed);
    ASSERT_EQ(point.Code, 0) << point.Err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(point.Out.toUtf8()).object();
    EXPECT_NEAR(cells[9].toDouble(), o["Match"].toObject()["SWR"].toDouble(), 1e-9);
    EXPECT_NEAR(cells[10].toDouble(), o["TotalLossDB"].toDouble(), 1e-9);
  }

  QImage image(pngPath);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 900);
  EXPECT_GT(image.height(), 460);

  // Without --csv the rows are printed and the report goes beside them; without
  // --fixed-at there are no fixed columns.
  const TCliRun plain = RunVinduloCli({"freq", "--s1p", kMagloop, "--threads", "2"});
  ASSERT_EQ(plain.Code, 0) << plain.Err.toStdString();
  EXPECT_TRUE(plain.Out.startsWith("FreqHz,AntennaSWR,FeedLossDB,SWR1,TotalLossDB1\n"))
      << plain.Out.left(80).toStdString();
  // The header and 500 rows; one report line among them would make the count wrong.
  EXPECT_EQ(plain.Out.count('\n'), 501);
  // No --tuner was given, so this is the tuner the command falls back on.
  EXPECT_TRUE(plain.Err.contains("1: Egendefinert (binære releer)")) << plain.Err.toStdString();
  EXPECT_FALSE(plain.Err.contains("Fast innstilling"));
}

// Each case must end with code 2 and have its message somewhere in standard error. The measurement
// covers 13.65 to 14.35 MHz, so 7.1 is a proper number outside it, while 14,1 is refused as a
// number because of its decimal comma. The runs give no --lang and therefore expect Norwegian.
TEST(CliFreq, UsageErrors) {
  const struct {
    const char* name;
    QStringList args;
    int code;
    const char* message;
  } cases[] = {
      {"without file", {"freq"}, 2, "freq trenger --s1p FIL."},
      {"three comparisons",
       {"freq", "--s1p", kMagloop, "--compare", kLine, "--compare", kStepless, "--compare", kRelay},
       2,
       "Høyst 2 --compare."},
      {"unknown comparison",
       {"freq", "--s1p", kMagloop, "--compare", "Ingen slik"},
       2,
       "Fant ingen tuner med navnet «Ingen slik»"},
      {"comparison without name", {"freq", "--s1p", kMagloop, "--compare"}, 2, "--compare mangler en verdi"},
      {"frequency", {"freq", "--s1p", kMagloop, "--freq", "14.1"}, 2, "Ukjent valg --freq"},
      {"fixed outside",
       {"freq", "--s1p", kMagloop, "--fixed-at", "7.1"},
       2,
       "--fixed-at 7.1 MHz ligger utenfor målingen (13.65 – 14.35 MHz)."},
      {"fixed not a number",
       {"freq", "--s1p", kMagloop, "--fixed-at", "14,1"},
       2,
       "--fixed-at: «14,1» er ikke et tall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun run = RunVinduloCli(c.args);
    EXPECT_EQ(run.Code, c.code);
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message))) << run.Err.toStdString();
  }
}
