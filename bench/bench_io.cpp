// Reading measurements and the tuner catalogue: a 100 000-point S1P file (target
// at most 0.2 s) and a catalogue of 500 tuner files (target at most 0.5 s).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "io/folders.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"

namespace {

QTemporaryDir& BenchDir() {
  static QTemporaryDir dir;
  return dir;
}

// A NanoVNA-like export: option line, a comment, leading blanks, MA values.
QString S1PFile100k() {
  static const QString path = [] {
    const QString p = BenchDir().filePath("big.s1p");
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    QByteArray text = "# MHz S MA R 50\n!   freq        S11\n";
    char line[96];
    for (int i = 0; i < 100000; ++i) {
      const double mhz = 1.0 + i * 0.0005;
      const double mag = 0.5 + 0.4 * std::sin(i * 1e-3);
      std::snprintf(line, sizeof line, "  %.4f  %.5f  %.2f\n", mhz, mag, std::fmod(i * 0.37, 360.0) - 180.0);
      text += line;
    }
    f.write(text);
    return p;
  }();
  return path;
}

// A program folder whose "predefinerte" holds 500 tuner files: relay, line and stepless.
TTunerDef BenchTuner(int i) {
  TTunerDef d;
  d.Navn = QStringLiteral("Tuner nr. %1").arg(500 - i);
  d.Type = QStringLiteral("Frittstående");
  d.MinimumL_uH = 0.2;
  d.Kontaktinduktans_nH = 20;
  d.Kondensatorside = QStringLiteral("Begge sider");
  d.Sikkerhet = QStringLiteral("Anslått");
  d.Kilde = QStringLiteral("Typisk konstruksjon; verdiene er anslått");
  d.QSpoleFreqs_MHz = {1.8, 14, 28};
  d.QSpoleValues = {150, 250, 200};
  switch (i % 3) {
    case 0:
      d.Kobling = QStringLiteral("L");
      for (int k = 0; k < 8; ++k) {
        d.L.push_back(0.05e-6 * (1 << k));
        d.C.push_back(10e-12 * (1 << k));
      }
      d.EkstraCAntenneList = {100e-12, 220e-12};
      break;
    case 1:
      d.Kobling = QStringLiteral("Linje");
      for (int k = 0; k < 8; ++k) d.Bits.push_back({k < 4 ? 2 : 4, 2.3 * (1 << (k % 4))});
      d.LavesteFrekvens_MHz = 3.5;
      break;
    default:
      d.Kobling = QStringLiteral("T");
      d.Variant = QStringLiteral("Høypass");
      d.ElementKind = {kElementC, kElementL, kElementC};
      d.ElementMin = {25e-12, 0.3e-6, 25e-12};
      d.ElementMax = {250e-12, 28e-6, 250e-12};
      break;
  }
  return d;
}

QString Catalogue500() {
  static const QString folder = [] {
    const QString program = BenchDir().filePath("program");
    for (int i = 0; i < 500; ++i) {
      TTunerDef def = BenchTuner(i);
      def.FileName = program + QStringLiteral("/predefinerte/t%1.tuner").arg(i);
      QString error;
      SaveTunerDef(def, error);
    }
    return program;
  }();
  return folder;
}

void BM_LoadS1P_100k(benchmark::State& state) {
  const QString path = S1PFile100k();
  TS1PData data;
  for (auto _ : state) {
    double ref = 0;
    QString error;
    if (!LoadS1P(path, data, ref, error)) state.SkipWithError(error.toStdString().c_str());
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["points"] = static_cast<double>(data.size());
}
BENCHMARK(BM_LoadS1P_100k)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogue_500(benchmark::State& state) {
  SetProgramFolder(Catalogue500());
  TTunerDefs defs;
  for (auto _ : state) {
    QStringList errors;
    LoadAllTuners(defs, &errors);
    benchmark::DoNotOptimize(defs.data());
  }
  state.counters["tuners"] = static_cast<double>(defs.size());
  SetProgramFolder(QString());
}
BENCHMARK(BM_LoadCatalogue_500)->Unit(benchmark::kMillisecond);

}  // namespace
