#include "cli/clilanguage.h"

#include <QTranslator>

#include "io/usertext.h"

bool TakeLanguageOption(QStringList& args, TCliLanguage& language, QString& error) {
  language = TCliLanguage::Norwegian;
  bool given = false;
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
    if (given) {
      error = QStringLiteral("Valget --lang er gitt to ganger.");
      language = TCliLanguage::Norwegian;
      return false;
    }
    given = true;
    if (value == QStringLiteral("nb")) {
      language = TCliLanguage::Norwegian;
    } else if (value == QStringLiteral("en")) {
      language = TCliLanguage::English;
    } else {
      error = QStringLiteral("--lang er nb eller en, ikke «%1».").arg(ReadableText(value));
      language = TCliLanguage::Norwegian;
      return false;
    }
    args.remove(i, used);
  }
  return true;
}

namespace {

QTranslator* gTranslator = nullptr;  // the installed translation, owned by the application
TCliLanguage gLanguage = TCliLanguage::Norwegian;

}  // namespace

bool InstallCliLanguage(QCoreApplication& app, TCliLanguage language) {
  if (gTranslator) {
    QCoreApplication::removeTranslator(gTranslator);
    delete gTranslator;
    gTranslator = nullptr;
  }
  gLanguage = TCliLanguage::Norwegian;
  if (language == TCliLanguage::Norwegian) return true;
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral(":/i18n/vindulo_en.qm"))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  gTranslator = translator;
  gLanguage = language;
  return true;
}

TNorwegianOutputTexts::TNorwegianOutputTexts() : FSaved(gLanguage) {
  if (FSaved != TCliLanguage::Norwegian) InstallCliLanguage(*QCoreApplication::instance(), TCliLanguage::Norwegian);
}

TNorwegianOutputTexts::~TNorwegianOutputTexts() {
  if (FSaved != TCliLanguage::Norwegian) InstallCliLanguage(*QCoreApplication::instance(), FSaved);
}
