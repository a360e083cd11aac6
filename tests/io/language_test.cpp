// The program's languages: the translation files hold every marked text, finished, and
// the translators built into the program give those texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <vector>

#include "io/language.h"
#include "support/language_guard.h"
#include "support/norwegian_texts.h"

namespace {

struct TMessage {
  QString Context;
  QString Source;
  QString Comment;
  bool Numerus = false;
  QString TranslationType;   // "unfinished", "vanished", "obsolete" or empty
  QStringList Translations;  // one, or the numerus forms
};

// Names a message in failure output. The context is included because the same source text can
// occur in several contexts.
QString Where(const TMessage& m) { return m.Context + " / " + m.Source; }

// Every message of a .ts file, with its translation or numerus forms.
std::vector<TMessage> ReadTsFile(const QString& path) {
  std::vector<TMessage> out;
  QFile file(path);
  // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in a
  // function that returns one. A file that does not open gives an empty list.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QString context;
  TMessage m;
  bool inTranslation = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto name = xml.name();
      if (name == QLatin1String("name")) {
        // The context's name stands before its messages in the file, so it is remembered here and
        // given to each message until the next name.
        context = xml.readElementText();
      } else if (name == QLatin1String("message")) {
        // Starts from a fresh value, so a message without a comment or translation cannot inherit
        // those of the one before.
        m = TMessage{context, {}, {}, xml.attributes().value("numerus") == QLatin1String("yes"), {}, {}};
      } else if (name == QLatin1String("source")) {
        m.Source = xml.readElementText();
      } else if (name == QLatin1String("comment")) {
        m.Comment = xml.readElementText();
      } else if (name == QLatin1String("translation")) {
        m.TranslationType = xml.attributes().value("type").toString();
        if (m.Numerus) {
          // A counted translation holds numerusform elements instead of plain text.
          // readElementText would report an error on such children, so the flag is set and the
          // loop goes on to collect them one by one.
          inTranslation = true;
        } else {
          m.Translations << xml.readElementText();
        }
      } else if (name == QLatin1String("numerusform") && inTranslation) {
        m.Translations << xml.readElementText();
      }
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String("translation")) inTranslation = false;
      // Stored at the closing tag, when all the parts have been read.
      if (xml.name() == QLatin1String("message")) out.push_back(m);
    }
  }
  // A parse error also ends the loop, so without this check a broken file would look like a short
  // one.
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return out;
}

QString TsPath(const char* name) { return QStringLiteral(VINDULO_TRANSLATIONS_DIR "/") + name; }

// The placeholders a text fills: %1 … %99 and %n, each once however often it stands.
QSet<QString> Placeholders(const QString& text) {
  // The whole match is kept, so %1 and %L1 count as different. Up to two digits are taken, which
  // makes %12 one placeholder and not %1 followed by a 2. "%1 of %1, %n" gives the set {%1, %n}.
  static const QRegularExpression re(QStringLiteral("%(\\d{1,2}|n|Ln|L\\d{1,2})"));
  QSet<QString> found;
  for (auto it = re.globalMatch(text); it.hasNext();) found.insert(it.next().captured(0));
  return found;
}

}  // namespace

TEST(Translations, EveryEnglishTextIsFinishedAndFillsTheSamePlaceholders) {
  const std::vector<TMessage> messages = ReadTsFile(TsPath("vindulo_en.ts"));
  // An unreadable file gives an empty list, and the loop below would then pass without checking a
  // single text.
  ASSERT_FALSE(messages.empty());
  for (const TMessage& m : messages) {
    SCOPED_TRACE(Where(m).toStdString());
    EXPECT_EQ(m.TranslationType, QString()) << "not finished";
    ASSERT_FALSE(m.Translations.isEmpty());
    for (const QString& t : m.Translations) {
      EXPECT_FALSE(t.isEmpty()) << "no English";
      // English has no count forms beyond one and many, so every form names the count.
      EXPECT_EQ(Placeholders(t), Placeholders(m.Source)) << t.toStdString();
    }
    if (m.Numerus) {
      EXPECT_EQ(m.Translations.size(), 2);
    }
  }
}

// The Norwegian file holds only the counted texts: the singular and plural form of each.
TEST(Translations, EveryCountedNorwegianTextHasBothForms) {
  for (const TMessage& m : ReadTsFile(TsPath("vindulo_nb.ts"))) {
    SCOPED_TRACE(Where(m).toStdString());
    EXPECT_TRUE(m.Numerus);
    EXPECT_EQ(m.TranslationType, QString()) << "not finished";
    // Fatal, unlike the checks above it: with the wrong number of forms the comparison below would
    // say little.
    ASSERT_EQ(m.Translations.size(), 2);
    // The singular must keep %n as well, since the number is filled in from the form chosen: "1
    // linje", not "linje".
    for (const QString& t : m.Translations) EXPECT_EQ(Placeholders(t), Placeholders(m.Source)) << t.toStdString();
  }
}

// A text marked in the code but missing from the files (lupdate not run) is a text the
// English program shows in Norwegian.
TEST(Translations, TheFilesHoldEveryMarkedText) {
#ifndef VINDULO_LUPDATE
  GTEST_SKIP() << "lupdate runs only on the build machine";
#else
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct TCase {
    const char* File;
    QStringList Extra;
  };
  // The Norwegian file is updated with -pluralonly because it holds only counted texts. Without
  // that option the uncounted texts would be added and reported as missing.
  for (const TCase& c : {TCase{"vindulo_en.ts", {"-target-language", "en"}},
                         TCase{"vindulo_nb.ts", {"-pluralonly", "-target-language", "nb"}}}) {
    SCOPED_TRACE(c.File);
    const QString fresh = dir.filePath(QString::fromLatin1(c.File));
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays
    // unchanged.
    ASSERT_TRUE(QFile::copy(TsPath(c.File), fresh));
    // QFile::copy carries the permissions over, and a copy of a read-only file could not be
    // updated.
    QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    // With -no-obsolete, texts that are gone from the code are dropped from the copy. Otherwise
    // they would stay there, and the check for texts no longer marked would find nothing.
    lupdate.start(QStringLiteral(VINDULO_LUPDATE),
                  QStringList{"-silent", "-no-obsolete", "-locations", "none", "-source-language", "nb_NO"} + c.Extra +
                      QStringList{QStringLiteral(VINDULO_SOURCE_DIR), "-ts", fresh});
    // Waits up to two minutes. The result is also false when the program could not be started, so
    // the exit code is read only after a real run.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QSet<QString> committed;
    // Context, source and comment together identify a message; the same words in two contexts are
    // two entries. Translations are left out, since only the set of marked texts is compared.
    for (const TMessage& m : ReadTsFile(TsPath(c.File))) committed.insert(m.Context + '\n' + m.Source + '\n' + m.Comment);
    QSet<QString> marked;
    for (const TMessage& m : ReadTsFile(fresh)) marked.insert(m.Context + '\n' + m.Source + '\n' + m.Comment);
    for (const QString& missing : marked - committed)
      ADD_FAILURE() << "marked but not in the file: " << missing.toStdString();
    for (const QString& gone : committed - marked)
      ADD_FAILURE() << "in the file but no longer marked: " << gone.toStdString();
  }
#endif
}

// The built-in English translation gives every text of the file.
TEST(Translations, TheEnglishTranslatorGivesEveryText) {
  // Loaded into a translator of its own that is never installed, so the answers do not depend on
  // the program's current language.
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/vindulo_en.qm")));
  for (const TMessage& m : ReadTsFile(TsPath("vindulo_en.ts"))) {
    SCOPED_TRACE(Where(m).toStdString());
    // The byte arrays are named so that the pointer taken from comment stays valid through the
    // calls below.
    const QByteArray context = m.Context.toUtf8(), source = m.Source.toUtf8(), comment = m.Comment.toUtf8();
    // A message without a comment is looked up with a null disambiguation.
    const char* disambiguation = m.Comment.isEmpty() ? nullptr : comment.constData();
    if (m.Numerus) {
      // 1 selects the first form and 3 the second. QTranslator leaves %n in the text, so the
      // result can be compared directly with the file; QCoreApplication::translate is what fills
      // in the number.
      EXPECT_EQ(english.translate(context, source, disambiguation, 1), m.Translations.value(0));
      EXPECT_EQ(english.translate(context, source, disambiguation, 3), m.Translations.value(1));
    } else {
      EXPECT_EQ(english.translate(context, source, disambiguation), m.Translations.value(0));
    }
  }
}

TEST(Language, CodesReadAsTheyAreWritten) {
  struct TCase {
    const char* Code;
    bool Known;
    TLanguage Language;
  };
  // Case and surrounding blanks are ignored, so " EN " is English. Codes outside the two known
  // ones are refused, "no" among them, although it also stands for Norwegian.
  for (const TCase& c : {TCase{"nb", true, TLanguage::Norsk}, TCase{"en", true, TLanguage::English},
                         TCase{" EN ", true, TLanguage::English}, TCase{"", false, TLanguage::Norsk},
                         TCase{"de", false, TLanguage::Norsk}, TCase{"no", false, TLanguage::Norsk}}) {
    SCOPED_TRACE(c.Code);
    // Set anew for each row, so a refused code cannot show the language left by the row before.
    TLanguage language = TLanguage::Norsk;
    EXPECT_EQ(LanguageFromCode(QString::fromLatin1(c.Code), language), c.Known);
    EXPECT_EQ(language, c.Language);
    if (c.Known) {
      // The way back gives the plain form: " EN " is read as English and written as "en".
      EXPECT_EQ(LanguageCode(language), QString::fromLatin1(c.Code).trimmed().toLower());
    }
  }
}

// Switching replaces the translators: the counted Norwegian forms, English, and back.
TEST(Language, SwitchingReplacesTheTexts) {
  // Looks the text up on each call, so it follows the translators installed at that moment. The
  // source text is the plural, so without the Norwegian file the count 1 would read "1 linjer".
  const auto skipped = [](int n) {
    return QCoreApplication::translate("CsvMeasurement", "%n linjer uten verdi hoppet over", nullptr, n);
  };
  // The rest compares against Norwegian as the starting point, so the test stops here if another
  // language is active.
  ASSERT_EQ(InstalledLanguage(), TLanguage::Norsk);
  EXPECT_EQ(skipped(1), QString::fromUtf8("1 linje uten verdi hoppet over"));
  EXPECT_EQ(skipped(3), QString::fromUtf8("3 linjer uten verdi hoppet over"));
  {
    // English lasts as long as this object. The checks after the block show that its end restores
    // the Norwegian texts.
    EnglishTexts english;
    EXPECT_EQ(InstalledLanguage(), TLanguage::English);
    EXPECT_EQ(skipped(1), QString::fromUtf8("1 line without a value skipped"));
    EXPECT_EQ(skipped(3), QString::fromUtf8("3 lines without a value skipped"));
    // Qt's own texts are its English source texts.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QString::fromUtf8("Save"));
  }
  EXPECT_EQ(InstalledLanguage(), TLanguage::Norsk);
  EXPECT_EQ(skipped(1), QString::fromUtf8("1 linje uten verdi hoppet over"));
  // The Norwegian word shows that the translator for Qt's own texts is back too, not just the
  // program's.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QString::fromUtf8("Lagre"));
}
