// vindulo-cli on measurements of every format: the summary and the points of
// `s1p`/`measurement`, and --measurement as the same option as --s1p.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cli_run.h"
#include "support/qt_print.h"

namespace {

// Writes small measurement files into a temporary folder and runs the command line program on
// them, comparing its output with texts written out in full. Each test gets a fresh fixture and so
// a folder of its own. Write gives back the full path of the file, which goes straight into the
// arguments, and the file is closed by then, so the program finds its whole content.
class CliMeasurement : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  QString Write(const char* name, const QByteArray& text) {
    const QString path = Dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }
  QTemporaryDir Dir;
};

// The middle row has a frequency but no R and X. It must be dropped and counted, which gives 2
// points and 1 skipped line. The header is split by semicolons and the rows by commas, and both
// must be read.
const QByteArray kAntScope = "#Frequency(MHz);R;X\r\n14.000000,50.1,-3.2\r\n14.050000,,\r\n14.100000,55,2.5\r\n";
const QByteArray kAsd = "{\"DotsNumber\":2,\"Measurements\":[{\"fq\":7.0,\"r\":40,\"x\":-5},{\"fq\":7.2,\"r\":45,\"x\":5}]}";

}  // namespace

TEST_F(CliMeasurement, SummaryAndPointsOfAnyFormat) {
  const QString csv = Write("antscope.csv", kAntScope);
  // In nano.csv the two zeros are a reflection coefficient: 50 · (1 + 0) / (1 − 0) = 50, hence R =
  // 50 and X = 0 in the output.
  const struct {
    QStringList args;
    const char* out;
  } cases[] = {
      {{"s1p", csv},
       "antscope.csv (AntScope2, CSV): 2 punkter, 14,000 – 14,100 MHz (impedans i Ω) · 1 linje uten verdi hoppet "
       "over\n"},
      {{"measurement", csv},
       "antscope.csv (AntScope2, CSV): 2 punkter, 14,000 – 14,100 MHz (impedans i Ω) · 1 linje uten verdi hoppet "
       "over\n"},
      {{"measurement", Write("dipol.asd", kAsd)},
       "dipol.asd (AntScope2, ASD): 2 punkter, 7,000 – 7,200 MHz (impedans i Ω)\n"},
      {{"measurement", "--csv", csv}, "FreqHz,R,X\n14000000,50.1,-3.2\n14100000,55,2.5\n"},
      {{"s1p", "--csv", Write("nano.csv", "14000000;0;0\n")}, "FreqHz,R,X\n14000000,50,0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // Under this locale the summary has decimal commas, while the CSV must keep its points.
    const TCliRun run = RunVinduloCli(c.args, "nb_NO.UTF-8");
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, QString::fromUtf8(c.out));
  }
  const TCliRun refused = RunVinduloCli({"measurement", Write("swr.csv", "Frequency,SWR\n14,1.5\n")});
  // An unreadable file gives 1, in contrast to the 2 of a wrong command line.
  EXPECT_EQ(refused.Code, 1);
  EXPECT_TRUE(refused.Err.startsWith("Kunne ikke lese S1P-filen\nswr.csv\nLinje 1: kjenner ikke igjen kolonnene"))
      << refused.Err.toStdString();
}

TEST_F(CliMeasurement, MeasurementIsTheSameOptionAsS1p) {
  const QString asd = Write("dipol.asd", kAsd);
  const TCliRun s1p = RunVinduloCli({"table", "--s1p", asd, "--freq", "7.1"});
  const TCliRun measurement = RunVinduloCli({"table", "--measurement", asd, "--freq", "7.1"});
  ASSERT_EQ(s1p.Code, 0) << s1p.Err.toStdString();
  EXPECT_EQ(measurement.Code, 0) << measurement.Err.toStdString();
  EXPECT_EQ(measurement.Out, s1p.Out);
  EXPECT_EQ(measurement.Out.count('\n'), 3);  // the header and a row per point
  // Since the two spellings are one option, using both counts as giving it twice, and the message
  // names --s1p.
  const TCliRun twice = RunVinduloCli({"table", "--s1p", asd, "--measurement", asd});
  EXPECT_EQ(twice.Code, 2);
  EXPECT_TRUE(twice.Err.startsWith("Valget --s1p er gitt to ganger.")) << twice.Err.toStdString();
  const TCliRun notHere = RunVinduloCli({"point", "--measurement", asd, "--z", "50,0"});
  EXPECT_EQ(notHere.Code, 2);
}
