/*
 * Loads the translation files of the chosen language and installs them in the application. One
 * static record holds the active translators and their language: InstallLanguage empties and
 * refills it, InstalledLanguage reads it. The two code functions convert between a language and
 * its text "nb" or "en".
 */
#include "io/language.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <array>

namespace {

// The translators installed now, children of the application (so they go with it).
struct TInstalled {
  // QPointer turns null when the application deletes its children, so a later InstallLanguage does
  // not delete them again.
  std::array<QPointer<QTranslator>, 2> Translators;
  TLanguage Language = TLanguage::Norsk;
};

TInstalled& Installed() {
  static TInstalled installed;
  return installed;
}

}  // namespace

QString LanguageCode(TLanguage language) {
  return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("nb");
}

// On false `language` keeps its value, so a caller can set a default beforehand.
bool LanguageFromCode(const QString& code, TLanguage& language) {
  const QString c = code.trimmed().toLower();
  if (c == QLatin1String("nb")) {
    language = TLanguage::Norsk;
    return true;
  }
  if (c == QLatin1String("en")) {
    language = TLanguage::English;
    return true;
  }
  return false;
}

bool InstallLanguage(QCoreApplication& app, TLanguage language) {
  TInstalled& installed = Installed();
  for (QPointer<QTranslator>& t : installed.Translators) {
    if (t) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    t = nullptr;
  }
  // Set before loading, so InstalledLanguage gives the requested language even when a file fails
  // to load.
  installed.Language = language;

  const std::array<QString, 2> files =
      language == TLanguage::English
          ? std::array<QString, 2>{QStringLiteral(":/i18n/vindulo_en.qm"), QString()}
          : std::array<QString, 2>{QStringLiteral(":/i18n/vindulo_nb.qm"), QStringLiteral(":/translations/qt_nb.qm")};
  bool all = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].isEmpty()) continue;
    auto* t = new QTranslator(&app);
    if (!t->load(files[i])) {
      delete t;
      all = false;
      continue;
    }
    QCoreApplication::installTranslator(t);
    installed.Translators[i] = t;
  }
  return all;
}

TLanguage InstalledLanguage() { return Installed().Language; }
