/*
 * Checks what happens when a changed tuner is about to be left or stored: the question put to the
 * user, the test of a new name, and the definition that gets stored. IsOwn decides whether the
 * question offers saving in place. SavedInPlace and SavedAsNew then combine the working copy's
 * values with the file's identity. The date is passed in, so the expected notes stay fixed.
 */
#include <gtest/gtest.h>

#include "app/unsavedchanges.h"
#include "support/qt_print.h"

TEST(UnsavedChanges, PredefinedTunersCanOnlyBeSavedAsNew) {
  TTunerDef file;
  file.Navn = QStringLiteral("Relé-L 8×8 for 1 kW");
  const TUnsavedQuestion predefined = UnsavedChangesQuestion(file, QStringLiteral("minimum L"));
  EXPECT_EQ(predefined.Title, "Endret tuner");
  EXPECT_EQ(predefined.Buttons, QStringList({"Lagre som ny …", "Forkast", "Avbryt"}));
  EXPECT_EQ(predefined.Text,
            "Du har endret tunerdata for «Relé-L 8×8 for 1 kW» (minimum L), og endringene er ikke lagret.\n\n"
            "«Relé-L 8×8 for 1 kW» er predefinert og endres ikke. Vil du lagre endringene som en egen tuner?");
  file.IsOwn = true;
  const TUnsavedQuestion own = UnsavedChangesQuestion(file, QStringLiteral("spoler, ekstra C"));
  EXPECT_EQ(own.Buttons, QStringList({"Lagre i «Relé-L 8×8 for 1 kW»", "Lagre som ny …", "Forkast", "Avbryt"}));
  EXPECT_EQ(own.Answers, (std::vector<TUnsavedAnswer>{TUnsavedAnswer::SaveInPlace, TUnsavedAnswer::SaveAsNew,
                                                      TUnsavedAnswer::Discard, TUnsavedAnswer::Cancel}));
  EXPECT_TRUE(own.Text.endsWith("\n\nVil du lagre endringene?"));
  // Escape and the close button mean "Avbryt": the tuner stays, nothing is lost.
  for (const TUnsavedQuestion& q : {predefined, own}) {
    // Stops the test before a negative index reaches at(); cast to size_t it would wrap to a huge
    // one.
    ASSERT_GE(q.CancelButton, 0);
    EXPECT_EQ(q.Buttons.at(q.CancelButton), "Avbryt");
    // Buttons and Answers run in parallel, so one index serves both: 2 for the predefined tuner, 3
    // for the own one.
    EXPECT_EQ(q.Answers.at(static_cast<size_t>(q.CancelButton)), TUnsavedAnswer::Cancel);
  }
}

TEST(UnsavedChanges, NewNamesMustBeFreeAndNotEmpty) {
  TTunerDefs catalogue(2);
  catalogue[0].Navn = QStringLiteral("Min Tuner");
  catalogue[1].Navn = QStringLiteral("Ærlig");
  EXPECT_EQ(NewTunerNameError(catalogue, ""), "Navnet kan ikke være tomt.");
  // The message quotes the name as typed, not the catalogue's "Min Tuner".
  EXPECT_EQ(NewTunerNameError(catalogue, "min tuner"),
            "Det finnes allerede en tuner som heter «min tuner». Velg et annet navn.");
  EXPECT_EQ(NewTunerNameError(catalogue, "ærlig"), "");  // only ASCII letters fold
  EXPECT_EQ(NewTunerNameError(catalogue, "Min tuner 2"), "");
}

TEST(UnsavedChanges, StoredDefinitionsNoteWhatChanged) {
  TTunerDef file;
  file.Navn = QStringLiteral("Relé-L");
  file.FileName = QStringLiteral("/p/egne/rele_l.tuner");
  TTunerDef working = file;
  working.MinimumL_uH = 0.7;
  working.FileName = QStringLiteral("ignored");
  const QDate date(2026, 12, 16);
  // Values come from the working copy but the path from the file's definition, so "ignored" must
  // not survive.
  const TTunerDef inPlace = SavedInPlace(working, file, QStringLiteral("minimum L"), date);
  EXPECT_EQ(inPlace.FileName, file.FileName);
  EXPECT_TRUE(inPlace.IsOwn);
  EXPECT_EQ(inPlace.Merknad, "Endret 2026-12-16: minimum L.");
  working.Merknad = QStringLiteral("Målt selv");
  const TTunerDef asNew = SavedAsNew(working, file, QStringLiteral("Relé-L (endret)"), QStringLiteral("spoler"), date);
  EXPECT_EQ(asNew.Navn, "Relé-L (endret)");
  EXPECT_EQ(asNew.Sikkerhet, "Endret av bruker");
  // An existing note is kept and the new one follows after " · "; the empty note above got no
  // separator.
  EXPECT_EQ(asNew.Merknad, "Målt selv · Laget fra «Relé-L» 2026-12-16: endret spoler.");
  EXPECT_DOUBLE_EQ(asNew.MinimumL_uH, 0.7);
}

// A name that would turn the question around (a right-to-left override) shows escaped.
TEST(UnsavedChanges, NamesFromFilesShowEscaped) {
  TTunerDef file;
  file.Navn = QString::fromUtf8("Snudd \xE2\x80\xAE" "tuner");
  file.IsOwn = true;
  const TUnsavedQuestion q = UnsavedChangesQuestion(file, QStringLiteral("minimum L"));
  // The bytes E2 80 AE are U+202E in UTF-8; the label holds a visible backslash, "u" and four hex
  // digits instead.
  EXPECT_EQ(q.Buttons.value(0), "Lagre i «Snudd \\u202Etuner»");
  EXPECT_TRUE(q.Text.startsWith("Du har endret tunerdata for «Snudd \\u202Etuner»"));
}
