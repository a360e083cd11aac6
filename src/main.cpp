// Vindulo: the window of the antenna-tuner simulator.
#include <QApplication>

#include "io/qtmessages.h"
#include "ui/dialogs.h"
#include "ui/mainunit.h"

int main(int argc, char** argv) {
  KeepQtMessagesOffTerminal();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vindulo"));
  TQtDialogs dialogs;
  TMainForm form(dialogs);
  form.show();
  return QApplication::exec();
}
