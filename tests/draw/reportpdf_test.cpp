#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "app/fieldrules.h"
#include "app/report.h"
#include "draw/reportpdf.h"
#include "io/measurement.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "support/paint_app.h"
#include "support/posix_only.h"
#include "support/qt_print.h"

namespace {

TTunerDefs ShippedTuners() {
  TTunerDefs defs;
  LoadTunerFolder(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"), false, defs, nullptr);
  return defs;
}

constexpr char kEfhw[] = VINDULO_TESTDATA_DIR "/s1p/antennas/efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p";

// The report of a shipped tuner (renamed to `name` when given) at 7.1 MHz over the EFHW
// measurement, through 15 m of coax.
TReportData EfhwReport(const QString& name = QString()) {
  TTunerDefs defs = ShippedTuners();
  const auto it =
      std::find_if(defs.begin(), defs.end(), [](const TTunerDef& d) { return d.Navn.startsWith("Relé-L 8×8"); });
  EXPECT_NE(it, defs.end());
  if (!name.isEmpty()) it->Navn = name;
  TTunerSelection selection;
  selection.Defs = defs;
  const std::vector<TTunerListRow> rows = TunerListRows(defs);
  int32_t chosen = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    selection.ComboMap.push_back(rows[r].Index);
    if (rows[r].Index == static_cast<int32_t>(it - defs.begin())) chosen = static_cast<int32_t>(r);
  }
  TWindowFields fields;
  selection.SelectRow(chosen);
  ApplySelectedTuner(selection, fields);
  fields.edFreq = 7.1;
  fields.cbCable = true;
  fields.cbCableType = 1;
  CableTypeChanged(fields);
  fields.edLength = 15.0;
  TReportMeasurement m;
  double refOhm = 50.0;
  QString error;
  EXPECT_TRUE(LoadMeasurement(QString::fromUtf8(kEfhw), m.Data, refOhm, error)) << error.toStdString();
  m.Info = QStringLiteral("efhw.s1p: %1 punkter").arg(m.Data.size());
  return ComputeReport(
      PrepareReport(QStringLiteral("Vindulo 0.9.14"), QDateTime(QDate(2027, 1, 4), QTime(6, 0)), selection, fields, m));
}

// A tool of poppler-utils over the file; its standard output.
QString Poppler(const QString& tool, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << tool.toStdString() << " did not finish (is poppler-utils installed?)";
    return {};
  }
  if (exitCode) *exitCode = p.exitCode();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString WithoutSpace(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

class ReportPdf : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  QString Write(const TReportData& report, const QString& name = QStringLiteral("rapport.pdf")) {
    const QString path = Dir.filePath(name);
    QString error;
    EXPECT_TRUE(WriteReportPdf(path, report, error)) << error.toStdString();
    return path;
  }
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(ReportPdf, IsAPdfFile) {
  const QString path = Write(EfhwReport());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(16).toStdString();
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

// Read back with poppler: two A4 pages, every section's text (Norwegian letters, Ω, µ
// and × as written), the fonts embedded, and a map and a diagram that are not blank.
TEST_F(ReportPdf, ReadsBackWithItsTextsFontsAndPictures) {
  VINDULO_POSIX_ONLY("reads the PDF back with poppler-utils");
  const TReportData report = EfhwReport();
  const QString path = Write(report);

  const QString info = Poppler("pdfinfo", {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

  const QString text = Poppler("pdftotext", {"-enc", "UTF-8", path, "-"});
  for (const QString& expected :
       {QStringLiteral("Vindulo 0.9.14 – rapport"), QStringLiteral("Laget 04.01.2027 kl. 06:00"),
        QStringLiteral("Relé-L 8×8 for 1 kW"), QStringLiteral("Releer L: 0.05; 0.1; 0.2; 0.4; 0.8; 1.6; 3.2; 6.4 µH"),
        QStringLiteral("Format: Touchstone"), QStringLiteral("Fødekabel mellom antenne og tuner"),
        QStringLiteral("Z0 med tap: 50.0 − j0.4 Ω"), QStringLiteral("Tap og effekt"),
        QStringLiteral("Kontaktmotstand per rele: 20 mΩ"), QStringLiteral("Kart for 7.100 MHz"),
        FormatLocal("SWR ≤ %.1f", 1.5), QStringLiteral("SWR og tap mot frekvens"),
        QStringLiteral("Fast innstilling (7.100 MHz)"), QStringLiteral("bånd for bånd"), QStringLiteral("Kabellengde"),
        QStringLiteral("Tunervalg: de 5 beste"), QStringLiteral("Rekkefølge:")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  // Every cell of both tables, as the report holds them.
  for (const TReportTable* table : {&report.BandTable, &report.RankTop})
    for (const TReportRow& row : table->Rows)
      for (const QString& cell : row)
        EXPECT_TRUE(WithoutSpace(text).contains(WithoutSpace(cell))) << cell.toStdString();
  EXPECT_EQ(report.BandTable.Rows.size(), 9u);  // 160 m to 10 m

  const QString fonts = Poppler("pdffonts", {path});
  const QStringList fontLines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fontLines.isEmpty()) << fonts.toStdString();
  for (const QString& line : fontLines) {
    // name, type words, encoding, then emb sub uni: the first of these three must be "yes".
    const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7) << line.toStdString();
    EXPECT_EQ(cols[cols.size() - 5], "yes") << line.toStdString();
  }

  EXPECT_GE(Poppler("pdfimages", {"-list", path}).split(u'\n', Qt::SkipEmptyParts).size(), 3);  // header + 1 image

  // Page 1 at 50 dpi: the map's disc holds the map's colours; page 2 the sweep's good lengths.
  Poppler("pdftoppm", {"-r", "50", "-png", path, Dir.filePath("page")});
  const QImage one(Dir.filePath("page-1.png")), two(Dir.filePath("page-2.png"));
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(two.isNull());
  const auto count = [](const QImage& image, QRect area, auto predicate) {
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += predicate(QColor(image.pixel(x, y))) ? 1 : 0;
    return n;
  };
  const auto green = [](const QColor& c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; };
  // The map stands in the lower half of page 1, the widest part of the disc a third from the left.
  const QRect lowerHalf(0, one.height() / 2, one.width() * 2 / 3, one.height() / 2);
  EXPECT_GT(count(one, lowerHalf, green), lowerHalf.width() * lowerHalf.height() / 5);
  const QColor good = QColor::fromRgb(static_cast<QRgb>(kSweepGoodRgb));
  const auto goodLength = [&good](const QColor& c) {
    return std::abs(c.red() - good.red()) + std::abs(c.green() - good.green()) + std::abs(c.blue() - good.blue()) < 12;
  };
  EXPECT_GT(count(two, two.rect(), goodLength), two.width() * two.height() / 20);
}

// A name longer than a line, with a word longer than a line, wraps: its whole text is
// in the PDF's text, and the report keeps to two pages.
TEST_F(ReportPdf, LongNameWrapsAndNothingIsCut) {
  VINDULO_POSIX_ONLY("reads the PDF back with poppler-utils");
  const QString name = QStringLiteral("Hjemmebygd relé-L fra LA9ØÆÅ med ") + QString(140, u'Z') +
                       QStringLiteral(" og spoler på keramiske former, kondensatorer i glimmer og ") +
                       QStringLiteral("en beskrivelse som fortsetter over flere linjer æøå ÆØÅ µH Ω ×");
  const QString path = Write(EfhwReport(name));
  const QString info = Poppler("pdfinfo", {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  const QString text = Poppler("pdftotext", {"-enc", "UTF-8", path, "-"});
  EXPECT_TRUE(WithoutSpace(text).contains(WithoutSpace(name)));
  // It wrapped: no line of the text holds the whole long word and what follows it.
  EXPECT_FALSE(text.contains(QString(140, u'Z') + QStringLiteral(" og spoler")));
}
