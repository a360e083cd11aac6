#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/tablejob.h"
#include "io/tunerlib.h"
#include "support/even_points.h"
#include "support/qt_print.h"
#include "support/shipped_tuner.h"
#include "support/table_texts.h"

namespace {

TS1PData Points(int n, double f0MHz, double f1MHz) {
  return EvenPoints(n, f0MHz, f1MHz, [](double f) { return complex{12.0 + 5.0 * f, 45.0 * std::sin(0.4 * f)}; });
}

}  // namespace

// The job's rows are the serial table's, text for text, for every kind of tuner, with
// and without a feed line, for short and long (spread) measurements.
TEST(TableJob, WorkersGiveTheSerialTable) {
  for (const char* file : {"rele_l_7x7_binaer.tuner", "linjetuner_2x4_3_5mhz.tuner", "pi_lavpass_trinnlos.tuner",
                           "balansert_rele_l_7x7.tuner"}) {
    for (const int n : {7, 1001}) {
      for (const bool cable : {false, true}) {
        SCOPED_TRACE(std::string(file) + " n=" + std::to_string(n) + (cable ? " cable" : ""));
        TWindowState w;
        SelectShipped(w, file);
        w.Fields.cbCable = cable;
        w.Fields.edLength = 17.0;
        const TS1PData data = Points(n, 3.0, 30.0);
        const TResultTable serial = BuildResultTable(w.Selection, w.Fields, data);
        const TTableInput input = PrepareResultTable(w.Selection, w.Fields, data);
        EXPECT_EQ(TableTexts(ComputeResultTable(input)), TableTexts(serial));
        TTableJob job(input, 3);
        job.Start();
        TResultTable parallel;
        while (!job.TakeResult(parallel)) std::this_thread::yield();
        EXPECT_EQ(job.Progress(), 1.0);
        EXPECT_EQ(parallel.RowPoints, serial.RowPoints);
        EXPECT_EQ(TableTexts(parallel), TableTexts(serial));
      }
    }
  }
}

TEST(TableJob, EmptyTableFinishesAtOnceAndAStoppedJobHandsOverNothing) {
  TWindowState w;
  SelectShipped(w, "pi_lavpass_trinnlos.tuner");
  // The typed impedance, or no measurement: no rows, nothing to wait for.
  for (const int32_t source : {1, 0}) {
    w.Fields.cbAntSrc = source;
    TTableJob empty(PrepareResultTable(w.Selection, w.Fields, source == 1 ? Points(50, 3.0, 30.0) : TS1PData{}));
    empty.Start();
    EXPECT_TRUE(empty.IsFinished());
    TResultTable t;
    t.Rows.resize(3);
    EXPECT_TRUE(empty.TakeResult(t));
    EXPECT_TRUE(t.Rows.empty());
    EXPECT_TRUE(t.RowPoints.empty());
  }

  // A stopped job hands over nothing.
  w.Fields.cbAntSrc = 0;
  TTableJob stopped(PrepareResultTable(w.Selection, w.Fields, Points(3000, 1.8, 30.0)), 2);
  // Stopped before its workers start, so that no busy machine can let them finish
  // first: they leave at once and the job hands over nothing.
  stopped.Stop();
  stopped.Start();
  stopped.Stop();
  EXPECT_FALSE(stopped.IsFinished());
  EXPECT_LT(stopped.Progress(), 1.0);
  TResultTable r;
  EXPECT_FALSE(stopped.TakeResult(r));
  {
    // Destroyed while running: the destructor stops and joins.
    TTableJob running(PrepareResultTable(w.Selection, w.Fields, Points(3000, 1.8, 30.0)), 2);
    running.Start();
  }
}

// The job works on its own copies: the caller's measurement may change or go meanwhile.
TEST(TableJob, InputIsACopy) {
  TWindowState w;
  SelectShipped(w, "rele_l_7x7_binaer.tuner");
  TS1PData data = Points(40, 3.0, 30.0);
  const TResultTable serial = BuildResultTable(w.Selection, w.Fields, data);
  TTableJob job(PrepareResultTable(w.Selection, w.Fields, data), 2);
  data.clear();
  data.shrink_to_fit();
  job.Start();
  TResultTable t;
  while (!job.TakeResult(t)) std::this_thread::yield();
  EXPECT_EQ(TableTexts(t), TableTexts(serial));
}
