#include "io/touchstone.h"

#include <QCoreApplication>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "io/fileio.h"
#include "io/measurement.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

enum class TValueFormat { MA, DB, RI };
enum class TParameter { S, Y, Z };
enum class TMatrixFormat { Full, Lower, Upper };

// A file with more ports than this is no measurement anyone makes, and its record size
// (1 + 2·N² numbers) would stop meaning anything.
constexpr int32_t kMaxPorts = 1000;

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(QChar c) { return c == u' ' || c == u'\t'; }

// Splits at runs of blanks and tabs, one token at a time: views into the line, nothing
// allocated per token however many the line holds.
template <typename View>
class TTokens {
 public:
  explicit TTokens(View line) : FLine(line) {}
  bool Next(View& token) {
    const qsizetype n = FLine.size();
    while (FPos < n && IsSeparator(FLine[FPos])) ++FPos;
    if (FPos >= n) return false;
    const qsizetype start = FPos;
    while (FPos < n && !IsSeparator(FLine[FPos])) ++FPos;
    token = FLine.sliced(start, FPos - start);
    return true;
  }
  View Rest() const { return FLine.sliced(FPos); }

 private:
  View FLine;
  qsizetype FPos = 0;
};

qsizetype CountTokens(QByteArrayView line, qsizetype atMost = std::numeric_limits<qsizetype>::max()) {
  TTokens<QByteArrayView> tokens(line);
  QByteArrayView t;
  qsizetype n = 0;
  while (n < atMost && tokens.Next(t)) ++n;
  return n;
}

QString RefNotPositive(qint64 lineNo, QStringView token) {
  return QCoreApplication::translate("Touchstone", "Linje %1: referansemotstanden «%2» må være større enn 0 Ω.")
      .arg(lineNo)
      .arg(ReadableText(token));
}

// A number written with a decimal comma ("14,2") reads as no number at all; the message
// says why, since the same file from a program set to "." would be read.
bool HasDecimalComma(QStringView token) {
  const qsizetype comma = token.indexOf(u',');
  if (comma < 0 || token.indexOf(u',', comma + 1) >= 0 || token.contains(u'.')) return false;
  QString dotted = token.toString();
  dotted[comma] = u'.';
  double v = 0.0;
  return ReadNumber(dotted, v) != TNumberRead::NotANumber;
}

bool ReadToken(qint64 lineNo, QStringView token, double& v, QString& error) {
  switch (ReadNumber(token, v)) {
    case TNumberRead::Number: return true;
    case TNumberRead::TooLarge: error = TooLargeMessage(lineNo, token); return false;
    case TNumberRead::NotANumber: break;
  }
  if (HasDecimalComma(token))
    error = QCoreApplication::translate("Touchstone", "Linje %1: «%2» har desimalkomma; Touchstone-filer skriver tall med punktum.")
                .arg(lineNo)
                .arg(ReadableText(token));
  else
    error = NotANumberMessage(lineNo, token);
  return false;
}

bool ReadByteToken(qint64 lineNo, QByteArrayView token, double& v, QString& error) {
  if (PlainNumber(token, v)) return true;
  return ReadToken(lineNo, DecodeTextLine(token), v, error);
}

// `text` is marked with QT_TRANSLATE_NOOP in this unit's context.
QString LineMessage(qint64 lineNo, const char* text) {
  return QCoreApplication::translate("Touchstone", "Linje %1: %2")
      .arg(QString::number(lineNo), QCoreApplication::translate("Touchstone", text));
}

complex ValuePair(TValueFormat format, double a, double b) {
  switch (format) {
    case TValueFormat::RI: return {a, b};
    case TValueFormat::MA:
    case TValueFormat::DB: break;
  }
  const double mag = format == TValueFormat::MA ? a : std::pow(10.0, a / 20.0);
  const double ang = b * std::numbers::pi / 180.0;
  return {mag * std::cos(ang), mag * std::sin(ang)};
}

bool IsFinite(complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// The state of one read: the options in force, the keywords of version 2, and the
// record being gathered (a frequency and 2·N² values, over one line or several).
class TTouchstoneReader {
 public:
  TTouchstoneReader(QByteArrayView bytes, TS1PReadControl* control, int32_t portsFromName)
      : FLines(bytes, control), FPortsFromName(portsFromName), FBytes(bytes) {}

  bool Read(TS1PData& data, double& refOhm, QString& error);

 private:
  bool OptionLine(QByteArrayView line, QString& error);
  bool KeywordLine(QByteArrayView line, QString& error, bool& stop);
  bool ReferenceValues(QByteArrayView values, QString& error);
  bool DataLine(QByteArrayView line, QString& error, bool& stop);
  bool FinishRecord(QString& error);
  int32_t PortsFromContent(QByteArrayView firstLine) const;
  double PortReference(int32_t port) const;
  QString TokenOfRecord(int32_t index) const;

  TLineWalker FLines;
  int32_t FPortsFromName = 0;
  QByteArrayView FBytes;

  double FUnit = 1e9;
  TValueFormat FFormat = TValueFormat::MA;
  TParameter FParameter = TParameter::S;
  qint64 FParameterLine = 0;
  double FR = 50.0;
  QString FRToken;  // the reference resistance as written, and its line, for messages
  qint64 FRLine = 0;
  QString FSource;

  int FVersion = 1;
  QString FVersionText;
  int32_t FPorts = 0;  // 0 until the keyword, the first record or the name says
  TMatrixFormat FMatrix = TMatrixFormat::Full;
  std::vector<double> FReferences;  // [Reference], one per port
  qint64 FReferenceLine = 0;
  int32_t FReferencesWanted = 0;    // values of [Reference] still to come on later lines
  bool FInInformation = false;
  qint64 FFrequenciesSaid = -1;  // [Number of Frequencies]

  // The record being gathered: its first line, the values used so far (frequency, then
  // up to four complex values), and how many numbers it still needs.
  bool FInRecord = false;
  qint64 FRecordLine = 0;
  qsizetype FRecordSize = 0;
  qsizetype FRecordHave = 0;
  qsizetype FRecordUsed = 0;  // numbers of the record that are read, not only counted
  double FValues[9] = {};
  TS1PValues FValuesKind = TS1PValues::Reflection;  // of the last point
  TS1PData FPoints;
};

double TTouchstoneReader::PortReference(int32_t port) const {
  if (static_cast<size_t>(port) < FReferences.size()) return FReferences[static_cast<size_t>(port)];
  return FReferences.empty() ? FR : FReferences.front();
}

int32_t TTouchstoneReader::PortsFromContent(QByteArrayView firstLine) const {
  // Version 1 starts every frequency on a line of its own and continues it on lines of
  // an even number of values (pairs), so a record ends before the next line with an odd
  // number: 1 + 2·N² numbers in all.
  const qsizetype first = CountTokens(firstLine);
  if (first == 3) return 1;
  qsizetype total = first;
  TLineWalker ahead = FLines.LookAhead();
  QByteArrayView line;
  while (ahead.Next(line)) {
    if (const qsizetype bang = line.indexOf('!'); bang >= 0) line = line.first(bang);
    line = TrimmedBytes(line);
    if (line.isEmpty()) continue;
    if (line.front() == '#' || line.front() == '[') break;
    const qsizetype n = CountTokens(line);
    if (n % 2 == 1) break;
    total += n;
  }
  if (total < 3 || (total - 1) % 2 != 0) return 0;
  const qsizetype squares = (total - 1) / 2;
  const auto root = static_cast<qsizetype>(std::llround(std::sqrt(static_cast<double>(squares))));
  if (root >= 2 && root <= kMaxPorts && root * root == squares) return static_cast<int32_t>(root);
  return 0;
}

bool TTouchstoneReader::OptionLine(QByteArrayView line, QString& error) {
  const qint64 lineNo = FLines.LineNo();
  if (line.size() > kS1POptionLineMaxBytes) {
    error = QCoreApplication::translate("Touchstone", "Linje %1: opsjonslinjen er lengre enn %2 tegn.")
                .arg(lineNo)
                .arg(static_cast<int>(kS1POptionLineMaxBytes));
    return false;
  }
  // "#MHz S RI" and "# MHz S RI" mean the same; the "#" is a token of its own.
  const QString decoded = DecodeTextLine(line.sliced(1));
  TTokens<QStringView> tokens{QStringView(decoded)};
  QStringView tok;
  while (tokens.Next(tok)) {
    const QString word = tok.toString().toUpper();
    if (word == u"HZ") FUnit = 1.0;
    else if (word == u"KHZ") FUnit = 1e3;
    else if (word == u"MHZ") FUnit = 1e6;
    else if (word == u"GHZ") FUnit = 1e9;
    else if (word == u"MA") FFormat = TValueFormat::MA;
    else if (word == u"DB") FFormat = TValueFormat::DB;
    else if (word == u"RI") FFormat = TValueFormat::RI;
    else if (word == u"S" || word == u"Z" || word == u"Y") {
      FParameter = word == u"S" ? TParameter::S : word == u"Z" ? TParameter::Z : TParameter::Y;
      FParameterLine = lineNo;
    } else if (word == u"H" || word == u"G") {
      error = QCoreApplication::translate("Touchstone", "Linje %1: bare S-, Y- og Z-parametre støttes (filen har %2).")
                  .arg(QString::number(lineNo), word);
      return false;
    } else if (word == u"R") {
      QStringView value;
      if (tokens.Next(value)) {
        double v = 0.0;
        if (!ReadToken(lineNo, value, v, error)) return false;
        // Z = R (1 + Γ) / (1 − Γ) means nothing without a positive reference.
        if (!(v > 0.0)) {
          error = RefNotPositive(lineNo, value);
          return false;
        }
        FR = v;
        FRToken = value.toString();
        FRLine = lineNo;
      }
    }
  }
  return true;
}

bool TTouchstoneReader::ReferenceValues(QByteArrayView values, QString& error) {
  const qint64 lineNo = FLines.LineNo();
  TTokens<QByteArrayView> tokens(values);
  QByteArrayView tok;
  while (tokens.Next(tok)) {
    if (FReferencesWanted <= 0 && FPorts > 0) break;
    double v = 0.0;
    if (!ReadByteToken(lineNo, tok, v, error)) return false;
    if (!(v > 0.0)) {
      error = RefNotPositive(lineNo, DecodeTextLine(tok));
      return false;
    }
    // Only the first ports' references are ever used; a hostile list costs nothing.
    if (FReferences.size() < 2) FReferences.push_back(v);
    --FReferencesWanted;
  }
  return true;
}

bool TTouchstoneReader::KeywordLine(QByteArrayView line, QString& error, bool& stop) {
  const qint64 lineNo = FLines.LineNo();
  const qsizetype close = line.indexOf(']');
  if (close < 0) {
    error = LineMessage(lineNo, QT_TRANSLATE_NOOP("Touchstone", "nøkkelordet mangler «]»."));
    return false;
  }
  const QString keyword = DecodeTextLine(line.sliced(1, close - 1)).simplified().toUpper();
  const QByteArrayView rest = TrimmedBytes(line.sliced(close + 1));
  if (FInInformation) {
    if (keyword == u"END INFORMATION") FInInformation = false;
    return true;
  }
  FVersion = 2;  // keywords exist only from version 2 on
  if (keyword == u"VERSION") {
    // Shown in the bar: only a version number is taken as written.
    static const QRegularExpression kNumber(QStringLiteral("^[0-9]{1,2}\\.[0-9]{1,2}$"));
    const QString version = DecodeTextLine(rest.first(std::min<qsizetype>(rest.size(), 16))).simplified();
    FVersionText = kNumber.match(version).hasMatch() ? version : QString();
  } else if (keyword == u"NUMBER OF PORTS") {
    double v = 0.0;
    const QString text = DecodeTextLine(rest);
    if (!ParseNumber(text, v) || v != std::floor(v) || v < 1 || v > kMaxPorts) {
      error = QCoreApplication::translate("Touchstone", "Linje %1: «%2» er ikke et antall porter.").arg(lineNo).arg(ReadableText(text));
      return false;
    }
    FPorts = static_cast<int32_t>(v);
  } else if (keyword == u"NUMBER OF FREQUENCIES") {
    double v = 0.0;
    if (ParseNumber(DecodeTextLine(rest), v) && v >= 0 && v == std::floor(v) && v < 1e15)
      FFrequenciesSaid = static_cast<qint64>(v);
  } else if (keyword == u"REFERENCE") {
    FReferences.clear();
    FReferenceLine = lineNo;
    FReferencesWanted = FPorts > 0 ? FPorts : 1;
    if (!ReferenceValues(rest, error)) return false;
  } else if (keyword == u"MATRIX FORMAT") {
    const QString format = DecodeTextLine(rest).simplified().toUpper();
    if (format == u"LOWER") FMatrix = TMatrixFormat::Lower;
    else if (format == u"UPPER") FMatrix = TMatrixFormat::Upper;
    else FMatrix = TMatrixFormat::Full;
  } else if (keyword == u"MIXED-MODE ORDER") {
    error = LineMessage(lineNo, QT_TRANSLATE_NOOP("Touchstone", "filer med blandet modus ([Mixed-Mode Order]) støttes ikke."));
    return false;
  } else if (keyword == u"BEGIN INFORMATION") {
    FInInformation = true;
  } else if (keyword == u"NOISE DATA" || keyword == u"END") {
    stop = true;
  }
  // [Network Data], [Two-Port Data Order] and the like change nothing about port 1's
  // reflection.
  return true;
}

QString TTouchstoneReader::TokenOfRecord(int32_t index) const {
  // Only a message needs it: the record's lines are split again.
  TLineWalker again(FBytes);
  QByteArrayView line;
  int32_t k = 0;
  while (again.Next(line)) {
    if (again.LineNo() < FRecordLine) continue;
    if (const qsizetype bang = line.indexOf('!'); bang >= 0) line = line.first(bang);
    TTokens<QByteArrayView> tokens(TrimmedBytes(line));
    QByteArrayView tok;
    while (tokens.Next(tok))
      if (k++ == index) return DecodeTextLine(tok);
  }
  return {};
}

bool TTouchstoneReader::FinishRecord(QString& error) {
  FInRecord = false;
  const double freq = FValues[0] * FUnit;
  const complex v11 = ValuePair(FFormat, FValues[1], FValues[2]);
  const double r1 = PortReference(0);
  complex z;
  bool fromGamma = false;
  complex gamma;
  switch (FParameter) {
    case TParameter::S:
      gamma = v11;
      fromGamma = true;
      break;
    case TParameter::Z:
    case TParameter::Y: {
      // Version 1 writes Z and Y normalised to R; version 2 in ohms and siemens.
      const bool isZ = FParameter == TParameter::Z;
      const auto scale = [&](complex v, double r) {
        if (FVersion >= 2) return v;
        return isZ ? r * v : (1.0 / r) * v;
      };
      complex in = scale(v11, r1);
      if (FPorts == 2) {
        // Port 1 with port 2 ended in its reference: Z11 − Z12·Z21 / (Z22 + R2), and the
        // same with admittances. Full matrices hold 11, 21, 12, 22 (or 11, 12, 21, 22);
        // lower and upper ones 11, the one off the diagonal, 22.
        const double r2 = PortReference(1);
        const bool full = FMatrix == TMatrixFormat::Full;
        const complex a = scale(ValuePair(FFormat, FValues[3], FValues[4]), r1);
        const complex b = full ? scale(ValuePair(FFormat, FValues[5], FValues[6]), r1) : a;
        const complex d = full ? scale(ValuePair(FFormat, FValues[7], FValues[8]), r2)
                               : scale(ValuePair(FFormat, FValues[5], FValues[6]), r2);
        const complex end = isZ ? d + complex{r2, 0.0} : d + complex{1.0 / r2, 0.0};
        in = in - a * b / end;
      }
      if (isZ) {
        z = in;
      } else if (in.re == 0.0 && in.im == 0.0) {
        // No admittance at all is an open end: as Γ = 1.
        gamma = {1.0, 0.0};
        fromGamma = true;
      } else {
        z = complex{1.0, 0.0} / in;
      }
      break;
    }
  }
  // Numbers at the edge of the double range can still overflow here; such a point
  // would carry infinities or NaN into every later calculation. The message names
  // the number that overflowed: the frequency, the value, or the reference resistance.
  if (!std::isfinite(freq)) {
    error = TooLargeMessage(FRecordLine, TokenOfRecord(0));
    return false;
  }
  if (fromGamma) {
    if (Abs(complex{1.0, 0.0} - gamma) < 1e-12) gamma.re = 0.999999;
    const complex ratio = (complex{1.0, 0.0} + gamma) / (complex{1.0, 0.0} - gamma);
    if (!IsFinite(ratio)) {
      error = TooLargeMessage(FRecordLine, TokenOfRecord(1));
      return false;
    }
    z = r1 * ratio;
  }
  if (!IsFinite(z)) {
    if (fromGamma && !FRToken.isEmpty() && FReferences.empty())
      error = TooLargeMessage(FRLine, FRToken);
    else
      error = TooLargeMessage(FRecordLine, TokenOfRecord(1));
    return false;
  }
  FValuesKind = FParameter == TParameter::S   ? TS1PValues::Reflection
                : FParameter == TParameter::Z ? (FVersion >= 2 ? TS1PValues::Impedance : TS1PValues::NormalisedImpedance)
                                              : (FVersion >= 2 ? TS1PValues::Admittance : TS1PValues::NormalisedAdmittance);
  FPoints.push_back({freq, z});
  return true;
}

bool TTouchstoneReader::DataLine(QByteArrayView line, QString& error, bool& stop) {
  const qint64 lineNo = FLines.LineNo();
  if (!FInRecord) {
    // What the data show wins over the name: a renamed file still reads right.
    if (FPorts == 0) {
      const int32_t content = PortsFromContent(line);
      FPorts = content > 0 ? content : FPortsFromName > 0 ? FPortsFromName : 1;
    }
    if ((FParameter != TParameter::S) && FPorts > 2) {
      error = QCoreApplication::translate("Touchstone",
                                          "Linje %1: Z- og Y-parametre leses bare fra filer med én eller to porter "
                                          "(filen har %2).")
                  .arg(FParameterLine > 0 ? FParameterLine : lineNo)
                  .arg(static_cast<int>(FPorts));
      return false;
    }
    // Version 1 writes the noise parameters of a two-port after its network data, five
    // numbers a line.
    const qsizetype count = CountTokens(line, 6);
    if (FVersion == 1 && FPorts == 2 && count == 5 && !FPoints.empty()) {
      stop = true;
      return true;
    }
    const qsizetype pairs = FMatrix == TMatrixFormat::Full ? qsizetype{FPorts} * FPorts
                                                           : qsizetype{FPorts} * (FPorts + 1) / 2;
    FInRecord = true;
    FRecordLine = lineNo;
    FRecordSize = 1 + 2 * pairs;
    FRecordHave = 0;
    FRecordUsed = (FParameter == TParameter::S || FPorts == 1) ? 3 : std::min<qsizetype>(FRecordSize, 9);
    if (count < 3) {
      error = LineMessage(lineNo, QT_TRANSLATE_NOOP("Touchstone", "forventet frekvens og to verdier."));
      return false;
    }
  }
  TTokens<QByteArrayView> tokens(line);
  QByteArrayView tok;
  // Numbers past what the record needs are counted, not read: the rest of a long line
  // is never decoded. A one-port line may hold more than its three (they are ignored).
  while (FRecordHave < FRecordSize && tokens.Next(tok)) {
    if (FRecordHave < FRecordUsed && !ReadByteToken(lineNo, tok, FValues[FRecordHave], error)) return false;
    ++FRecordHave;
  }
  if (FRecordHave == FRecordSize) return FinishRecord(error);
  return true;
}

bool TTouchstoneReader::Read(TS1PData& data, double& refOhm, QString& error) {
  FPoints.reserve(PointsToReserve(FBytes, 6));
  QByteArrayView raw;
  bool stop = false;
  while (!stop && FLines.Next(raw)) {
    // "!" is ASCII and never part of a UTF-8 sequence: the comment is cut before
    // decoding. Blanks and control characters are ASCII too, so the line is trimmed
    // as bytes, and an option line is measured before anything is made of it.
    if (const qsizetype bang = raw.indexOf('!'); bang >= 0) {
      if (FSource.isEmpty() && FLines.LineNo() <= 100) FSource = ProgramNamedIn(DecodeTextLine(raw.sliced(bang + 1)));
      raw = raw.first(bang);
    }
    const QByteArrayView line = TrimmedBytes(raw);
    if (line.isEmpty()) continue;
    if (FInInformation && line.front() != '[') continue;
    if (line.front() == '[') {
      if (FInRecord) {
        error = QCoreApplication::translate("Touchstone", "Linje %1: frekvensen har for få verdier for en fil med %2 porter.")
                    .arg(FRecordLine)
                    .arg(static_cast<int>(FPorts));
        return false;
      }
      if (!KeywordLine(line, error, stop)) return false;
      continue;
    }
    if (line.front() == '#') {
      if (!OptionLine(line, error)) return false;
      continue;
    }
    if (FReferencesWanted > 0 && !FInRecord) {
      // [Reference] with more ports than fit its line goes on; a line with more numbers
      // than are missing is data (the list was short).
      if (CountTokens(line) <= FReferencesWanted) {
        if (!ReferenceValues(line, error)) return false;
        continue;
      }
      FReferencesWanted = 0;
    }
    if (!DataLine(line, error, stop)) return false;
  }
  if (FLines.Stopped()) {
    error = StoppedMessage();
    return false;
  }
  if (FInRecord) {
    error = QCoreApplication::translate("Touchstone", "Linje %1: frekvensen har for få verdier for en fil med %2 porter.")
                .arg(FRecordLine)
                .arg(static_cast<int>(FPorts));
    return false;
  }
  if (FPoints.empty()) {
    error = NoPointsMessage();
    return false;
  }
  FLines.ReportDone();
  if (FPoints.capacity() > 2 * FPoints.size()) FPoints.shrink_to_fit();
  FPoints.Format = FVersion >= 2 ? QStringLiteral("Touchstone ") + (FVersionText.isEmpty() ? QStringLiteral("2.0") : FVersionText)
                                 : QStringLiteral("Touchstone");
  FPoints.Source = FSource;
  FPoints.RefOhm = PortReference(0);
  FPoints.Values = FValuesKind;
  // A file cut short still reads; the bar says so.
  if (FFrequenciesSaid >= 0 && FFrequenciesSaid != static_cast<qint64>(FPoints.size()))
    FPoints.Notes << QCoreApplication::translate("Touchstone", "filen sier %1 frekvenser, men har %2").arg(FFrequenciesSaid).arg(FPoints.size());
  if (FPorts == 2) FPoints.Notes << QCoreApplication::translate("Touchstone", "S11 fra en toportsfil");
  else if (FPorts > 2) FPoints.Notes << QCoreApplication::translate("Touchstone", "S11 fra en fil med %1 porter").arg(FPorts);
  refOhm = FPoints.RefOhm;
  data = std::move(FPoints);
  error.clear();
  return true;
}

}  // namespace

int32_t TouchstonePortsFromName(const QString& fileName) {
  static const QRegularExpression kExtension(QStringLiteral("\\.s([0-9]{1,4})p$"),
                                             QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = kExtension.match(fileName);
  if (!m.hasMatch()) return 0;
  const int32_t n = m.captured(1).toInt();
  return n >= 1 && n <= kMaxPorts ? n : 0;
}

bool LoadS1PFromBytes(QByteArrayView bytes, TS1PData& data, double& refOhm, QString& error,
                      TS1PReadControl* control, int32_t ports) {
  QByteArray storage;
  QByteArrayView text;
  if (!MeasurementTextBytes(bytes, storage, text, error)) return false;
  TTouchstoneReader reader(text, control, ports);
  return reader.Read(data, refOhm, error);
}

bool LoadS1PFromText(const QString& text, TS1PData& data, double& refOhm, QString& error) {
  return LoadS1PFromBytes(text.toUtf8(), data, refOhm, error);
}

bool LoadS1P(const QString& fileName, TS1PData& data, double& refOhm, QString& error, TS1PReadControl* control) {
  QByteArray bytes;
  if (!ReadWholeFile(fileName, kS1PFileMaxBytes, bytes, error)) {
    error = AsSentence(error);
    return false;
  }
  return LoadS1PFromBytes(bytes, data, refOhm, error, control, TouchstonePortsFromName(fileName));
}

bool S1PImpedanceAt(const TS1PData& data, double freqHz, complex& z) {
  z = {};
  if (!S1PCovers(data, freqHz)) return false;
  if (data.size() == 1) {
    z = data.front().Z;
    return true;
  }
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    const TS1PPoint& p0 = data[i];
    const TS1PPoint& p1 = data[i + 1];
    if (std::min(p0.FreqHz, p1.FreqHz) <= freqHz && freqHz <= std::max(p0.FreqHz, p1.FreqHz)) {
      const double df = p1.FreqHz - p0.FreqHz;
      const double t = df == 0.0 ? 0.0 : (freqHz - p0.FreqHz) / df;
      z = p0.Z + t * (p1.Z - p0.Z);
      return true;
    }
  }
  // Inside the range but between no two neighbours: a lone point of an unsorted file.
  for (const TS1PPoint& p : data)
    if (p.FreqHz == freqHz) {
      z = p.Z;
      return true;
    }
  return false;
}

TS1PRange S1PRange(const TS1PData& data) {
  if (data.empty()) return {};
  TS1PRange range{data.front().FreqHz, data.front().FreqHz};
  for (const TS1PPoint& p : data) {
    range.LowHz = std::min(range.LowHz, p.FreqHz);
    range.HighHz = std::max(range.HighHz, p.FreqHz);
  }
  return range;
}

bool S1PCovers(const TS1PData& data, double freqHz) {
  if (data.empty()) return false;
  const TS1PRange range = S1PRange(data);
  return freqHz >= range.LowHz && freqHz <= range.HighHz;
}

bool S1PPointUsable(const TS1PPoint& point) {
  // |Γ| = 1 (a pure reactance) can come out a rounding error below R = 0.
  return point.FreqHz > 0.0 && point.Z.re >= -1e-9 * Abs(point.Z);
}

int32_t S1PUnusableCount(const TS1PData& data) {
  int32_t n = 0;
  for (const TS1PPoint& p : data) n += S1PPointUsable(p) ? 0 : 1;
  return n;
}
