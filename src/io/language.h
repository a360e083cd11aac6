// The language of the program's texts. Norwegian (bokmål) is the program's own language:
// its texts are the source texts, and only the forms that depend on a count come from a
// translation. English comes from the English translation built into the program.
#pragma once

#include <QString>

class QCoreApplication;

enum class TLanguage { Norsk, English };

// The value of [Vindu] Spraak and of vindulo-cli --lang: "nb" or "en".
QString LanguageCode(TLanguage language);
// "nb" or "en" (any case, blanks around ignored); false for anything else.
bool LanguageFromCode(const QString& code, TLanguage& language);

// Installs the language's translators into the application, after removing those an
// earlier call installed: for English the program's English texts (Qt's own texts are
// then Qt's English source texts), for Norwegian the counted forms of the program's
// texts and Qt's own texts in Norwegian. Widgets receive QEvent::LanguageChange.
// False if a translation could not be loaded; what could be loaded is installed.
bool InstallLanguage(QCoreApplication& app, TLanguage language);

// The language the last InstallLanguage installed; Norwegian before any call.
TLanguage InstalledLanguage();
