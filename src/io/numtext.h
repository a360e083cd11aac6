// Numbers as text: "." for files, the user's regional separator for texts shown
// to people, one strict grammar for reading numbers from files and fields.
#pragma once

#include <QString>
#include <QStringView>

// printf-style formatting with the decimal separator of QLocale() (the user's
// regional settings, or what QLocale::setDefault chose). %s takes UTF-8 text.
QString FormatLocal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting with "." whatever the C or Qt locale says; for files.
QString FormatDot(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Rounds to `decimals` decimals, exact halves to the even neighbour.
double RoundHalfEven(double x, int decimals);

// Strict number grammar: optional sign, digits with an optional fraction (".5" and
// "5." are numbers), optional exponent. No blanks, no "nan"/"inf", no hex, no
// decimal comma. Returns false (and leaves `out` alone) for anything else,
// including values outside the range of a double.
bool ParseNumber(QStringView text, double& out);
// The same grammar, telling a number too large for a double from a text that is no number.
enum class TNumberRead { Number, NotANumber, TooLarge };
TNumberRead ReadNumber(QStringView text, double& out);

// Fixed-point with `decimals` decimals and ".", exact halves to the even neighbour.
QString FormatFixedDot(double x, int decimals);

// The shortest text that keeps 15 significant digits ("0.35", "12", "1E-5",
// "1.5E+20"); exponent notation only for very small or very large magnitudes.
// FormatGeneralDot writes "." (files); FormatGeneralLocal the regional separator.
QString FormatGeneralDot(double x);
QString FormatGeneralLocal(double x);
