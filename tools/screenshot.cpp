// vindulo-screenshot OUT.png FOLDER: opens the window with FOLDER as its program folder,
// waits for the first map, rests the pointer on the chart and saves the whole window.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "io/folders.h"
#include "silentdialogs.h"
#include "io/qtmessages.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

int main(int argc, char** argv) {
  KeepQtMessagesOffTerminal();
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "bruk: vindulo-screenshot BILDE.png PROGRAMMAPPE\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  SetProgramFolder(QString::fromLocal8Bit(argv[2]));
  TSilentDialogs dialogs;
  auto* form = new TMainForm(dialogs);
  form->show();
  int result = 1;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, form, [&] {
    if (form->FCalcCount == 0 || form->CalculationRunning() || form->tmrCalc.isActive() || form->tmrAuto.isActive())
      return;
    poll.stop();
    // The pointer rests on a point of the chart, so the readout and its marker show.
    const QSize s = form->pbSmith->size();
    form->pbSmithMouseMove(s.width() / 2 + s.width() / 10, s.height() / 2 - s.height() / 8);
    QTimer::singleShot(300, form, [&] {
      result = form->grab().save(out, "PNG") ? 0 : 1;
      if (result != 0) std::fprintf(stderr, "kunne ikke skrive %s\n", argv[1]);
      QApplication::quit();
    });
  });
  poll.start(100);
  QTimer::singleShot(120000, &app, [] { QApplication::exit(3); });
  const int code = QApplication::exec();
  delete form;
  return code != 0 ? code : result;
}
