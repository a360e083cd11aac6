// Until the window exists, the program computes one map of the tuner the window
// starts with (the custom binary tuner with its default fields) and prints the
// status line the window will show.
#include <QCoreApplication>
#include <cstdio>

#include "app/chartcaption.h"
#include "app/tunerspec.h"
#include "calc/mapcalc.h"
#include "io/numtext.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TTunerSelection selection;
  selection.ComboMap = {kCustomTunerRow};
  TTunerFields fields;
  fields.cbTuner = 0;
  const TTunerSpec spec = BuildTunerSpec(selection, fields);

  const TLossSpec loss;  // Q 150 / 1000, 50 mΩ contact, 20 mΩ series, 100 W
  const TFeedSpec feed;  // no feed line
  const int32_t n = 520;
  TMapJob job(spec, n, loss, feed);
  job.Start();
  job.WaitForWorkers();
  const QString status = MapFinishedText(n, job.ElapsedSeconds(), spec.FreqHz);
  std::printf("%s\n", status.toUtf8().constData());
  return 0;
}
