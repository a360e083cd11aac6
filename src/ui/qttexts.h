// The window's language: Qt's own texts (buttons of its message boxes, its file dialogs,
// the context menus of text fields) and the program's texts, and turning the texts already
// shown over to another language.
#pragma once

#include <QString>

#include "io/language.h"

class QWidget;

// Installs the Norwegian texts (the program's own language) into the running application;
// returns false if they could not be loaded (Qt's texts then stay English).
bool InstallNorwegianQtTexts();

// The language of the settings file ("Spraak" under "Vindu"); Norwegian when there is none.
TLanguage StoredWindowLanguage();

// Sets every fixed text under the widget (texts, tool tips, titles, tabs, list entries,
// actions and menus) again in the language installed now. Texts built from values are
// left to their owners.
void RetranslateFixedTexts(QWidget& root);
