#include "io/touchstone.h"

#include <QFile>
#include <cmath>
#include <numbers>

#include "io/numtext.h"

namespace {

enum class TValueFormat { MA, DB, RI };

bool IsBlankOrControl(QChar c) { return c.unicode() <= u' '; }

// The first tokens of a line (comment already cut, tabs already blanks), split at
// runs of blanks; returns how many were found, at most `maxTokens`.
int FirstTokens(QStringView line, QStringView* tokens, int maxTokens) {
  int count = 0;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n && count < maxTokens) {
    while (i < n && line[i] == u' ') ++i;
    if (i >= n) break;
    const qsizetype start = i;
    while (i < n && line[i] != u' ') ++i;
    tokens[count++] = line.mid(start, i - start);
  }
  return count;
}

QList<QStringView> AllTokens(QStringView line) {
  QList<QStringView> out;
  qsizetype i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == u' ') ++i;
    if (i >= line.size()) break;
    const qsizetype start = i;
    while (i < line.size() && line[i] != u' ') ++i;
    out.append(line.mid(start, i - start));
  }
  return out;
}

// Built by concatenation, so that a token of any length is quoted whole.
QString NotANumber(int lineNo, QStringView token) {
  return QStringLiteral("Linje %1: «").arg(lineNo) + token.toString() + QStringLiteral("» er ikke et tall.");
}

}  // namespace

bool LoadS1PFromText(const QString& text, TS1PData& data, double& refOhm, QString& error) {
  double unitFactor = 1e9;
  TValueFormat format = TValueFormat::MA;
  double r = 50.0;
  QString rToken;  // the reference resistance as written, and its line, for messages
  int rLine = 0;
  TS1PData points;

  const qsizetype n = text.size();
  qsizetype pos = 0;
  int lineNo = 0;
  while (pos < n) {
    // One physical line; CR, LF and CR LF all end it.
    qsizetype end = pos;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    ++lineNo;
    QStringView raw = QStringView(text).mid(pos, end - pos);
    pos = end;
    if (pos < n && text[pos] == u'\r') ++pos;
    if (pos < n && text[pos] == u'\n' && (pos == end || text[end] == u'\r')) ++pos;

    const qsizetype bang = raw.indexOf(u'!');
    if (bang >= 0) raw = raw.left(bang);
    qsizetype a = 0, b = raw.size();
    while (a < b && IsBlankOrControl(raw[a])) ++a;
    while (b > a && IsBlankOrControl(raw[b - 1])) --b;
    if (a == b) continue;
    QString line = raw.mid(a, b - a).toString();
    line.replace(u'\t', u' ');

    if (line.front() == u'#') {
      // "#MHz S RI" and "# MHz S RI" mean the same; the "#" is a token of its own.
      const QList<QStringView> all = AllTokens(QStringView(line).mid(1));
      for (qsizetype k = 0; k < all.size(); ++k) {
        const QString word = all[k].toString().toUpper();
        if (word == u"HZ") unitFactor = 1.0;
        else if (word == u"KHZ") unitFactor = 1e3;
        else if (word == u"MHZ") unitFactor = 1e6;
        else if (word == u"GHZ") unitFactor = 1e9;
        else if (word == u"MA") format = TValueFormat::MA;
        else if (word == u"DB") format = TValueFormat::DB;
        else if (word == u"RI") format = TValueFormat::RI;
        else if (word == u"Y" || word == u"Z" || word == u"H" || word == u"G") {
          error = FormatLocal("Linje %d: bare S-parametre støttes (filen har %s).", lineNo,
                              word.toUtf8().constData());
          return false;
        } else if (word == u"R") {
          if (k + 1 < all.size()) {
            ++k;
            double v = 0.0;
            if (!ParseNumber(all[k], v)) {
              error = NotANumber(lineNo, all[k]);
              return false;
            }
            r = v;
            rToken = all[k].toString();
            rLine = lineNo;
          }
        }
      }
      continue;
    }

    QStringView tok[3];
    if (FirstTokens(line, tok, 3) < 3) {
      error = FormatLocal("Linje %d: forventet frekvens og to verdier.", lineNo);
      return false;
    }
    double v[3];
    for (int k = 0; k < 3; ++k) {
      if (!ParseNumber(tok[k], v[k])) {
        error = NotANumber(lineNo, tok[k]);
        return false;
      }
    }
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
      error = NotANumber(lineNo, tok[0]);
      return false;
    }
    if (!std::isfinite(ratio.re) || !std::isfinite(ratio.im)) {
      error = NotANumber(lineNo, tok[1]);
      return false;
    }
    if (!std::isfinite(z.re) || !std::isfinite(z.im)) {
      error = rToken.isEmpty() ? NotANumber(lineNo, tok[1]) : NotANumber(rLine, rToken);
      return false;
    }
    points.push_back({freq, z});
  }

  if (points.empty()) {
    error = QStringLiteral("Fant ingen målepunkter i filen.");
    return false;
  }
  data = std::move(points);
  refOhm = r;
  error.clear();
  return true;
}

bool LoadS1P(const QString& fileName, TS1PData& data, double& refOhm, QString& error) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    error = f.errorString();
    return false;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    error = f.errorString();
    return false;
  }
  return LoadS1PFromText(QString::fromUtf8(bytes), data, refOhm, error);
}

bool S1PImpedanceAt(const TS1PData& data, double freqHz, complex& z) {
  z = {};
  if (data.empty()) return false;
  if (!(freqHz >= data.front().FreqHz) || !(freqHz <= data.back().FreqHz)) return false;
  if (data.size() == 1) {
    z = data.front().Z;
    return true;
  }
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    const TS1PPoint& p0 = data[i];
    const TS1PPoint& p1 = data[i + 1];
    if (p1.FreqHz >= freqHz) {
      const double df = p1.FreqHz - p0.FreqHz;
      const double t = df == 0.0 ? 0.0 : (freqHz - p0.FreqHz) / df;
      z = p0.Z + t * (p1.Z - p0.Z);
      return true;
    }
  }
  return false;
}
