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
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/cabledata.h"
#include "io/folders.h"
#include "io/ini.h"
#include "support/gui_app.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/window_fixture.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

TEST_F(MainWindowTest, FirstStartWithoutSettings) {
  TMainForm& f = Open();
  EXPECT_EQ(f.windowTitle(), "Vindulo 0.9.14");
  EXPECT_EQ(f.cbTuner->currentText(), "Egendefinert (binære releer)");
  EXPECT_DOUBLE_EQ(f.edFreq->value(), 3.5);
  EXPECT_DOUBLE_EQ(f.edLStep->value(), 100.0);
  EXPECT_EQ(f.cbAntSrc->currentText(), "S1P-fil");
  EXPECT_FALSE(f.cbCable->isChecked());
  EXPECT_EQ(f.lblS1P->text(), "Ingen antennemåling lastet.");
  EXPECT_EQ(f.lblInfo->text(), "Beveg musepekeren over diagrammet.");
  EXPECT_EQ(f.pcBottom->currentIndex(), 0);
  EXPECT_EQ(f.FExpanded, (std::array<bool, 7>{true, true, false, true, true, true, true}));
  EXPECT_TRUE(f.FGroupHeaders[2]->text().startsWith("  ▸  Tunerdata"));
  EXPECT_TRUE(f.FGroupHeaders[0]->text().startsWith("  ▾  Tuner og frekvens"));
  EXPECT_FALSE(f.pnlTunerData->isVisible());
  EXPECT_TRUE(f.FBandButtons[1]->font().bold());  // 3.5 MHz is the lower edge of 80 m
  EXPECT_FALSE(f.FBandButtons[0]->font().bold());

  // One calculation, started at the end of start-up, at the chart's resolution.
  EXPECT_EQ(f.FModel.CalcCount(), 1);
  const int n = f.MapResolution();
  EXPECT_EQ(f.pbCalc->value(), 100);
  EXPECT_TRUE(f.lblStatus->text().startsWith(QStringLiteral("Ferdig: %1 × %1 punkter på ").arg(n)));
  EXPECT_TRUE(f.lblStatus->text().endsWith(" s (3.500 MHz)") || f.lblStatus->text().endsWith(" s (3,500 MHz)"));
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
  EXPECT_EQ(f.cbAntSrc->currentIndex(), 2);  // "Begge" for the old ImpedansVis
  EXPECT_DOUBLE_EQ(f.edAntR->value(), 75.0);
  f.edFreq->setValue(14.2);
  f.edLStep->setValue(47.0);
  f.seCBits->setValue(9);
  f.edAntX->setValue(-12.5);
  f.cbCable->setChecked(true);
  f.cbCableType->setCurrentIndex(2);
  f.edLength->setValue(12.25);
  f.edPower->setValue(500.0);
  f.edQC->setValue(2500.0);
  f.rgViewButtons->button(1)->click();
  f.cbPointerBox->setChecked(true);
  f.pcBottom->setCurrentIndex(1);
  f.FGroupHeaders[4]->OnClick(4);  // collapse the cable group
  const int listed = Row("Relé-L 8×8");
  ASSERT_GE(listed, 0);
  f.cbTuner->setCurrentIndex(listed);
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
  EXPECT_DOUBLE_EQ(g.edFreq->value(), 14.2);
  EXPECT_TRUE(g.cbTuner->currentText().startsWith("Relé-L 8×8"));
  EXPECT_DOUBLE_EQ(g.edAntX->value(), -12.5);
  EXPECT_TRUE(g.cbCable->isChecked());
  EXPECT_EQ(g.cbCableType->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(g.edLength->value(), 12.25);
  EXPECT_DOUBLE_EQ(g.edPower->value(), 500.0);
  EXPECT_EQ(g.rgViewButtons->checkedId(), 1);
  EXPECT_TRUE(g.cbPointerBox->isChecked());
  EXPECT_EQ(g.pcBottom->currentIndex(), 1);
  EXPECT_FALSE(g.FExpanded[4]);
  EXPECT_FALSE(g.gbCable->isVisible());
  // The listed tuner's file supplies its capacitor Q; the user's own values (tuner data
  // and losses) wait for the custom tuner's return.
  EXPECT_DOUBLE_EQ(g.edQC->value(), 2000.0);
  g.cbTuner->setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(g.edLStep->value(), 47.0);
  EXPECT_EQ(g.seCBits->value(), 9);
  EXPECT_DOUBLE_EQ(g.edQC->value(), 2500.0);
}

TEST_F(MainWindowTest, FiveQuickChangesStartOneCalculation) {
  TMainForm& f = Open();
  const int before = f.FModel.CalcCount();
  for (double mhz : {7.0, 7.05, 7.1, 7.15, 7.2}) {
    f.edFreq->setValue(mhz);
    Pause(30);
  }
  EXPECT_EQ(f.FModel.CalcCount(), before);  // still waiting for the user to stop typing
  EXPECT_TRUE(f.tmrAuto.isActive());
  EXPECT_TRUE(f.FBandButtons[3]->font().bold());  // 40 m, at once
  ASSERT_TRUE(WaitFor([&] { return f.FModel.CalcCount() > before && Finished(); }));
  Pause(500);
  EXPECT_EQ(f.FModel.CalcCount(), before + 1);
  EXPECT_TRUE(f.lblStatus->text().contains("7.200 MHz") || f.lblStatus->text().contains("7,200 MHz"));
}

TEST_F(MainWindowTest, RegnUtDuringACalculationStartsAfresh) {
  TMainForm& f = Open();
  const int stepless = Row("T lavpass");
  ASSERT_GE(stepless, 0);
  f.cbTuner->setCurrentIndex(stepless);
  f.btnCalc->click();
  ASSERT_TRUE(f.CalculationRunning());
  const int before = f.FModel.CalcCount();
  f.btnCalc->click();  // the running job is stopped and joined before the new one starts
  EXPECT_EQ(f.FModel.CalcCount(), before + 1);
  EXPECT_FALSE(f.tmrAuto.isActive());
  EXPECT_EQ(f.lblStatus->text(), "Regner …");
  EXPECT_EQ(f.pbCalc->value(), 0);
  Pause(200);
  EXPECT_TRUE(f.lblStatus->text().startsWith("Regner … ")) << f.lblStatus->text().toStdString();
}

TEST_F(MainWindowTest, ClosingDuringAStepLessMapReturnsAtOnce) {
  TMainForm& f = Open();
  f.resize(1700, 1250);  // a 520 × 520 map of the stepless tuner takes many rows
  f.cbTuner->setCurrentIndex(Row("T lavpass"));
  QApplication::processEvents();
  QElapsedTimer running;
  f.btnCalc->click();
  running.start();
  // The top rows lie mostly outside the chart and cost little; a tenth of the rows gives
  // a pace that still underestimates the whole map.
  ASSERT_TRUE(WaitFor([&] { return f.CalculationProgress() >= 0.1; }));
  const double progress = f.CalculationProgress();
  ASSERT_LT(progress, 0.6);
  // What the whole map would take at that pace (the machine's speed and a sanitizer's
  // slow-down cancel out).
  const double wholeMapMs = static_cast<double>(running.elapsed()) / progress;
  QElapsedTimer closing;
  closing.start();
  Close();
  // The workers stop after their current row instead of finishing the map.
  EXPECT_LT(static_cast<double>(closing.elapsed()), wholeMapMs / 4.0);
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
  QApplication::processEvents();
  const auto shown = Dialogs.OfKind("warning");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Title, "Advarsel");
  EXPECT_TRUE(shown[0].Text.startsWith("Fant ikke mappen med predefinerte tunere:\n" + Folder + "predefinerte/"));
  EXPECT_EQ(shown[1].Title, "Tunerfiler som ikke kan leses");
  EXPECT_TRUE(shown[1].Text.startsWith("11 tunerfil(er) kunne ikke leses og er ikke med i lista:\n\n• egne\\feil01.tuner: "));
  EXPECT_EQ(shown[1].Text.count("\n• "), 10);
  EXPECT_TRUE(shown[1].Text.endsWith("\n… og 1 til"));
  EXPECT_TRUE(f.cbTuner->itemText(2).contains("(ingen – mappen «predefinerte» mangler ved programmet)"));
  // Headings and placeholders cannot be chosen: the previous row comes back.
  f.cbTuner->setCurrentIndex(1);
  EXPECT_EQ(f.cbTuner->currentIndex(), 0);
  // The folder menu cannot open a folder that is not there.
  f.OpenPredefinedFolder();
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
  f.cbAntSrc->setCurrentIndex(1);  // "Angitt impedans"
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  f.btnOpenS1P->click();
  const auto open = Dialogs.OfKind("open");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Title, "Åpne antennemåling (Touchstone S1P)");
  EXPECT_EQ(f.cbAntSrc->currentText(), "S1P-fil");
  EXPECT_DOUBLE_EQ(f.edFreq->value(), 14.0);  // the middle of 13.65 … 14.35 MHz
  EXPECT_TRUE(f.lblS1P->text().startsWith("magloop_20m_cal__20m310322.s1p: 500 punkter, 13"));
  EXPECT_EQ(f.lblS1P->palette().color(QPalette::WindowText), f.palette().color(QPalette::WindowText));

  // A frequency outside the measurement: the label says so in dark red.
  f.edFreq->setValue(7.1);
  EXPECT_TRUE(f.lblS1P->text().contains("  –  gjelder ikke 7"));
  EXPECT_EQ(f.lblS1P->palette().color(QPalette::WindowText), QColor(160, 0, 0));

  // A file the reader refuses: its error box, and the loaded measurement stays.
  Dialogs.Files.push_back(TestFile("other/skrf_ex_9_Z_params_R75.s1p"));
  f.btnOpenS1P->click();
  const auto errors = Dialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Title, "Kunne ikke lese S1P-filen");
  EXPECT_TRUE(errors[0].Text.startsWith("skrf_ex_9_Z_params_R75.s1p\n"));
  EXPECT_EQ(f.FModel.MeasurementFile(), TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  EXPECT_EQ(f.FModel.Measurement().size(), 500u);
  EXPECT_DOUBLE_EQ(f.edFreq->value(), 7.1);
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
  Dialogs.Files.push_back(small);
  f.btnOpenS1P->click();
  ASSERT_EQ(f.FModel.Measurement().size(), 500u);  // a small file is read at once

  Dialogs.Files.push_back(big);
  f.btnOpenS1P->click();
  EXPECT_TRUE(f.lblStatus->text().startsWith("Leser stor.s1p … ")) << f.lblStatus->text().toStdString();
  EXPECT_EQ(f.FModel.MeasurementFile(), small);
  EXPECT_EQ(f.FModel.Measurement().size(), 500u);
  ASSERT_TRUE(WaitFor([&] { return !f.FModel.MeasurementReading(); }));
  EXPECT_EQ(f.FModel.MeasurementFile(), big);
  EXPECT_EQ(f.FModel.Measurement().size(), 40000u);
  EXPECT_TRUE(f.lblS1P->text().startsWith("stor.s1p: 40000 punkter, 7"));
  EXPECT_EQ(f.cbAntSrc->currentText(), "S1P-fil");

  Dialogs.Files.push_back(bad);
  f.btnOpenS1P->click();
  ASSERT_TRUE(WaitFor([&] { return !f.FModel.MeasurementReading(); }));
  const auto errors = Dialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Title, "Kunne ikke lese S1P-filen");
  EXPECT_EQ(errors[0].Text, QString::fromUtf8("feil.s1p\nLinje 40002: forventet frekvens og to verdier."));
  EXPECT_EQ(f.FModel.MeasurementFile(), big);
  EXPECT_EQ(f.FModel.Measurement().size(), 40000u);
  EXPECT_FALSE(f.lblStatus->text().startsWith("Leser "));

  // A large file, then a small one before the first is read: the small one stays.
  Dialogs.Files.push_back(bad);
  f.btnOpenS1P->click();
  Dialogs.Files.push_back(small);
  f.btnOpenS1P->click();
  EXPECT_FALSE(f.FModel.MeasurementReading());
  EXPECT_EQ(f.FModel.MeasurementFile(), small);
  Pause(300);
  EXPECT_EQ(f.FModel.MeasurementFile(), small);
  EXPECT_EQ(Dialogs.OfKind("error").size(), 1u);

  // Closing while a read runs stops it.
  Dialogs.Files.push_back(big);
  f.btnOpenS1P->click();
  EXPECT_TRUE(f.FModel.MeasurementReading());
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
  EXPECT_EQ(f.FModel.Measurement().size(), 500u);
  EXPECT_EQ(f.cbAntSrc->currentIndex(), 1);  // neither the source
  EXPECT_DOUBLE_EQ(f.edFreq->value(), 3.5);  // nor the frequency changes at start-up
  EXPECT_TRUE(f.lblS1P->text().endsWith("  –  ikke i bruk (antenne fra angitt impedans)"));
}

TEST_F(MainWindowTest, LengthFieldAndTrackBarFollowEachOther) {
  TMainForm& f = Open();
  f.cbCable->setChecked(true);
  const double max = f.edLength->maximum();
  EXPECT_NEAR(max, HalfWaveAt1_8MHz(Cables[0]), 0.005);
  f.tbLength->setValue(500);
  EXPECT_NEAR(f.edLength->value(), max / 2.0, 0.005);
  f.edLength->setValue(max / 4.0);
  EXPECT_EQ(f.tbLength->value(), 250);
  // A cable whose half wave is shorter than the length lowers it to the new maximum:
  // from the cable with the longest half wave at its full length to the shortest one.
  const auto halfWave = [](int i) { return HalfWaveAt1_8MHz(Cables[static_cast<size_t>(i)]); };
  int shortest = 0, longest = 0;
  for (int i = 0; i < kCableCount; ++i) {
    if (halfWave(i) < halfWave(shortest)) shortest = i;
    if (halfWave(i) > halfWave(longest)) longest = i;
  }
  ASSERT_LT(halfWave(shortest) + 1.0, halfWave(longest));
  f.cbCableType->setCurrentIndex(longest);
  EXPECT_NEAR(f.edLength->maximum(), halfWave(longest), 0.005);
  f.edLength->setValue(f.edLength->maximum());
  EXPECT_EQ(f.tbLength->value(), 1000);
  f.cbCableType->setCurrentIndex(shortest);
  EXPECT_NEAR(f.edLength->maximum(), halfWave(shortest), 0.005);
  EXPECT_NEAR(f.edLength->value(), halfWave(shortest), 0.005);
  EXPECT_EQ(f.tbLength->value(), 1000);
  // A longer cable again raises the maximum but keeps the length.
  f.cbCableType->setCurrentIndex(longest);
  EXPECT_NEAR(f.edLength->maximum(), halfWave(longest), 0.005);
  EXPECT_NEAR(f.edLength->value(), halfWave(shortest), 0.005);
  EXPECT_NEAR(f.tbLength->value(), 1000.0 * halfWave(shortest) / halfWave(longest), 1.0);
}

TEST_F(MainWindowTest, PointerReadoutAndDefaultReadout) {
  TMainForm& f = Open();
  const QSize s = f.pbSmith->size();
  f.pbSmithMouseMove(s.width() / 2, s.height() / 2);
  EXPECT_TRUE(f.FMouseInChart);
  EXPECT_TRUE(f.lblInfo->text().startsWith("Antenne: Z = "));
  EXPECT_TRUE(f.lblInfo->text().contains("Beste SWR med tuner: "));
  f.CopyReadout();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), f.lblInfo->text());
  f.pbSmithMouseLeave();
  EXPECT_FALSE(f.FMouseInChart);
  EXPECT_EQ(f.lblInfo->text(), "Beveg musepekeren over diagrammet.");
  f.cbAntSrc->setCurrentIndex(1);
  EXPECT_TRUE(f.lblInfo->text().startsWith("Angitt antenneimpedans ("));
  EXPECT_TRUE(f.edAntR->isEnabled());
  // The readout box: with the option on, the whole readout stands in a pale box below
  // and right of the pointer, where without it only the one-line tip is drawn.
  EXPECT_TRUE(WaitFor([this] { return Finished(); }));
  const QPoint at(s.width() / 3, s.height() / 3);
  f.cbPointerBox->setChecked(false);
  f.pbSmithMouseMove(at.x(), at.y());
  ASSERT_TRUE(f.FMouseInChart);
  const QImage tip = f.pbSmith->grab().toImage();
  f.cbPointerBox->setChecked(true);
  const QImage box = f.pbSmith->grab().toImage();
  ASSERT_EQ(box.size(), tip.size());
  const qsizetype lines = f.lblInfo->text().split(u'\n').size();
  ASSERT_GE(lines, 4);
  // Below the tip, inside the box's lower lines.
  const int lineH = QFontMetrics(f.lblInfo->font()).height();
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
  f.SaveMapImageClick();
  QImage saved(Folder + "kart.png");
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(saved.width(), saved.height());  // chart and legend side by side
  EXPECT_TRUE(Dialogs.OfKind("error").empty());
}

TEST_F(MainWindowTest, AGrowingLabelLeadsToOneMoreLayoutPass) {
  TMainForm& f = Open();
  QApplication::processEvents();
  const int passes = f.FLayoutPasses;
  f.FLayoutBusy = true;  // as if a pass were running
  f.lblStatus->SetText("en\nto\ntre\nfire");
  f.FLayoutBusy = false;
  EXPECT_TRUE(f.FLayoutAgain);
  f.ArrangePanels();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(f.FLayoutPasses, passes + 2);
  EXPECT_FALSE(f.FLayoutAgain);
}

TEST_F(MainWindowTest, AListedTunerShowsItsValuesAndOverrides) {
  TMainForm& f = Open();
  f.FGroupHeaders[2]->OnClick(2);  // show the tuner data
  f.edLStep->setValue(250.0);      // the custom tuner's own step
  f.cbTuner->setCurrentIndex(Row("Relé-L 8×8"));
  EXPECT_DOUBLE_EQ(f.edLStep->value(), 50.0);  // the file's smallest coil, 0.05 µH
  EXPECT_EQ(f.seLBits->value(), 8);
  EXPECT_TRUE(f.edCAntText->isVisible());
  EXPECT_FALSE(f.edCAnt->isVisible());
  EXPECT_FALSE(f.edCAntText->isReadOnly());  // a listed L tuner's extra capacitors are typed here
  EXPECT_TRUE(f.cbStepMode->isVisible());
  EXPECT_TRUE(f.btnTunerReset->isVisible());
  EXPECT_FALSE(f.btnTunerReset->isEnabled());
  EXPECT_EQ(f.lblOverrideState->text(), "Som i tunerfilen");
  EXPECT_TRUE(f.edLStep->toolTip().startsWith("Fra tunerfilen «Relé-L 8×8 for 1 kW»."));
  EXPECT_TRUE(f.btnTunerEdit->isEnabled());  // a listed tuner can be edited

  const double fileMinL = f.edMinL->value();
  const QColor normal = f.edMinL->palette().color(QPalette::Base);
  f.edMinL->setValue(fileMinL + 0.5);
  EXPECT_EQ(f.edMinL->palette().color(QPalette::Base), QColor(255, 240, 200));
  EXPECT_EQ(f.edLStep->palette().color(QPalette::Base), normal);
  EXPECT_EQ(f.lblOverrideState->text(), "Endret, ikke lagret: minimum L");
  EXPECT_TRUE(f.btnTunerReset->isEnabled());
  EXPECT_TRUE(f.FModel.Selection.Modified);  // the chart caption ends with " (endret)"
  EXPECT_TRUE(f.tmrAuto.isActive());

  // Extra capacitors typed as a list; a text that is no list is refused with a warning.
  f.edCAntText->setText("100; 6");
  emit f.edCAntText->editingFinished();
  EXPECT_EQ(f.lblOverrideState->text(), "Endret, ikke lagret: ekstra C, minimum L");
  EXPECT_EQ(f.edCAntText->palette().color(QPalette::Base), QColor(255, 240, 200));
  f.edCAntText->setText("mye");
  emit f.edCAntText->editingFinished();
  const auto warnings = Dialogs.OfKind("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].Title, "Ekstra C på antennesiden");
  EXPECT_TRUE(warnings[0].Text.startsWith("Kunne ikke lese «mye»."));
  EXPECT_EQ(f.edCAntText->text(), "100; 6");  // the working copy's value comes back

  f.btnTunerReset->click();
  EXPECT_EQ(f.edCAntText->text(), "0");
  EXPECT_DOUBLE_EQ(f.edMinL->value(), fileMinL);
  EXPECT_EQ(f.edMinL->palette().color(QPalette::Base), normal);
  EXPECT_EQ(f.lblOverrideState->text(), "Som i tunerfilen");
  EXPECT_FALSE(f.btnTunerReset->isEnabled());
  EXPECT_FALSE(f.FModel.Selection.Modified);

  // A line tuner: the relay fields give way to "–"; back at the custom tuner its own values return.
  f.cbTuner->setCurrentIndex(Row("Linjetuner"));
  EXPECT_TRUE(f.edLStepText->isVisible());
  EXPECT_FALSE(f.edLStep->isVisible());
  EXPECT_EQ(f.edLStepText->text(), "–");
  EXPECT_EQ(f.edLStepText->toolTip(), "Ikke relevant for denne tunertypen");
  EXPECT_TRUE(f.edMinL->isVisible());
  EXPECT_FALSE(f.cbStepMode->isVisible());
  f.cbTuner->setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(f.edLStep->value(), 250.0);
  EXPECT_TRUE(f.edLStep->isVisible());
  EXPECT_FALSE(f.btnTunerReset->isVisible());
}

TEST_F(MainWindowTest, UnsavedChangesOfAPredefinedTuner) {
  TMainForm& f = Open();
  const int listed = Row("Relé-L 8×8");
  f.cbTuner->setCurrentIndex(listed);
  f.edMinL->setValue(f.edMinL->value() + 0.5);

  Dialogs.QuestionAnswers.push_back("Avbryt");
  f.cbTuner->setCurrentIndex(0);
  auto questions = Dialogs.OfKind("question");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].Title, "Endret tuner");
  EXPECT_EQ(questions[0].Buttons, QStringList({"Lagre som ny …", "Forkast", "Avbryt"}));
  EXPECT_TRUE(questions[0].Text.startsWith("Du har endret tunerdata for «Relé-L 8×8 for 1 kW» (minimum L)"));
  EXPECT_EQ(f.cbTuner->currentIndex(), listed);  // the old tuner stays, still changed
  EXPECT_TRUE(f.FModel.Selection.Modified);

  // Closing the window asks too; "Avbryt" keeps it open.
  Dialogs.QuestionAnswers.push_back("Avbryt");
  EXPECT_FALSE(f.close());
  EXPECT_EQ(Dialogs.OfKind("question").size(), 2u);

  // "Lagre som ny …": an empty and a taken name are refused, then the copy is stored.
  Dialogs.QuestionAnswers.push_back("Lagre som ny …");
  Dialogs.TextAnswers = {QString("  "), QString("relé-l 8×8 FOR 1 kW"), QString("Min 8×8")};
  f.cbTuner->setCurrentIndex(Row("Relé-L 7×7, binær"));
  const auto prompts = Dialogs.OfKind("text");
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0].Title, "Lagre som ny tuner");
  EXPECT_EQ(prompts[0].Buttons.value(0), "Relé-L 8×8 for 1 kW (endret)");  // the proposed name
  const auto warnings = Dialogs.OfKind("warning");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].Text, "Navnet kan ikke være tomt.");
  EXPECT_TRUE(warnings[1].Text.startsWith("Det finnes allerede en tuner som heter «relé-l 8×8 FOR 1 kW»."));
  EXPECT_TRUE(f.cbTuner->currentText().startsWith("Relé-L 7×7, binær"));  // the switch went ahead
  EXPECT_FALSE(f.FModel.Selection.Modified);
  const int own = Row("Min 8×8");
  ASSERT_GT(own, 0);
  const TTunerDef& stored = f.FModel.Selection.Defs[static_cast<size_t>(f.FModel.Selection.ComboMap[static_cast<size_t>(own)])];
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
    const QRect screen = TMainForm::AvailableScreenAreas().at(0);
    const QRect g = f.geometry();
    EXPECT_LE(g.width(), std::max(screen.width(), f.minimumWidth()));
    EXPECT_LE(g.height(), std::max(screen.height(), f.minimumHeight()));
    EXPECT_GE(g.width(), f.minimumWidth());
    EXPECT_GE(g.height(), f.minimumHeight());
    EXPECT_TRUE(g.intersects(screen)) << g.x() << "," << g.y();
    EXPECT_FALSE(f.pbSmith->MapPicture().Image().isNull());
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
  const QString finished = f.lblStatus->text();
  ASSERT_TRUE(finished.startsWith("Ferdig: "));
  const QSize normal = f.pbSmith->size();
  f.pbSmith->resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  f.RenderMap();
  EXPECT_TRUE(f.pbSmith->MapPicture().Image().isNull());
  EXPECT_EQ(f.lblStatus->text(),
            QString("Ikke nok minne til kartbildet (%1 × %1).").arg(QWIDGETSIZE_MAX));
  f.pbSmith->repaint(0, 0, 50, 50);  // paints the overlays over no map, and tries nothing again
  EXPECT_TRUE(f.pbSmith->MapPicture().Image().isNull());
  f.pbSmith->resize(normal);
  f.RenderMap();
  EXPECT_EQ(f.pbSmith->MapPicture().Image().size(), normal);
  EXPECT_EQ(f.lblStatus->text(), finished);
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
