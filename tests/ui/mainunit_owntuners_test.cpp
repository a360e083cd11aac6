// The window's own-tuner buttons: "Ny tuner …", "Kopier …" and "Rediger …" through the
// tuner editor (driven by its hook) into "egne", back into the list and into the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "io/folders.h"
#include "io/tunerlib.h"
#include "support/files.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/tuner_files.h"
#include "support/window_fixture.h"
#include "ui/mainunit.h"
#include "ui/tunereditor.h"

namespace {

// The window with the shipped tuners and no own ones; the editor is driven by its hook.
class OwnTunerWindowTest : public MainWindowTest {
 protected:
  void TearDown() override {
    SetEditTunerDefHook(nullptr);
    MainWindowTest::TearDown();
  }

  // Waits for the calculation that follows a change (the auto timer starts it).
  void WaitForNextMap(int32_t countBefore) {
    EXPECT_TRUE(WaitFor([&] { return Model(*Form).CalcCount() > countBefore && !Model(*Form).MapRunning(); }));
  }

  // The catalogue entry of the window's selected row.
  const TTunerDef& Selected() const {
    const int32_t index =
        Model(*Form).Selection().TunerIndexOfRow(Control<QComboBox>(*Form, "cbTuner").currentIndex());
    EXPECT_GE(index, 0);
    return Model(*Form).Selection().Defs.at(static_cast<size_t>(index));
  }
};

}  // namespace

TEST_F(OwnTunerWindowTest, NewRenameAndCopyOfTheCustomTuner) {
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QPushButton& btnTunerNew = Control<QPushButton>(f, "btnTunerNew");
  QPushButton& btnTunerSave = Control<QPushButton>(f, "btnTunerSave");
  QPushButton& btnTunerEdit = Control<QPushButton>(f, "btnTunerEdit");
  ASSERT_EQ(cbTuner.currentIndex(), 0);  // the custom binary tuner
  EXPECT_TRUE(btnTunerNew.isEnabled());
  EXPECT_TRUE(btnTunerSave.isEnabled());
  EXPECT_FALSE(btnTunerEdit.isEnabled());  // nothing listed to edit

  // "Ny tuner …": a binary relay tuner from 0.1 µH, stored and then shown and calculated.
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Ny tuner");
    EXPECT_EQ(d.edNavn->text(), "");
    d.edNavn->setText(QStringLiteral("Min relétuner"));
    d.btnFillBinary->click();
    d.SaveClick();
  });
  int32_t count = Model(f).CalcCount();
  btnTunerNew.click();
  const QString firstFile = Folder + "egne/min_reletuner.tuner";
  ASSERT_TRUE(QFile::exists(firstFile));
  EXPECT_EQ(cbTuner.currentText(), "Min relétuner");
  EXPECT_TRUE(Selected().IsOwn);
  EXPECT_FALSE(Model(f).Selection().Modified);
  EXPECT_TRUE(btnTunerEdit.isEnabled());
  WaitForNextMap(count);
  ASSERT_EQ(Model(f).CalcSpec().LValues.size(), 7u);
  EXPECT_NEAR(Model(f).CalcSpec().LValues[0], 0.1e-6, 1e-15);
  EXPECT_EQ(Model(f).CalcSpec().LValues, Selected().L);

  // "Rediger …" with a new name: the tuner moves to a new file, the old one is gone.
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rediger tuner");
    EXPECT_EQ(d.edNavn->text(), "Min relétuner");
    d.edNavn->setText(QStringLiteral("Omdøpt"));
    d.SaveClick();
  });
  btnTunerEdit.click();
  EXPECT_FALSE(QFile::exists(firstFile));
  EXPECT_EQ(cbTuner.currentText(), "Omdøpt");
  EXPECT_EQ(QFileInfo(Selected().FileName).fileName(), "omdopt.tuner");
  EXPECT_EQ(Selected().L.size(), 7u);
  EXPECT_EQ(Row("Min relétuner"), -1);
  {
    TTunerDef loaded;
    QString error;
    ASSERT_TRUE(LoadTunerDef(Selected().FileName, loaded, error)) << error.toStdString();
    EXPECT_EQ(loaded.Navn, "Omdøpt");
  }

  // "Kopier …" of the custom tuner opens the editor on its binary banks, unnamed.
  cbTuner.setCurrentIndex(0);
  Control<QDoubleSpinBox>(f, "edLStep").setValue(50);
  Control<QSpinBox>(f, "seLBits").setValue(3);
  Control<QDoubleSpinBox>(f, "edCStep").setValue(22);
  Control<QSpinBox>(f, "seCBits").setValue(2);
  bool opened = false;
  SetEditTunerDefHook([&opened](TTunerEditorDialog& d) {
    opened = true;
    EXPECT_EQ(d.windowTitle(), "Kopier tuner");
    EXPECT_EQ(d.edNavn->text(), "");
    EXPECT_EQ(d.edL->text(), "0.05; 0.1; 0.2");
    EXPECT_EQ(d.edC->text(), "22; 44");
    d.reject();
  });
  btnTunerSave.click();
  EXPECT_TRUE(opened);
  EXPECT_EQ(cbTuner.currentIndex(), 0);  // a cancelled copy changes nothing
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(OwnTunerWindowTest, AStoreThatCannotBeWrittenLosesNothing) {
  // "egne" is a plain file, so no tuner can be stored in it.
  QFile blocker(Folder + "egne");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("ikke en mappe");
  blocker.close();

  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QDoubleSpinBox& edMinL = Control<QDoubleSpinBox>(f, "edMinL");
  const int row = Row("T høypass, trinnløs");
  ASSERT_GT(row, 0);
  cbTuner.setCurrentIndex(row);
  edMinL.setValue(edMinL.value() + 0.5);  // an override of the predefined tuner
  ASSERT_TRUE(Model(f).Selection().Modified);
  const double overridden = Model(f).Selection().WorkingCopy().MinimumL_uH;
  const QStringList rowsBefore = [&] {
    QStringList rows;
    for (int i = 0; i < cbTuner.count(); ++i) rows << cbTuner.itemText(i);
    return rows;
  }();

  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rediger tuner – lagres som egen tuner");
    EXPECT_TRUE(d.edNavn->text().endsWith(" (egen)"));
    d.SaveClick();
  });
  Control<QPushButton>(f, "btnTunerEdit").click();

  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Kind, "error");
  const QString head = QStringLiteral("Kunne ikke lagre tuneren i ") + OwnFolder() + QStringLiteral(":\n");
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith(head)) << Dialogs.Shown[0].Text.toStdString();
  EXPECT_GT(Dialogs.Shown[0].Text.size(), head.size());  // the system's reason follows

  EXPECT_EQ(cbTuner.currentIndex(), row);
  EXPECT_TRUE(Model(f).Selection().Modified);
  EXPECT_DOUBLE_EQ(Model(f).Selection().WorkingCopy().MinimumL_uH, overridden);
  QStringList rowsAfter;
  for (int i = 0; i < cbTuner.count(); ++i) rowsAfter << cbTuner.itemText(i);
  EXPECT_EQ(rowsAfter, rowsBefore);
  EXPECT_TRUE(QFileInfo(Folder + "egne").isFile());
  EXPECT_TRUE(QFile::exists(Folder + "predefinerte/t_hoypass_trinnlos.tuner"));
}

namespace {

QStringList Captions(const QComboBox& box) {
  QStringList rows;
  for (int i = 0; i < box.count(); ++i) rows << box.itemText(i);
  return rows;
}

}  // namespace

// "Rediger …" and "Lagre" move the tuner to the file of its name with every line of the
// user's; a rename after the old file was swapped outside leaves the other tuner alone.
TEST_F(OwnTunerWindowTest, EditingKeepsTheUsersLinesAndOthersFiles) {
  const QString old = Folder + "egne/min-gamle.tuner";
  WriteFile(old, kHandMadeTuner);
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QPushButton& btnTunerEdit = Control<QPushButton>(f, "btnTunerEdit");
  cbTuner.setCurrentIndex(Row("Min tuner"));
  SetEditTunerDefHook([](TTunerEditorDialog& d) { d.SaveClick(); });
  btnTunerEdit.click();
  EXPECT_TRUE(Dialogs.Shown.empty());
  const QString moved = Folder + "egne/min_tuner.tuner";
  EXPECT_FALSE(QFile::exists(old));
  const QByteArray written = ReadAll(moved);
  for (const char* part : {"; Kjøpt brukt i 2019\r\n[Tuner]\r\n", "; fra lokket\r\nSerienummer=ABC-123\r\n",
                           "\r\n\r\n[Notater]\r\nStemt=ja\r\n"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(written.contains(part)) << written.constData();
  }
  EXPECT_EQ(Selected().FileName, moved);

  // Outside the program the file goes to an archive name and another tuner takes its place.
  ASSERT_TRUE(QFile::rename(moved, Folder + "egne/arkiv.tuner"));
  const QByteArray other = "[Tuner]\r\nNavn=Annen tuner\r\nL_uH=1\r\nC_pF=10\r\n";
  WriteFile(moved, other);
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Min tuner 3"));
    d.SaveClick();
  });
  btnTunerEdit.click();
  EXPECT_EQ(ReadAll(moved), other);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Kind, "information");
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QString::fromUtf8("Tuneren er lagret i «min_tuner_3.tuner». Den gamle filen «min_tuner.tuner» er ikke "
                              "slettet, fordi den er endret eller byttet ut utenfor programmet etter at tuneren ble "
                              "lest inn."));
  EXPECT_EQ(cbTuner.currentText(), "Min tuner 3");
  for (const char* name : {"Annen tuner", "Min tuner", "Min tuner 3"}) EXPECT_GT(Row(name), 0) << name;
  EXPECT_TRUE(ReadAll(Folder + "egne/min_tuner_3.tuner").contains("Serienummer=ABC-123"));
}

// "Lagre i «…»" writes over the file only while it is the file that was read, or when
// the user says so; a write-protected file is never replaced.
TEST_F(OwnTunerWindowTest, SavingInPlaceAsksAboutAChangedFile) {
  const QString path = Folder + "egne/min_tuner.tuner";
  WriteFile(path, kHandMadeTuner);
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  const int row = Row("Min tuner");
  cbTuner.setCurrentIndex(row);
  Control<QDoubleSpinBox>(f, "edMinL").setValue(0.5);
  ASSERT_TRUE(Model(f).Selection().Modified);
  const QByteArray changed = kHandMadeTuner + "; rettet for hånd\r\n";
  WriteFile(path, changed);

  // Declined: nothing written, the tuner and its change stay.
  Dialogs.QuestionAnswers = {QString::fromUtf8("Lagre i «Min tuner»"), "Avbryt"};
  cbTuner.setCurrentIndex(0);
  ASSERT_EQ(Dialogs.OfKind("question").size(), 2u);
  const TShownDialog asked = Dialogs.OfKind("question")[1];
  EXPECT_EQ(asked.Title, "Endret tunerfil");
  EXPECT_EQ(asked.Text, QString::fromUtf8("Filen «") + QDir::toNativeSeparators(path) +
                            QString::fromUtf8("» er endret eller byttet ut utenfor programmet etter at tuneren ble "
                                              "lest inn.\n\nVil du likevel lagre tuneren i den? Tunerens verdier i "
                                              "filen blir da erstattet; resten av filen blir stående."));
  EXPECT_EQ(asked.Buttons, (QStringList{"Lagre likevel", "Avbryt"}));
  EXPECT_EQ(ReadAll(path), changed);
  EXPECT_EQ(cbTuner.currentIndex(), row);
  EXPECT_TRUE(Model(f).Selection().Modified);

  // Write-protected: refused with a word of why, the file as it was.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  Dialogs.Shown.clear();
  Dialogs.QuestionAnswers = {QString::fromUtf8("Lagre i «Min tuner»"), "Lagre likevel"};
  cbTuner.setCurrentIndex(0);
  ASSERT_EQ(Dialogs.OfKind("error").size(), 1u);
  EXPECT_EQ(Dialogs.OfKind("error")[0].Text,
            QString::fromUtf8("Kunne ikke lagre tuneren:\nfilen «min_tuner.tuner» er skrivebeskyttet og blir ikke "
                              "erstattet; tuneren kan lagres under et nytt navn med «Kopier …» eller «Lagre som ny …»"));
  EXPECT_EQ(ReadAll(path), changed);
  EXPECT_EQ(cbTuner.currentIndex(), row);

  // Confirmed: the program's keys are rewritten, the user's lines (the new one too) stay.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
  Dialogs.QuestionAnswers = {QString::fromUtf8("Lagre i «Min tuner»"), "Lagre likevel"};
  cbTuner.setCurrentIndex(0);
  EXPECT_EQ(cbTuner.currentIndex(), 0);
  const QByteArray saved = ReadAll(path);
  for (const char* part : {"MinimumL_uH=0.5\r\n", "Serienummer=ABC-123\r\n", "[Notater]\r\nStemt=ja\r\n",
                           "; rettet for hånd\r\n", "; Kjøpt brukt i 2019\r\n"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(saved.contains(part)) << saved.constData();
  }
}

// "Ny tuner …" never stores what the reader would refuse: the reader's message, the
// editor stays open, nothing reaches "egne".
TEST_F(OwnTunerWindowTest, NewTunerWithAnElementTheReaderRefuses) {
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  const QStringList rowsBefore = Captions(cbTuner);
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Liten"));
    d.cbKobling->setCurrentText(QString::fromUtf8("Pi lavpass"));
    for (size_t k = 0; k < 3; ++k) {
      d.edElementMin[k]->setText(k == 0 ? QStringLiteral("1e-320") : QStringLiteral("1"));
      d.edElementMax[k]->setText(k == 0 ? QStringLiteral("1e-320") : QStringLiteral("2"));
    }
    d.SaveClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.reject();
  });
  Control<QPushButton>(f, "btnTunerNew").click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Kind, "warning");
  EXPECT_EQ(Dialogs.Shown[0].Text, ElementErrorText(1));
  EXPECT_FALSE(QDir(Folder + "egne").exists() && !QDir(Folder + "egne").entryList({"*.tuner"}).isEmpty());
  EXPECT_EQ(Captions(cbTuner), rowsBefore);
}

// "Rediger …" saved in place asks too when the file is no longer the one read: declined,
// the file stays as the user left it; confirmed over a removed file, it is written anew
// with the lines it had.
TEST_F(OwnTunerWindowTest, EditingInPlaceAsksAboutAChangedFile) {
  const QString path = Folder + "egne/min_tuner.tuner";
  WriteFile(path, kHandMadeTuner);
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QPushButton& btnTunerEdit = Control<QPushButton>(f, "btnTunerEdit");
  cbTuner.setCurrentIndex(Row("Min tuner"));
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edMinimumL->setText(QStringLiteral("0.75"));
    d.SaveClick();
  });

  const QByteArray changed = kHandMadeTuner + "; rettet for hånd\r\n";
  WriteFile(path, changed);
  Dialogs.QuestionAnswers = {"Avbryt"};
  btnTunerEdit.click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Title, "Endret tunerfil");
  EXPECT_EQ(ReadAll(path), changed);

  ASSERT_TRUE(QFile::remove(path));
  Dialogs.Shown.clear();
  Dialogs.QuestionAnswers = {"Lagre likevel"};
  btnTunerEdit.click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("Filen «") + QDir::toNativeSeparators(path) +
                                       QString::fromUtf8("» finnes ikke lenger; den er slettet eller flyttet utenfor "
                                                         "programmet etter at tuneren ble lest inn.\n\nVil du likevel "
                                                         "lagre tuneren der?"));
  const QByteArray saved = ReadAll(path);
  EXPECT_TRUE(saved.contains("MinimumL_uH=0.75\r\n")) << saved.constData();
  EXPECT_TRUE(saved.contains("Serienummer=ABC-123\r\n"));
  EXPECT_EQ(cbTuner.currentText(), "Min tuner");
}

// "Ny tuner …" on a listed tuner with unsaved changes asks first, as switching tuners does:
// "Avbryt" (or Escape) keeps the changed tuner and opens no editor; "Forkast" drops the
// changes and goes on to the editor.
TEST_F(OwnTunerWindowTest, NewTunerAsksAboutUnsavedChangesFirst) {
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QDoubleSpinBox& edMinL = Control<QDoubleSpinBox>(f, "edMinL");
  QPushButton& btnTunerNew = Control<QPushButton>(f, "btnTunerNew");
  const int listed = Row("Relé-L 8×8");
  cbTuner.setCurrentIndex(listed);
  edMinL.setValue(edMinL.value() + 0.5);
  ASSERT_TRUE(Model(f).Selection().Modified);
  bool opened = false;
  SetEditTunerDefHook([&opened](TTunerEditorDialog& d) {
    opened = true;
    d.reject();
  });
  for (const QString& answer : {QStringLiteral("Avbryt"), TScriptedDialogs::kEscape}) {
    SCOPED_TRACE(answer.toStdString());
    Dialogs.QuestionAnswers = {answer};
    btnTunerNew.click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(cbTuner.currentIndex(), listed);
    EXPECT_TRUE(Model(f).Selection().Modified);
  }
  const auto questions = Dialogs.OfKind("question");
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].Title, "Endret tuner");

  Dialogs.QuestionAnswers = {"Forkast"};
  btnTunerNew.click();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(Model(f).Selection().Modified);
}

// "Ny tuner …" made a line tuner: it starts with no series coil at its antenna (the
// shipped line tuner has none either); a new relay tuner keeps the usual 0.2 µH.
TEST_F(OwnTunerWindowTest, ANewLineTunerHasNoMinimumL) {
  TMainForm& f = Open();
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Min linjetuner"));
    d.cbKobling->setCurrentText(QStringLiteral("Linje"));
    d.edLowestFreq->setText(QStringLiteral("3.5"));
    d.cbSectionCable[1]->setCurrentIndex(d.cbSectionCable[0]->currentIndex() == 0 ? 1 : 0);
    d.btnComputeBits->click();
    d.SaveClick();
  });
  Control<QPushButton>(f, "btnTunerNew").click();
  EXPECT_TRUE(Dialogs.Shown.empty());
  ASSERT_EQ(Control<QComboBox>(f, "cbTuner").currentText().left(14), "Min linjetuner");
  EXPECT_EQ(Selected().Kobling, "Linje");
  EXPECT_EQ(Selected().MinimumL_uH, 0.0);
  EXPECT_EQ(Control<QDoubleSpinBox>(f, "edMinL").value(), 0.0);
  EXPECT_EQ(Model(f).CalcRecords().Spec.MinL, 0.0);

  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Min relétuner"));
    d.btnFillBinary->click();
    d.SaveClick();
  });
  Control<QPushButton>(f, "btnTunerNew").click();
  EXPECT_EQ(Selected().MinimumL_uH, 0.2);
}
