/*
 * Drives the tuner editor without a user: the tests fill its widgets, click its buttons and read
 * back labels, results and the messages that TScriptedDialogs records. Where EditTunerDef or
 * EditAndStoreOwnTuner creates the dialog itself, a globally set hook receives it and plays the
 * user, so it must be cleared after use. The fixture adds a temporary program folder, so that
 * stored tuners pass through real files and the catalogue. After a store the catalogue in memory
 * is stale: Reload, then Select, must come before Selected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/owntuners.h"
#include "app/tunerspec.h"
#include "io/folders.h"
#include "support/gui_environment.h"
#include "support/scripted_dialogs.h"
#include "support/small_disk.h"
#include "ui/tunereditor.h"

namespace {

// Reads the T tuner from the source data, not from the program folder, so tests without the
// fixture can use it. A failed load is reported through EXPECT, which does not stop the test; the
// definition is then returned as LoadTunerDef left it.
TTunerDef ShippedTPi() {
  TTunerDef d;
  QString error;
  EXPECT_TRUE(LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/t_hoypass_trinnlos.tuner"), d, error))
      << error.toStdString();
  return d;
}

// Gives an empty string when nothing was shown, since back() on an empty list is undefined. A test
// that expects a message then fails on the comparison instead of crashing.
QString LastText(const TScriptedDialogs& dialogs) {
  return dialogs.Shown.empty() ? QString() : dialogs.Shown.back().Text;
}

// Unsets the hook whatever the test does.
struct HookGuard {
  // The hook is global, so it must not outlive the variables its lambda captures. Clearing it in
  // the destructor also covers a test that returns early from an ASSERT.
  explicit HookGuard(std::function<void(TTunerEditorDialog&)> hook) { SetEditTunerDefHook(std::move(hook)); }
  ~HookGuard() { SetEditTunerDefHook(nullptr); }
};

}  // namespace

TEST(TunerEditorDialog, ShowsTheDefinitionAndFollowsTheTopology) {
  TScriptedDialogs dialogs;
  const TTunerDef def = ShippedTPi();
  TTunerEditorDialog dialog(def, QStringLiteral("Rediger tuner"), QStringLiteral("Merk"), {}, dialogs, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Rediger tuner");
  EXPECT_EQ(dialog.cbKobling->currentText(), "T høypass");
  EXPECT_EQ(dialog.edNavn->text(), def.Navn);
  EXPECT_EQ(dialog.lblElement[0]->text(), "Element 1: C i serie (sender)");
  // Index 1 is element 2, which in this high-pass T is the coil between two series capacitors,
  // hence µH.
  EXPECT_EQ(dialog.lblElementUnit[1]->text(), "µH");
  EXPECT_TRUE(dialog.lblElement[0]->isEnabled());
  EXPECT_FALSE(dialog.edElementMin[0]->text().isEmpty());
  // The fields round-trip through the widgets unchanged.
  const TEditorFields shown = dialog.Fields();
  // The expected fields come from the same definition without passing through widgets, so a
  // difference can arise only in filling the widgets or reading them back.
  const TEditorFields expected = EditorFieldsFromDef(def);
  EXPECT_EQ(shown.ElementMax, expected.ElementMax);
  EXPECT_EQ(shown.Kondensatorside, expected.Kondensatorside);
  EXPECT_EQ(shown.Sikkerhet, expected.Sikkerhet);
  EXPECT_EQ(shown.LavesteFrekvens, expected.LavesteFrekvens);
  EXPECT_EQ(shown.SectionCable, expected.SectionCable);
  EXPECT_TRUE(dialog.btnSave->isDefault());
  // The bit list belongs to a line tuner: a T tuner without bits hears nothing of it.
  EXPECT_EQ(dialog.lblBitStatus->text(), "");

  dialog.cbKobling->setCurrentText(QStringLiteral("Linje"));
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Just the label is greyed for a line tuner. The input stays enabled, so values can still be
    // typed for a topology chosen later.
    EXPECT_FALSE(dialog.lblElement[k]->isEnabled());
    EXPECT_TRUE(dialog.edElementMin[k]->isEnabled());
    EXPECT_EQ(dialog.lblElementUnit[k]->text(), "");
  }
  EXPECT_EQ(dialog.lblElement[1]->text(), "Element 2 (bare T og Pi)");
  // The status is recomputed on the change of topology itself: the bit list is still empty, which
  // is an error for a line tuner before anything has been typed.
  EXPECT_EQ(dialog.lblBitStatus->text(), "Skriv 1–16 biter.");
  EXPECT_EQ(dialog.lblBitStatus->palette().color(QPalette::WindowText), QColor::fromRgb(kBitStatusErrorRgb));
  dialog.cbKobling->setCurrentText(QStringLiteral("Pi lavpass"));
  EXPECT_EQ(dialog.lblElement[0]->text(), "Element 1: C til jord (sender)");
  EXPECT_TRUE(dialog.lblElement[0]->isEnabled());
  EXPECT_EQ(dialog.lblBitStatus->text(), "");
  for (const char* kind : {"L", "BalansertL", "T lavpass", "Pi høypass"}) {
    dialog.cbKobling->setCurrentText(QString::fromUtf8(kind));
    EXPECT_EQ(dialog.lblBitStatus->text(), "") << kind;
  }
}

TEST(TunerEditorDialog, ButtonsFillTheLists) {
  TScriptedDialogs dialogs;
  TTunerEditorDialog dialog(TTunerDef{}, QStringLiteral("Ny tuner"), QString(), {}, dialogs, nullptr);
  // A decimal comma is accepted on input, while the generated list uses points. Each step doubles
  // the one before, so 0.05 with 4 bits gives 0.05, 0.1, 0.2 and 0.4.
  dialog.edBinaryLMin->setText(QStringLiteral("0,05"));
  dialog.seBinaryL->setValue(4);
  dialog.btnFillBinary->click();
  EXPECT_EQ(dialog.edL->text(), "0.05; 0.1; 0.2; 0.4");
  EXPECT_TRUE(dialogs.Shown.empty());

  // Zero is not positive, so the fill is refused. The coil list is checked afterwards because a
  // bad capacitor value must not leave half a fill behind.
  dialog.edBinaryCMin->setText(QStringLiteral("0"));
  dialog.btnFillBinary->click();
  ASSERT_EQ(dialogs.Shown.size(), 1u);
  EXPECT_EQ(dialogs.Shown[0].Kind, "warning");
  EXPECT_EQ(LastText(dialogs), "Skriv minste spole (µH) og minste kondensator (pF) som positive tall.");
  EXPECT_EQ(dialog.edL->text(), "0.05; 0.1; 0.2; 0.4");

  dialog.cbKobling->setCurrentText(QStringLiteral("Linje"));
  dialog.edLowestFreq->setText(QStringLiteral("3.5"));
  // The two sections give 4 + 3 = 7 bits, one line each in the list, and 2^7 = 128 combinations.
  dialog.seSectionBits[0]->setValue(4);
  dialog.seSectionBits[1]->setValue(3);
  dialog.btnComputeBits->click();
  EXPECT_EQ(dialog.mmBits->toPlainText().split(u'\n').size(), 7);
  EXPECT_TRUE(dialog.lblBitStatus->text().startsWith(QStringLiteral("7 biter, 128 kombinasjoner")));
  EXPECT_NE(dialog.lblBitStatus->palette().color(QPalette::WindowText), QColor::fromRgb(kBitStatusErrorRgb));

  dialog.mmBits->setPlainText(QStringLiteral("LMR-400; 1\n\nukjent; 2"));
  EXPECT_EQ(dialog.lblBitStatus->text(), "Feil på linje 3.");
  EXPECT_EQ(dialog.lblBitStatus->palette().color(QPalette::WindowText), QColor::fromRgb(kBitStatusErrorRgb));

  // Makes both sections use one cable type. The computation must then refuse before it touches the
  // list, so the faulty text typed above is still there afterwards.
  dialog.cbSectionCable[1]->setCurrentIndex(dialog.cbSectionCable[0]->currentIndex());
  dialog.btnComputeBits->click();
  EXPECT_EQ(LastText(dialogs),
            "Velg forskjellig kabeltype i de to seksjonene (med samme kabel blir det én seksjon).");
  EXPECT_EQ(dialog.mmBits->toPlainText(), "LMR-400; 1\n\nukjent; 2");
}

TEST(TunerEditorDialog, SaveStaysOpenUntilTheFieldsPass) {
  TScriptedDialogs dialogs;
  // The list in braces holds the names already taken. "Finnes" is matched by " finnes " below, so
  // the comparison ignores case and surrounding spaces.
  TTunerEditorDialog dialog(TTunerDef{}, QStringLiteral("Ny tuner"), QString(), {QStringLiteral("Finnes")}, dialogs,
                            nullptr);
  dialog.edNavn->setText(QStringLiteral(" finnes "));
  dialog.mmMerknad->setPlainText(QStringLiteral("to\nlinjer"));
  dialog.btnSave->click();
  // Rejected is also the value a new QDialog starts with, so this shows that the click did not
  // accept the dialog, not that it was cancelled.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(LastText(dialogs), "Navnet «finnes» er allerede i bruk av en annen tuner. Velg et annet navn.");
  EXPECT_EQ(dialog.focusWidget(), dialog.edNavn);
  EXPECT_EQ(dialog.edNavn->text(), " finnes ");  // as the user left it

  dialog.edNavn->setText(QStringLiteral("Ny"));
  // The name passes now, so the next refusal is about the empty coil list. Each refusal moves the
  // focus to the field it concerns.
  dialog.btnSave->click();
  EXPECT_EQ(LastText(dialogs),
            "Spolene: skriv 1–12 positive verdier i µH, skilt med semikolon (f.eks. 0.05; 0.11; 0.22).");
  EXPECT_EQ(dialog.focusWidget(), dialog.edL);

  dialog.btnFillBinary->click();
  dialog.btnSave->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Two refusals gave two messages; the successful save adds none.
  EXPECT_EQ(dialogs.Shown.size(), 2u);
  EXPECT_EQ(dialog.Result().Navn, "Ny");
  EXPECT_EQ(dialog.Result().L.size(), 7u);
  // The note was typed on two lines, and the line break becomes a space in the saved definition.
  EXPECT_EQ(dialog.Result().Merknad, "to linjer");
}

TEST(TunerEditorDialog, EscapeCancels) {
  TScriptedDialogs dialogs;
  TTunerEditorDialog dialog(ShippedTPi(), QStringLiteral("x"), QString(), {}, dialogs, nullptr);
  // The dialog must be visible first. Its result is Rejected from the start, so the later
  // visibility check is what proves that Escape closed it.
  dialog.show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(TunerEditorDialog, EditTunerDefChangesTheDefinitionOnlyWhenSaved) {
  TScriptedDialogs dialogs;
  {
    SCOPED_TRACE("cancelled: only an empty Kobling becomes L");
    HookGuard hook([](TTunerEditorDialog& d) {
      d.edNavn->setText(QStringLiteral("Endret"));
      d.reject();
    });
    TTunerDef def;
    def.Navn = QStringLiteral("Original");
    EXPECT_FALSE(EditTunerDef(def, QStringLiteral("Ny tuner"), QString(), {}, dialogs, nullptr));
    EXPECT_EQ(def.Navn, "Original");
    EXPECT_EQ(def.Kobling, "L");
  }
  {
    SCOPED_TRACE("saved after one refusal");
    int attempts = 0;
    // Both clicks happen within one run of the hook, on the same dialog. A count of 2 therefore
    // also shows that the refusal did not make the editor open a second time.
    HookGuard hook([&attempts](TTunerEditorDialog& d) {
      d.btnSave->click();  // the name is taken
      ++attempts;
      d.edNavn->setText(QStringLiteral("Min T (egen)"));
      d.edMaksEffekt->setText(QStringLiteral("abc"));
      d.btnSave->click();
      ++attempts;
    });
    TTunerDef def = ShippedTPi();
    const QString taken = def.Navn;
    // The path is made up. It has no widget in the editor, and the check below shows that it
    // survives the copying of the fields back into the definition.
    def.FileName = QStringLiteral("/x/t.tuner");
    EXPECT_TRUE(EditTunerDef(def, QStringLiteral("Rediger tuner"), QString(), {taken}, dialogs, nullptr));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(def.Navn, "Min T (egen)");
    EXPECT_EQ(def.Kobling, "T");
    // Unreadable text for the power becomes 0 without a refusal; the last message is still the one
    // about the name.
    EXPECT_EQ(def.MaksEffektW, 0.0);
    EXPECT_EQ(def.FileName, "/x/t.tuner");
    EXPECT_TRUE(LastText(dialogs).startsWith(QStringLiteral("Navnet «")));
  }
}

// The own-tuner flows from the catalogue through the editor into "egne" and back.
class OwnTunerRoundTrip : public ::testing::Test {
 protected:
  // The tuner file must be in place before Reload reads the catalogue, and the program folder must
  // be set first so that Reload looks in the temporary one. A failed ASSERT here skips the test
  // body.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    ASSERT_TRUE(QDir().mkpath(FDir.filePath("predefinerte")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/t_hoypass_trinnlos.tuner"),
                            FDir.filePath("predefinerte/t_hoypass_trinnlos.tuner")));
    SetProgramFolder(FDir.path());
    Reload();
  }
  // Runs after a failed ASSERT in the test body too, so neither the hook nor the temporary folder,
  // which is deleted with FDir, leaks into the next test.
  void TearDown() override {
    SetEditTunerDefHook(nullptr);
    SetProgramFolder(QString());
  }
  // What the window's FillTunerCombo does: the catalogue and its rows.
  void Reload() {
    // Starting from a fresh selection empties ComboMap; otherwise the push_back below would append
    // the new rows after the old ones. The chosen row is lost as well, so callers select again.
    FSelection = TTunerSelection{};
    LoadAllTuners(FSelection.Defs, nullptr);
    FRows = TunerListRows(FSelection.Defs);
    for (const TTunerListRow& row : FRows) FSelection.ComboMap.push_back(row.Index);
  }
  void Select(const QString& name, bool own) { FSelection.SelectRow(TunerRowByName(FSelection.Defs, FRows, name, own)); }
  // Indexes Defs without a check, so a row with a listed definition must be selected first. The
  // reference is valid until the next Reload replaces the list.
  const TTunerDef& Selected() { return FSelection.Defs[static_cast<size_t>(FSelection.Selected)]; }

  QTemporaryDir FDir;
  TTunerSelection FSelection;
  std::vector<TTunerListRow> FRows;
  TWindowFields FFields;
  TScriptedDialogs FDialogs;
};

// The steps build on each other: the tuner created first is renamed, and the renamed file is the
// one the failed store at the end must leave alone.
TEST_F(OwnTunerRoundTrip, NewEditCopyAndAFailedStore) {
  // "Ny tuner …": a binary relay tuner.
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Ny tuner");
    d.edNavn->setText(QStringLiteral("Min relétuner"));
    d.btnFillBinary->click();
    d.SaveClick();
  });
  TEditorRequest request = NewTunerRequest(FSelection.Defs);
  ASSERT_TRUE(EditAndStoreOwnTuner(request, FDialogs, nullptr));
  // The request is updated by the store: its definition now carries the path of the written file.
  // The file name is the tuner's name in lower case, with é turned into e and the space into an
  // underscore.
  const QString firstFile = request.Def.FileName;
  EXPECT_EQ(QFileInfo(firstFile).fileName(), "min_reletuner.tuner");
  Reload();
  Select(request.Def.Navn, true);
  ASSERT_TRUE(FSelection.Listed());
  EXPECT_TRUE(Selected().IsOwn);
  const TTunerSpec spec = BuildTunerSpec(FSelection, FFields);
  EXPECT_EQ(spec.LValues.size(), 7u);
  // The editor works in µH and the spec in henry, so the first coil of 0.1 µH becomes 0.1e-6.
  EXPECT_NEAR(spec.LValues[0], 0.1e-6, 1e-15);

  // "Rediger …" with a new name: the tuner moves to a new file.
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rediger tuner");
    d.edNavn->setText(QStringLiteral("Omdøpt"));
    d.SaveClick();
  });
  ASSERT_TRUE(EditTunerRequest(FSelection, request));
  ASSERT_TRUE(EditAndStoreOwnTuner(request, FDialogs, nullptr));
  EXPECT_FALSE(QFile::exists(firstFile));
  Reload();
  Select(QStringLiteral("Omdøpt"), true);
  ASSERT_TRUE(FSelection.Listed());
  EXPECT_EQ(Selected().FileName, request.Def.FileName);
  EXPECT_EQ(Selected().L.size(), 7u);

  // "Rediger …" on the predefined tuner stores an own copy named " (egen)".
  Select(QStringLiteral("T høypass, trinnløs (rullespole)"), false);
  SetEditTunerDefHook([](TTunerEditorDialog& d) { d.SaveClick(); });
  ASSERT_TRUE(EditTunerRequest(FSelection, request));
  ASSERT_TRUE(EditAndStoreOwnTuner(request, FDialogs, nullptr));
  EXPECT_EQ(request.Def.Navn, "T høypass, trinnløs (rullespole) (egen)");
  EXPECT_TRUE(QFile::exists(FDir.filePath("predefinerte/t_hoypass_trinnlos.tuner")));

  // "Kopier …" of the custom tuner offers its binary banks under an empty name.
  FSelection.SelectRow(0);
  // The coil step is in nH and the editor shows µH: 50 nH with 3 bits gives 0.05, 0.1 and 0.2. The
  // capacitor step of 22 pF with 2 bits gives 22 and 44.
  FFields.edLStep = 50;
  FFields.seLBits = 3;
  FFields.edCStep = 22;
  FFields.seCBits = 2;
  bool opened = false;
  SetEditTunerDefHook([&opened](TTunerEditorDialog& d) {
    opened = true;
    EXPECT_EQ(d.edNavn->text(), "");
    EXPECT_EQ(d.edL->text(), "0.05; 0.1; 0.2");
    EXPECT_EQ(d.edC->text(), "22; 44");
    d.reject();
  });
  request = CopyTunerRequest(FSelection, FFields);
  EXPECT_FALSE(EditAndStoreOwnTuner(request, FDialogs, nullptr));
  // A false return alone could also mean that the editor never opened, in which case the checks
  // inside the hook would not have run.
  EXPECT_TRUE(opened);
  // Neither the three stores nor the cancelled copy showed a message, so the single entry counted
  // further down must come from the failed store.
  EXPECT_TRUE(FDialogs.Shown.empty());

  // A store that cannot be written shows the error box and keeps the old file.
  Reload();
  Select(QStringLiteral("Omdøpt"), true);
  const QString kept = Selected().FileName;
  QFile keptFile(kept);
  // The content is compared byte for byte later, so a file that was truncated or partly rewritten
  // is caught, not just a missing one.
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  const QByteArray before = keptFile.readAll();
  keptFile.close();
  // Root writes anywhere, so the disk is full instead. The editor stays open with what was typed.
  VINDULO_NEEDS_FILE_SIZE_LIMIT();
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Blokkert"));
    // The limit of 16 bytes is far below the size of a tuner file and wraps the save alone. The
    // write fails inside SaveClick, while the dialog still exists, so it can stay open.
    WithFileSizeLimit(16, [&] { d.SaveClick(); });
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.edNavn->text(), "Blokkert");
  });
  ASSERT_TRUE(EditTunerRequest(FSelection, request));
  EXPECT_FALSE(EditAndStoreOwnTuner(request, FDialogs, nullptr));
  ASSERT_EQ(FDialogs.Shown.size(), 1u);
  EXPECT_EQ(FDialogs.Shown[0].Kind, "error");
  EXPECT_TRUE(FDialogs.Shown[0].Text.startsWith(QStringLiteral("Kunne ikke lagre tuneren i ") + OwnFolder() +
                                                QStringLiteral(":\n")));
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(keptFile.readAll(), before);
}

// "Ny tuner …": Minimum L starts as the chosen topology starts (none for a line tuner,
// whose Minimum L is a coil in series at its antenna) until the user types one; its hint
// says what it is for the topology; beside the elements of a stepless tuner the editor
// says which coils it raises.
TEST(TunerEditorDialog, MinimumLFollowsTheTopologyOfANewTuner) {
  TScriptedDialogs dialogs;
  // The definition comes from NewTunerRequest, as in the real flow, because that is what makes
  // this a new tuner whose Minimum L may follow the topology.
  TTunerEditorDialog dialog(NewTunerRequest({}).Def, QStringLiteral("Ny tuner"), QString(), {}, dialogs, nullptr);
  QLabel& note = *dialog.findChild<QLabel*>("lblMinimumLNote");
  EXPECT_EQ(dialog.cbKobling->currentText(), "L");
  EXPECT_EQ(dialog.edMinimumL->text(), "0.2");
  EXPECT_TRUE(dialog.edMinimumL->toolTip().startsWith("Nedre grense for spolen"))
      << dialog.edMinimumL->toolTip().toStdString();
  EXPECT_EQ(note.text(), "");

  dialog.cbKobling->setCurrentText(QStringLiteral("Linje"));
  EXPECT_EQ(dialog.edMinimumL->text(), "0");
  EXPECT_TRUE(dialog.edMinimumL->toolTip().contains("i serie ved antennen"))
      << dialog.edMinimumL->toolTip().toStdString();

  dialog.cbKobling->setCurrentText(QStringLiteral("T lavpass"));
  EXPECT_EQ(dialog.edMinimumL->text(), "0.2");
  EXPECT_TRUE(dialog.edMinimumL->toolTip().contains("nedre grense for spolene"));
  // Element 1 and 3 are the coils of a low-pass T.
  dialog.edElementMin[0]->setText(QStringLiteral("0.1"));
  // The range 0.1–20 reaches above the minimum of 0.2, so just its lower end moves.
  dialog.edElementMax[0]->setText(QStringLiteral("20"));
  EXPECT_EQ(note.text(), QString::fromUtf8("Minimum L 0.2 µH hever minste L:\nelement 1: 0.1 → 0.2 µH"));
  dialog.edElementMin[2]->setText(QStringLiteral("0.05"));
  // The whole range 0.05–0.1 lies below 0.2, so nothing is left to vary and the element becomes
  // fixed at 0.2.
  dialog.edElementMax[2]->setText(QStringLiteral("0.1"));
  EXPECT_EQ(note.text(), QString::fromUtf8("Minimum L 0.2 µH hever minste L:\nelement 1: 0.1 → 0.2 µH\n"
                                           "element 3: 0.05–0.1 → fast 0.2 µH"));
  dialog.edElementMin[1]->setText(QStringLiteral("0.01"));  // a capacitor: not raised
  EXPECT_FALSE(note.text().contains("element 2"));

  // A value typed by the user stays what it is, and the note follows it.
  dialog.edMinimumL->clear();
  // Key events count as editing by the user in a QLineEdit, unlike setText, so from here on the
  // value is the user's own. At 0.08 element 1 (from 0.1) is no longer raised, while element 3
  // goes from 0.05 to 0.08 and keeps a range up to 0.1.
  QTest::keyClicks(dialog.edMinimumL, QStringLiteral("0.08"));
  EXPECT_EQ(note.text(), QString::fromUtf8("Minimum L 0.08 µH hever minste L:\nelement 3: 0.05 → 0.08 µH"));
  dialog.cbKobling->setCurrentText(QStringLiteral("Linje"));
  EXPECT_EQ(dialog.edMinimumL->text(), "0.08");
  EXPECT_EQ(note.text(), "");  // no elements in a line tuner
  // Set from code this time, but the field already counts as typed, so going back to the T keeps 0
  // instead of restoring 0.2.
  dialog.edMinimumL->setText(QStringLiteral("0"));
  dialog.cbKobling->setCurrentText(QStringLiteral("T lavpass"));
  EXPECT_EQ(dialog.edMinimumL->text(), "0");
  EXPECT_EQ(note.text(), "");  // 0 raises nothing

  // A tuner that exists keeps its own value whatever topology is chosen.
  TTunerEditorDialog edit(ShippedTPi(), QStringLiteral("Rediger tuner"), QString(), {}, dialogs, nullptr);
  const QString own = edit.edMinimumL->text();
  edit.cbKobling->setCurrentText(QStringLiteral("Linje"));
  EXPECT_EQ(edit.edMinimumL->text(), own);
}
