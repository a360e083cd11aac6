// vindulo-probe: how the window feels while it computes. Opens the window large enough
// for a 520 × 520 map, selects the stepless T tuner and computes its map three ways:
//   1. with the pointer moving over the chart (the readout rebuilt on every move),
//      measuring the longest delay of a 10 ms timer on the event loop;
//   2. with only the 150 ms progress repaint running;
//   3. as a bare map job without any window activity.
// Then, for the slowest shipped tuner ("Pi høypass, trinnløs"), how soon the window shows a
// readable map of the whole chart: the map's first pass (every 8th cell) done, and shown.
// Prints the figures; it never fails on them.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "draw/smithchart.h"
#include "io/folders.h"
#include "io/qtmessages.h"
#include "namedcontrols.h"
#include "silentdialogs.h"
#include "ui/mainunit.h"
#include "ui/widgets.h"

namespace {

// Runs the event loop, without spinning, until `done` holds.
void WaitUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(20);
  if (!done()) loop.exec();
}

// The pointer moves to `at` over the chart, or leaves it, as the window system reports it.
void MovePointer(QWidget& chart, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(chart.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
}

void LeavePointer(QWidget& chart) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&chart, &leave);
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct TRun {
  double MapSeconds = 0.0;
  double WindowCpu = 0.0;  // CPU time of the window's thread during the map
  double AllCpu = 0.0;     // CPU time of the whole process (workers and window)
  double WindowCpuWhileWorking = -1.0;  // ... until the last row was done
  double LongestDelayMs = 0.0;
  double LongestDelayOwnCpuMs = 0.0;  // the window thread's own CPU time within that delay
  int MouseMoves = 0;
  double LongestReadoutMs = 0.0;
};

TRun RunMap(QWidget& form, bool movePointer, bool probeLoop) {
  TRun run;
  QWidget& chart = Control<QWidget>(form, "pbSmith");
  double window0 = 0.0, all0 = 0.0;
  QElapsedTimer clock;
  qint64 last = 0;
  double lastCpu = 0.0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double delay = (now - last) / 1e6 - 10.0;
    if (delay > run.LongestDelayMs) {
      run.LongestDelayMs = delay;
      run.LongestDelayOwnCpuMs = (cpu - lastCpu) * 1000.0;
    }
    last = now;
    lastCpu = cpu;
    if (run.WindowCpuWhileWorking < 0.0 && Model(form).MapJob() && Model(form).MapJob()->Progress() >= 1.0)
      run.WindowCpuWhileWorking = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - window0;
  });
  QTimer mouse;
  double angle = 0.0;
  QObject::connect(&mouse, &QTimer::timeout, [&] {
    const QSize s = chart.size();
    const double r = std::min(s.width(), s.height()) * 0.3;
    angle += 0.05;
    QElapsedTimer t;
    t.start();
    MovePointer(chart, QPoint(static_cast<int>(s.width() / 2 + r * std::cos(angle)),
                              static_cast<int>(s.height() / 2 + r * std::sin(angle))));
    run.LongestReadoutMs = std::max(run.LongestReadoutMs, t.nsecsElapsed() / 1e6);
    ++run.MouseMoves;
  });
  window0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  all0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  Control<QPushButton>(form, "btnCalc").click();
  clock.start();
  // Without the probe a slower timer notes when the last row is done.
  lastCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  probe.start(probeLoop ? 10 : 50);
  if (movePointer) mouse.start(15);
  QElapsedTimer map;
  map.start();
  WaitUntil([&] { return MapDone(form); });
  run.MapSeconds = map.nsecsElapsed() / 1e9;
  run.WindowCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - window0;
  run.AllCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - all0;
  // A map done between two ticks of the slower timer: the window's time until it showed.
  if (run.WindowCpuWhileWorking < 0.0) run.WindowCpuWhileWorking = run.WindowCpu;
  probe.stop();
  mouse.stop();
  LeavePointer(chart);
  return run;
}

// Selects the first tuner of the list whose text starts with `prefix`; false if none does.
bool SelectTuner(QWidget& form, const QString& prefix) {
  QComboBox& tuners = Control<QComboBox>(form, "cbTuner");
  for (int i = 0; i < tuners.count(); ++i)
    if (tuners.itemText(i).startsWith(prefix)) {
      tuners.setCurrentIndex(i);
      return true;
    }
  return false;
}

struct TFirstMap {
  double PassSeconds = -1.0;   // the job's first pass done
  double ShownSeconds = -1.0;  // the window's map picture shows every cell of it
  double MapSeconds = 0.0;
};

// From "Regn ut" to the first pass of the map done in the job, to the window's picture
// showing every cell of that pass, and to the whole map.
TFirstMap FirstReadableMap(QWidget& form) {
  TFirstMap run;
  const TChartView& chart = Control<TChartView>(form, "pbSmith");
  const TMapPicture& picture = chart.MapPicture();
  QElapsedTimer clock;
  bool rebuilt = false;  // the growing picture belongs to this map
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const TMapJob* job = Model(form).MapJob();
    if (!job) return;
    const double now = clock.nsecsElapsed() / 1e9;
    if (run.PassSeconds < 0.0 && job->CoarsePassDone()) run.PassSeconds = now;
    // The click marks the picture out of date; it is valid again once drawn for this map.
    rebuilt = rebuilt || picture.Valid();
    if (run.PassSeconds < 0.0 || run.ShownSeconds >= 0.0 || !rebuilt) return;
    const QImage& cells = picture.GrowingCells();
    const int n = job->N();
    if (cells.size() != QSize(n, n)) return;
    const QRgb blank = CellColor(TMapCell{}, Model(form).Fields().rgView);
    for (int32_t k = 0; k < job->CoarsePassCellCount(); ++k) {
      const int32_t index = job->CellOrder()[static_cast<size_t>(k)];
      if (cells.pixel(index % n, index / n) == blank) return;
    }
    run.ShownSeconds = now;
  });
  Control<QPushButton>(form, "btnCalc").click();
  clock.start();
  poll.start(5);
  WaitUntil([&] { return MapDone(form); });
  run.MapSeconds = clock.nsecsElapsed() / 1e9;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  KeepQtMessagesOffTerminal();
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const QDir shipped(QApplication::applicationDirPath() + QStringLiteral("/predefinerte"));
  QDir(folder.path()).mkpath(QStringLiteral("predefinerte"));
  for (const QString& name : shipped.entryList({QStringLiteral("*.tuner")}, QDir::Files))
    QFile::copy(shipped.filePath(name), folder.path() + QStringLiteral("/predefinerte/") + name);
  SetProgramFolder(folder.path());

  TSilentDialogs dialogs;
  TMainForm form(dialogs);
  form.resize(1700, 1250);
  form.show();
  WaitUntil([&] { return MapDone(form); });
  QComboBox& tuners = Control<QComboBox>(form, "cbTuner");
  int row = -1;
  for (int i = 0; i < tuners.count(); ++i)
    if (tuners.itemText(i).startsWith(QStringLiteral("T lavpass"))) row = i;
  if (row < 0) {
    std::fprintf(stderr, "fant ikke den trinnløse T-tuneren\n");
    return 1;
  }
  tuners.setCurrentIndex(row);
  const QWidget& chart = Control<QWidget>(form, "pbSmith");
  const int n = MapResolution(chart.width(), chart.height());
  std::printf("Kartet: %d × %d celler, tuner «%s», %d arbeidstråder\n", n, n, tuners.currentText().toUtf8().constData(),
              DefaultWorkerCount());

  const TRun pointer = RunMap(form, true, true);
  std::printf("Med musepekeren i bevegelse: kart %.2f s, lengste forsinkelse i hendelsesløkken %.1f ms "
              "(vinduets egen CPU-tid i den: %.1f ms), %d musebevegelser, lengste avlesning %.1f ms\n",
              pointer.MapSeconds, pointer.LongestDelayMs, pointer.LongestDelayOwnCpuMs, pointer.MouseMoves,
              pointer.LongestReadoutMs);
  const TRun progress = RunMap(form, false, false);
  const double workers = std::max(progress.AllCpu - progress.WindowCpu, 1e-9);
  std::printf("Bare fremdriften hvert 150. ms: kart %.2f s\n"
              "  vinduets tråd brukte %.3f s CPU mens arbeidstrådene regnet %.2f s CPU (%.1f %%), "
              "%.3f s med den ferdige tegningen (%.1f %%)\n",
              progress.MapSeconds, progress.WindowCpuWhileWorking, workers,
              progress.WindowCpuWhileWorking / workers * 100.0, progress.WindowCpu, progress.WindowCpu / workers * 100.0);

  QElapsedTimer bare;
  bare.start();
  const TWindowModel& model = Model(form);
  TMapJob job(model.CalcSpec(), n, model.CalcLoss(), model.CalcFeed());
  job.Start();
  job.WaitForWorkers();
  const double bareSeconds = bare.nsecsElapsed() / 1e9;
  std::printf("Uten vindu: kart %.2f s (veggtid, avhenger av hva maskinen ellers gjør: %+.1f %%)\n", bareSeconds,
              (progress.MapSeconds / bareSeconds - 1.0) * 100.0);

  const QString slowest = QStringLiteral("Pi høypass, trinnløs");
  if (!SelectTuner(form, slowest)) {
    std::fprintf(stderr, "fant ikke tuneren «%s»\n", slowest.toUtf8().constData());
    return 1;
  }
  WaitUntil([&] { return MapDone(form); });
  const TFirstMap first = FirstReadableMap(form);
  std::printf("Første lesbare kart, «%s», %d × %d: første gjennomgang (hver 8. celle) ferdig etter %.2f s, "
              "vist i vinduet etter %.2f s, hele kartet %.2f s\n",
              slowest.toUtf8().constData(), n, n, first.PassSeconds, first.ShownSeconds, first.MapSeconds);
  return 0;
}
