// The measured antenna (TS1PData) and the Touchstone reader: versions 1.x and 2.0,
// S, Z and Y parameters of any number of ports, of which port 1's reflection is the
// antenna. io/measurement opens a measurement file of any format.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/complex.h"

struct TS1PPoint {
  double FreqHz = 0.0;
  complex Z;  // antenna impedance, Ω
};

// What the values of a file were before they became impedances, for the text that says
// what they were given against.
enum class TS1PValues {
  Reflection,            // Γ against RefOhm
  NormalisedImpedance,   // Z / RefOhm (Touchstone 1.x Z parameters)
  NormalisedAdmittance,  // Y · RefOhm (Touchstone 1.x Y parameters)
  Impedance,             // ohms (R and X columns, Touchstone 2.0 Z)
  Admittance,            // siemens (Touchstone 2.0 Y)
};

// The points in file order, and where they came from. A vector of points to every
// calculation; the rest only says what the file was.
struct TS1PData : std::vector<TS1PPoint> {
  using std::vector<TS1PPoint>::vector;
  QString Format;  // "Touchstone", "Touchstone 2.0", "CSV", "ASD"; empty when not read from a file
  QString Source;  // the program that wrote the file, when the file names it or its layout is its own
  double RefOhm = 50.0;
  TS1PValues Values = TS1PValues::Reflection;
  QStringList Notes;  // what the reader did that the user should know ("S11 fra en toportsfil")
};

// Longest option line, in bytes after the comment is cut and blanks trimmed. A real one
// ("# MHz S RI R 50") is a few dozen; the limit keeps a hostile line from costing
// memory per token.
inline constexpr int32_t kS1POptionLineMaxBytes = 1000;

// Files up to this size are read where they are opened (a few milliseconds); a larger
// one is read by a TS1PReadJob so that the window keeps responding.
inline constexpr qint64 kS1PInlineReadMaxBytes = qint64{256} << 10;

// Lets another thread follow a read and stop it.
struct TS1PReadControl {
  std::atomic<bool> Stop{false};
  std::atomic<int32_t> Permille{0};  // of the file read so far
};

// Reads a whole Touchstone file. On failure returns false with the reader's message in
// `error` and leaves `data` and `refOhm` untouched. What is not a regular file, and a
// file larger than kS1PFileMaxBytes, is refused unread. The extension .sNp says how many
// ports the file has unless its content says so itself.
bool LoadS1P(const QString& fileName, TS1PData& data, double& refOhm, QString& error,
             TS1PReadControl* control = nullptr);
// The same reader on the file's bytes (UTF-8, Latin-1 line by line, or UTF-16 with a
// byte-order mark) or on text already in memory (tests, fuzzing). `ports` is what the
// file's name says (0: unknown, then the content decides, or one port).
bool LoadS1PFromBytes(QByteArrayView bytes, TS1PData& data, double& refOhm, QString& error,
                      TS1PReadControl* control = nullptr, int32_t ports = 0);
bool LoadS1PFromText(const QString& text, TS1PData& data, double& refOhm, QString& error);

// The number of ports an extension names: 1 for ".s1p", 4 for ".S4P"; 0 for any other.
int32_t TouchstonePortsFromName(const QString& fileName);

// Linear interpolation of the impedance between the first pair of neighbouring points
// whose frequencies enclose freqHz, in file order; false (and z = 0) outside the
// measured range.
bool S1PImpedanceAt(const TS1PData& data, double freqHz, complex& z);

// The measured range, lowest to highest frequency whatever the order of the file
// (0 – 0 for no points).
struct TS1PRange {
  double LowHz = 0.0;
  double HighHz = 0.0;
};
TS1PRange S1PRange(const TS1PData& data);
bool S1PCovers(const TS1PData& data, double freqHz);

// A point can be a measured antenna only above 0 Hz and with |Γ| ≤ 1 (R ≥ 0 against a
// positive reference). Others come from an instrument that was not calibrated (or a
// file that was edited by hand); they stay in the data but are never evaluated.
bool S1PPointUsable(const TS1PPoint& point);
int32_t S1PUnusableCount(const TS1PData& data);

// A measurement file of any format (LoadMeasurement, io/measurement) read on a worker
// thread, so that a large one never blocks the window. The destructor stops the read
// and joins the worker.
class TS1PReadJob {
 public:
  explicit TS1PReadJob(QString fileName);
  ~TS1PReadJob();
  TS1PReadJob(const TS1PReadJob&) = delete;
  TS1PReadJob& operator=(const TS1PReadJob&) = delete;

  void Start();
  bool IsFinished() const { return FFinished.load(std::memory_order_acquire); }
  double Progress() const { return FControl.Permille.load(std::memory_order_relaxed) / 1000.0; }
  const QString& FileName() const { return FFileName; }
  // Once finished: what LoadMeasurement returned, with its data, reference and message.
  bool Ok() const { return FOk; }
  TS1PData& Data() { return FData; }
  double RefOhm() const { return FRefOhm; }
  const QString& Error() const { return FError; }

 private:
  QString FFileName;
  TS1PReadControl FControl;
  TS1PData FData;
  double FRefOhm = 50.0;
  QString FError;
  bool FOk = false;
  std::atomic<bool> FFinished{false};
  std::thread FThread;
};
