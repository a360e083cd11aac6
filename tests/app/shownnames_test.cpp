// Words that files store and the names shown for them: the stored word never changes
// with the language, the shown one does.
#include <gtest/gtest.h>

#include <QDir>
#include <QTranslator>

#include "app/shownnames.h"
#include "app/tunereditor_rules.h"
#include "core/cabledata.h"
#include "io/tunerkinds.h"
#include "io/tunerlib.h"
#include "support/language_guard.h"
#include "support/norwegian_texts.h"

namespace {

struct TChoice {
  const char* What;
  const QStringList& Entries;
  QString (*Shown)(const QString&);
};

std::vector<TChoice> Choices() {
  return {{"kind", KoblingEntries(), ShownKoblingName},
          {"type", TypeEntries(), ShownTypeName},
          {"side", SideEntries(), ShownSideName},
          {"safety", SikkerhetEntries(), ShownSikkerhetName}};
}

QString CoreText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

TEST(ShownNames, NorwegianShowsTheStoredWords) {
  for (const TChoice& c : Choices()) {
    SCOPED_TRACE(c.What);
    for (const QString& e : c.Entries) EXPECT_EQ(c.Shown(e), e);
  }
  for (int32_t i = 0; i < kCableCount; ++i) {
    EXPECT_EQ(ShownCableName(i), CoreText(Cables[static_cast<size_t>(i)].Name));
    EXPECT_EQ(ShownCableSource(i), CoreText(Cables[static_cast<size_t>(i)].Source));
  }
  EXPECT_EQ(ShownCableName(kCableCount), QString());
  EXPECT_EQ(ShownCableSource(-1), QString());
  EXPECT_EQ(KindName(TTunerKind::Line), QString::fromUtf8("linjetuner"));
  EXPECT_EQ(KindCaption(QStringLiteral("T"), QStringLiteral("Høypass")), QString::fromUtf8("T høypass"));
}

// Every stored word the tables hold has an English name: a word added to a table or to
// the cable table without one would show in Norwegian.
TEST(ShownNames, EveryStoredWordHasAnEnglishName) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/vindulo_en.qm")));
  const auto has = [&](const char* context, const QString& source) {
    SCOPED_TRACE(source.toStdString());
    EXPECT_FALSE(english.translate(context, source.toUtf8().constData()).isEmpty());
  };
  for (const QString& e : KoblingEntries()) has("TunerKinds", e);
  for (const TTunerKindInfo& k : kTunerKinds) has("TunerKinds", QString::fromUtf16(k.Name));
  for (const char* what : {"type", "side", "safety"}) {
    for (const TChoice& c : Choices())
      if (QLatin1String(c.What) == QLatin1String(what))
        for (const QString& e : c.Entries) has("ShownNames", e);
  }
  for (int32_t i = 0; i < kCableCount; ++i) {
    has("ShownNames", CoreText(Cables[static_cast<size_t>(i)].Name));
    has("ShownNames", CoreText(Cables[static_cast<size_t>(i)].Source));
  }
}

TEST(ShownNames, EnglishNamesLeadBackToTheStoredWords) {
  EnglishTexts english;
  EXPECT_EQ(ShownSideName(QStringLiteral("Sendersiden")), QStringLiteral("Transmitter side"));
  EXPECT_EQ(ShownKoblingName(QString::fromUtf8("T høypass")), QStringLiteral("T high-pass"));
  EXPECT_EQ(ShownCableName(4), QString::fromUtf8("Ladder line 450 Ω (WM-551)"));
  EXPECT_EQ(KindName(TTunerKind::Line), QStringLiteral("line tuner"));
  EXPECT_EQ(KindCaption(QStringLiteral("Pi"), QStringLiteral("Lavpass")), QStringLiteral("Pi low-pass"));
  // What a file holds is not a name the table knows: shown as it is.
  EXPECT_EQ(ShownTypeName(QStringLiteral("Hjemmelaget")), QStringLiteral("Hjemmelaget"));
  // The safety the program writes for a tuner stored with changes has its name too, though
  // the editor does not offer it.
  EXPECT_EQ(ShownSikkerhetName(QStringLiteral("Endret av bruker")), QStringLiteral("Changed by user"));
  for (const TChoice& c : Choices()) {
    SCOPED_TRACE(c.What);
    for (const QString& e : c.Entries) {
      SCOPED_TRACE(e.toStdString());
      EXPECT_EQ(StoredEntry(c.Entries, c.Shown, c.Shown(e)), e);
      EXPECT_EQ(StoredEntry(c.Entries, c.Shown, "  " + c.Shown(e).toUpper() + " "), e);
      EXPECT_EQ(StoredEntry(c.Entries, c.Shown, e), e);
    }
  }
  EXPECT_EQ(StoredEntry(TypeEntries(), ShownTypeName, QStringLiteral("Hjemmelaget")), QStringLiteral("Hjemmelaget"));
}

// A tuner saved from the editor by the English program is the Norwegian program's file,
// byte for byte: every shipped tuner through the editor's fields and back into a file.
TEST(ShownNames, ATunerFileIsTheSameInEveryLanguage) {
  const QDir dir(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"));
  const QStringList files = dir.entryList({QStringLiteral("*.tuner")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  const auto saved = [](const TTunerDef& loaded) {
    TTunerDef def = loaded;
    TEditorProblem problem;
    EXPECT_TRUE(AcceptEditorFields(EditorFieldsFromDef(loaded), {}, def, problem)) << problem.Message.toStdString();
    return TunerDefToData(def, QByteArray());
  };
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    TTunerDef def;
    QString error;
    ASSERT_TRUE(LoadTunerDef(dir.filePath(file), def, error)) << error.toStdString();
    const QByteArray norwegian = saved(def);
    QByteArray english;
    {
      EnglishTexts inEnglish;
      english = saved(def);
    }
    EXPECT_FALSE(norwegian.isEmpty());
    EXPECT_EQ(english, norwegian);
  }
}
