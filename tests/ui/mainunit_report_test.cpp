// "Lag rapport …" in the window's file menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "app/freqcurves.h"
#include "support/files.h"
#include "support/posix_only.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "ui/widgets.h"

namespace {

bool StatusIs(const TMainForm& f, const QString& start) {
  return Control<TWrapLabel>(f, "lblStatus").text().startsWith(start);
}

}  // namespace

TEST_F(MainWindowTest, ReportIsSavedWhereTheUserChose) {
  TMainForm& f = Open();
  QAction* report = f.findChild<QAction*>(QStringLiteral("actReport"));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->text(), "Lag &rapport …");

  // Cancelled: nothing is written.
  report->trigger();
  ASSERT_EQ(Dialogs.OfKind("save").size(), 1u);
  const TShownDialog asked = Dialogs.OfKind("save").front();
  EXPECT_EQ(asked.Title, "Lag rapport");
  EXPECT_TRUE(asked.Text.endsWith("/rapport_egendefinert_3.500MHz.pdf")) << asked.Text.toStdString();
  EXPECT_EQ(asked.Buttons, QStringList{"PDF-dokument (*.pdf)"});

  // A name without ".pdf" gets it.
  Dialogs.Files.push_back(Folder + "min rapport");
  report->trigger();
  ASSERT_TRUE(WaitFor([&] { return StatusIs(f, "Rapporten er lagret: "); }));
  EXPECT_TRUE(ReadAll(Folder + "min rapport.pdf").startsWith("%PDF-"));
  EXPECT_FALSE(QFile::exists(Folder + "min rapport"));
  EXPECT_TRUE(Dialogs.OfKind("error").empty());

  // A file that cannot be written: the user is told, and the old report stays.
  Dialogs.Files.push_back(Folder + "mangler/rapport.pdf");
  report->trigger();
  ASSERT_TRUE(WaitFor([&] { return !Dialogs.OfKind("error").empty(); }));
  EXPECT_TRUE(Dialogs.OfKind("error").front().Text.startsWith("Kunne ikke lagre rapporten "))
      << Dialogs.OfKind("error").front().Text.toStdString();
  EXPECT_TRUE(StatusIs(f, "Rapporten ble ikke lagret."));
}

// The report's frequency plot holds the tuners the "Frekvens" page compares.
TEST_F(MainWindowTest, ReportComparesTheTunersThePageCompares) {
  VINDULO_POSIX_ONLY("reads the PDF back with poppler-utils");
  TMainForm& f = Open();
  // Three points: the report ranks every tuner over them, which sanitizer builds do slowly.
  Dialogs.Files.push_back(QStringLiteral(VINDULO_FIXTURES_DIR "/cli_three_points_r75.s1p"));
  Control<QPushButton>(f, "btnOpenS1P").click();
  WaitForTable();
  ASSERT_EQ(Model(f).Measurement().size(), 3u);
  int32_t row = 1;
  TFreqTunerRef ref;
  while (!FreqTunerRefOfRow(Model(f).Selection(), row, ref) || ref.Custom) ++row;
  Model(f).CompareTuner(row, true);
  ASSERT_EQ(Model(f).FreqComparisons().size(), 1u);

  Dialogs.Files.push_back(Folder + "rapport.pdf");
  f.findChild<QAction*>(QStringLiteral("actReport"))->trigger();
  ASSERT_TRUE(WaitFor([&] { return StatusIs(f, "Rapporten er lagret: "); }));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", Folder + "rapport.pdf", "-"});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
  const QString start = ref.Name.left(10).remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_TRUE(text.contains(start)) << ref.Name.toStdString();
}
