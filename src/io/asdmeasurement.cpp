/*
 * Reads the JSON in one forward pass without building a tree. Read walks the top object and hands
 * the "Measurements" array to Measurements, which has Measurement turn its elements into points;
 * SkipValue steps over the other members. They share the position FPos and the line count FLine,
 * so a helper must leave FPos just past what it consumed. A false result is passed straight up and
 * ends the read. Points gather in FPoints and reach the caller's `data` only when the whole text
 * has been accepted.
 */
#include "io/asdmeasurement.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "io/measurement.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// Just enough JSON for {"DotsNumber": n, "Measurements": [{"fq": …, "r": …, "x": …}, …]}:
// every other member is skipped whatever it holds, nesting to a bounded depth.
class TAsdReader {
 public:
  TAsdReader(QByteArrayView text, TS1PReadControl* control) : FText(text), FControl(control) {}
  bool Read(TS1PData& data, double& refOhm, QString& error);

 private:
  // SkipValue calls itself for nested values, so this limit also bounds the call stack. Depth 64
  // is still read and 65 is refused.
  static constexpr int kMaxDepth = 64;
  void SkipBlanks();
  bool Fail(const QString& what, QString& error);
  bool Fail(const char* what, QString& error) { return Fail(QString::fromUtf8(what), error); }
  bool Expect(char c, QString& error);
  bool String(QString* out, QString& error);
  bool Number(double& v, QString& token, QString& error);
  bool SkipValue(int depth, QString& error);
  bool Measurement(QString& error);
  bool Measurements(QString& error);
  bool Poll();

  // A view, not a copy: the caller's bytes must outlive the reader.
  QByteArrayView FText;
  TS1PReadControl* FControl = nullptr;
  qsizetype FPos = 0;
  // Position from which Poll looks at the control again, 65536 bytes after the previous look.
  qsizetype FNextControl = qsizetype{1} << 16;
  // Advanced in SkipBlanks alone, so line breaks have to be consumed there for the messages to
  // name the right line.
  qint64 FLine = 1;
  // Set by Poll, and makes Fail report the stop in place of a JSON error.
  bool FStopped = false;
  // Tells a file without "Measurements" from one whose array is empty; Read gives them different
  // messages.
  bool FFound = false;
  int64_t FSkipped = 0;
  TS1PData FPoints;
};

// Returns false only when a stop is requested. It is cheap enough to call for every value, since
// most calls end at the position test: a look at byte 70000 puts the next one at 135536.
bool TAsdReader::Poll() {
  if (!FControl || FPos < FNextControl) return true;
  FNextControl = FPos + (qsizetype{1} << 16);
  if (FControl->Stop.load(std::memory_order_relaxed)) {
    FStopped = true;
    return false;
  }
  // Progress in thousandths of the bytes read: 500000 of 2000000 gives 250.
  FControl->Permille.store(static_cast<int32_t>(static_cast<double>(FPos) / static_cast<double>(FText.size()) * 1000.0),
                           std::memory_order_relaxed);
  return true;
}

void TAsdReader::SkipBlanks() {
  while (FPos < FText.size()) {
    const char c = FText[FPos];
    if (c == '\n') ++FLine;
    else if (c == '\r') {
      // "\r\n" counts as one line because its "\r" is left for the "\n" to count; a lone "\r"
      // counts by itself.
      if (FPos + 1 >= FText.size() || FText[FPos + 1] != '\n') ++FLine;
    } else if (c != ' ' && c != '\t') {
      break;
    }
    ++FPos;
  }
}

// The false result lets callers write `return Fail(…)`. After a stop `what` is ignored, which is
// why the callers of Poll pass an empty text.
bool TAsdReader::Fail(const QString& what, QString& error) {
  if (FStopped) error = StoppedMessage();
  else
    error = QCoreApplication::translate("AsdMeasurement", "Linje %1: AntScope2-filen er ikke gyldig JSON (%2).").arg(FLine).arg(what);
  return false;
}

// Skips blanks first, so callers need not; on a mismatch FPos stays at the unexpected character.
bool TAsdReader::Expect(char c, QString& error) {
  SkipBlanks();
  if (FPos < FText.size() && FText[FPos] == c) {
    ++FPos;
    return true;
  }
  return Fail(QCoreApplication::translate("AsdMeasurement", "venter «%1»").arg(QChar::fromLatin1(c)), error);
}

bool TAsdReader::String(QString* out, QString& error) {
  if (!Expect('"', error)) return false;
  const qsizetype start = FPos;
  while (FPos < FText.size() && FText[FPos] != '"') {
    // Steps over the escaped character, so that \" does not end the text. The escapes are not
    // decoded here: the bytes go to DecodeTextLine as they stand in the file.
    if (FText[FPos] == '\\') ++FPos;
    else if (FText[FPos] == '\n') return Fail(QCoreApplication::translate("AsdMeasurement", "tekst over flere linjer"), error);
    ++FPos;
  }
  // A backslash as the last byte moves FPos one past the end, so the test must be >= and not ==.
  if (FPos >= FText.size()) return Fail(QCoreApplication::translate("AsdMeasurement", "teksten slutter ikke"), error);
  if (out) *out = DecodeTextLine(FText.sliced(start, FPos - start));
  ++FPos;
  return true;
}

bool TAsdReader::Number(double& v, QString& token, QString& error) {
  SkipBlanks();
  // AntScope2 writes numbers; a number in quotes is read the same.
  if (FPos < FText.size() && FText[FPos] == '"') {
    if (!String(&token, error)) return false;
  } else {
    // Collects characters without judging their order: "1-2" is taken whole and left to
    // ReadNumber. strchr also finds the zero that ends its set, so a zero byte in the file is
    // ruled out separately.
    const qsizetype start = FPos;
    while (FPos < FText.size() && std::strchr("+-0123456789.eE", FText[FPos]) != nullptr && FText[FPos] != 0) ++FPos;
    token = QString::fromLatin1(FText.sliced(start, FPos - start));
    if (token.isEmpty()) {
      if (FText.sliced(FPos).startsWith("null")) {
        // `v` is left as the caller set it, so the NAN given by Measurement survives and marks the
        // value as missing.
        FPos += 4;
        return true;  // no value: the point is skipped
      }
      return Fail(QCoreApplication::translate("AsdMeasurement", "venter et tall"), error);
    }
  }
  switch (ReadNumber(token, v)) {
    case TNumberRead::Number: return true;
    case TNumberRead::TooLarge: error = TooLargeMessage(FLine, token); return false;
    case TNumberRead::NotANumber: break;
  }
  error = NotANumberMessage(FLine, token);
  return false;
}

bool TAsdReader::SkipValue(int depth, QString& error) {
  if (depth > kMaxDepth) return Fail(QCoreApplication::translate("AsdMeasurement", "for dypt nøstet"), error);
  // Polled here as well, so a large member that is being skipped can still be stopped.
  if (!Poll()) return Fail("", error);
  SkipBlanks();
  if (FPos >= FText.size()) return Fail(QCoreApplication::translate("AsdMeasurement", "filen slutter midt i en verdi"), error);
  const char c = FText[FPos];
  if (c == '"') return String(nullptr, error);
  if (c == '{' || c == '[') {
    const char close = c == '{' ? '}' : ']';
    ++FPos;
    // An empty container is handled before the loop, because the loop demands a member on every
    // round, also after a comma.
    SkipBlanks();
    if (FPos < FText.size() && FText[FPos] == close) {
      ++FPos;
      return true;
    }
    while (true) {
      if (c == '{') {
        if (!String(nullptr, error) || !Expect(':', error)) return false;
      }
      if (!SkipValue(depth + 1, error)) return false;
      SkipBlanks();
      if (FPos < FText.size() && FText[FPos] == ',') {
        ++FPos;
        continue;
      }
      return Expect(close, error);
    }
  }
  // Numbers, true, false and null run to the next separator or blank and are not checked for
  // validity.
  const qsizetype start = FPos;
  while (FPos < FText.size() && std::strchr(",}] \t\r\n", FText[FPos]) == nullptr) ++FPos;
  // Nothing was consumed, so a separator stands where a value should, as after the comma in
  // "[1,]".
  if (FPos == start) return Fail(QCoreApplication::translate("AsdMeasurement", "venter en verdi"), error);
  return true;
}

bool TAsdReader::Measurement(QString& error) {
  SkipBlanks();
  if (FPos >= FText.size() || FText[FPos] != '{') {
    // An element that is no object, such as null, counts as a point without a value and does not
    // fail the file.
    ++FSkipped;
    return SkipValue(1, error);
  }
  ++FPos;
  // NAN means "not given"; the test after the loop relies on it.
  double fq = NAN, r = NAN, x = NAN;
  qint64 line = FLine;
  QString rToken, xToken;
  SkipBlanks();
  if (FPos < FText.size() && FText[FPos] == '}') {
    ++FPos;
  } else {
    while (true) {
      QString key;
      if (!String(&key, error) || !Expect(':', error)) return false;
      QString token;
      // Point keys match in either case, unlike "Measurements" in Read. When a key is repeated the
      // last value counts, and a last null makes it missing again.
      const QString k = key.toLower();
      if (k == u"fq" || k == u"r" || k == u"x") {
        double v = NAN;
        line = FLine;
        if (!Number(v, token, error)) return false;
        (k == u"fq" ? fq : k == u"r" ? r : x) = v;
        if (k == u"r") rToken = token;
        if (k == u"x") xToken = token;
      } else if (!SkipValue(2, error)) {
        return false;
      }
      SkipBlanks();
      if (FPos < FText.size() && FText[FPos] == ',') {
        ++FPos;
        continue;
      }
      if (!Expect('}', error)) return false;
      break;
    }
  }
  if (std::isnan(fq) || std::isnan(r) || std::isnan(x)) {
    ++FSkipped;
    return true;
  }
  // The file's MHz become Hz: 14.2 gives 14200000. A finite 1e305 overflows to infinity here, so
  // the product has to be tested even though the number itself was readable.
  const double freq = fq * 1e6;
  if (!std::isfinite(freq)) {
    error = TooLargeMessage(line, QString::number(fq));
    return false;
  }
  FPoints.push_back({freq, {r, x}});
  return true;
}

bool TAsdReader::Measurements(QString& error) {
  // Set before parsing, so an empty array counts as found and Read reports that there are no
  // points. A second "Measurements" member would add its points to those of the first.
  FFound = true;
  if (!Expect('[', error)) return false;
  SkipBlanks();
  if (FPos < FText.size() && FText[FPos] == ']') {
    ++FPos;
    return true;
  }
  while (true) {
    if (!Poll()) return Fail("", error);
    if (!Measurement(error)) return false;
    SkipBlanks();
    if (FPos < FText.size() && FText[FPos] == ',') {
      ++FPos;
      continue;
    }
    return Expect(']', error);
  }
}

bool TAsdReader::Read(TS1PData& data, double& refOhm, QString& error) {
  // {"fq":1,"r":2,"x":3} is the shortest point.
  FPoints.reserve(PointsToReserve(FText, 20));
  if (!Expect('{', error)) return false;
  SkipBlanks();
  if (FPos < FText.size() && FText[FPos] == '}') {
    ++FPos;
  } else {
    while (true) {
      QString key;
      if (!String(&key, error) || !Expect(':', error)) return false;
      if (key == u"Measurements" ? !Measurements(error) : !SkipValue(1, error)) return false;
      SkipBlanks();
      if (FPos < FText.size() && FText[FPos] == ',') {
        ++FPos;
        continue;
      }
      if (!Expect('}', error)) return false;
      break;
    }
  }
  SkipBlanks();
  // Only blanks may follow the closing brace; a second object or stray text refuses the file.
  if (FPos < FText.size()) return Fail(QCoreApplication::translate("AsdMeasurement", "mer tekst etter slutten"), error);
  if (!FFound) {
    error = QCoreApplication::translate("AsdMeasurement", "AntScope2-filen har ingen målinger («Measurements» mangler).");
    return false;
  }
  if (FPoints.empty()) {
    error = NoPointsMessage();
    return false;
  }
  // Poll reports in steps of 64 KiB and may not have run near the end, so the full value is stored
  // here.
  if (FControl) FControl->Permille.store(1000, std::memory_order_relaxed);
  // The reservation is an estimate from the text's size. Memory is given back when less than half
  // is used: 400 points in room for 1000 shrink, 500 do not.
  if (FPoints.capacity() > 2 * FPoints.size()) FPoints.shrink_to_fit();
  FPoints.Format = QStringLiteral("ASD");
  FPoints.Source = QStringLiteral("AntScope2");
  FPoints.RefOhm = 50.0;
  FPoints.Values = TS1PValues::Impedance;
  if (FSkipped > 0) {
    // translate takes an int for %n, so the 64-bit count is capped before the cast.
    const int count = static_cast<int>(std::min<int64_t>(FSkipped, INT32_MAX));
    FPoints.Notes << QCoreApplication::translate("AsdMeasurement", "%n punkter uten verdi hoppet over", nullptr, count);
  }
  // Must be read before FPoints is moved from. R and X are already ohms and are not scaled by this
  // reference.
  refOhm = FPoints.RefOhm;
  data = std::move(FPoints);
  error.clear();
  return true;
}

}  // namespace

bool LoadAsdMeasurement(QByteArrayView text, TS1PData& data, double& refOhm, QString& error,
                        TS1PReadControl* control) {
  // A reader serves one text, since its position, line count and points are not reset.
  TAsdReader reader(text, control);
  return reader.Read(data, refOhm, error);
}
