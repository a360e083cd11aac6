// Vindulo: the window of the antenna-tuner simulator.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "io/platform.h"
#include "io/qtmessages.h"
#include "ui/dialogs.h"
#include "ui/mainunit.h"
#include "ui/qttexts.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so it works without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    AttachToParentConsole();
    std::puts("Vindulo " VINDULO_VERSION);
    return 0;
  }
  KeepQtMessagesOffTerminal();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vindulo"));
  QApplication::setApplicationVersion(QStringLiteral(VINDULO_VERSION));
  // Ties the window to the installed menu entry and icon (Wayland's app id).
  QGuiApplication::setDesktopFileName(QStringLiteral("no.vindulo.Vindulo"));
  // The window is built in the language chosen last.
  InstallLanguage(app, StoredWindowLanguage());
  TQtDialogs dialogs;
  TMainForm form(dialogs);
  form.show();
  return QApplication::exec();
}
