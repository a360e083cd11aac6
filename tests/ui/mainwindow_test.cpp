#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/cabledata.h"
#include "draw/smithchart.h"
#include "io/folders.h"
#include "io/ini.h"
#include "support/gui_app.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/window_fixture.h"
#include "support/posix_only.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

namespace {

// The readout follows the pointer only while it is over the chart.
bool ReadoutFollowsPointer(const QObject& window) {
  return Control<QLabel>(window, "lblInfo").text().startsWith("Antenne: Z = ");
}

}  // namespace

TEST_F(MainWindowTest, FirstStartWithoutSettings) {
  TMainForm& f = Open();
  TWrapLabel& lblStatus = Control<TWrapLabel>(f, "lblStatus");
  EXPECT_EQ(f.windowTitle(), "Vindulo 0.9.14");
  EXPECT_EQ(Control<QComboBox>(f, "cbTuner").currentText(), "Egendefinert (binære releer)");
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edFreq").value(), 3.5);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edLStep").value(), 100.0);
  EXPECT_EQ(Control<QComboBox>(f, "cbAntSrc").currentText(), "S1P-fil");
  EXPECT_FALSE(Control<QCheckBox>(f, "cbCable").isChecked());
  EXPECT_EQ(Control<TElidedLabel>(f, "lblS1P").FullText(), "Ingen antennemåling lastet.");
  EXPECT_EQ(Control<TWrapLabel>(f, "lblInfo").text(), "Beveg musepekeren over diagrammet.");
  EXPECT_EQ(Control<QTabWidget>(f, "pcBottom").currentIndex(), 0);
  std::array<bool, 7> expanded{};
  for (int g = 0; g < 7; ++g) expanded[static_cast<size_t>(g)] = GroupExpanded(f, g);
  EXPECT_EQ(expanded, (std::array<bool, 7>{true, true, false, true, true, true, true}));
  EXPECT_TRUE(Control<QLabel>(f, "hdrGroup2").text().startsWith("  ▸  Tunerdata"));
  EXPECT_TRUE(Control<QLabel>(f, "hdrGroup0").text().startsWith("  ▾  Tuner og frekvens"));
  EXPECT_FALSE(Control<QWidget>(f, "pnlTunerData").isVisible());
  EXPECT_TRUE(BandButton(f, 1).font().bold());  // 3.5 MHz is the lower edge of 80 m
  EXPECT_FALSE(BandButton(f, 0).font().bold());

  // One calculation, started at the end of start-up, at the chart's resolution.
  EXPECT_EQ(Model(f).CalcCount(), 1);
  const TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  const int n = MapResolution(chart.width(), chart.height(), chart.devicePixelRatioF());
  EXPECT_EQ(Control<QProgressBar>(f, "pbCalc").value(), 100);
  EXPECT_TRUE(lblStatus.PlainText().startsWith(QStringLiteral("Ferdig: %1 × %1 punkter på ").arg(n)));
  // The time in a unit that shows it.
  EXPECT_TRUE(lblStatus.PlainText().contains(
      QRegularExpression(QStringLiteral(" på (< 1 ms|\\d{1,3} ms|\\d+[.,]\\d s) \\(3[.,]500 MHz\\)$"))))
      << lblStatus.PlainText().toStdString();
  EXPECT_TRUE(Dialogs.Shown.empty());  // a sound program folder gives no message
  Close();
  EXPECT_TRUE(QFile::exists(Folder + "vindulo.ini"));
}

TEST_F(MainWindowTest, SettingsSurviveARestart) {
  {
    TIniFile ini;
    ini.LoadData("[Antenne]\r\nImpedansVis=1\r\nImpedansR=75\r\n[Min seksjon]\r\nbehold=ja\r\n");
    QString error;
    ASSERT_TRUE(ini.SaveFile(Folder + "vindulo.ini", error));
  }
  TMainForm& f = Open();
  EXPECT_EQ(Control<QComboBox>(f, "cbAntSrc").currentIndex(), 2);  // "Begge" for the old ImpedansVis
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edAntR").value(), 75.0);
  Control<QDoubleSpinBox>(f, "edFreq").setValue(14.2);
  Control<QDoubleSpinBox>(f, "edLStep").setValue(47.0);
  Control<QSpinBox>(f, "seCBits").setValue(9);
  Control<QDoubleSpinBox>(f, "edAntX").setValue(-12.5);
  Control<QCheckBox>(f, "cbCable").setChecked(true);
  Control<QComboBox>(f, "cbCableType").setCurrentIndex(2);
  Control<QDoubleSpinBox>(f, "edLength").setValue(12.25);
  Control<QDoubleSpinBox>(f, "edPower").setValue(500.0);
  Control<QDoubleSpinBox>(f, "edQC").setValue(2500.0);
  Control<QButtonGroup>(f, "rgViewButtons").button(1)->click();
  Control<QCheckBox>(f, "cbPointerBox").setChecked(true);
  Control<QTabWidget>(f, "pcBottom").setCurrentIndex(1);
  ClickGroupHeader(f, 4);  // collapse the cable group
  const int listed = Row("Relé-L 8×8");
  ASSERT_GE(listed, 0);
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(listed);
  Close();

  TIniFile saved;
  QString error;
  ASSERT_TRUE(saved.LoadFile(Folder + "vindulo.ini", error));
  EXPECT_EQ(saved.ReadInteger("Antenne", "Kilde", -1), 2);
  EXPECT_FALSE(saved.KeyExists("Antenne", "ImpedansVis"));
  EXPECT_EQ(saved.ReadString("Min seksjon", "behold", ""), "ja");
  EXPECT_EQ(saved.ReadString("Tuner", "GamleMapperKopiert", ""), "1");
  EXPECT_EQ(saved.ReadInteger("Vindu", "Oppsett", 0), 2);

  TMainForm& g = Open();
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edFreq").value(), 14.2);
  EXPECT_TRUE(Control<QComboBox>(g, "cbTuner").currentText().startsWith("Relé-L 8×8"));
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edAntX").value(), -12.5);
  EXPECT_TRUE(Control<QCheckBox>(g, "cbCable").isChecked());
  EXPECT_EQ(Control<QComboBox>(g, "cbCableType").currentIndex(), 2);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edLength").value(), 12.25);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edPower").value(), 500.0);
  EXPECT_EQ(Control<QButtonGroup>(g, "rgViewButtons").checkedId(), 1);
  EXPECT_TRUE(Control<QCheckBox>(g, "cbPointerBox").isChecked());
  EXPECT_EQ(Control<QTabWidget>(g, "pcBottom").currentIndex(), 1);
  EXPECT_FALSE(GroupExpanded(g, 4));
  EXPECT_FALSE(Control<QWidget>(g, "gbCable").isVisible());
  // The listed tuner's file supplies its capacitor Q; the user's own values (tuner data
  // and losses) wait for the custom tuner's return.
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edQC").value(), 2000.0);
  Control<QComboBox>(g, "cbTuner").setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edLStep").value(), 47.0);
  EXPECT_EQ(Control<QSpinBox>(g, "seCBits").value(), 9);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(g, "edQC").value(), 2500.0);
}

TEST_F(MainWindowTest, FiveQuickChangesStartOneCalculation) {
  TMainForm& f = Open();
  TWrapLabel& lblStatus = Control<TWrapLabel>(f, "lblStatus");
  const int before = Model(f).CalcCount();
  for (double mhz : {7.0, 7.05, 7.1, 7.15, 7.2}) {
    Control<QDoubleSpinBox>(f, "edFreq").setValue(mhz);
    Pause(30);
  }
  EXPECT_EQ(Model(f).CalcCount(), before);  // still waiting for the user to stop typing
  EXPECT_TRUE(Control<QTimer>(f, "tmrAuto").isActive());
  EXPECT_TRUE(BandButton(f, 3).font().bold());  // 40 m, at once
  ASSERT_TRUE(WaitFor([&] { return Model(f).CalcCount() > before && Finished(); }));
  Pause(500);
  EXPECT_EQ(Model(f).CalcCount(), before + 1);
  EXPECT_TRUE(lblStatus.PlainText().contains("7.200 MHz") || lblStatus.PlainText().contains("7,200 MHz"));
}

TEST_F(MainWindowTest, RegnUtDuringACalculationStartsAfresh) {
  TMainForm& f = Open();
  QPushButton& btnCalc = Control<QPushButton>(f, "btnCalc");
  TWrapLabel& lblStatus = Control<TWrapLabel>(f, "lblStatus");
  // The custom tuner with twelve relays in each bank: its map takes about a second on many
  // cores, so the first job still runs at the second click (a stepless map can be done in
  // the few milliseconds the click itself takes).
  Control<QSpinBox>(f, "seLBits").setValue(12);
  Control<QSpinBox>(f, "seCBits").setValue(12);
  btnCalc.click();
  ASSERT_TRUE(MapComputing(f)) << MapProgress(f);
  const int before = Model(f).CalcCount();
  btnCalc.click();  // the running job is stopped and joined before the new one starts
  EXPECT_EQ(Model(f).CalcCount(), before + 1);
  EXPECT_FALSE(Control<QTimer>(f, "tmrAuto").isActive());
  EXPECT_EQ(lblStatus.text(), "Regner …");
  EXPECT_EQ(Control<QProgressBar>(f, "pbCalc").value(), 0);
  EXPECT_TRUE(MapComputing(f)) << MapProgress(f);
  // The new job runs to its end: one job more, and its map finished.
  EXPECT_TRUE(WaitFor([&] { return lblStatus.text().startsWith("Ferdig: "); })) << lblStatus.text().toStdString();
  EXPECT_EQ(Model(f).CalcCount(), before + 1);
}

TEST_F(MainWindowTest, ClosingDuringAStepLessMapReturnsAtOnce) {
  TMainForm& f = Open();
  f.resize(1700, 1250);  // a 520 × 520 map of the stepless tuner takes many rows
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("T lavpass"));
  QApplication::processEvents();
  QElapsedTimer running;
  Control<QPushButton>(f, "btnCalc").click();
  running.start();
  // The top rows lie mostly outside the chart and cost little; a tenth of the rows gives
  // a pace that still underestimates the whole map.
  ASSERT_TRUE(WaitFor([&] { return MapProgress(f) >= 0.1; }));
  const double progress = MapProgress(f);
  // What the whole map would take at that pace (the machine's speed and a sanitizer's
  // slow-down cancel out).
  const double wholeMapMs = static_cast<double>(running.nsecsElapsed()) / 1e6 / progress;
  QElapsedTimer closing;
  closing.start();
  Close();
  // The workers stop after their current cells instead of finishing the map. That shows
  // where the rest of the map takes clearly longer than the window takes to close (saving
  // its settings among it); on many cores the whole map can be done sooner, and the stop
  // itself is held to its time by the map job's own tests.
  if (progress < 0.6 && wholeMapMs > 250.0) {
    EXPECT_LT(static_cast<double>(closing.elapsed()), wholeMapMs / 4.0);
  }
  EXPECT_TRUE(QFile::exists(Folder + "vindulo.ini"));
}

TEST_F(MainWindowTest, FolderChecksAtStart) {
  // No predefined tuners, and eleven files in "egne" that cannot be read.
  QDir(Folder + "predefinerte").removeRecursively();
  QDir().mkpath(Folder + "egne");
  for (int i = 1; i <= 11; ++i) {
    QFile file(Folder + QStringLiteral("egne/feil%1.tuner").arg(i, 2, 10, QChar('0')));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Navn=uten seksjon\r\n");
  }
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QApplication::processEvents();
  const auto shown = Dialogs.OfKind("warning");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Title, "Advarsel");
  EXPECT_TRUE(shown[0].Text.startsWith("Fant ikke mappen med predefinerte tunere:\n" + Folder + "predefinerte/"));
  EXPECT_EQ(shown[1].Title, "Tunerfiler som ikke kan leses");
  EXPECT_TRUE(shown[1].Text.startsWith("11 tunerfil(er) kunne ikke leses og er ikke med i lista:\n\n• egne" +
                                       QString(QDir::separator()) + "feil01.tuner: "));
  EXPECT_EQ(shown[1].Text.count("\n• "), 10);
  EXPECT_TRUE(shown[1].Text.endsWith("\n… og 1 til"));
  EXPECT_TRUE(cbTuner.itemText(2).contains("(ingen – mappen «predefinerte» mangler ved programmet)"));
  // Headings and placeholders cannot be chosen: the previous row comes back.
  cbTuner.setCurrentIndex(1);
  EXPECT_EQ(cbTuner.currentIndex(), 0);
  // The folder menu cannot open a folder that is not there.
  ASSERT_TRUE(ChooseFromMenu(
      f, [&] { Control<QPushButton>(f, "btnFolders").click(); },
      QStringLiteral("Åpne mappen med predefinerte tunere (bare lesing)")));
  ASSERT_EQ(Dialogs.OfKind("warning").size(), 3u);
  EXPECT_EQ(Dialogs.OfKind("warning")[2].Text,
            "Mappen med predefinerte tunere finnes ikke:\n" + QDir::toNativeSeparators(Folder + "predefinerte/"));
}

TEST_F(MainWindowTest, ExactlyTenUnreadableFilesAreAllListed) {
  QDir().mkpath(Folder + "egne");
  for (int i = 1; i <= 10; ++i) {
    QFile file(Folder + QStringLiteral("egne/feil%1.tuner").arg(i, 2, 10, QChar('0')));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Open();
  QApplication::processEvents();
  const auto shown = Dialogs.OfKind("warning");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text.count("\n• "), 10);
  EXPECT_FALSE(shown[0].Text.contains("… og"));
}

TEST_F(MainWindowTest, StartedFromTheTemporaryFolder) {
  // The same program folder inside the temporary folder: that warning alone of the two
  // folder warnings, even though the predefined tuners are missing there too.
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  SetProgramFolder(temp.path());
  Open();
  QApplication::processEvents();
  const auto shown = Dialogs.OfKind("warning");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Text.startsWith("Programmet kjøres fra en midlertidig mappe:\n"));
}

TEST_F(MainWindowTest, OpeningAMeasurement) {
  TMainForm& f = Open();
  QComboBox& cbAntSrc = Control<QComboBox>(f, "cbAntSrc");
  QPushButton& btnOpenS1P = Control<QPushButton>(f, "btnOpenS1P");
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
  QLabel& lblS1P = Control<QLabel>(f, "lblS1P");
  f.resize(1280, 800);  // the designed size: the bar has room for the warning
  QApplication::processEvents();
  cbAntSrc.setCurrentIndex(1);  // "Angitt impedans"
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  btnOpenS1P.click();
  const auto open = Dialogs.OfKind("open");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Title, "Åpne antennemåling (Touchstone S1P)");
  EXPECT_EQ(cbAntSrc.currentText(), "S1P-fil");
  EXPECT_DOUBLE_EQ(edFreq.value(), 14.2);  // 20 m, the band of 13.65 … 14.35 MHz
  EXPECT_TRUE(lblS1P.toolTip().startsWith("magloop_20m_cal__20m310322.s1p: 500 punkter, 13"));
  EXPECT_EQ(lblS1P.palette().color(QPalette::WindowText), f.palette().color(QPalette::WindowText));

  // A frequency outside the measurement: the label says so in dark red.
  edFreq.setValue(7.1);
  EXPECT_TRUE(lblS1P.toolTip().contains("  –  gjelder ikke 7"));
  EXPECT_TRUE(lblS1P.text().startsWith("magloop_20m_c"));
  EXPECT_TRUE(lblS1P.text().contains("  –  gjelder ikke 7"));
  EXPECT_EQ(lblS1P.palette().color(QPalette::WindowText), QColor(160, 0, 0));

  // A file the reader refuses: its error box, and the loaded measurement stays.
  Dialogs.Files.push_back(QStringLiteral(VINDULO_FIXTURES_DIR "/cli_two_values_only.s1p"));
  btnOpenS1P.click();
  const auto errors = Dialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Title, "Kunne ikke lese S1P-filen");
  EXPECT_TRUE(errors[0].Text.startsWith("cli_two_values_only.s1p\n"));
  EXPECT_EQ(Model(f).MeasurementFile(), TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  EXPECT_EQ(Model(f).Measurement().size(), 500u);
  EXPECT_DOUBLE_EQ(edFreq.value(), 7.1);
  // The second dialog starts in the folder of the loaded file.
  EXPECT_EQ(Dialogs.OfKind("open")[1].Text, QDir::cleanPath(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas")));
}

// A large measurement is read on a worker: the window shows the progress in its status
// line, keeps the loaded measurement until the new one is read, and keeps it when the
// read fails; opening another file meanwhile drops the read (the newest file wins).
TEST_F(MainWindowTest, LargeMeasurementIsReadOnAWorker) {
  const auto write = [this](const char* name, int points, const char* last) {
    QByteArray text = "# MHz RI R 50\n";
    for (int i = 0; i < points; ++i) text += QByteArray::number(7.0 + i * 1e-5, 'f', 5) + " 0.1 -0.2\n";
    text += last;
    QFile f(Folder + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    EXPECT_GT(text.size(), kS1PInlineReadMaxBytes);
    return Folder + name;
  };
  const QString big = write("stor.s1p", 40000, "");
  const QString bad = write("feil.s1p", 40000, "7.5 0.1\n");
  const QString small = TestFile("antennas/magloop_20m_cal__20m310322.s1p");

  TMainForm& f = Open();
  QPushButton& btnOpenS1P = Control<QPushButton>(f, "btnOpenS1P");
  TWrapLabel& lblStatus = Control<TWrapLabel>(f, "lblStatus");
  Dialogs.Files.push_back(small);
  btnOpenS1P.click();
  ASSERT_EQ(Model(f).Measurement().size(), 500u);  // a small file is read at once

  Dialogs.Files.push_back(big);
  btnOpenS1P.click();
  EXPECT_TRUE(lblStatus.text().startsWith("Leser stor.s1p … ")) << lblStatus.text().toStdString();
  EXPECT_EQ(Model(f).MeasurementFile(), small);
  EXPECT_EQ(Model(f).Measurement().size(), 500u);
  ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading(); }));
  EXPECT_EQ(Model(f).MeasurementFile(), big);
  EXPECT_EQ(Model(f).Measurement().size(), 40000u);
  EXPECT_TRUE(Control<QLabel>(f, "lblS1P").toolTip().startsWith("stor.s1p: 40000 punkter, 7"));
  EXPECT_EQ(Control<QComboBox>(f, "cbAntSrc").currentText(), "S1P-fil");

  Dialogs.Files.push_back(bad);
  btnOpenS1P.click();
  ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading(); }));
  const auto errors = Dialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Title, "Kunne ikke lese S1P-filen");
  EXPECT_EQ(errors[0].Text, QString::fromUtf8("feil.s1p\nLinje 40002: forventet frekvens og to verdier."));
  EXPECT_EQ(Model(f).MeasurementFile(), big);
  EXPECT_EQ(Model(f).Measurement().size(), 40000u);
  EXPECT_FALSE(lblStatus.text().startsWith("Leser "));

  // A large file, then a small one before the first is read: the small one stays.
  Dialogs.Files.push_back(bad);
  btnOpenS1P.click();
  Dialogs.Files.push_back(small);
  btnOpenS1P.click();
  EXPECT_FALSE(Model(f).MeasurementReading());
  EXPECT_EQ(Model(f).MeasurementFile(), small);
  Pause(300);
  EXPECT_EQ(Model(f).MeasurementFile(), small);
  EXPECT_EQ(Dialogs.OfKind("error").size(), 1u);

  // Closing while a read runs stops it.
  Dialogs.Files.push_back(big);
  btnOpenS1P.click();
  EXPECT_TRUE(Model(f).MeasurementReading());
  Close();
}

TEST_F(MainWindowTest, MeasurementReopensQuietlyAtStart) {
  {
    TIniFile ini;
    ini.LoadData(("[Tuner]\r\nFrekvensMHz=3.5\r\n[Antenne]\r\nKilde=1\r\nS1P=" +
                  TestFile("antennas/magloop_20m_cal__20m310322.s1p") + "\r\n")
                     .toUtf8());
    QString error;
    ASSERT_TRUE(ini.SaveFile(Folder + "vindulo.ini", error));
  }
  TMainForm& f = Open();
  EXPECT_EQ(Model(f).Measurement().size(), 500u);
  EXPECT_EQ(Control<QComboBox>(f, "cbAntSrc").currentIndex(), 1);       // neither the source
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edFreq").value(), 3.5);  // nor the frequency changes at start-up
  EXPECT_TRUE(Control<QLabel>(f, "lblS1P").toolTip().endsWith("  –  ikke i bruk (antenne fra angitt impedans)"));
}

TEST_F(MainWindowTest, LengthFieldAndTrackBarFollowEachOther) {
  TMainForm& f = Open();
  QDoubleSpinBox& edLength = Control<QDoubleSpinBox>(f, "edLength");
  QSlider& tbLength = Control<QSlider>(f, "tbLength");
  QComboBox& cbCableType = Control<QComboBox>(f, "cbCableType");
  Control<QCheckBox>(f, "cbCable").setChecked(true);
  const double max = edLength.maximum();
  EXPECT_NEAR(max, HalfWaveAt1_8MHz(Cables[0]), 0.005);
  tbLength.setValue(500);
  EXPECT_NEAR(edLength.value(), max / 2.0, 0.005);
  edLength.setValue(max / 4.0);
  EXPECT_EQ(tbLength.value(), 250);
  // A cable whose half wave is shorter than the length lowers it to the new maximum:
  // from the cable with the longest half wave at its full length to the shortest one.
  const auto halfWave = [](int i) { return HalfWaveAt1_8MHz(Cables[static_cast<size_t>(i)]); };
  int shortest = 0, longest = 0;
  for (int i = 0; i < kCableCount; ++i) {
    if (halfWave(i) < halfWave(shortest)) shortest = i;
    if (halfWave(i) > halfWave(longest)) longest = i;
  }
  ASSERT_LT(halfWave(shortest) + 1.0, halfWave(longest));
  cbCableType.setCurrentIndex(longest);
  EXPECT_NEAR(edLength.maximum(), halfWave(longest), 0.005);
  edLength.setValue(edLength.maximum());
  EXPECT_EQ(tbLength.value(), 1000);
  cbCableType.setCurrentIndex(shortest);
  EXPECT_NEAR(edLength.maximum(), halfWave(shortest), 0.005);
  EXPECT_NEAR(edLength.value(), halfWave(shortest), 0.005);
  EXPECT_EQ(tbLength.value(), 1000);
  // A longer cable again raises the maximum but keeps the length.
  cbCableType.setCurrentIndex(longest);
  EXPECT_NEAR(edLength.maximum(), halfWave(longest), 0.005);
  EXPECT_NEAR(edLength.value(), halfWave(shortest), 0.005);
  EXPECT_NEAR(tbLength.value(), 1000.0 * halfWave(shortest) / halfWave(longest), 1.0);
}

TEST_F(MainWindowTest, PointerReadoutAndDefaultReadout) {
  TMainForm& f = Open();
  TPaintBox& pbSmith = Control<TPaintBox>(f, "pbSmith");
  TWrapLabel& lblInfo = Control<TWrapLabel>(f, "lblInfo");
  QCheckBox& cbPointerBox = Control<QCheckBox>(f, "cbPointerBox");
  TPaintBox& chart = pbSmith;
  const QSize s = chart.size();
  MovePointer(chart, QPoint(s.width() / 2, s.height() / 2));
  EXPECT_TRUE(ReadoutFollowsPointer(f));
  EXPECT_TRUE(lblInfo.text().startsWith("Antenne: Z = "));
  EXPECT_TRUE(lblInfo.text().contains("Beste SWR med tuner: "));
  ASSERT_TRUE(
      ChooseFromContextMenu(f, chart, QPoint(s.width() / 2, s.height() / 2), QStringLiteral("Kopier avlesningen")));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Frekvens: "));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("\n\nUnder musepekeren:\n" + lblInfo.PlainText()));
  LeavePointer(chart);
  EXPECT_FALSE(ReadoutFollowsPointer(f));
  EXPECT_EQ(lblInfo.text(), "Beveg musepekeren over diagrammet.");
  Control<QComboBox>(f, "cbAntSrc").setCurrentIndex(1);
  EXPECT_TRUE(lblInfo.text().startsWith("Angitt antenneimpedans ("));
  EXPECT_TRUE(Control<QDoubleSpinBox>(f, "edAntR").isEnabled());
  // The readout box: with the option on, the whole readout stands in a pale box below
  // and right of the pointer, where without it only the one-line tip is drawn.
  EXPECT_TRUE(WaitFor([this] { return Finished(); }));
  const QPoint at(s.width() / 3, s.height() / 3);
  cbPointerBox.setChecked(false);
  MovePointer(chart, at);
  ASSERT_TRUE(ReadoutFollowsPointer(f));
  const QImage tip = pbSmith.grab().toImage();
  cbPointerBox.setChecked(true);
  const QImage box = pbSmith.grab().toImage();
  ASSERT_EQ(box.size(), tip.size());
  const qsizetype lines = lblInfo.text().split(u'\n').size();
  ASSERT_GE(lines, 4);
  // Below the tip, inside the box's lower lines.
  const int lineH = QFontMetrics(lblInfo.font()).height();
  const QRect lower(at.x() + 24, at.y() + 50, 60, static_cast<int>(lines) * lineH - 40);
  ASSERT_TRUE(QRect(QPoint(0, 0), box.size()).contains(lower));
  int differ = 0, pale = 0;
  for (int y = lower.top(); y <= lower.bottom(); ++y)
    for (int x = lower.left(); x <= lower.right(); ++x) {
      const QRgb b = box.pixel(x, y);
      differ += b != tip.pixel(x, y);
      pale += qRed(b) >= 200 && qGreen(b) >= 200 && qBlue(b) >= 170;
    }
  const int area = lower.width() * lower.height();
  EXPECT_GT(differ, area * 9 / 10);
  EXPECT_GT(pale, area / 2);
  Dialogs.Files.push_back(Folder + "kart.png");
  ASSERT_TRUE(ChooseFromContextMenu(f, chart, at, QStringLiteral("Lagre kartet som bilde …")));
  QImage saved(Folder + "kart.png");
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(saved.width(), saved.height());  // chart and legend side by side
  EXPECT_TRUE(Dialogs.OfKind("error").empty());
}

// A label that grows while the column is being rearranged (here: as a group above it
// closes) pushes what follows it down once the layout has settled; nothing overlaps it.
TEST_F(MainWindowTest, AGrowingLabelMovesWhatFollowsIt) {
  TMainForm& f = Open();
  QApplication::processEvents();
  TWrapLabel& cableInfo = Control<TWrapLabel>(f, "lblCableInfo");
  QWidget& lossHeader = GroupHeader(f, 5);  // the group below the cable information
  const int before = cableInfo.height();
  ClickGroupHeader(f, 3);  // collapsing the antenna group moves the groups below it
  cableInfo.SetText(cableInfo.text() + "\nen\nto\ntre\nfire");
  ASSERT_TRUE(WaitFor([&] { return cableInfo.height() > before; }, 2000));
  QApplication::processEvents();
  // Where the cable information ends, in the column's coordinates.
  const int infoBottom = cableInfo.mapTo(lossHeader.parentWidget(), QPoint(0, cableInfo.height())).y();
  EXPECT_GE(lossHeader.y(), infoBottom);
}

TEST_F(MainWindowTest, AListedTunerShowsItsValuesAndOverrides) {
  TMainForm& f = Open();
  QDoubleSpinBox& edLStep = Control<QDoubleSpinBox>(f, "edLStep");
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QLineEdit& edCAntText = Control<QLineEdit>(f, "edCAntText");
  QComboBox& cbStepMode = Control<QComboBox>(f, "cbStepMode");
  QPushButton& btnTunerReset = Control<QPushButton>(f, "btnTunerReset");
  TWrapLabel& lblOverrideState = Control<TWrapLabel>(f, "lblOverrideState");
  QDoubleSpinBox& edMinL = Control<QDoubleSpinBox>(f, "edMinL");
  QLineEdit& edLStepText = Control<QLineEdit>(f, "edLStepText");
  ClickGroupHeader(f, 2);   // show the tuner data
  edLStep.setValue(250.0);  // the custom tuner's own step
  cbTuner.setCurrentIndex(Row("Relé-L 8×8"));
  EXPECT_DOUBLE_EQ(edLStep.value(), 50.0);  // the file's smallest coil, 0.05 µH
  EXPECT_EQ(Control<QSpinBox>(f, "seLBits").value(), 8);
  EXPECT_TRUE(edCAntText.isVisible());
  EXPECT_FALSE(Control<QDoubleSpinBox>(f, "edCAnt").isVisible());
  EXPECT_FALSE(edCAntText.isReadOnly());  // a listed L tuner's extra capacitors are typed here
  EXPECT_TRUE(cbStepMode.isVisible());
  EXPECT_TRUE(btnTunerReset.isVisible());
  EXPECT_FALSE(btnTunerReset.isEnabled());
  EXPECT_EQ(lblOverrideState.text(), "Som i tunerfilen");
  EXPECT_TRUE(edLStep.toolTip().startsWith("Fra tunerfilen «Relé-L 8×8 for 1 kW»."));
  EXPECT_TRUE(Control<QPushButton>(f, "btnTunerEdit").isEnabled());  // a listed tuner can be edited

  const double fileMinL = edMinL.value();
  const QColor normal = edMinL.palette().color(QPalette::Base);
  edMinL.setValue(fileMinL + 0.5);
  EXPECT_EQ(edMinL.palette().color(QPalette::Base), QColor(255, 240, 200));
  EXPECT_EQ(edLStep.palette().color(QPalette::Base), normal);
  EXPECT_EQ(lblOverrideState.text(), "Endret, ikke lagret: minimum L");
  EXPECT_TRUE(btnTunerReset.isEnabled());
  EXPECT_TRUE(Model(f).Selection().Modified);  // the chart caption ends with " (endret)"
  EXPECT_TRUE(Control<QTimer>(f, "tmrAuto").isActive());

  // Extra capacitors typed as a list; a text that is no list is refused with a warning.
  edCAntText.setText("100; 6");
  emit edCAntText.editingFinished();
  EXPECT_EQ(lblOverrideState.text(), "Endret, ikke lagret: ekstra C, minimum L");
  EXPECT_EQ(edCAntText.palette().color(QPalette::Base), QColor(255, 240, 200));
  edCAntText.setText("mye");
  emit edCAntText.editingFinished();
  const auto warnings = Dialogs.OfKind("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].Title, "Ekstra C på antennesiden");
  EXPECT_TRUE(warnings[0].Text.startsWith("Kunne ikke lese «mye»."));
  EXPECT_EQ(edCAntText.text(), "100; 6");  // the working copy's value comes back

  btnTunerReset.click();
  EXPECT_EQ(edCAntText.text(), "0");
  EXPECT_DOUBLE_EQ(edMinL.value(), fileMinL);
  EXPECT_EQ(edMinL.palette().color(QPalette::Base), normal);
  EXPECT_EQ(lblOverrideState.text(), "Som i tunerfilen");
  EXPECT_FALSE(btnTunerReset.isEnabled());
  EXPECT_FALSE(Model(f).Selection().Modified);

  // A line tuner: the relay fields give way to "–"; back at the custom tuner its own values return.
  cbTuner.setCurrentIndex(Row("Linjetuner"));
  EXPECT_TRUE(edLStepText.isVisible());
  EXPECT_FALSE(edLStep.isVisible());
  EXPECT_EQ(edLStepText.text(), "–");
  EXPECT_EQ(edLStepText.toolTip(), "Ikke relevant for denne tunertypen");
  EXPECT_TRUE(edMinL.isVisible());
  EXPECT_FALSE(cbStepMode.isVisible());
  cbTuner.setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(edLStep.value(), 250.0);
  EXPECT_TRUE(edLStep.isVisible());
  EXPECT_FALSE(btnTunerReset.isVisible());
}

TEST_F(MainWindowTest, UnsavedChangesOfAPredefinedTuner) {
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QDoubleSpinBox& edMinL = Control<QDoubleSpinBox>(f, "edMinL");
  const int listed = Row("Relé-L 8×8");
  cbTuner.setCurrentIndex(listed);
  edMinL.setValue(edMinL.value() + 0.5);

  Dialogs.QuestionAnswers.push_back("Avbryt");
  cbTuner.setCurrentIndex(0);
  auto questions = Dialogs.OfKind("question");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].Title, "Endret tuner");
  EXPECT_EQ(questions[0].Buttons, QStringList({"Lagre som ny …", "Forkast", "Avbryt"}));
  EXPECT_TRUE(questions[0].Text.startsWith("Du har endret tunerdata for «Relé-L 8×8 for 1 kW» (minimum L)"));
  EXPECT_EQ(cbTuner.currentIndex(), listed);  // the old tuner stays, still changed
  EXPECT_TRUE(Model(f).Selection().Modified);

  // Closing the window asks too; "Avbryt" keeps it open, and so do Escape and the
  // question's close button.
  Dialogs.QuestionAnswers.push_back("Avbryt");
  EXPECT_FALSE(f.close());
  EXPECT_EQ(Dialogs.OfKind("question").size(), 2u);
  Dialogs.QuestionAnswers.push_back(TScriptedDialogs::kEscape);
  EXPECT_FALSE(f.close());
  Dialogs.QuestionAnswers.push_back(TScriptedDialogs::kEscape);
  cbTuner.setCurrentIndex(0);
  EXPECT_EQ(cbTuner.currentIndex(), listed);
  EXPECT_TRUE(Model(f).Selection().Modified);
  ASSERT_EQ(Dialogs.OfKind("question").size(), 4u);
  for (const int cancel : Dialogs.CancelButtons) EXPECT_EQ(cancel, 2);  // "Avbryt"

  // "Lagre som ny …": an empty and a taken name are refused, then the copy is stored.
  Dialogs.QuestionAnswers.push_back("Lagre som ny …");
  Dialogs.TextAnswers = {QString("  "), QString("relé-l 8×8 FOR 1 kW"), QString("Min 8×8")};
  cbTuner.setCurrentIndex(Row("Relé-L 7×7, binær"));
  const auto prompts = Dialogs.OfKind("text");
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0].Title, "Lagre som ny tuner");
  EXPECT_EQ(prompts[0].Buttons.value(0), "Relé-L 8×8 for 1 kW (endret)");  // the proposed name
  const auto warnings = Dialogs.OfKind("warning");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].Text, "Navnet kan ikke være tomt.");
  EXPECT_TRUE(warnings[1].Text.startsWith("Det finnes allerede en tuner som heter «relé-l 8×8 FOR 1 kW»."));
  EXPECT_TRUE(cbTuner.currentText().startsWith("Relé-L 7×7, binær"));  // the switch went ahead
  EXPECT_FALSE(Model(f).Selection().Modified);
  const int own = Row("Min 8×8");
  ASSERT_GT(own, 0);
  const TTunerDef& stored =
      Model(f).Selection().Defs[static_cast<size_t>(Model(f).Selection().ComboMap[static_cast<size_t>(own)])];
  EXPECT_TRUE(stored.IsOwn);
  EXPECT_EQ(stored.Sikkerhet, "Endret av bruker");
  EXPECT_TRUE(QFile::exists(Folder + "egne/min_8x8.tuner"));
}

// Bounds from a file edited by hand, or from a screen that is gone, are held to the
// screen: the window opens no larger than it (or its own minimum) and on it, and the
// fitted bounds are what is saved again.
TEST_F(MainWindowTest, StoredBoundsAreHeldToTheScreen) {
  const char* const cases[] = {
      "Venstre=0\r\nTopp=0\r\nBredde=100000\r\nHoyde=100000",
      "Venstre=-40000\r\nTopp=90000\r\nBredde=1000\r\nHoyde=700",
      "Venstre=2147483647\r\nTopp=-2147483648\r\nBredde=2147483647\r\nHoyde=2147483647",
      "Venstre=3\r\nTopp=4\r\nBredde=10\r\nHoyde=-10",
  };
  for (const char* bounds : cases) {
    SCOPED_TRACE(bounds);
    {
      TIniFile ini;
      ini.LoadData((QString("[Vindu]\r\nOppsett=2\r\n") + bounds + "\r\n").toUtf8());
      QString error;
      ASSERT_TRUE(ini.SaveFile(Folder + "vindulo.ini", error));
    }
    TMainForm& f = Open();
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = f.geometry();
    EXPECT_LE(g.width(), std::max(screen.width(), f.minimumWidth()));
    EXPECT_LE(g.height(), std::max(screen.height(), f.minimumHeight()));
    EXPECT_GE(g.width(), f.minimumWidth());
    EXPECT_GE(g.height(), f.minimumHeight());
    EXPECT_TRUE(g.intersects(screen)) << g.x() << "," << g.y();
    // The map picture of the fitted chart is drawn.
    EXPECT_FALSE(Control<TPaintBox>(f, "pbSmith").grab().toImage().isNull());
    EXPECT_TRUE(Control<TWrapLabel>(f, "lblStatus").text().startsWith("Ferdig: "));
    Close();
    TIniFile saved;
    QString error;
    ASSERT_TRUE(saved.LoadFile(Folder + "vindulo.ini", error));
    const QRect written(saved.ReadInteger("Vindu", "Venstre", 0), saved.ReadInteger("Vindu", "Topp", 0),
                        saved.ReadInteger("Vindu", "Bredde", 0), saved.ReadInteger("Vindu", "Hoyde", 0));
    EXPECT_EQ(written.size(), g.size());
    EXPECT_TRUE(written.intersects(screen));
  }
}

// A chart picture that cannot be allocated is not drawn, and the status line says why;
// once the chart has a size that can be drawn the calculation's own text returns.
TEST_F(MainWindowTest, MapPictureThatCannotBeAllocatedIsReported) {
  TMainForm& f = Open();
  TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  const TWrapLabel& status = Control<TWrapLabel>(f, "lblStatus");
  const QString finished = status.PlainText();
  ASSERT_TRUE(finished.startsWith("Ferdig: "));
  const QSize normal = chart.size();
  const QImage drawn = chart.grab().toImage();
  chart.resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  chart.repaint(0, 0, 50, 50);  // the picture for the new size is tried
  const QString memory = QString("Ikke nok minne til kartbildet (%1 × %1).").arg(QWIDGETSIZE_MAX);
  EXPECT_EQ(status.PlainText(), memory);
  chart.repaint(0, 0, 50, 50);  // paints the overlays over no map, and tries nothing again
  EXPECT_EQ(status.PlainText(), memory);
  chart.resize(normal);
  // The map at its size again, as it was drawn before.
  EXPECT_TRUE(chart.grab().toImage() == drawn);
  EXPECT_EQ(status.PlainText(), finished);
}

// Tools and tests reach the controls by name; each name belongs to one control.
TEST_F(MainWindowTest, ControlsAreFoundByTheirNames) {
  TMainForm& f = Open();
  for (const char* name : {"cbTuner", "edFreq", "edLStep", "seCBits", "cbAntSrc", "cbCable", "edLength", "tbLength",
                           "edQL", "edPower", "rgView", "btnCalc", "lblStatus", "lblInfo", "pbSmith", "sgTable",
                           "pbSweep", "sgRank", "pcBottom", "btnOpenS1P"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(f.findChildren<QObject*>(QString::fromLatin1(name)).size(), 1);
  }
  auto* freq = f.findChild<QDoubleSpinBox*>(QStringLiteral("edFreq"));
  ASSERT_NE(freq, nullptr);
  EXPECT_DOUBLE_EQ(freq->value(), 3.5);
  Close();
}

// The wheel over the right column scrolls the column; a field, list or slider the pointer
// passes over keeps its value. Once the user has clicked into a field, the wheel steps it.
TEST_F(MainWindowTest, TheWheelScrollsTheColumnUnlessAFieldHasTheFocus) {
  TMainForm& f = Open();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto& column = Control<QScrollArea>(f, "pnlRight");
  QScrollBar* bar = column.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the column must scroll at the designed size";
  const auto wheel = [](QWidget& w, int notches) {
    const QPointF at(w.width() / 2.0, w.height() / 2.0);
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
  };
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QDoubleSpinBox& edQL = Control<QDoubleSpinBox>(f, "edQL");
  const int tuner = cbTuner.currentIndex();
  bar->setValue(0);
  wheel(edFreq, -3);
  wheel(cbTuner, -1);
  wheel(edQL, -3);
  EXPECT_DOUBLE_EQ(edFreq.value(), 3.5);
  EXPECT_EQ(cbTuner.currentIndex(), tuner);
  EXPECT_DOUBLE_EQ(edQL.value(), 150.0);
  EXPECT_GT(bar->value(), 0);  // the column scrolled instead
  EXPECT_EQ(edFreq.focusPolicy(), Qt::StrongFocus);  // the wheel gives no focus

  edFreq.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(edFreq.hasFocus());
  wheel(edFreq, 1);
  EXPECT_GT(edFreq.value(), 3.5);
  Close();
}

// A typed number applies once it is complete: typing "10" into the relay count of the
// E-series tuner never passes through one relay, so its own capacitors stay.
TEST_F(MainWindowTest, ATypedNumberAppliesOnlyWhenComplete) {
  TMainForm& f = Open();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ClickGroupHeader(f, 2);  // show the tuner data
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("Relé-L 7×7, 0,1–10 µH"));
  QSpinBox& seCBits = Control<QSpinBox>(f, "seCBits");
  ASSERT_EQ(seCBits.value(), 7);
  const TDoubleArr fileC = Model(f).Selection().WorkingCopy().C;
  ASSERT_EQ(fileC.size(), 7u);
  int changes = 0;
  QObject::connect(&seCBits, &QSpinBox::valueChanged, &seCBits, [&] { ++changes; });
  seCBits.setFocus(Qt::MouseFocusReason);
  seCBits.selectAll();
  QTest::keyClicks(&seCBits, "10");
  EXPECT_EQ(changes, 0);  // nothing yet while typing
  EXPECT_EQ(Model(f).Selection().WorkingCopy().C.size(), 7u);
  QTest::keyClick(&seCBits, Qt::Key_Return);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seCBits.value(), 10);
  const TDoubleArr c = Model(f).Selection().WorkingCopy().C;
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(TDoubleArr(c.begin(), c.begin() + 7), fileC);  // the E series stays, more relays added
  Close();
}

// Both "," and "." are the decimal separator in a number field, whatever the locale; the
// field shows the number in the user's locale.
TEST_F(MainWindowTest, NumberFieldsTakeBothDecimalSeparators) {
  const struct {
    QLocale Locale;
    const char* Typed;
    const char* Shown;
  } cases[] = {{QLocale(QLocale::NorwegianBokmal, QLocale::Norway), "7.1", "7,100"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "7,1", "7.100"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "7.1", "7.100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale.name().toStdString() + " " + c.Typed);
    LocaleGuard guard(c.Locale);
    TMainForm& f = Open();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
    edFreq.setFocus(Qt::MouseFocusReason);
    edFreq.selectAll();
    QTest::keyClicks(&edFreq, c.Typed);
    QTest::keyClick(&edFreq, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(edFreq.value(), 7.1);
    EXPECT_EQ(edFreq.text(), c.Shown);
    EXPECT_DOUBLE_EQ(Model(f).Fields().edFreq, 7.1);
    Close();
  }
}

// A relay count stepped down and back gives the listed tuner its own relays again: the
// tuner is as in its file, not changed.
TEST_F(MainWindowTest, ARelayCountDownAndBackIsTheTunersOwn) {
  TMainForm& f = Open();
  ClickGroupHeader(f, 2);
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("Relé-L 8×8"));
  QSpinBox& seLBits = Control<QSpinBox>(f, "seLBits");
  const TDoubleArr fileL = Model(f).Selection().WorkingCopy().L;
  seLBits.setValue(seLBits.value() - 1);
  EXPECT_TRUE(Model(f).Selection().Modified);
  seLBits.setValue(seLBits.value() + 1);
  EXPECT_EQ(Model(f).Selection().WorkingCopy().L, fileL);
  EXPECT_FALSE(Model(f).Selection().Modified);
  EXPECT_EQ(Control<TWrapLabel>(f, "lblOverrideState").text(), "Som i tunerfilen");
  Close();
}
