// vindulo-cli report, run as scripts run it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/fieldrules.h"
#include "app/report.h"
#include "io/measurement.h"
#include "io/tunerlib.h"
#include "support/cli_run.h"
#include "support/files.h"
#include "support/posix_only.h"
#include "support/qt_print.h"

namespace {

// Both sides of the comparison read this measurement: the program through --s1p, the test through
// LoadMeasurement. The path is joined while compiling, so VINDULO_TESTDATA_DIR must be a string
// literal.
const QString kEfhw =
    QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p");

// The last argument "-" sends the text to standard output, and UTF-8 keeps letters such as "é" and
// "×" comparable. A missing program or a run over 60 seconds adds a failure without ending the
// test; the empty text returned then makes the searches below fail too.
QString PdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-enc", "UTF-8", path, "-"});
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "pdftotext did not finish (is poppler-utils installed?)";
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Text taken out of a PDF gets its gaps and line breaks from the page layout, so both sides lose
// their white space before they are compared: "7.1 MHz" and "7.1\nMHz" both become "7.1MHz".
QString WithoutSpace(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace

// The command line's report holds the numbers the window's report holds for the same
// tuner, fields and measurement.
TEST(CliReport, HoldsTheWindowsNumbers) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("rapport.pdf");
  // These arguments have their twins in the fields set further down (7.1 MHz, cable 1, 15 m, 400
  // W). Change both together, or the two reports describe different stations.
  const TCliRun run = RunVinduloCli({"report", "--tuner", "Relé-L 8×8 for 1 kW", "--freq", "7.1", "--s1p", kEfhw,
                                     "--cable", "1", "--length", "15", "--power", "400", "--pdf", pdf});
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out, "Rapporten er skrevet til " + pdf + ".\n");
  EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF-"));
  VINDULO_POSIX_ONLY("reads the PDF back with poppler-utils");

  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);  // the folders next to the test, which are vindulo-cli's
  TTunerSelection selection;
  selection.Defs = defs;
  const std::vector<TTunerListRow> rows = TunerListRows(defs);
  // The row number handed to SelectRow counts in rows, so ComboMap must hold the definition
  // indices in that same order.
  for (const TTunerListRow& row : rows) selection.ComboMap.push_back(row.Index);
  TWindowFields fields;
  selection.SelectRow(TunerRowByName(defs, rows, QStringLiteral("Relé-L 8×8 for 1 kW"), false));
  ApplySelectedTuner(selection, fields);
  // The typed values come after ApplySelectedTuner has had the fields, so that nothing it writes
  // there can replace them. Length and power follow CableTypeChanged for the same reason.
  fields.edFreq = 7.1;
  fields.cbCable = true;
  fields.cbCableType = 1;
  CableTypeChanged(fields);
  fields.edLength = 15.0;
  fields.edPower = 400.0;
  TReportMeasurement m;
  double refOhm = 50.0;
  QString error;
  ASSERT_TRUE(LoadMeasurement(kEfhw, m.Data, refOhm, error)) << error.toStdString();
  const TReportData window =
      ComputeReport(PrepareReport("Vindulo 0.9.14", QDateTime::currentDateTime(), selection, fields, m));

  const QString text = WithoutSpace(PdfText(pdf));
  // With the sizes asserted first, the loop below cannot pass by having no rows to look for.
  ASSERT_EQ(window.BandTable.Rows.size(), 9u);
  ASSERT_EQ(window.RankTop.Rows.size(), 5u);
  // A row is joined into one string before the search, so its cells must follow one another in the
  // PDF: a right number in another row does not count.
  for (const TReportTable* table : {&window.BandTable, &window.RankTop})
    for (const TReportRow& row : table->Rows)
      EXPECT_TRUE(text.contains(WithoutSpace(row.join(QString())))) << row.join(u' ').toStdString();
  for (const TReportSection& section : window.Sections) {
    for (const QString& line : section.Lines) {
      if (line.startsWith(QStringLiteral("efhw"))) continue;  // the window names the file as its bar does
      EXPECT_TRUE(text.contains(WithoutSpace(line))) << line.toStdString();
    }
  }
  EXPECT_TRUE(text.contains(WithoutSpace("efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p: 501 punkter")));
}

// A refused run must give its exit code, put its message on standard error and leave standard
// output empty.
TEST(CliReport, RefusesWhatItCannotDo) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("rapport.pdf");
  // One case names this file as both input and output, so a copy is used and the test data stays
  // out of reach.
  const QString copy = dir.filePath("antenne.s1p");
  ASSERT_TRUE(QFile::copy(kEfhw, copy));
  const QByteArray measured = ReadAll(copy);
  const struct {
    const char* name;
    QStringList args;
    int code;  // 2: the command line is wrong, 1: a file cannot be written
    const char* message;
  } cases[] = {
      {"no file", {"report", "--s1p", kEfhw}, 2, "report trenger --pdf FIL."},
      {"standard output", {"report", "--pdf", "-"}, 2, "ikke til standard utdata"},
      {"over its measurement", {"report", "--s1p", copy, "--pdf", copy}, 2, "--pdf og --s1p er samme fil"},
      {"two antennas", {"report", "--s1p", kEfhw, "--z", "50,0", "--pdf", pdf}, 2, "ikke begge"},
      {"where without a file", {"report", "--s1p-at", "shack", "--pdf", pdf}, 2, "--s1p-at krever --s1p."},
      {"a folder that is not there",
       {"report", "--z", "50,10", "--pdf", dir.filePath("mangler/r.pdf")},
       1,
       "Kunne ikke skrive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCliRun run = RunVinduloCli(c.args);
    EXPECT_EQ(run.Code, c.code) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
  }
  EXPECT_EQ(ReadAll(copy), measured);
  // Two of the refused runs named this path. The check must come before the last run, which does
  // write it.
  EXPECT_FALSE(QFile::exists(pdf));

  // A typed impedance alone is a report too.
  const TCliRun typed = RunVinduloCli({"report", "--z", "25,-40", "--freq", "14.2", "--pdf", pdf});
  EXPECT_EQ(typed.Code, 0) << typed.Err.toStdString();
  EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF-"));
}
