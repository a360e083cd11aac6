/*
 * Runs the command-line program with and without --bypass and checks what it prints. Point runs go
 * through a helper that returns the JSON answer as an object, while the map run is read as CSV
 * lines. A value other than on or off must end with exit code 2.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "support/cli_run.h"
#include "support/csv_cells.h"

namespace {

const QString kPiHighPass = QStringLiteral(VINDULO_DATA_DIR "/predefinerte/pi_hoypass_trinnlos.tuner");

QJsonObject PointJson(const QStringList& args) {
  // EXPECT, since ASSERT needs a function that returns void: a failed run is reported and the
  // caller goes on with whatever object could be parsed.
  const TCliRun run = RunVinduloCli(QStringList{"point", "--json"} + args);
  EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
  return QJsonDocument::fromJson(run.Out.toUtf8()).object();
}

}  // namespace

// --bypass overrides any tuner's own: the shipped stepless Pi high-pass has none and
// cannot match 50 Ω at 1.85 MHz; with it, the centre of the map is matched.
TEST(CliBypass, OverridesTheTunersOwnInPointAndMap) {
  const QStringList pi = {"--tuner-file", kPiHighPass, "--freq", "1.85", "--z", "50,0"};
  const QJsonObject own = PointJson(pi);
  EXPECT_FALSE(own["Bypass"].toBool());
  EXPECT_FALSE(own["Match"].toObject()["Bypassed"].toBool());
  EXPECT_GT(own["Match"].toObject()["SWR"].toDouble(), 3.0);
  EXPECT_TRUE(own.contains("Stepless"));
  const QJsonObject on = PointJson(pi + QStringList{"--bypass", "on"});
  EXPECT_TRUE(on["Bypass"].toBool());
  const QJsonObject m = on["Match"].toObject();
  EXPECT_TRUE(m["Bypassed"].toBool());
  EXPECT_EQ(m["Coupling"].toInt(), 9);
  EXPECT_EQ(m["SWR"].toDouble(), 1.0);
  EXPECT_EQ(on["Loss"].toObject()["LossDB"].toDouble(), 0.0);
  EXPECT_FALSE(on.contains("Stepless"));

  // The custom tuner has its bypass unless told otherwise.
  const QStringList custom = {"--freq", "28.5", "--z", "55,5"};
  // 55 + j5 Ω straight through to 50 Ω reflects 7.07 / 105.1 ≈ 0.067, so the SWR is 1.067 / 0.933
  // ≈ 1.14.
  EXPECT_NEAR(PointJson(custom)["Match"].toObject()["SWR"].toDouble(), 1.14, 0.005);
  EXPECT_NEAR(PointJson(custom + QStringList{"--bypass", "off"})["Match"].toObject()["SWR"].toDouble(), 2.23, 0.005);

  const TCliRun map = RunVinduloCli({"map", "--tuner-file", kPiHighPass, "--freq", "1.85", "--size", "61", "--threads",
                                     "2", "--bypass", "on", "--csv", "-"});
  ASSERT_EQ(map.Code, 0) << map.Err.toStdString();
  const QStringList lines = map.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 61 * 61);
  // After the one header line, row 30 and column 30 of 0 … 60 are the middle, which gives index
  // 1861; the ASSERT on the line count keeps that index in range.
  const QStringList centre = CsvCells(lines[1 + 30 * 61 + 30]);
  EXPECT_EQ(centre[7], "9");
  EXPECT_LT(centre[6].toDouble(), 1.2);

  const TCliRun bad = RunVinduloCli({"point", "--z", "50,0", "--bypass", "ja"});
  EXPECT_EQ(bad.Code, 2);
  EXPECT_TRUE(bad.Err.contains("--bypass er on eller off, ikke «ja».")) << bad.Err.toStdString();
}
