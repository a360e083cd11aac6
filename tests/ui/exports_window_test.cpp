// What the window hands out: the map saved as a picture (name, folder, extension, a file
// already there) and the readout copied with what it was computed with.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>

#include "app/readout.h"
#include "io/numtext.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "ui/widgets.h"

namespace {

class ExportsWindowTest : public MainWindowTest {
 protected:
  bool SaveMap(TMainForm& f, const QString& answer) {
    Dialogs.Files.push_back(answer);
    TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
    return ChooseFromContextMenu(f, chart, QPoint(chart.width() / 2, chart.height() / 2),
                                 QStringLiteral("Lagre kartet som bilde …"));
  }
  QString LastStartPath() const { return Dialogs.OfKind("save").back().Text; }
};

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(ExportsWindowTest, MapPictureIsNamedAndGoesWhereTheLastOneWent) {
  TMainForm& f = Open();
  const QString pictures = Folder + "bilder";
  ASSERT_TRUE(QDir().mkpath(pictures));

  // The first dialog starts in the program's folder with a name that says what it is.
  ASSERT_TRUE(SaveMap(f, pictures + "/kartet"));
  EXPECT_EQ(LastStartPath(), QDir(Folder).filePath("kart_egendefinert_3.500MHz.png"));
  EXPECT_TRUE(Dialogs.OfKind("error").empty());
  EXPECT_FALSE(QFile::exists(pictures + "/kartet"));
  EXPECT_FALSE(QImage(pictures + "/kartet.png").isNull());

  // The next one starts where that went, named for the tuner now chosen.
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("Relé-L 8×8"));
  ASSERT_TRUE(WaitFor([this] { return Finished(); }));
  ASSERT_TRUE(SaveMap(f, QString()));  // cancelled: nothing written, nothing asked
  EXPECT_EQ(LastStartPath(), QDir(pictures).filePath("kart_rele-l_8x8_for_1_kw_3.500MHz.png"));

  // A file already under the name the extension made is replaced only when the user says so.
  QFile old(pictures + "/kartet.png");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
  old.write("gammelt bilde");
  old.close();
  Dialogs.QuestionAnswers.push_back(QStringLiteral("Avbryt"));
  ASSERT_TRUE(SaveMap(f, pictures + "/kartet"));
  ASSERT_EQ(Dialogs.OfKind("question").size(), 1u);
  EXPECT_TRUE(Dialogs.OfKind("question")[0].Text.contains(QDir::toNativeSeparators(pictures + "/kartet.png")));
  EXPECT_EQ(Contents(pictures + "/kartet.png"), QByteArray("gammelt bilde"));
  Dialogs.QuestionAnswers.push_back(QStringLiteral("Erstatt"));
  ASSERT_TRUE(SaveMap(f, pictures + "/kartet"));
  EXPECT_FALSE(QImage(pictures + "/kartet.png").isNull());
  EXPECT_TRUE(Dialogs.OfKind("error").empty());

  // The folder is remembered from one run to the next, until it is gone.
  Close();
  TMainForm& again = Open();
  ASSERT_TRUE(SaveMap(again, QString()));
  EXPECT_EQ(LastStartPath(), QDir(pictures).filePath("kart_rele-l_8x8_for_1_kw_3.500MHz.png"));
  Close();
  ASSERT_TRUE(QDir(pictures).removeRecursively());
  TMainForm& third = Open();
  ASSERT_TRUE(SaveMap(third, QString()));
  EXPECT_EQ(LastStartPath(), QDir(Folder).filePath("kart_rele-l_8x8_for_1_kw_3.500MHz.png"));
}

// The copied readout starts with what it was computed with: frequency, tuner, antenna,
// feed line and losses, then the readout as the window shows it.
TEST_F(ExportsWindowTest, CopiedReadoutSaysWhatItWasComputedWith) {
  TMainForm& f = Open();
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  Control<QPushButton>(f, "btnOpenS1P").click();
  ASSERT_FALSE(Model(f).Measurement().empty());
  Control<QCheckBox>(f, "cbCable").setChecked(true);
  Control<QPushButton>(f, "btnCalc").click();  // the map of these fields, not the one before them
  ASSERT_TRUE(WaitFor([this] { return Finished(); }));
  TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  const QPoint at(chart.width() / 2, chart.height() / 2);
  MovePointer(chart, at);
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(ChooseFromContextMenu(f, chart, at, QStringLiteral("Kopier avlesningen")));
  const QString text = QGuiApplication::clipboard()->text();
  const QStringList lines = text.split(u'\n');
  ASSERT_GE(lines.size(), 7);
  const TWindowFields& fields = Model(f).Fields();
  EXPECT_EQ(lines[0], FormatLocal("Frekvens: %.3f MHz", fields.edFreq));
  EXPECT_EQ(lines[1], QStringLiteral("Tuner: Egendefinert binær tuner"));
  EXPECT_TRUE(lines[2].startsWith(
      FormatLocal("Antenne: måling magloop_20m_cal__20m310322.s1p (målt ved antennen), punktet ved %.3f MHz: Z = ",
                  fields.edFreq)))
      << lines[2].toStdString();
  EXPECT_EQ(lines[3], FormatLocal("Fødekabel: %.2f m ", fields.edLength) + CableName(fields.cbCableType));
  EXPECT_TRUE(lines[4].startsWith("Tap og effekt: Q for spolen ")) << lines[4].toStdString();
  EXPECT_TRUE(text.endsWith("\n\nUnder musepekeren:\n" + Control<TWrapLabel>(f, "lblInfo").PlainText()))
      << text.toStdString();
}
