#include "io/touchstone.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "io/fileio.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

enum class TValueFormat { MA, DB, RI };

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Tabs separate like blanks; the line's ends are already trimmed.
bool IsSeparator(QChar c) { return c == u' ' || c == u'\t'; }

// The first tokens of a trimmed line, split at runs of blanks and tabs; returns how
// many were found, at most `maxTokens`. Views into the line: nothing is allocated per
// token, however many the line holds.
int FirstTokens(QStringView line, QStringView* tokens, int maxTokens) {
  int count = 0;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n && count < maxTokens) {
    while (i < n && IsSeparator(line[i])) ++i;
    if (i >= n) break;
    const qsizetype start = i;
    while (i < n && !IsSeparator(line[i])) ++i;
    tokens[count++] = line.mid(start, i - start);
  }
  return count;
}

// A token is quoted readable and cut to a readable length, whatever the file holds.
QString NotANumber(qint64 lineNo, QStringView token) {
  return QStringLiteral("Linje %1: «%2» er ikke et tall.").arg(lineNo).arg(ReadableText(token));
}

QString RefNotPositive(qint64 lineNo, QStringView token) {
  return QStringLiteral("Linje %1: referansemotstanden «%2» må være større enn 0 Ω.")
      .arg(lineNo)
      .arg(ReadableText(token));
}

QString TooLarge(qint64 lineNo, QStringView token) {
  return QStringLiteral("Linje %1: «%2» er et for stort tall.").arg(lineNo).arg(ReadableText(token));
}

bool ReadToken(qint64 lineNo, QStringView token, double& v, QString& error) {
  switch (ReadNumber(token, v)) {
    case TNumberRead::Number: return true;
    case TNumberRead::TooLarge: error = TooLarge(lineNo, token); return false;
    case TNumberRead::NotANumber: break;
  }
  error = NotANumber(lineNo, token);
  return false;
}

// Text files here are UTF-8 or Latin-1: NUL bytes (UTF-16 and UTF-32 are full of them)
// or a UTF-16 byte-order mark mean the file is something else.
bool LooksLikeText(QByteArrayView bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return false;
  return bytes.isEmpty() || std::memchr(bytes.data(), 0, static_cast<size_t>(bytes.size())) == nullptr;
}

}  // namespace

bool LoadS1PFromBytes(QByteArrayView bytes, TS1PData& data, double& refOhm, QString& error,
                      TS1PReadControl* control) {
  if (!LooksLikeText(bytes)) {
    error = QStringLiteral("Filen er ikke tekst i UTF-8 eller Latin-1.");
    return false;
  }
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  double unitFactor = 1e9;
  TValueFormat format = TValueFormat::MA;
  double r = 50.0;
  QString rToken;  // the reference resistance as written, and its line, for messages
  qint64 rLine = 0;
  TS1PData points;

  const qsizetype n = bytes.size();
  // Room for every point at once: growing by doubling would hold the old and the new
  // array together, several times the file. A data line takes at least six bytes
  // ("1 0 0" and its end), and no file has more points than lines.
  {
    const qsizetype lineEnds = std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r');
    points.reserve(static_cast<size_t>(std::min(lineEnds + 1, n / 6 + 1)));
  }
  // Progress and the stop request are looked at every so many bytes, not every line.
  constexpr qsizetype kControlStride = qsizetype{1} << 16;
  qsizetype nextControl = kControlStride;
  qsizetype pos = 0;
  qint64 lineNo = 0;  // a file of more than 2^31 lines still counts right
  while (pos < n) {
    if (control && pos >= nextControl) {
      nextControl = pos + kControlStride;
      if (control->Stop.load(std::memory_order_relaxed)) {
        error = QStringLiteral("Lesingen ble avbrutt.");
        return false;
      }
      control->Permille.store(static_cast<int32_t>(static_cast<double>(pos) / static_cast<double>(n) * 1000.0),
                              std::memory_order_relaxed);
    }
    // One physical line; CR, LF and CR LF all end it.
    const char* const base = bytes.data();
    const char* stop = base + pos;
    const char* const last = base + n;
    while (stop != last && *stop != '\r' && *stop != '\n') ++stop;
    const qsizetype end = stop - base;
    ++lineNo;
    QByteArrayView rawBytes = bytes.sliced(pos, end - pos);
    pos = end;
    if (pos < n && bytes[pos] == '\r') ++pos;
    if (pos < n && bytes[pos] == '\n' && (pos == end || bytes[end] == '\r')) ++pos;

    // "!" is ASCII and never part of a UTF-8 sequence: the comment is cut before
    // decoding. Blanks and control characters are ASCII too, so the line is trimmed
    // as bytes, and an option line is measured before anything is made of it.
    const qsizetype bang = rawBytes.indexOf('!');
    if (bang >= 0) rawBytes = rawBytes.first(bang);
    qsizetype a = 0, b = rawBytes.size();
    while (a < b && IsBlankOrControl(rawBytes[a])) ++a;
    while (b > a && IsBlankOrControl(rawBytes[b - 1])) --b;
    if (a == b) continue;
    rawBytes = rawBytes.sliced(a, b - a);

    if (rawBytes.front() == '#') {
      if (rawBytes.size() > kS1POptionLineMaxBytes) {
        error = FormatLocal("Linje %lld: opsjonslinjen er lengre enn %d tegn.", static_cast<long long>(lineNo),
                            static_cast<int>(kS1POptionLineMaxBytes));
        return false;
      }
      // "#MHz S RI" and "# MHz S RI" mean the same; the "#" is a token of its own.
      const QString decoded = DecodeTextLine(rawBytes.sliced(1));
      QStringView rest(decoded);
      while (!rest.isEmpty()) {
        QStringView tok[1];
        if (FirstTokens(rest, tok, 1) == 0) break;
        rest = rest.sliced(static_cast<qsizetype>(tok[0].data() - rest.data()) + tok[0].size());
        const QString word = tok[0].toString().toUpper();
        if (word == u"HZ") unitFactor = 1.0;
        else if (word == u"KHZ") unitFactor = 1e3;
        else if (word == u"MHZ") unitFactor = 1e6;
        else if (word == u"GHZ") unitFactor = 1e9;
        else if (word == u"MA") format = TValueFormat::MA;
        else if (word == u"DB") format = TValueFormat::DB;
        else if (word == u"RI") format = TValueFormat::RI;
        else if (word == u"Y" || word == u"Z" || word == u"H" || word == u"G") {
          error = FormatLocal("Linje %lld: bare S-parametre støttes (filen har %s).", static_cast<long long>(lineNo),
                              word.toUtf8().constData());
          return false;
        } else if (word == u"R") {
          QStringView value[1];
          if (FirstTokens(rest, value, 1) == 1) {
            rest = rest.sliced(static_cast<qsizetype>(value[0].data() - rest.data()) + value[0].size());
            double v = 0.0;
            if (!ReadToken(lineNo, value[0], v, error)) return false;
            // Z = R (1 + Γ) / (1 − Γ) means nothing without a positive reference.
            if (!(v > 0.0)) {
              error = RefNotPositive(lineNo, value[0]);
              return false;
            }
            r = v;
            rToken = value[0].toString();
            rLine = lineNo;
          }
        }
      }
      continue;
    }

    // Only the bytes up to the end of the third value matter; the rest of a long line is
    // never decoded.
    qsizetype used = 0;
    for (int k = 0; k < 3 && used < rawBytes.size(); ++k) {
      while (used < rawBytes.size() && (rawBytes[used] == ' ' || rawBytes[used] == '\t')) ++used;
      while (used < rawBytes.size() && rawBytes[used] != ' ' && rawBytes[used] != '\t') ++used;
    }
    const QString line = DecodeTextLine(rawBytes.first(used));
    QStringView tok[3];
    if (FirstTokens(line, tok, 3) < 3) {
      error = FormatLocal("Linje %lld: forventet frekvens og to verdier.", static_cast<long long>(lineNo));
      return false;
    }
    double v[3];
    for (int k = 0; k < 3; ++k)
      if (!ReadToken(lineNo, tok[k], v[k], error)) return false;
    const double freq = v[0] * unitFactor;
    complex gamma;
    switch (format) {
      case TValueFormat::RI:
        gamma = {v[1], v[2]};
        break;
      case TValueFormat::MA:
      case TValueFormat::DB: {
        const double mag = format == TValueFormat::MA ? v[1] : std::pow(10.0, v[1] / 20.0);
        const double ang = v[2] * std::numbers::pi / 180.0;
        gamma = {mag * std::cos(ang), mag * std::sin(ang)};
        break;
      }
    }
    if (Abs(complex{1.0, 0.0} - gamma) < 1e-12) gamma.re = 0.999999;
    const complex ratio = (complex{1.0, 0.0} + gamma) / (complex{1.0, 0.0} - gamma);
    const complex z = r * ratio;
    // Numbers at the edge of the double range can still overflow here; such a point
    // would carry infinities or NaN into every later calculation. The message names
    // the number that overflowed: the frequency, the value, or the reference resistance.
    if (!std::isfinite(freq)) {
      error = TooLarge(lineNo, tok[0]);
      return false;
    }
    if (!std::isfinite(ratio.re) || !std::isfinite(ratio.im)) {
      error = TooLarge(lineNo, tok[1]);
      return false;
    }
    if (!std::isfinite(z.re) || !std::isfinite(z.im)) {
      error = rToken.isEmpty() ? TooLarge(lineNo, tok[1]) : TooLarge(rLine, rToken);
      return false;
    }
    points.push_back({freq, z});
  }

  if (points.empty()) {
    error = QStringLiteral("Fant ingen målepunkter i filen.");
    return false;
  }
  if (control) control->Permille.store(1000, std::memory_order_relaxed);
  if (points.capacity() > 2 * points.size()) points.shrink_to_fit();
  data = std::move(points);
  refOhm = r;
  error.clear();
  return true;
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
  return LoadS1PFromBytes(bytes, data, refOhm, error, control);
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

TS1PReadJob::TS1PReadJob(QString fileName) : FFileName(std::move(fileName)) {}

TS1PReadJob::~TS1PReadJob() {
  FControl.Stop.store(true, std::memory_order_relaxed);
  if (FThread.joinable()) FThread.join();
}

void TS1PReadJob::Start() {
  if (FThread.joinable()) return;
  FThread = std::thread([this] {
    FOk = LoadS1P(FFileName, FData, FRefOhm, FError, &FControl);
    FFinished.store(true, std::memory_order_release);
  });
}
