// Reading measurements and the tuner catalogue: a 100 000-point S1P file (target
// at most 0.2 s) and a catalogue of 500 tuner files (target at most 0.5 s). The
// readers stay linear in their input: a tuner file at the 1 MB limit made of tiny
// sections, and a coil-Q table of 200 000 pairs in falling order (targets: at most
// 0.2 s each; both took minutes or seconds per file when they were quadratic). Storing
// an own tuner beside 500, and a write into a folder of 10 000 files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "io/fileio.h"
#include "io/folders.h"
#include "io/ini.h"
#include "io/measurement.h"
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

// The other formats through the reader of every format: an AntScope2 CSV, a vna/J CSV
// with ";" and decimal commas, a four-port Touchstone file, 100 000 points each.
QString MeasurementFile100k(const char* name) {
  const QString p = BenchDir().filePath(QString::fromUtf8(name));
  QFile f(p);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  const QString n = QString::fromUtf8(name);
  QByteArray text = n.endsWith(".s4p") ? "# MHz S RI R 50\n"
                    : n.contains("vnaj")  ? "Frequency(Hz);Return Loss(dB);Phase(deg);Rs;SWR;Xs;|Z|;Theta\n"
                                          : "#Frequency(MHz);R;X\r\n";
  char line[256];
  for (int i = 0; i < 100000; ++i) {
    const double mhz = 1.0 + i * 0.0005;
    if (n.endsWith(".s4p"))
      std::snprintf(line, sizeof line, "%.4f 0.1 0.2 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n", mhz);
    else if (n.contains("vnaj"))
      std::snprintf(line, sizeof line, "%.0f;12,5;-45,25;55,5;1,6;-12,25;56,8;-12,4\n", mhz * 1e6);
    else
      std::snprintf(line, sizeof line, "%.6f,%.2f,%.2f\r\n", mhz, 50 + 20 * std::sin(i * 1e-3), 30 * std::cos(i * 1e-3));
    text += line;
  }
  f.write(text);
  return p;
}

void BM_LoadMeasurement_100k(benchmark::State& state, const char* name) {
  const QString path = MeasurementFile100k(name);
  TS1PData data;
  for (auto _ : state) {
    double ref = 0;
    QString error;
    if (!LoadMeasurement(path, data, ref, error)) state.SkipWithError(error.toStdString().c_str());
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["points"] = static_cast<double>(data.size());
  state.counters["bytes_per_point"] = static_cast<double>(QFileInfo(path).size()) / static_cast<double>(data.size());
}
BENCHMARK_CAPTURE(BM_LoadMeasurement_100k, antscope2_csv, "antscope2.csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadMeasurement_100k, vnaj_semicolon_csv, "vnaj.csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadMeasurement_100k, four_port_touchstone, "big.s4p")->Unit(benchmark::kMillisecond);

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

// The largest tuner file the reader accepts, as tiny sections: "[s123456]\n".
void BM_IniManySections_1MB(benchmark::State& state) {
  QByteArray data;
  for (int i = 0; data.size() < (1 << 20) - 16; ++i) data += "[s" + QByteArray::number(i) + "]\n";
  for (auto _ : state) {
    TIniFile ini;
    ini.LoadData(data);
    benchmark::DoNotOptimize(ini.SectionExists("Tuner"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(BM_IniManySections_1MB)->Unit(benchmark::kMillisecond);

void BM_ParseQPairs_200k(benchmark::State& state) {
  QString text;
  for (int i = 200000; i >= 1; --i) text += QString::number(i) + QStringLiteral(":150;");
  TDoubleArr f, q;
  for (auto _ : state) {
    ParseQPairs(text, f, q);
    benchmark::DoNotOptimize(f.data());
  }
  state.counters["pairs"] = static_cast<double>(f.size());
}
BENCHMARK(BM_ParseQPairs_200k)->Unit(benchmark::kMillisecond);

// Storing one own tuner beside 500 others: the store reads the folders again to find a
// name another window may have taken (target at most 0.5 s, as the catalogue).
void BM_StoreOwnTuner_Beside500(benchmark::State& state) {
  SetProgramFolder(Catalogue500());
  TTunerDef def = BenchTuner(0);
  def.Navn = QStringLiteral("Ny egen tuner");
  QString previous = OwnFolder() + TunerFileName(def.Navn);
  QFile::remove(previous);  // from an earlier run of this benchmark
  for (auto _ : state) {
    QString error;
    if (!StoreOwnTuner(def, previous, error)) state.SkipWithError(error.toStdString().c_str());
    previous = def.FileName;
  }
  SetProgramFolder(QString());
}
BENCHMARK(BM_StoreOwnTuner_Beside500)->Unit(benchmark::kMillisecond);

// A small file written into a folder of none or 10 000 other files: every write looks for
// what a killed writer left there first.
void BM_AtomicWrite_Beside(benchmark::State& state) {
  const int others = static_cast<int>(state.range(0));
  const QString folder = BenchDir().filePath(QStringLiteral("voll%1").arg(others));
  QDir().mkpath(folder);
  for (int i = 0; i < others; ++i) {
    QFile file(folder + QStringLiteral("/fil%1.csv").arg(i));
    if (file.open(QIODevice::WriteOnly)) file.write("1\n");
  }
  const QByteArray data(1000, 'x');
  for (auto _ : state) {
    QString error;
    if (!WriteFileAtomically(folder + QStringLiteral("/ut.csv"), data, error))
      state.SkipWithError(error.toStdString().c_str());
  }
}
BENCHMARK(BM_AtomicWrite_Beside)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
