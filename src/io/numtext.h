// Numbers as text: "." for files, the user's regional separator for texts shown
// to people, one strict grammar for reading numbers from files and fields.
#pragma once

#include <QString>
#include <QStringView>
#include <string>

// printf-style formatting with the decimal separator of QLocale() (the user's
// regional settings, or what QLocale::setDefault chose). %s takes UTF-8 text.
// Every text shown to the user is made here, and its numbers never mislead: NaN and
// the infinities read "–", and a negative value that shows as zero at the chosen
// decimals loses its sign ("%.2f" of −0.004 is "0.00", of −0.0 "0.00").
QString FormatLocal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting with "." whatever the C or Qt locale says; for files.
// Numbers are written as printf writes them.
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

// The shortest text with "." that reads back as exactly x: plain digits for magnitudes
// from 1e-5 to below 1e15 ("0.1", "7100000"), an exponent beyond ("1e-07", "2.5e+20");
// "0" for both zeros, empty for NaN and the infinities. For machine-readable output
// (CSV, JSON) that other programs read back.
std::string ShortestDot(double x);
std::string ShortestDot(float x);

// The shortest text with "." that reads back as exactly x, in the style of the general
// format ("0.35", "12", "1E-5", "1.7976931348623157E+308"). For files that must keep
// every value as it was.
QString FormatExactDot(double x);
// Values kept in SI units and written in µH or pF: the shortest text t for which the
// number read from t, multiplied by `factor`, is x up to the rounding of the unit
// conversion itself (kUnitConversionUlps units in the last place), so that 50 nH shows
// as "0.05" µH rather than "0.05000000000000001".
QString FormatScaledDot(double x, double factor);
inline constexpr double kUnitConversionUlps = 4.0;
// Equal up to the rounding of a unit conversion (the tolerance above).
bool SameAfterUnitConversion(double a, double b);

// The text as a label that wraps must show it: a no-break space between a number and
// its unit ("2.54 A", "0.48 dB", "25.0 m", "12 ms") and around the "×" of "404 × 404",
// so that no line ends with a number whose unit starts the next. Only for what is shown
// in the window; files, the clipboard and vindulo-cli keep ordinary spaces.
QString KeepUnitsWithNumbers(const QString& text);

// How long something took, in a unit that shows it: "12 ms" below a second, "1,3 s"
// (the regional separator) from there on; "< 1 ms" for less than half a millisecond.
QString DurationText(double seconds);

// A fixed text written with decimal commas ("VF 0,89", "4,4 %") with the regional
// separator in its numbers instead; a comma between words stays.
QString RegionalDecimals(const QString& text);
