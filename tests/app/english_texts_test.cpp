// The English program: what it shows is English, and what it writes or hands on as an
// interface (CSV headers, the notes saved into a tuner file) is what the Norwegian one writes.
#include <gtest/gtest.h>

#include <QDate>

#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/unsavedchanges.h"
#include "support/language_guard.h"
#include "support/norwegian_texts.h"

TEST(EnglishTexts, TheQuestionOnUnsavedChangesIsEnglishAndTheSavedNoteStaysNorwegian) {
  TTunerDef file;
  file.Navn = QStringLiteral("Relé-L 7×7");
  file.IsOwn = true;
  const QString changes = QStringLiteral("spoler, minimum L");
  const TTunerDef norwegian = SavedInPlace(file, file, changes, QDate(2026, 12, 24));
  const TUnsavedQuestion nb = UnsavedChangesQuestion(file, changes);
  EnglishTexts english;
  const TUnsavedQuestion en = UnsavedChangesQuestion(file, changes);
  EXPECT_EQ(en.Text, QString::fromUtf8("You have changed the tuner data of “Relé-L 7×7” (coils, minimum L), and the "
                                       "changes are not saved.\n\nDo you want to save the changes?"));
  EXPECT_EQ(en.Buttons, QStringList({QString::fromUtf8("Save in “Relé-L 7×7”"), QString::fromUtf8("Save as new …"),
                                     QStringLiteral("Discard"), QStringLiteral("Cancel")}));
  EXPECT_EQ(en.Answers, nb.Answers);
  EXPECT_EQ(SavedInPlace(file, file, changes, QDate(2026, 12, 24)).Merknad, norwegian.Merknad);
  EXPECT_EQ(ShownChangeList(QStringLiteral("kondensatorer, ekstra C, kontaktinduktans")),
            QStringLiteral("capacitors, extra C, contact inductance"));
}

TEST(EnglishTexts, TheTableShowsEnglishHeadersAndItsCsvHeadersStay) {
  QStringList norwegian;
  for (int32_t c = 0; c < kTableColumnCount; ++c) {
    norwegian << TableHeader(c);
    EXPECT_EQ(ShownTableHeader(c), TableHeader(c));
  }
  EnglishTexts english;
  for (int32_t c = 0; c < kTableColumnCount; ++c) EXPECT_EQ(TableHeader(c), norwegian[c]);
  EXPECT_EQ(ShownTableHeader(0), QStringLiteral("Frequency (MHz)"));
  EXPECT_EQ(ShownTableHeader(11), QStringLiteral("Coupling"));
}
