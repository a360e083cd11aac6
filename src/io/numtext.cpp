#include "io/numtext.h"

#include <QCoreApplication>

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr char kNoNumber[] = "\u2013";  // "–"

// One printf conversion of one value, however long the result.
template <typename T>
std::string FormatOne(const char* spec, T value) {
  const int n = std::snprintf(nullptr, 0, spec, value);
  if (n <= 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), spec, value);
  text.resize(static_cast<size_t>(n));
  return text;
}

// Whether a printed number has no digit other than zero before its exponent.
bool ShowsZero(const std::string& text) {
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

// Formats one conversion at a time, so that the decimal separator is changed
// only inside numbers, never in the literal text or in %s arguments. Widths and
// precisions are written as digits ("*" is not supported and is copied as text).
// For texts shown to people (`shown`), a number that is not finite reads "–" and a
// negative number that prints as zero prints as zero without its sign.
QString FormatWith(QChar decimalPoint, bool shown, const char* fmt, va_list args) {
  std::string out;
  const char* cLocalePoint = std::localeconv()->decimal_point;
  const char cPoint = cLocalePoint && *cLocalePoint ? *cLocalePoint : '.';
  const std::string point = QString(decimalPoint).toStdString();
  char spec[32];
  for (const char* p = fmt; *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    const char* start = p++;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    // A width or precision of "*" is taken from the arguments, as printf takes it.
    std::string starred(start, static_cast<size_t>(p - start));
    while (*p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '*')) {
      if (*p == '*') starred += std::to_string(va_arg(args, int));
      else starred += *p;
      ++p;
    }
    bool isLong = false, isLongLong = false;
    const char* lengthStart = p;
    while (*p && std::strchr("hlLqjzt", *p)) {
      if (*p == 'l') {
        isLongLong = isLong;
        isLong = true;
      }
      ++p;
    }
    if (!*p) break;
    const char conv = *p++;
    starred.append(lengthStart, static_cast<size_t>(p - lengthStart));
    const size_t len = starred.size();
    if (len >= sizeof spec) {
      out += starred;
      continue;
    }
    std::memcpy(spec, starred.data(), len);
    spec[len] = '\0';
    switch (conv) {
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': {
        const double value = va_arg(args, double);
        if (shown && !std::isfinite(value)) {
          out += kNoNumber;
          break;
        }
        std::string text = FormatOne(spec, value);
        if (shown && std::signbit(value) && ShowsZero(text)) text = FormatOne(spec, 0.0);
        // The C library may follow a comma locale; normalise to "." first.
        for (const char c : text) {
          if (c == cPoint || c == '.') out += point;
          else out += c;
        }
        break;
      }
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
        if (isLongLong) out += FormatOne(spec, va_arg(args, long long));
        else if (isLong) out += FormatOne(spec, va_arg(args, long));
        else out += FormatOne(spec, va_arg(args, int));
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        out += FormatOne(spec, text ? text : "");
        break;
      }
      default:
        out.append(start, len);
        break;
    }
  }
  return QString::fromStdString(out);
}

}  // namespace

QString FormatLocal(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const QString s = FormatWith(QLocale().decimalPoint().at(0), true, fmt, args);
  va_end(args);
  return s;
}

QString FormatDot(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const QString s = FormatWith(QChar('.'), false, fmt, args);
  va_end(args);
  return s;
}

double RoundHalfEven(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  // Round exactly as the fixed-point texts do (the C library rounds the exact binary
  // value, halves to even), so that a rounded number and its text always agree.
  std::string text;
  const int d = decimals < 0 ? 0 : (decimals > 40 ? 40 : decimals);
  const int n = std::snprintf(nullptr, 0, "%.*f", d, x);
  if (n <= 0) return x;
  text.assign(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", d, x);
  text.resize(static_cast<size_t>(n));
  const char* cPoint = std::localeconv()->decimal_point;
  if (cPoint && *cPoint && *cPoint != '.')
    for (char& c : text)
      if (c == *cPoint) c = '.';
  double v = x;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

namespace {

// For a text of the number grammar that is not zero: the power of ten of its first
// significant digit ("123" 2, "0.05" -2, "1e-400" -400), saturated far beyond any double.
long long DecimalMagnitude(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  long long magnitude = 0;
  bool found = false;
  long long intDigits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (found || s[i] != '0') {
      found = true;
      ++intDigits;
    }
    ++i;
  }
  if (found) magnitude = intDigits - 1;
  if (i < s.size() && s[i] == '.') {
    ++i;
    long long zeros = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      if (!found && s[i] != '0') {
        found = true;
        magnitude = -(zeros + 1);
      }
      if (!found) ++zeros;
      ++i;
    }
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    long long exponent = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      exponent = std::min<long long>(exponent * 10 + (s[i] - '0'), 1000000000);
      ++i;
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

bool ParseNumber(QStringView text, double& out) { return ReadNumber(text, out) == TNumberRead::Number; }

TNumberRead ReadNumber(QStringView text, double& out) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  qsizetype intDigits = 0, fracDigits = 0;
  while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i, ++intDigits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return TNumberRead::NotANumber;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype expDigits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i, ++expDigits;
    if (expDigits == 0) return TNumberRead::NotANumber;
  }
  if (i != n) return TNumberRead::NotANumber;
  std::string ascii = text.toString().toStdString();
  const char* first = ascii.c_str();
  if (*first == '+') ++first;
  double v = 0.0;
  const auto res = std::from_chars(first, ascii.c_str() + ascii.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow is still a number (zero); overflow is a number too large. Which one it
    // is follows from the decimal position of the first significant digit.
    if (DecimalMagnitude(ascii) < 0) {
      out = 0.0;
      return TNumberRead::Number;
    }
    return TNumberRead::TooLarge;
  }
  if (res.ec == std::errc() && !std::isfinite(v)) return TNumberRead::TooLarge;
  if (res.ec != std::errc()) return TNumberRead::NotANumber;
  out = v;
  return TNumberRead::Number;
}

namespace {

template <typename T>
std::string Shortest(T x) {
  if (!std::isfinite(x)) return {};
  if (x == 0) return "0";  // also drops the sign of −0
  char buf[64];
  const T a = std::fabs(x);
  const bool plain = a >= T(1e-5) && a < T(1e15);
  const auto res = plain ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string ShortestDot(double x) { return Shortest(x); }
std::string ShortestDot(float x) { return Shortest(x); }

QString FormatFixedDot(double x, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  char fmt[16];
  std::snprintf(fmt, sizeof fmt, "%%.%df", decimals);
  return FormatDot(fmt, x);
}

namespace {

QString FormatGeneralWith(double x, QChar decimalPoint) {
  if (x == 0.0) return QStringLiteral("0");  // also drops the sign of -0
  QString s = decimalPoint == u'.' ? FormatDot("%.15G", x) : FormatLocal("%.15G", x);
  // printf writes "1E-05"; write "1E-5" (mantissa, E, signed exponent without padding).
  const qsizetype e = s.indexOf(u'E');
  if (e >= 0 && e + 2 < s.size()) {
    qsizetype digits = e + 2;
    while (digits + 1 < s.size() && s[digits] == u'0') s.remove(digits, 1);
  }
  return s;
}

}  // namespace

QString FormatGeneralDot(double x) { return FormatGeneralWith(x, QChar(u'.')); }

QString FormatGeneralLocal(double x) { return FormatGeneralWith(x, QLocale().decimalPoint().at(0)); }

namespace {

// x with `digits` significant digits: fixed-point for decimal exponents −4 … 14,
// otherwise mantissa, "E", signed exponent; no trailing zeros.
std::string ExactCandidate(double x, int digits) {
  char buf[64];
  const auto sci = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits - 1);
  std::string s(buf, sci.ptr);
  const size_t e = s.find('e');
  if (e == std::string::npos) return s;  // nan, inf
  const int exponent = std::atoi(s.c_str() + e + 1);
  if (exponent >= -4 && exponent < 15) {
    const auto fixed =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, std::max(0, digits - 1 - exponent));
    s.assign(buf, fixed.ptr);
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + (exponent < 0 ? "E-" : "E+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

bool ReadsAs(const std::string& text, double factor, double x) {
  double v = 0.0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  const double back = v * factor;
  if (factor == 1.0) return back == x;
  return back == x || std::fabs(back - x) <= kUnitConversionUlps * std::numeric_limits<double>::epsilon() *
                                                 std::max(std::fabs(back), std::fabs(x));
}

}  // namespace

QString FormatExactDot(double x) {
  if (x == 0.0) return QStringLiteral("0");
  for (int digits = 1; digits < 17; ++digits) {
    const std::string s = ExactCandidate(x, digits);
    if (ReadsAs(s, 1.0, x)) return QString::fromStdString(s);
  }
  return QString::fromStdString(ExactCandidate(x, 17));
}

QString FormatScaledDot(double x, double factor) {
  if (x == 0.0) return QStringLiteral("0");
  if (factor == 1.0 || !std::isfinite(x)) return FormatExactDot(x);
  double y = x / factor;
  if (!std::isfinite(y)) y = std::copysign(std::numeric_limits<double>::max(), x);
  for (int digits = 1; digits <= 17; ++digits) {
    const std::string s = ExactCandidate(y, digits);
    if (ReadsAs(s, factor, x)) return QString::fromStdString(s);
  }
  return FormatExactDot(y);
}

bool SameAfterUnitConversion(double a, double b) {
  return a == b || std::fabs(a - b) <= kUnitConversionUlps * std::numeric_limits<double>::epsilon() *
                                           std::max(std::fabs(a), std::fabs(b));
}

QString KeepUnitsWithNumbers(const QString& text) {
  static const QRegularExpression kBeforeUnit(
      QStringLiteral("(?<=\\d) (?=(?:MHz|kHz|Hz|µH|nH|pF|mΩ|Ω|dB|W|V|A|ms|min|m|s|%|°|λ)(?!\\w))"),
      QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression kTimes(QStringLiteral("(?<=\\d) × (?=\\d)"));
  QString shown = text;
  shown.replace(kBeforeUnit, QStringLiteral("\u00A0"));
  shown.replace(kTimes, QStringLiteral("\u00A0×\u00A0"));
  return shown;
}

QString DurationText(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  const double ms = std::nearbyint(seconds * 1000.0);
  if (ms < 1.0) return QCoreApplication::translate("NumText", "< 1 ms");
  if (ms < 1000.0) return FormatLocal("%.0f ms", ms);
  return FormatLocal("%.1f s", seconds);
}

QString RegionalDecimals(const QString& text) {
  static const QRegularExpression kDecimalComma(QStringLiteral("(?<=\\d),(?=\\d)"));
  QString shown = text;
  return shown.replace(kDecimalComma, QLocale().decimalPoint());
}
