// vindulo-screenshot OUT.png FOLDER [S1P [kabellengde|tunervalg]]: opens the window with
// FOLDER as its program folder, optionally opens a measurement and shows the cable-length
// or the tuner-ranking page, waits for the map (and the sweep or the ranking), rests the
// pointer on the chart and saves the window.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "io/folders.h"
#include "io/qtmessages.h"
#include "namedcontrols.h"
#include "silentdialogs.h"
#include "ui/mainunit.h"
#include "ui/qttexts.h"

// A 100 ms poll takes the window through its stages: a tick returns early while work is
// unfinished, one tick opens the measurement and turns to the page, and the last stops the poll,
// moves the pointer and schedules the grab. Exits with 0 when saved, 1 when not, 2 on bad
// arguments, 3 on timeout and 4 when the measurement was not read.
int main(int argc, char** argv) {
  KeepQtMessagesOffTerminal();
  QApplication app(argc, argv);
  // VINDULO_LANG=en: the window in English.
  TLanguage language = TLanguage::Norsk;
  LanguageFromCode(qEnvironmentVariable("VINDULO_LANG"), language);
  InstallLanguage(app, language);
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "bruk: vindulo-screenshot BILDE.png PROGRAMMAPPE [S1P-FIL [kabellengde|tunervalg|frekvens]]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  SetProgramFolder(QString::fromLocal8Bit(argv[2]));
  TSilentDialogs dialogs;
  auto* form = new TMainForm(dialogs);
  form->show();
  const QString measurement = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  const QString page = argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString();
  const bool sweepPage = page == QStringLiteral("kabellengde");
  const bool rankPage = page == QStringLiteral("tunervalg");
  const bool freqPage = page == QStringLiteral("frekvens");
  if (!page.isEmpty() && !sweepPage && !rankPage && !freqPage) {
    std::fprintf(stderr, "ukjent side «%s»: kabellengde, tunervalg eller frekvens\n", argv[4]);
    return 2;
  }
  // Starts true when no measurement is given, which skips the opening step.
  bool measurementOpened = measurement.isEmpty();
  int result = 1;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, form, [&] {
    const TWindowModel& model = Model(*form);
    const bool computing = model.MapJob() && model.MapJob()->Progress() < 1.0;
    if (!MapDone(*form) || computing || model.MeasurementReading()) return;
    if (!measurementOpened) {
      // Set before the click, so no later tick opens the file a second time.
      measurementOpened = true;
      // Must be set before the click: the dialog hands this name out once and then clears it.
      dialogs.NextOpenFile = measurement;
      Control<QPushButton>(*form, "btnOpenS1P").click();
      if (sweepPage) Control<QTabWidget>(*form, "pcBottom").setCurrentWidget(&Control<QWidget>(*form, "tsSweep"));
      if (rankPage) Control<QTabWidget>(*form, "pcBottom").setCurrentWidget(&Control<QWidget>(*form, "tsRank"));
      if (freqPage) Control<QTabWidget>(*form, "pcBottom").setCurrentWidget(&Control<QWidget>(*form, "tsFreq"));
      // Leaves the waiting to later ticks, which test the map and the reading afresh.
      return;
    }
    // Reading has ended by now, so a file name that differs from the argument means it was not
    // taken over.
    if (!measurement.isEmpty() && model.MeasurementFile() != measurement) {
      std::fprintf(stderr, "kunne ikke lese %s\n", argv[3]);
      poll.stop();
      QApplication::exit(4);
      return;
    }
    if (sweepPage && !model.SweepValid()) return;
    if (rankPage && !model.RankingValid()) return;
    if (freqPage && (!model.FreqCurvesValid() || model.FreqCurvesRunning())) return;
    // Stopped before the grab is scheduled; another tick within the 300 ms would schedule a second
    // one.
    poll.stop();
    // The pointer rests on a point of the chart, so the readout and its marker show.
    QWidget& chart = Control<QWidget>(*form, "pbSmith");
    // Right of and above the centre: a 500 × 400 chart gives (300, 150).
    const QPoint at(chart.width() / 2 + chart.width() / 10, chart.height() / 2 - chart.height() / 8);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(chart.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    // The delay lets the event loop repaint the chart with the readout before the grab.
    QTimer::singleShot(300, form, [&] {
      result = form->grab().save(out, "PNG") ? 0 : 1;
      if (result != 0) std::fprintf(stderr, "kunne ikke skrive %s\n", argv[1]);
      QApplication::quit();
    });
  });
  poll.start(100);
  // Gives up after two minutes if a stage never finishes.
  QTimer::singleShot(120000, &app, [] { QApplication::exit(3); });
  const int code = QApplication::exec();
  delete form;
  // quit() ends the loop with 0, so result decides; a timeout returns 3 whatever result holds.
  return code != 0 ? code : result;
}
