// vindulo-cli table and sweep, run as scripts run them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "app/bands.h"
#include "app/sweep.h"
#include "draw/sweepchart.h"
#include "support/cli_run.h"
#include "support/csv_cells.h"
#include "support/qt_print.h"

namespace {

// Gives the full path of a measured antenna, so the program finds it from whatever folder it is
// started in.
QString Antenna(const char* name) {
  return QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/") + QString::fromUtf8(name);
}
const char* const kDipole = "lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p";  // 1001 points, 5 … 200 MHz
const char* const kEfhw = "efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p";

// The tolerance is relative above 1 and absolute below: 2e-7 for an expected 200, 1e-9 for 0.03.
// Without the lower bound an expected value of 0 would demand an exact hit.
void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace

// The table is checked against a second command: frequency and antenna impedance are taken from a
// row, given to point --json with the same setup, and the answer is compared with the rest of that
// row.
TEST(CliTable, RowsAreThePointReadoutAtTheirFrequencyAndImpedance) {
  // Shared by the table run and the point runs, so that tuner, cable and balun cannot differ
  // between them.
  const QStringList options = {"--tuner-file", QStringLiteral(VINDULO_DATA_DIR "/predefinerte/rele_l_7x7_binaer.tuner"), "--cable", "0", "--length", "12.5", "--balun", "1:1"};
  // A comma locale: the cells still use "." so that the CSV keeps its columns.
  const TCliRun run = RunVinduloCli(QStringList{"table", "--s1p", Antenna(kDipole)} + options, "nb_NO.UTF-8");
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
  // One header line and 400 rows, although the file has 1001 points: the table shows a selection
  // of them.
  ASSERT_EQ(lines.size(), 1 + 400);
  const QStringList header = CsvCells(lines[0]);
  // The first 17 columns are rounded text for reading, the 13 after them raw numbers under fixed
  // names. The tests reach the first group by position and the second by name.
  ASSERT_EQ(header.size(), 17 + 13);
  EXPECT_EQ(header.mid(0, 3), (QStringList{"Frekvens (MHz)", "Tunertap (dB)", "Kabeltap (dB)"}));
  EXPECT_EQ(header.mid(17), (QStringList{"FreqHz", "RAnt", "XAnt", "RTuner", "XTuner", "SwrAnt", "SWR", "Coupling",
                                         "Limit", "TunerLossDB", "FeedLossDB", "TotalLossDB", "WattsToAntenna"}));
  // Row 1 shows point 3 of 1001 (5 MHz + 3 × 195 kHz), the last row the last point.
  EXPECT_EQ(CsvCells(lines[2])[0], "5.5850");
  EXPECT_EQ(CsvCells(lines[400])[0], "200.0000");

  // The rows run evenly from 5 to 200 MHz, about 0.49 MHz apart, so row 140 lies near 73.4 MHz. A
  // much later row would not do, since point refuses a --freq above 75.
  for (const int row : {60, 100, 140}) {
    SCOPED_TRACE(row);
    // Rows are counted from 0 and lines[0] is the header, hence the 1.
    const QStringList cells = CsvCells(lines[row + 1]);
    ASSERT_EQ(cells.size(), 30);
    // Finds the column by its name. An unknown name gives index -1, which is outside cells, and an
    // empty field reads as 0.
    const auto raw = [&](const char* name) { return cells[header.indexOf(QString::fromUtf8(name))].toDouble(); };
    const double freqHz = raw("FreqHz");
    // 17 significant digits carry a double through text unchanged, so point calculates at exactly
    // the table's frequency. The impedance cells are passed on as the text they are, without a
    // conversion that could round them.
    const TCliRun point = RunVinduloCli(QStringList{"point", "--json", "--freq", QString::number(freqHz / 1e6, 'g', 17),
                                                    "--z", cells[header.indexOf("RAnt")] + "," + cells[header.indexOf("XAnt")]} +
                                        options);
    ASSERT_EQ(point.Code, 0) << point.Err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(point.Out.toUtf8()).object();
    ASSERT_FALSE(o.isEmpty()) << point.Out.toStdString();
    const QJsonObject m = o["Match"].toObject();
    EXPECT_EQ(m["Coupling"].toInt(), static_cast<int>(raw("Coupling")));
    EXPECT_EQ(m["Limit"].toInt(), static_cast<int>(raw("Limit")));
    // The two programs' numbers meet as text read back into doubles, so they are compared with a
    // tolerance; the codes above are integers and must be equal.
    ExpectClose(raw("SWR"), m["SWR"].toDouble(), "SWR");
    ExpectClose(raw("RTuner"), o["ZTuner"].toObject()["R"].toDouble(), "RTuner");
    ExpectClose(raw("XTuner"), o["ZTuner"].toObject()["X"].toDouble(), "XTuner");
    ExpectClose(raw("SwrAnt"), o["SwrAnt"].toDouble(), "SwrAnt");
    ExpectClose(raw("TunerLossDB"), o["Loss"].toObject()["LossDB"].toDouble(), "TunerLossDB");
    ExpectClose(raw("FeedLossDB"), o["FeedLossDB"].toDouble(), "FeedLossDB");
    ExpectClose(raw("TotalLossDB"), o["TotalLossDB"].toDouble(), "TotalLossDB");
    // The readable SWR has two decimals up to 100 and becomes "> 100" from there on, so 1.4567
    // shows as "1.46" and 250 as "> 100".
    EXPECT_EQ(cells[10], m["SWR"].toDouble() < 100 ? QString::number(m["SWR"].toDouble(), 'f', 2) : "> 100");
    EXPECT_EQ(cells[2], QString::number(raw("FeedLossDB"), 'f', 2));
    const QJsonObject relay = o["Relay"].toObject();
    // The shipped relay tuners have their bypass.
    EXPECT_EQ(cells[14], m["Bypassed"].toBool() ? QStringLiteral("forbikoblet")
                                                : relay["LRelays"].toString() + " / " + relay["CRelays"].toString());
  }
}

// Points at the rim of the chart: cells without "-0", "nan" or "1000000.00" (a total
// mismatch is "> 100"), raw numbers without "-0" or "nan" (a number that is not finite is
// an empty field).
TEST(CliTable, RimPointsGiveNoMisleadingNumbers) {
  const TCliRun run = RunVinduloCli({"table", "--s1p", QStringLiteral(VINDULO_FIXTURES_DIR "/rim_points_7mhz.s1p"),
                                     "--cable", "0", "--length", "3"});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
  // A file with few points gets one row for each of them: five here, not 400.
  ASSERT_EQ(lines.size(), 1 + 5);
  const QStringList header = CsvCells(lines[0]);
  // Matches "-0", "-0.0" and "-0.00", but not "-0.04", which is a real negative number.
  const QRegularExpression negativeZero(QStringLiteral(R"(^-0(\.0*)?$)"));
  for (qsizetype l = 1; l < lines.size(); ++l) {
    SCOPED_TRACE(lines[l].toStdString());
    const QStringList cells = CsvCells(lines[l]);
    ASSERT_EQ(cells.size(), 30);
    for (const QString& cell : cells) {
      EXPECT_FALSE(negativeZero.match(cell).hasMatch()) << cell.toStdString();
      EXPECT_FALSE(cell.contains("nan") || cell.contains("inf")) << cell.toStdString();
      // The point after the digits matters: the raw SwrAnt column does hold "1000000" for a total
      // mismatch, and only the form with decimals is unwanted.
      EXPECT_FALSE(cell.contains("1000000.")) << cell.toStdString();
    }
  }
  // Short circuit, almost open, pure reactance: the antenna's SWR is a total mismatch.
  for (const int l : {1, 2, 5}) {
    const QStringList cells = CsvCells(lines[l]);
    // The same mismatch is written in two ways: column 7 is for reading, SwrAnt keeps the number
    // 1000000 so that a script can still calculate with it.
    EXPECT_EQ(cells[7], "> 100") << l;
    EXPECT_EQ(cells[header.indexOf("SwrAnt")], "1000000") << l;
  }
  // Rounding −0.04 to one decimal would give "-0.0", so the sign has to go along with the digits.
  EXPECT_EQ(CsvCells(lines[3])[6], "0.0");  // X = −0.04 Ω
  EXPECT_EQ(CsvCells(lines[4])[5], "0.0");  // R = −0.01 Ω, measured but not used
  // A dash in the SWR column marks a row that was not evaluated; the tests below count such rows
  // by it.
  EXPECT_EQ(CsvCells(lines[4])[10], "–");
}

// With the measurement taken at the shack end, the RTuner and XTuner columns must repeat the file,
// and the antenna's impedance is calculated back through the 30 m of cable.
TEST(CliTable, MeasuredInTheShackTheFileIsWhatTheTunerSees) {
  const TCliRun run = RunVinduloCli({"table", "--s1p", Antenna(kEfhw), "--cable", "2", "--length", "30", "--s1p-at",
                                     "shack"});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 400);  // 501 points
  const QStringList header = CsvCells(lines[0]);
  const QStringList first = CsvCells(lines[1]);
  // The first point, 50 kHz: Γ = −0.968 + j0.170 against 50 Ω.
  const double r = first[header.indexOf("RTuner")].toDouble();
  const double x = first[header.indexOf("XTuner")].toDouble();
  const double gr = -0.9684460863470794, gi = 0.17018991636480618;
  // Z = 50·(1 + Γ)/(1 − Γ) split into real and imaginary part over the common denominator |1 −
  // Γ|². Here d is about 3.904, which gives R ≈ 0.42 Ω and X ≈ 4.36 Ω.
  const double d = (1 - gr) * (1 - gr) + gi * gi;
  ExpectClose(r, 50.0 * (1 - gr * gr - gi * gi) / d, "R");
  ExpectClose(x, 50.0 * 2 * gi / d, "X");
  // If the antenna columns repeated the file as well, the cable would not have been taken into
  // account.
  EXPECT_NE(first[header.indexOf("RAnt")].toDouble(), r);
}

// An uncalibrated measurement: points with |Γ| > 1 keep their row with the frequency and
// the measured impedance, and nothing else; table, sweep and rank say on standard
// error how many were left out. A file without such points prints no note.
TEST(CliTable, UnusablePointsAreLeftOutWithANote) {
  // The whole line is compared, with the file's name without its folder and the final newline, so
  // that a second message on standard error would also fail the test.
  const QString note = QString::fromUtf8(
      "magloop_uncal_maxcap_10MHz__maxCapacitance.s1p: 416 punkter med |Γ| > 1 brukes ikke (målingen er trolig ikke "
      "kalibrert).\n");
  const TCliRun table = RunVinduloCli({"table", "--s1p", Antenna("magloop_uncal_maxcap_10MHz__maxCapacitance.s1p")});
  ASSERT_EQ(table.Code, 0) << table.Err.toStdString();
  EXPECT_EQ(table.Err, note);
  EXPECT_FALSE(table.Out.contains("nan"));
  const QStringList lines = table.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 400);
  const QStringList header = CsvCells(lines[0]);
  // Counts the rows with a dash, to show afterwards that the checks inside the loop were reached.
  int notEvaluated = 0;
  for (qsizetype l = 1; l < lines.size(); ++l) {
    const QStringList cells = CsvCells(lines[l]);
    ASSERT_EQ(cells.size(), 30);
    if (cells[10] != "–") continue;
    ++notEvaluated;
    const double r = cells[header.indexOf("RAnt")].toDouble();
    // R has the sign of 1 − |Γ|², so a point with |Γ| > 1 has a negative resistance. That value is
    // measured, and therefore stays in both the raw column and the rounded one.
    EXPECT_LT(r, 0.0);
    EXPECT_EQ(cells[5], QString::number(r, 'f', 1));
    // These columns hold calculated results. An empty field says that there is none, where a 0
    // would read as a number.
    for (const char* empty : {"RTuner", "XTuner", "SwrAnt", "SWR", "Coupling", "Limit", "TunerLossDB", "FeedLossDB",
                              "TotalLossDB", "WattsToAntenna"})
      EXPECT_TRUE(cells[header.indexOf(empty)].isEmpty()) << empty;
    EXPECT_FALSE(cells[header.indexOf("FreqHz")].isEmpty());
  }
  // The note counts 416 points in the file, while the table has 400 rows to show, so the two
  // numbers cannot agree. A lower limit is enough to prove that the loop met unusable points.
  EXPECT_GT(notEvaluated, 300);

  const TCliRun sweep = RunVinduloCli({"sweep", "--s1p", Antenna("magloop_uncal_maxcap_10MHz__maxCapacitance.s1p")});
  EXPECT_EQ(sweep.Code, 0);
  EXPECT_EQ(sweep.Err, note);
  const TCliRun rank = RunVinduloCli({"rank", "--s1p", Antenna("magloop_uncal_maxcap_10MHz__maxCapacitance.s1p")});
  EXPECT_EQ(rank.Code, 0);
  // rank may print other text on standard error first, so only the end is compared, unlike for
  // table and sweep.
  EXPECT_TRUE(rank.Err.endsWith(note)) << rank.Err.toStdString();
  // Seven digits in a row would be the 1000000 of a total mismatch let into the ranking as if it
  // were a result.
  EXPECT_FALSE(rank.Out.contains(QRegularExpression("[0-9]{7}"))) << rank.Out.toStdString();

  // The opposite case: a file whose points are all usable leaves standard error empty.
  const TCliRun clean = RunVinduloCli({"table", "--s1p", Antenna(kEfhw)});
  EXPECT_EQ(clean.Code, 0);
  EXPECT_TRUE(clean.Err.isEmpty()) << clean.Err.toStdString();
}

// Exit code 2 stands for a wrong command line and 1 for a file that cannot be read. The test
// creates no a.s1p, so code 2 in those cases also shows that the options are judged before the
// file is opened.
TEST(CliTable, UsageAndFileErrors) {
  const struct {
    const char* name;
    QStringList args;
    int code;
    const char* message;
  } cases[] = {
      {"table without file", {"table"}, 2, "table trenger --s1p FIL."},
      {"sweep without file", {"sweep", "--png", "x.png"}, 2, "sweep trenger --s1p FIL."},
      {"bad place", {"table", "--s1p", "a.s1p", "--s1p-at", "roof"}, 2, "--s1p-at er antenna eller shack"},
      {"unknown option", {"table", "--s1p", "a.s1p", "--size", "60"}, 2, "Ukjent valg --size"},
      {"missing file", {"sweep", "--s1p", "/nonexistent/a.s1p"}, 1, "Kunne ikke lese S1P-filen"},
      {"threads", {"sweep", "--s1p", "a.s1p", "--threads", "17"}, 2, "--threads må ligge mellom 1 og 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun run = RunVinduloCli(c.args);
    EXPECT_EQ(run.Code, c.code);
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message))) << run.Err.toStdString();
  }
}

TEST(CliSweep, CsvAndPictureOfTheBandsTheFileCovers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csvPath = dir.filePath("sweep.csv");
  const QString pngPath = dir.filePath("sweep.png");
  // The cable is given by name here, where other tests give its number; the caption below has to
  // repeat that name.
  const TCliRun run = RunVinduloCli({"sweep", "--s1p", Antenna(kDipole), "--threads", "2", "--csv", csvPath, "--png",
                                     pngPath, "--cable", "RG-58A/U", "--length", "20"});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out,
            "Dårligste beste SWR i hvert bånd mot lengden av RG-58A/U (0 – 55.0 m = λ/2 ved 1.8 MHz). "
            "Grønt: alle bånd ≤ 1.5.\n");

  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
  // A header and 301 lengths: 300 equal steps with both ends included.
  ASSERT_EQ(lines.size(), 1 + 301);
  // 195 kHz steps step over 30 m and 17 m; up to 200 MHz the file reaches 4 m.
  EXPECT_EQ(lines[0], "LengthM,40 m,20 m,15 m,12 m,10 m,6 m,4 m");
  EXPECT_EQ(lines[1].split(',')[0], "0");
  // Half a wave at 1.8 MHz is 83.28 m in free space, and 0.66 of that, the speed in this cable, is
  // 54.96 m. The caption rounds it to 55.0, so the CSV is held to the finer value.
  EXPECT_NEAR(lines[301].split(',')[0].toDouble(), 54.96, 0.005);
  for (const QString& line : lines.mid(1)) {
    const QStringList cells = line.split(',');
    ASSERT_EQ(cells.size(), 8);
    // An SWR cannot be below 1. An empty or unreadable cell gives 0 and fails here as well.
    for (const QString& cell : cells.mid(1)) EXPECT_GE(cell.toDouble(), 1.0);
  }

  QImage image(pngPath);
  ASSERT_FALSE(image.isNull());
  // The width is fixed, but the height depends on what stands above the 300 pixels of the diagram,
  // so only a lower limit is given for it.
  EXPECT_EQ(image.width(), 800);
  EXPECT_GT(image.height(), 300);
  // Seven legend swatches down the right-hand side, each in its band's colour (4 m in
  // that of 160 m).
  const int diagramTop = image.height() - 300;
  // Asks the drawing code for its own layout at the same size. The pixel positions below follow
  // from it, so a moved margin does not break the test.
  const TSweepPlot plot = SweepPlotOn(&image, 800, 300);
  // Indices into Bands, in the order of the CSV columns: 3 is 40 m and 11 is 4 m. The gaps at 4
  // and 6 are 30 m and 17 m, which the file's points step over.
  const int32_t bands[] = {3, 5, 7, 8, 9, 10, 11};
  // The swatches lie 16 pixels apart, so the third (i = 2) is read 41 pixels below the top of the
  // plot. The mask drops the alpha byte, which SweepBandRgb's value is not compared with.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(image.pixel(plot.Right + 17, diagramTop + plot.Top + 16 * i + 9) & 0xFFFFFF, SweepBandRgb(bands[i]))
        << Bands[static_cast<size_t>(bands[i])].Name;
}

// A file that covers no band is no error: the exit code is 0, a sentence on standard output says
// what is needed, and the CSV is still written.
TEST(CliSweep, FileBetweenBandsDrawsNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csvPath = dir.filePath("sweep.csv");
  const TCliRun run =
      RunVinduloCli({"sweep", "--s1p", QStringLiteral(VINDULO_FIXTURES_DIR "/between_bands_8_to_9_mhz.s1p"), "--csv", csvPath});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out, "Last inn en S1P-fil som dekker minst ett amatørbånd.\n");
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // Without bands the header has the length column alone, and the first row is length 0 with no
  // SWR after it.
  EXPECT_TRUE(csv.readAll().startsWith("LengthM\n0\n"));
}

// "--csv -" means standard output for every command that writes CSV, as for map: the
// CSV goes there, byte for byte what --csv FILE writes, and what the command otherwise
// prints there moves to standard error; no file named "-" appears. table without --csv
// prints its rows, as before.
TEST(CliCsv, DashIsStandardOutputForEveryCommand) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csvPath = dir.filePath("out.csv");
  // The program is started inside the temporary folder, so a file wrongly created with the name
  // "-" would land there, where it is looked for below.
  const auto inDir = [&dir](QProcess& p, QProcessEnvironment&) { p.setWorkingDirectory(dir.path()); };
  const struct {
    const char* name;
    QStringList args;
    const char* header;
  } cases[] = {
      {"table", {"table", "--s1p", Antenna(kDipole), "--cable", "0"}, "Frekvens (MHz),"},
      {"sweep", {"sweep", "--s1p", Antenna(kDipole), "--threads", "2"}, "LengthM,40 m,"},
      {"rank", {"rank", "--s1p", Antenna(kDipole), "--threads", "2"}, "Rank,Navn,Kind,"},
      {"freq", {"freq", "--s1p", Antenna(kDipole), "--threads", "2"}, "FreqHz,AntennaSWR,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path. Without this, a command that wrote nothing would be judged by the
    // CSV of the case before it.
    QFile::remove(csvPath);
    // This run is the reference: its file, its standard output and its standard error say what the
    // run with "-" must give.
    const TCliRun toFile = RunVinduloCli(c.args + QStringList{"--csv", csvPath}, "C", inDir);
    ASSERT_EQ(toFile.Code, 0) << toFile.Err.toStdString();
    QFile file(csvPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.startsWith(QString::fromUtf8(c.header))) << csv.left(200).toStdString();

    const TCliRun toStdout = RunVinduloCli(c.args + QStringList{"--csv", "-"}, "C", inDir);
    ASSERT_EQ(toStdout.Code, 0) << toStdout.Err.toStdString();
    EXPECT_EQ(toStdout.Out, csv);
    // With the CSV on standard output, the caption or ranking comes after whatever the command
    // already wrote to standard error. The order of the sum is part of the check.
    EXPECT_EQ(toStdout.Err, toFile.Err + toFile.Out);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("-")));
    // table has no caption: its rows are its output. With a file named, nothing is left to print,
    // and with no --csv the same bytes go to standard output.
    if (QString::fromUtf8(c.name) == "table") {
      EXPECT_TRUE(toFile.Out.isEmpty());
      const TCliRun plain = RunVinduloCli(c.args);
      EXPECT_EQ(plain.Out, csv);
    } else {
      EXPECT_FALSE(toFile.Out.isEmpty());  // the caption or the ranking
    }
  }
  // table's file is an output like the others: never one of its inputs.
  const TCliRun clash = RunVinduloCli({"table", "--s1p", Antenna(kDipole), "--csv", Antenna(kDipole)});
  EXPECT_EQ(clash.Code, 2);
  EXPECT_TRUE(clash.Err.contains("--csv og --s1p er samme fil")) << clash.Err.toStdString();
}

// "--s1p-at shack" through a feed line with less loss than the measurement shows: the
// points that would have R < 0 at the antenna are left out of table, sweep and rank as
// in the window, with the note on standard error; the table keeps what the tuner sees.
TEST(CliTable, PointsTheFeedLineCannotHaveGivenAreLeftOutWithANote) {
  // "--s1p-at shack" must stay last in the list, as the end of the test cuts it off by position.
  const QStringList common = {"--s1p", Antenna("magloop_20m_cal__20m310322.s1p"), "--cable", "RG-58A/U",
                              "--length", "20", "--s1p-at", "shack"};
  const QString note = QString::fromUtf8(
      "magloop_20m_cal__20m310322.s1p: 233 punkter med R < 0 ved antennen brukes ikke (mer tap enn kabelen har: "
      "stemmer kabel og lengde?).\n");
  const TCliRun table = RunVinduloCli(QStringList{"table"} + common);
  ASSERT_EQ(table.Code, 0) << table.Err.toStdString();
  EXPECT_EQ(table.Err, note);
  const QStringList lines = table.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 400);
  const QStringList header = CsvCells(lines[0]);
  int notEvaluated = 0;
  for (qsizetype l = 1; l < lines.size(); ++l) {
    const QStringList cells = CsvCells(lines[l]);
    // No row may show a cable loss of 99.00, whether the row was evaluated or not.
    EXPECT_NE(cells[2], "99.00") << l;
    if (cells[10] != "–") continue;
    ++notEvaluated;
    // The reverse of a file with |Γ| > 1 measured at the antenna. Here the measured value belongs
    // to the tuner's side and stays, while the antenna's impedance would be the impossible one and
    // is left empty, together with the loss that depends on it.
    EXPECT_TRUE(cells[header.indexOf("RAnt")].isEmpty());
    EXPECT_FALSE(cells[header.indexOf("RTuner")].isEmpty());
    EXPECT_TRUE(cells[header.indexOf("FeedLossDB")].isEmpty());
  }
  // Fewer than the 233 in the note, because the note counts the file's points and the table shows
  // 400 of them.
  EXPECT_EQ(notEvaluated, 187);

  const TCliRun sweep = RunVinduloCli(QStringList{"sweep"} + common);
  EXPECT_EQ(sweep.Code, 0);
  EXPECT_EQ(sweep.Err, note);
  // sweep also gives the number on standard output, so it stays with the caption when standard
  // error is thrown away.
  EXPECT_TRUE(sweep.Out.contains("233 punkter med R < 0")) << sweep.Out.toStdString();
  const TCliRun rank = RunVinduloCli(QStringList{"rank"} + common);
  EXPECT_EQ(rank.Code, 0);
  EXPECT_TRUE(rank.Err.endsWith(note)) << rank.Err.toStdString();
  EXPECT_TRUE(rank.Out.contains("på 133 målepunkter")) << rank.Out.toStdString();

  // The first six arguments are the file, cable and length. Without "--s1p-at shack" nothing is
  // calculated back through the cable, so the same points are usable and no note appears.
  const TCliRun atAntenna = RunVinduloCli(QStringList{"table"} + common.mid(0, 6));
  EXPECT_EQ(atAntenna.Code, 0);
  EXPECT_TRUE(atAntenna.Err.isEmpty()) << atAntenna.Err.toStdString();
}
