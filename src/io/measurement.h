// Opening a measured antenna whatever program wrote it: Touchstone (io/touchstone),
// CSV from analysers and AntScope2's .asd (io/csvmeasurement). The format is told from
// the content first and from the file's extension only where the content leaves it open.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

#include "io/touchstone.h"

enum class TMeasurementFormat { Touchstone, Csv, Asd };

// Reads a whole measurement file of any format into `data` (with its format, source,
// reference and notes) and `refOhm` (the reference of the values, 50 Ω where a file
// gives impedances). On failure returns false with a message in Norwegian ("Linje N: …"
// where a line is to blame) and leaves `data` and `refOhm` untouched. What is not a
// regular file, and a file larger than kS1PFileMaxBytes, is refused unread.
bool LoadMeasurement(const QString& fileName, TS1PData& data, double& refOhm, QString& error,
                     TS1PReadControl* control = nullptr);
// The same on a file's bytes; `fileName` only lends its extension where the content
// leaves the format open (and the number of ports of a Touchstone file).
bool LoadMeasurementFromBytes(QByteArrayView bytes, const QString& fileName, TS1PData& data, double& refOhm,
                              QString& error, TS1PReadControl* control = nullptr);

// Which reader the bytes go to.
TMeasurementFormat DetectMeasurementFormat(QByteArrayView text, const QString& fileName);

// The open dialog's filters: every format together, each format alone, and all files.
QStringList MeasurementFileFilters();

// ---- shared by the readers ----

// The bytes as UTF-8 or Latin-1 text: a UTF-8 byte-order mark is dropped, UTF-16 and
// UTF-32 with a byte-order mark are converted to UTF-8 in `storage`. Other text with NUL
// bytes is refused with a message.
bool MeasurementTextBytes(QByteArrayView bytes, QByteArray& storage, QByteArrayView& text, QString& error);

// The physical lines of a file: CR, LF and CR LF each end one, and every line counts
// from 1, blank ones too. With a control, progress is reported and a stop request
// honoured every 64 kB.
class TLineWalker {
 public:
  explicit TLineWalker(QByteArrayView bytes, TS1PReadControl* control = nullptr) : FBytes(bytes), FControl(control) {}
  // The next line without its end; false at the end of the bytes or when stopped.
  bool Next(QByteArrayView& line);
  qint64 LineNo() const { return FLineNo; }
  bool Stopped() const { return FStopped; }
  // A copy that looks ahead without reporting progress.
  TLineWalker LookAhead() const {
    TLineWalker copy = *this;
    copy.FControl = nullptr;
    return copy;
  }
  void ReportDone() const;

 private:
  QByteArrayView FBytes;
  TS1PReadControl* FControl = nullptr;
  qsizetype FPos = 0;
  qsizetype FNextControl = qsizetype{1} << 16;
  qint64 FLineNo = 0;
  bool FStopped = false;
};

// Leading and trailing blanks and control characters cut.
QByteArrayView TrimmedBytes(QByteArrayView bytes);

// The program a comment or title names ("AntScope2", "NanoVNA-Saver", "vna/J", …), as
// it is usually written; empty when it names none the reader knows.
QString ProgramNamedIn(QStringView text);

// A number of the strict grammar of ReadNumber, read without allocating, in the range
// of a double; false for anything else, which then goes to ReadNumber for its message
// (files hold hundreds of thousands of numbers). With decimalComma one "," may stand
// for the point (and then no "." may).
bool PlainNumber(QByteArrayView text, double& v);
bool PlainNumber(QStringView text, double& v, bool decimalComma = false);

// Messages shared by the readers; the token is quoted readable and cut.
QString NotANumberMessage(qint64 lineNo, QStringView token);
QString TooLargeMessage(qint64 lineNo, QStringView token);
QString StoppedMessage();
QString NoPointsMessage();

// How many points a file of `bytes` bytes can have at most, for reserving the array
// once: growing by doubling would hold the old and the new array together.
size_t PointsToReserve(QByteArrayView bytes, qsizetype minBytesPerPoint);

// A reflection coefficient against `r` as an impedance; Γ = 1 exactly is moved to
// 0.999999 so that the division stays finite.
complex ImpedanceFromGamma(complex gamma, double r);
