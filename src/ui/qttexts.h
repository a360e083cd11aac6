// The window's language: the program's own texts (Norwegian in the code, English from the
// compiled translation) and Qt's own texts (buttons of its message boxes, its file dialogs,
// the context menus of text fields) in the same language.
#pragma once

#include <QString>

class QWidget;

enum class TWindowLanguage { Norwegian, English };

// Installs Qt's Norwegian texts into the running application; returns false if they could
// not be loaded (the texts then stay English).
bool InstallNorwegianQtTexts();

// Replaces the translators of the previous language with those of this one; returns false
// (and keeps the previous language) if a translation could not be loaded. Widgets get
// QEvent::LanguageChange.
bool InstallWindowLanguage(TWindowLanguage language);
TWindowLanguage CurrentWindowLanguage();

// The stored name of a language in the settings ("nb", "en") and back; unknown = Norwegian.
QString LanguageKey(TWindowLanguage language);
TWindowLanguage LanguageFromKey(const QString& key);

// Sets every fixed text under the widget (texts, tool tips, titles, tabs, list entries,
// actions and menus) again in the current language. Texts built from values are left to
// their owners.
void RetranslateFixedTexts(QWidget& root);

// The language kept in the settings file ("Spraak" under "Vindu"); absent = Norwegian.
TWindowLanguage StoredWindowLanguage();
bool StoreWindowLanguage(TWindowLanguage language, QString& error);
