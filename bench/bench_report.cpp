// The report: what the window's thread does itself (gathering the input before the
// workers start, laying out and compressing the PDF once they are done; each should stay
// well under the 100 ms the window may wait) and the whole report on all workers, for
// the LWA dipole (1001 points) with every shipped tuner ranked.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include "app/report.h"
#include "draw/reportpdf.h"
#include "gui_app.h"
#include "io/touchstone.h"
#include "shipped_tuners.h"

namespace {

TReportInput Input() {
  static const TS1PData data = [] {
    TS1PData d;
    double ref = 50.0;
    QString error;
    LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p"), d,
            ref, error);
    return d;
  }();
  TTunerSelection selection;
  selection.Defs = ShippedTuners();
  for (const TTunerListRow& row : TunerListRows(selection.Defs)) selection.ComboMap.push_back(row.Index);
  TWindowFields fields;
  selection.SelectRow(3);
  ApplySelectedTuner(selection, fields);
  fields.edFreq = 14.1;
  fields.cbCable = true;
  return PrepareReport(QStringLiteral("Vindulo"), QDateTime::currentDateTime(), selection, fields,
                       TReportMeasurement{data, QStringLiteral("lwa.s1p")});
}

void BM_ReportPrepare(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Input());
}

void BM_ReportWhole(benchmark::State& state) {
  const TReportInput input = Input();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeReport(input));
}

void BM_ReportPdfLayout(benchmark::State& state) {
  EnsureGuiApp();
  const TReportData report = ComputeReport(Input());
  QString error;
  for (auto _ : state) {
    const QByteArray pdf = RenderReportPdf(report, error);
    benchmark::DoNotOptimize(pdf.data());
    state.counters["bytes"] = static_cast<double>(pdf.size());
  }
}

}  // namespace

BENCHMARK(BM_ReportPrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportPdfLayout)->Unit(benchmark::kMillisecond);
