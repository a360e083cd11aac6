// Touchstone v1 one-port (.s1p) measurements.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/complex.h"

struct TS1PPoint {
  double FreqHz = 0.0;
  complex Z;  // antenna impedance, Ω
};

using TS1PData = std::vector<TS1PPoint>;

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

// Reads a whole file. On failure returns false with the reader's message in `error`
// and leaves `data` and `refOhm` untouched. What is not a regular file, and a file
// larger than kS1PFileMaxBytes, is refused unread.
bool LoadS1P(const QString& fileName, TS1PData& data, double& refOhm, QString& error,
             TS1PReadControl* control = nullptr);
// The same reader on the file's bytes (UTF-8 or, line by line, Latin-1) or on text
// already in memory (tests, fuzzing).
bool LoadS1PFromBytes(QByteArrayView bytes, TS1PData& data, double& refOhm, QString& error,
                      TS1PReadControl* control = nullptr);
bool LoadS1PFromText(const QString& text, TS1PData& data, double& refOhm, QString& error);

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

// A file read on a worker thread, so that a large one never blocks the window. The
// destructor stops the read and joins the worker.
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
  // Once finished: what LoadS1P returned, with its data, reference and message.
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
