// Until the window exists, the program computes one map of the default tuner
// and prints the status line the window will show.
#include <chrono>
#include <cstdio>
#include <thread>

#include "calc/mapcalc.h"

int main() {
  TTunerSpec spec;
  spec.FreqHz = 3.5e6;
  spec.Z0 = 50.0;
  spec.LStep = 100e-9;
  spec.LBits = 7;
  spec.CStep = 10e-12;
  spec.CBits = 7;
  spec.MinL = 0.2e-6;
  spec.ContactL = 20e-9;
  PrepareSpec(spec);

  TLossSpec loss;  // Q 150 / 1000, 50 mΩ contact, 20 mΩ series, 100 W
  TFeedSpec feed;  // no feed line
  const int32_t n = 520;
  TMapJob job(spec, n, loss, feed);
  job.Start();
  while (!job.IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::printf("Ferdig: %d × %d punkter på %.1f s (%.3f MHz)\n", n, n, job.ElapsedSeconds(), spec.FreqHz / 1e6);
  return 0;
}
