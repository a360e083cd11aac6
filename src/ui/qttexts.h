// Qt's own texts (buttons of its message boxes, its file dialogs, the context menus of
// text fields) in Norwegian, as the rest of the program.
#pragma once

// Installs the translation into the running application; returns false if it could not
// be loaded (the texts then stay English).
bool InstallNorwegianQtTexts();
