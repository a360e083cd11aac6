/*
 * Removes the language choice from the arguments before the command is parsed, and switches the
 * installed texts to Norwegian for the lifetime of a guard object.
 */
#include "cli/clilanguage.h"

#include <QCoreApplication>

#include "io/usertext.h"

bool TakeLanguageOption(QStringList& args, TLanguage& language, QString& error) {
  language = TLanguage::Norsk;
  bool given = false;
  // No step forward after a removal, because the next argument has then moved to position i.
  for (qsizetype i = 0; i < args.size();) {
    const QString arg = args[i];
    QString value;
    qsizetype used = 1;
    if (arg == QStringLiteral("--lang")) {
      if (i + 1 >= args.size()) {
        error = QStringLiteral("Valget --lang mangler en verdi (nb eller en).");
        return false;
      }
      value = args[i + 1];
      used = 2;
    } else if (arg.startsWith(QStringLiteral("--lang="))) {
      value = arg.mid(7);
    } else {
      ++i;
      continue;
    }
    // Checked before the value is read, so a second --lang fails even when it repeats the first.
    if (given) {
      error = QStringLiteral("Valget --lang er gitt to ganger.");
      language = TLanguage::Norsk;
      return false;
    }
    given = true;
    if (!LanguageFromCode(value, language)) {
      error = QStringLiteral("--lang er nb eller en, ikke «%1».").arg(ReadableText(value));
      language = TLanguage::Norsk;
      return false;
    }
    args.remove(i, used);
  }
  return true;
}

TNorwegianOutputTexts::TNorwegianOutputTexts() : FSaved(InstalledLanguage()) {
  // Needs a living QCoreApplication unless Norwegian is already installed; nested guards then do
  // nothing.
  if (FSaved != TLanguage::Norsk) InstallLanguage(*QCoreApplication::instance(), TLanguage::Norsk);
}

TNorwegianOutputTexts::~TNorwegianOutputTexts() {
  if (FSaved != TLanguage::Norsk) InstallLanguage(*QCoreApplication::instance(), FSaved);
}
