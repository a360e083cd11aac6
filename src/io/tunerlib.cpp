/*
 * Turns INI text with a [Tuner] section into tuner definitions and back, and builds the sorted
 * catalogue from the predefined and own folders. LoadTunerDefFromData is the one parser: files,
 * session copies and the check before a save go through it. Saving rebuilds the text around the
 * user's own lines with TunerDefToData, parses it again in ReadBackError and writes only if that
 * agrees. StoreOwnTuner wraps the save with a name check, a choice of path and the removal of the
 * old file. Without a folder for own tuners the same calls work on a static list, told apart by a
 * path prefix.
 */
#include "io/tunerlib.h"

#include <QCoreApplication>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/cabledata.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/ini.h"
#include "io/numtext.h"
#include "io/usertext.h"

// No old file is known to be skipped by content; files of unchanged predefined
// tuners are recognised by comparing with "predefinerte" instead.
const char* const kKnownOldTunerDigest = "";

namespace {

const QString kSection = QStringLiteral("Tuner");

// Trims blanks and control characters, as the file format's "surrounding blanks".
QString TrimBlank(QStringView s) {
  // The kept range is [a, b), so a text of blanks alone ends with a == b and gives an empty
  // string. The bound u' ' takes in tabs and line breaks, but not a no-break space (U+00A0).
  qsizetype a = 0, b = s.size();
  while (a < b && s[a].unicode() <= u' ') ++a;
  while (b > a && s[b - 1].unicode() <= u' ') --b;
  return s.mid(a, b - a).toString();
}

// Only a–z change, whatever the locale: "høypass" becomes "HøYPASS". Names compared through this
// therefore match in any case for English letters, while "Ø" and "ø" stay different.
QString AsciiUpper(QString s) {
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return s;
}

// Meant for a single number: "12,5" becomes "12.5", while a second comma is left for the number
// parser to judge. Lists replace every comma instead, because they are split at semicolons.
QString ReplaceFirst(QString s, QChar from, QChar to) {
  const qsizetype i = s.indexOf(from);
  if (i >= 0) s[i] = to;
  return s;
}

// A number in the strict grammar with blanks around it allowed.
bool ParseTrimmed(const QString& text, double& out) { return ParseNumber(TrimBlank(text), out); }

// Zero stands for "not given": a missing key and an unreadable number both end here, and
// GeneralOrEmpty writes zero back as an empty value.
double NumberOrZero(const QString& text) {
  double v = 0.0;
  return ParseTrimmed(text, v) ? v : 0.0;
}

// A switch of the file: "1", "ja" or "true" (any case) is on; anything else, also a
// missing key, is off.
bool ReadYesNo(const QString& text) {
  const QString t = AsciiUpper(TrimBlank(text));
  return t == u"1" || t == u"JA" || t == u"TRUE";
}

// Every number is written so that the reader takes back exactly the value written.
QString GeneralOrEmpty(double v) { return v == 0.0 ? QString() : FormatExactDot(v); }

// The fixed-point text with `decimals` decimals when it reads back (times `factor`) as
// v, otherwise the shortest text that does.
QString FixedOrExact(double v, int decimals, double factor) {
  // With v = 2.2e-7, 5 decimals and factor 1e-6 the text is "0.22000"; 0.22 times 1e-6 matches v,
  // so it is kept. For 1.234567e-6 the text "1.23457" does not match and the exact form is used.
  // With factor 1 no conversion rounds, so plain equality is demanded.
  const QString fixed = FormatFixedDot(v / factor, decimals);
  double back = 0.0;
  if (ParseNumber(fixed, back) && (factor == 1.0 ? back == v : SameAfterUnitConversion(back * factor, v))) return fixed;
  return FormatScaledDot(v, factor);
}

}  // namespace

namespace {

// This prefix is what makes a path a session path, and it stands where the folder would: "(ikke
// lagret)/min.tuner". Code that takes a path has to test for it before asking the file system, as
// such a path names no file.
const QString kSessionPrefix = QStringLiteral("(ikke lagret)/");

// Own tuners of a session without a folder for them (SessionOnly).
TTunerDefs& SessionTuners() {
  // The one list of the process, created on the first call. SaveTunerDef adds or replaces entries,
  // RemoveOwnFile erases them, and LoadAllTuners copies them into the catalogue.
  static TTunerDefs tuners;
  return tuners;
}

// The path is the key and is compared exactly, case included. Look the entry up again after adding
// or erasing, since the iterator may no longer be valid then.
TTunerDefs::iterator SessionTuner(const QString& path) {
  return std::find_if(SessionTuners().begin(), SessionTuners().end(),
                      [&](const TTunerDef& d) { return d.FileName == path; });
}

// Taken: anything at the path, a link that points at nothing included, so that no new
// file is ever made through a link.
bool OwnPathTaken(const QString& path) {
  // Session paths are answered from the list alone, so the same numbering loop in
  // UniqueOwnFileName serves both kinds of path.
  if (path.startsWith(kSessionPrefix)) return SessionTuner(path) != SessionTuners().end();
  // A name that opens a device (Windows' CON, NUL, COM1 … with any extension) is no file
  // a tuner could be kept in.
  return PathExists(path) || PathKindOf(path) != TPathKind::None;
}

// How many values a list holds when every one is a positive number; −1 otherwise.
int PositiveValueCount(QString text) {
  // Tells "too many values" from "not a list of numbers" after ParseValueList has refused a text,
  // which its plain false cannot. Thirteen positive numbers give 13, "10; x" gives -1 and an empty
  // text 0.
  text.replace(u',', u'.');
  int count = 0;
  for (const QStringView piece : QStringView(text).split(u';')) {
    const QString p = TrimBlank(piece);
    if (p.isEmpty()) continue;
    double v = 0.0;
    if (!ParseNumber(p, v) || !(v > 0.0)) return -1;
    ++count;
  }
  return count;
}

}  // namespace

// ---------------------------------------------------------------------------
// Values

bool ParseValueList(const QString& text, double factor, TDoubleArr& out) {
  // With factor 1e-6, "0,05; 0,11" gives 5e-8 and 1.1e-7. Every comma is a decimal sign, so only
  // semicolons separate values. The result is cleared first and filled last, so a refused text
  // leaves an empty list and never half of one.
  out.clear();
  QString t = text;
  t.replace(u',', u'.');
  TDoubleArr values;
  for (const QStringView piece : QStringView(t).split(u';')) {
    const QString p = TrimBlank(piece);
    // Empty pieces are passed over, so a semicolon at the end does no harm; a text with nothing
    // but empty pieces fails below.
    if (p.isEmpty()) continue;
    double v = 0.0;
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (!ParseNumber(p, v) || !(v > 0.0)) return false;
    const double scaled = v * factor;
    // A tiny positive number can become zero when scaled: 1e-320 times 1e-6 is below the smallest
    // double. The test on v alone would let that through.
    if (!(scaled > 0.0) || !std::isfinite(scaled)) return false;
    values.push_back(scaled);
    // Tested after the value is added, so twelve pass and the thirteenth refuses the whole list.
    if (values.size() > 12) return false;
  }
  if (values.empty()) return false;
  out = std::move(values);
  return true;
}

QString FormatValueList(const TDoubleArr& list, int decimals, double factor) {
  QStringList pieces;
  for (const double v : list) {
    QString s = FixedOrExact(v, decimals, factor);
    // Zeros are cut only behind a decimal point: "0.05000" becomes "0.05" and "10.000" becomes
    // "10", but "100" stays. In a text with an exponent the last zeros belong to the exponent, and
    // cutting them would change the value.
    if (s.contains(u'.') && !s.contains(u'E')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
    pieces << s;
  }
  return pieces.join(QStringLiteral("; "));
}

// "C; 10; 500" gives kElementC with 1e-11 and 5e-10 F; an L element is read in µH. The three
// results are zeroed first and set only when the whole text is accepted.
bool ParseElement(const QString& text, uint8_t& kind, double& minValue, double& maxValue) {
  kind = 0;
  minValue = 0.0;
  maxValue = 0.0;
  const QStringList pieces = text.split(u';');
  // Exactly three pieces: a semicolon at the end makes a fourth, empty one and the text is
  // refused, unlike in the value lists.
  if (pieces.size() != 3) return false;
  const QString k = AsciiUpper(TrimBlank(pieces[0]));
  uint8_t parsedKind = 0;
  if (k == u"L")
    parsedKind = kElementL;
  else if (k == u"C")
    parsedKind = kElementC;
  else
    return false;
  double lo = 0.0, hi = 0.0;
  if (!ParseTrimmed(ReplaceFirst(pieces[1], u',', u'.'), lo)) return false;
  if (!ParseTrimmed(ReplaceFirst(pieces[2], u',', u'.'), hi)) return false;
  if (!ElementValuesFit(parsedKind, lo, hi, minValue, maxValue)) return false;
  kind = parsedKind;
  return true;
}

// Takes the limits in the unit of the file (µH for kElementL, pF for any other kind) and gives
// them back in SI units. The results are left untouched on failure. Equal limits are accepted, and
// the negated comparisons refuse NaN.
bool ElementValuesFit(uint8_t kind, double minText, double maxText, double& minValue, double& maxValue) {
  const double factor = kind == kElementL ? 1e-6 : 1e-12;
  if (!(minText > 0.0) || !(maxText >= minText)) return false;
  const double lo = minText * factor, hi = maxText * factor;
  // Testing the lower limit for zero and the upper for infinity is enough, because the lower is
  // never above the upper here.
  if (!(lo > 0.0) || !std::isfinite(hi)) return false;  // would vanish (or overflow) in SI units
  minValue = lo;
  maxValue = hi;
  return true;
}

QString ElementErrorText(int n) {
  return QCoreApplication::translate("TunerLib",
             "Element%1: skriv «C; minste pF; største pF» eller «L; minste µH; største µH» "
             "(minste > 0, største ≥ minste)")
      .arg(n);
}

// The counterpart of ParseElement, with the same factors; the two must change together or saved
// elements come back with other values.
QString FormatElement(uint8_t kind, double minValue, double maxValue) {
  const double factor = kind == kElementL ? 1e-6 : 1e-12;
  return QString::fromLatin1(kind == kElementL ? "L; " : "C; ") + FormatScaledDot(minValue, factor) +
         QStringLiteral("; ") + FormatScaledDot(maxValue, factor);
}

// The bit is reset first and filled only when everything fits, so a fault leaves a default one.
// TooLong is returned only after the cable and the number have been accepted; every other fault is
// Syntax.
TBitFault ParseBitChecked(const QString& text, TLineSection& bit) {
  bit = TLineSection{};
  const qsizetype semi = text.indexOf(u';');
  if (semi < 0) return TBitFault::Syntax;
  const int32_t cable = CableIndexByName(text.left(semi));
  if (cable < 0) return TBitFault::Syntax;
  double len = 0.0;
  if (!ParseTrimmed(ReplaceFirst(text.mid(semi + 1), u',', u'.'), len) || !(len > 0.0)) return TBitFault::Syntax;
  // The limit itself is allowed. The test stands apart from the syntax test so that the user can
  // be told the greatest length rather than the format.
  if (!(len <= kMaxLineBitLength_m)) return TBitFault::TooLong;
  bit.Cable = cable;
  bit.Length_m = len;
  return TBitFault::None;
}

bool ParseBit(const QString& text, TLineSection& bit) { return ParseBitChecked(text, bit) == TBitFault::None; }

// Meant for a text that ParseBitChecked called TooLong, which therefore has a semicolon. Without
// one, indexOf gives -1 and the message would quote the whole text.
QString BitTooLongReason(const QString& text) {
  const qsizetype semi = text.indexOf(u';');
  return QCoreApplication::translate("TunerLib", "lengden «%1» er for lang; en linjebit kan være høyst %2 m")
      .arg(ReadableText(TrimBlank(QStringView(text).mid(semi + 1))), FormatGeneralDot(kMaxLineBitLength_m));
}

QString FormatBit(const TLineSection& bit) {
  // An index outside the table gives an empty name instead of a read past the table's end. The
  // length of the name is passed along, so it need not end in a NUL.
  const QString name = bit.Cable >= 0 && bit.Cable < kCableCount
                           ? QString::fromUtf8(Cables[bit.Cable].Name.data(),
                                               static_cast<qsizetype>(Cables[bit.Cable].Name.size()))
                           : QString();
  // Whole millimetres are written with three decimals; a length such as 0.12345 m does not survive
  // that and gets its exact text.
  return name + QStringLiteral("; ") + FixedOrExact(bit.Length_m, 3, 1.0);
}

// "14,2:180; 3,5:220" gives the frequencies 3.5 and 14.2 with the values 220 and 180. An empty
// text is accepted and gives two empty lists, because the table is optional. Both results stay
// empty when a pair is refused.
bool ParseQPairs(const QString& text, TDoubleArr& freqs, TDoubleArr& qs) {
  freqs.clear();
  qs.clear();
  QString t = text;
  t.replace(u',', u'.');
  std::vector<std::pair<double, double>> pairs;
  for (const QStringView piece : QStringView(t).split(u';')) {
    const QString p = TrimBlank(piece);
    if (p.isEmpty()) continue;
    const qsizetype colon = p.indexOf(u':');
    if (colon < 0) return false;
    double fv = 0.0, qv = 0.0;
    if (!ParseTrimmed(p.left(colon), fv) || !(fv > 0.0)) return false;
    if (!ParseTrimmed(p.mid(colon + 1), qv) || !(qv > 0.0)) return false;
    pairs.emplace_back(fv, qv);
  }
  // Stable (pairs of equal frequency keep their order) and n log n for long tables.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TDoubleArr f, q;
  f.reserve(pairs.size());
  q.reserve(pairs.size());
  for (const auto& [fv, qv] : pairs) {
    // After sorting, equal frequencies are neighbours, so one look at the last value finds every
    // duplicate. Two values for one frequency would leave it open which one counts.
    if (!f.empty() && f.back() == fv) return false;
    f.push_back(fv);
    q.push_back(qv);
  }
  freqs = std::move(f);
  qs = std::move(q);
  return true;
}

QString FormatQPairs(const TDoubleArr& freqs, const TDoubleArr& qs) {
  QStringList pieces;
  // Only complete pairs are written; ReadBackError cuts both lists to the same length before it
  // compares them.
  const size_t n = std::min(freqs.size(), qs.size());
  for (size_t i = 0; i < n; ++i) pieces << FormatExactDot(freqs[i]) + u':' + FormatExactDot(qs[i]);
  return pieces.join(QStringLiteral("; "));
}

// isNH gives the unit of the result and of a number without a unit. "200 nH" read for µH gives
// 0.2, and "0,02 uH" read for nH gives 20. Zero is accepted, and value is left as it was on
// failure.
bool ParseInductanceText(const QString& text, bool isNH, double& value) {
  QString t = TrimBlank(text).toLower();
  // The micro sign (U+00B5) and the Greek letter mu (U+03BC) look alike and are both typed, so
  // both become "u" before the unit is looked for.
  t.replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
  t = ReplaceFirst(t, u',', u'.');
  double factor = 1.0;
  if (t.endsWith(QStringLiteral("uh"))) {
    t.chop(2);
    if (isNH) factor = 1000.0;
  } else if (t.endsWith(QStringLiteral("nh"))) {
    t.chop(2);
    if (!isNH) factor = 0.001;
  }
  double v = 0.0;
  // The blank left between number and unit, as in "20 nH", is taken by ParseTrimmed.
  if (!ParseTrimmed(t, v) || !(v >= 0.0) || !std::isfinite(v * factor)) return false;
  value = v * factor;
  return true;
}

// An empty text means the default, while "0" means zero. The writer must therefore put a zero out
// as a number and not as an empty value, which would come back as 0.2.
bool ParseMinimumL(const QString& text, double& valueUH) {
  if (TrimBlank(text).isEmpty()) {
    valueUH = 0.2;
    return true;
  }
  return ParseInductanceText(text, false, valueUH);
}

// Works as ParseMinimumL does, with 20 nH as the default for an empty text.
bool ParseContactL(const QString& text, double& valueNH) {
  if (TrimBlank(text).isEmpty()) {
    valueNH = 20.0;
    return true;
  }
  return ParseInductanceText(text, true, valueNH);
}

namespace {

// A known Kobling in any letter case becomes its normal spelling; other texts stay as given.
QString NormalizeKobling(const QString& upperCased) { return NormalFileWord(upperCased); }

}  // namespace

// Takes the normal spelling only; a Kobling typed by a user goes through NormalFileWord first.
std::optional<TTunerKind> KoblingKind(const QString& kobling) { return KindOfFileWord(kobling); }

// An unknown Kobling has no kind, and an empty optional equals no kind, so the answer is false
// here and in IsLKobling. Code that branches on the two must expect a Kobling that is neither.
bool IsSteplessKobling(const QString& kobling) {
  const std::optional<TTunerKind> kind = KoblingKind(kobling);
  return kind == TTunerKind::SteplessT || kind == TTunerKind::SteplessPi;
}

bool IsLKobling(const QString& kobling) {
  const std::optional<TTunerKind> kind = KoblingKind(kobling);
  return kind == TTunerKind::RelayL || kind == TTunerKind::BalancedL;
}

// A T høypass and a Pi lavpass both have C, L, C; a T lavpass and a Pi høypass have L, C, L. The
// comparison of the two conditions expresses this. Kobling and Variant must be in their normal
// spelling, and any Kobling but T is treated as Pi, so ask IsSteplessKobling first.
std::array<uint8_t, kSteplessElements> ExpectedElementKinds(const QString& kobling, const QString& variant) {
  const bool middleIsL = (KoblingKind(kobling) == TTunerKind::SteplessT) == (variant == QStringLiteral("Høypass"));
  const uint8_t outer = middleIsL ? kElementC : kElementL;
  const uint8_t middle = middleIsL ? kElementL : kElementC;
  return {outer, middle, outer};
}

// Only the first letter counts, so "hp" gives "Høypass" and "LP" gives "Lavpass". Any other text
// gives the kind's default from the table: "Høypass" for T, "Lavpass" for Pi.
QString NormalizeVariant(const QString& kobling, const QString& text) {
  const QString t = TrimBlank(text);
  const QChar first = t.isEmpty() ? QChar() : t.at(0).toUpper();
  if (first == u'H') return QStringLiteral("Høypass");
  if (first == u'L') return QStringLiteral("Lavpass");
  const std::optional<TTunerKind> kind = KoblingKind(kobling);
  const char16_t* fallback = kind ? KindInfo(*kind).Variants[0] : nullptr;
  return fallback ? QString::fromUtf16(fallback) : QStringLiteral("Høypass");
}

bool SameTextAscii(const QString& a, const QString& b) { return AsciiUpper(a) == AsciiUpper(b); }

// Files hold the cable's name while a TLineSection holds its place in the table, so this and
// FormatBit are the two ends of that translation. A name that is not in the table gives -1.
int32_t CableIndexByName(const QString& text) {
  const QString t = TrimBlank(text);
  for (int32_t i = 0; i < kCableCount; ++i) {
    const QString name =
        QString::fromUtf8(Cables[i].Name.data(), static_cast<qsizetype>(Cables[i].Name.size()));
    if (SameTextAscii(t, name)) return i;
  }
  return -1;
}

QString ElementKindName(uint8_t kind) {
  return kind == kElementL ? QStringLiteral("L (µH)") : QStringLiteral("C (pF)");
}

// Compares UTF-8 bytes with a–z raised to capitals, so the order is the same on every system and
// in every language. It is not the alphabet's order: "å" (C3 A5) comes before "æ" (C3 A6) and "ø"
// (C3 B8).
int CompareNames(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  const qsizetype n = std::min(x.size(), y.size());
  for (qsizetype i = 0; i < n; ++i) {
    // Unsigned, because as signed values the bytes of "æ", "ø" and "å" would be negative and sort
    // before all ASCII.
    unsigned char cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
    if (cx >= 'a' && cx <= 'z') cx = static_cast<unsigned char>(cx - 32);
    if (cy >= 'a' && cy <= 'z') cy = static_cast<unsigned char>(cy - 32);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  // All shared bytes are equal here, so the shorter name, a beginning of the longer, comes first.
  return x.size() < y.size() ? -1 : 1;
}

// ---------------------------------------------------------------------------
// Reading and writing

bool LoadTunerDefFromData(const QByteArray& data, const QString& path, TTunerDef& def, QString& error) {
  // Strict about what the tuner is built of (elements, L and C lists, line bits) and lenient about
  // the rest, where an unreadable value becomes zero or a default. After a failure def may be
  // partly filled and is not to be used. IsOwn and Source are left to the caller.
  def = TTunerDef{};
  error.clear();
  // NUL bytes (UTF-16 or UTF-32, or no text at all) would read as an empty section.
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") || data.contains('\0')) {
    error = QCoreApplication::translate("TunerLib", "er ikke tekst i UTF-8");
    return false;
  }
  TIniFile ini;
  ini.LoadData(data);
  // Counts keys, so a [Tuner] header with no key under it gets the same message as a missing
  // header.
  if (ini.SectionKeyCount(kSection) == 0) {
    error = QCoreApplication::translate("TunerLib", "mangler linjen [Tuner]");
    return false;
  }
  auto value = [&](const char* key, const QString& fallback = QString()) {
    return ini.ReadString(kSection, QString::fromLatin1(key), fallback);
  };

  def.FileName = path;
  // Without Navn the tuner is called after its file, less the last extension: "a.b.tuner" gives
  // "a.b".
  def.Navn = value("Navn", QFileInfo(path).completeBaseName());
  def.Type = value("Type", QStringLiteral("Frittstående"));
  // A missing Kobling means a plain L. A text NormalFileWord does not know stays in capitals, as
  // it is handed over, and is then read as a tuner with L and C lists.
  def.Kobling = NormalizeKobling(AsciiUpper(TrimBlank(value("Kobling", QStringLiteral("L")))));
  const std::optional<TTunerKind> kind = TunerKindOf(def);

  if (IsSteplessKobling(def.Kobling)) {
    def.Variant = NormalizeVariant(def.Kobling, value("Variant"));
    const std::array<uint8_t, kSteplessElements> expected = ExpectedElementKinds(def.Kobling, def.Variant);
    for (int n = 1; n <= KindInfo(*kind).Elements; ++n) {
      // This hides the tuner's kind inside the loop body: here it is the kind of one element,
      // while the loop's own condition still reads the tuner's kind.
      uint8_t kind = 0;
      double lo = 0.0, hi = 0.0;
      if (!ParseElement(value(QStringLiteral("Element%1").arg(n).toLatin1().constData()), kind, lo, hi)) {
        error = ElementErrorText(n);
        return false;
      }
      // The order C, L, C or L, C, L follows from Kobling and Variant, so a file whose elements
      // say otherwise contradicts itself and is refused.
      if (kind != expected[n - 1]) {
        //: %3 is the tuner's kind as the editor's list shows it, e.g. "T høypass".
        error = QCoreApplication::translate("TunerLib", "Element%1 skal være %2 i %3")
                    .arg(QString::number(n), ElementKindName(expected[n - 1]),
                         ShownKindChoice(KindChoice(def.Kobling, def.Variant)));
        return false;
      }
      def.ElementKind[n - 1] = kind;
      def.ElementMin[n - 1] = lo;
      def.ElementMax[n - 1] = hi;
    }
  } else if (kind != TTunerKind::Line) {
    if (!ParseValueList(value("L_uH"), 1e-6, def.L)) {
      error = QCoreApplication::translate("TunerLib", "L_uH: skriv 1–12 positive tall skilt med semikolon (f.eks. 0.05; 0.11; 0.22)");
      return false;
    }
    if (!ParseValueList(value("C_pF"), 1e-12, def.C)) {
      error = QCoreApplication::translate("TunerLib", "C_pF: skriv 1–12 positive tall skilt med semikolon (f.eks. 10; 22; 47)");
      return false;
    }
  } else {
    // Bits are numbered from 1 without gaps: with Bit1, Bit2 and Bit4 the reading ends after Bit2.
    // No more than 16 are read.
    for (int n = 1; n <= 16; ++n) {
      const QString key = QStringLiteral("Bit%1").arg(n);
      if (!ini.KeyExists(kSection, key)) break;
      TLineSection bit;
      const QString text = ini.ReadString(kSection, key, QString());
      const TBitFault fault = ParseBitChecked(text, bit);
      if (fault == TBitFault::TooLong) {
        error = QCoreApplication::translate("TunerLib", "Bit%1: %2").arg(QString::number(n), BitTooLongReason(text));
        return false;
      }
      if (fault != TBitFault::None) {
        error = QCoreApplication::translate("TunerLib", "Bit%1: skriv «kabeltype; lengde i m» med en kjent kabeltype").arg(n);
        return false;
      }
      def.Bits.push_back(bit);
    }
    if (def.Bits.empty()) {
      error = QCoreApplication::translate("TunerLib", "linjetuner uten Bit1=…");
      return false;
    }
    def.LavesteFrekvens_MHz = NumberOrZero(value("LavesteFrekvens_MHz"));
  }

  def.QSpole = NumberOrZero(value("QSpole"));
  def.QKondensator = NumberOrZero(value("QKondensator"));
  def.Kontaktmotstand_mOhm = NumberOrZero(value("Kontaktmotstand_mOhm"));
  def.Seriemotstand_mOhm = NumberOrZero(value("Seriemotstand_mOhm"));
  def.Inngangskapasitans_pF = NumberOrZero(value("Inngangskapasitans_pF"));
  // ParseMinimumL sets nothing when it refuses a text, so the default is put in here; the next
  // line does the same for the contact inductance.
  if (!ParseMinimumL(value("MinimumL_uH"), def.MinimumL_uH)) def.MinimumL_uH = 0.2;
  if (!ParseContactL(value("Kontaktinduktans_nH"), def.Kontaktinduktans_nH)) def.Kontaktinduktans_nH = 20.0;
  def.Kondensatorside = value("Kondensatorside", QStringLiteral("Begge sider"));
  if (!ParseValueList(value("EkstraCAntenne_pF"), 1e-12, def.EkstraCAntenneList)) {
    // A list too long for the relays is not used, and the user is told so: the tuner
    // would otherwise quietly calculate as a plain L.
    if (PositiveValueCount(value("EkstraCAntenne_pF")) > 12) {
      def.ReadNote = QCoreApplication::translate("TunerLib", "EkstraCAntenne_pF har mer enn 12 verdier; ekstra C på antennesiden er ikke brukt");
      // Keeps the text as read, so that TunerEntries can write it back and saving the tuner does
      // not lose the user's list.
      def.EkstraCAntenneUnused = value("EkstraCAntenne_pF");
    }
    def.EkstraCAntenneList.clear();
  }
  // The sum in pF of a list held in farad: values of 10 and 22 pF give about 32. It is always
  // worked out from the list here, never read on its own.
  def.EkstraCAntenne_pF = 0.0;
  for (const double c : def.EkstraCAntenneList) def.EkstraCAntenne_pF += c / 1e-12;
  if (!ParseQPairs(value("QSpole_MHz"), def.QSpoleFreqs_MHz, def.QSpoleValues)) {
    def.QSpoleFreqs_MHz.clear();
    def.QSpoleValues.clear();
  }
  def.MaksEffektW = NumberOrZero(value("MaksEffektW"));
  def.Forbikobling = ReadYesNo(value("Forbikobling"));
  def.Tilpasningsomraade = value("Tilpasningsomraade");
  def.Kilde = value("Kilde");
  def.Sikkerhet = value("Sikkerhet", QStringLiteral("Ukjent"));
  def.Merknad = value("Merknad");
  return true;
}

bool LoadTunerDef(const QString& path, TTunerDef& def, QString& error) {
  def = TTunerDef{};
  QByteArray data;
  QString reason;
  TFileIdentity identity;
  if (!ReadWholeFile(path, kTunerFileMaxBytes, data, reason, identity)) {
    error = QCoreApplication::translate("TunerLib", "kan ikke åpnes (%1)").arg(reason);
    return false;
  }
  if (!LoadTunerDefFromData(data, path, def, error)) return false;
  // Set only after the parsing, which still needs data. These bytes are what SaveTunerDef takes
  // the user's lines from for a new file, and what LoadedFileState later compares with the file on
  // disk.
  def.Source = {identity, std::move(data)};
  return true;
}

bool LoadTunerDefQuiet(const QString& path, TTunerDef& def) {
  QString error;
  return LoadTunerDef(path, def, error);
}

namespace {

struct TKeyValue {
  QString Key;
  QString Value;
};

// The [Tuner] keys the writer puts, in its order, for this definition.
std::vector<TKeyValue> TunerEntries(const TTunerDef& def) {
  // The order matters beyond looks: TunerDefToData places a key new to the file after the nearest
  // earlier one from this list. Each key put here must also be known to IsOwnedTunerKey; otherwise
  // an existing line with it counts as the user's and the key would stand in the file twice.
  std::vector<TKeyValue> e;
  auto put = [&](const char* key, const QString& v) { e.push_back({QString::fromLatin1(key), v}); };
  put("Navn", def.Navn);
  put("Type", def.Type);
  put("Kobling", def.Kobling);
  const bool stepless = IsSteplessKobling(def.Kobling);
  if (stepless) {
    put("Variant", def.Variant);
    for (int32_t n = 1; n <= KindInfo(*TunerKindOf(def)).Elements; ++n) {
      const size_t k = static_cast<size_t>(n - 1);
      e.push_back({QStringLiteral("Element%1").arg(n),
                   FormatElement(def.ElementKind[k], def.ElementMin[k], def.ElementMax[k])});
    }
  } else {
    // Line tuners get these two keys as well, with empty values when their lists are empty; the
    // reader does not look at them for that kind.
    put("L_uH", FormatValueList(def.L, 5, 1e-6));
    put("C_pF", FormatValueList(def.C, 3, 1e-12));
  }
  put("QSpole", GeneralOrEmpty(def.QSpole));
  put("QKondensator", GeneralOrEmpty(def.QKondensator));
  put("Kontaktmotstand_mOhm", GeneralOrEmpty(def.Kontaktmotstand_mOhm));
  put("Seriemotstand_mOhm", GeneralOrEmpty(def.Seriemotstand_mOhm));
  put("Inngangskapasitans_pF", GeneralOrEmpty(def.Inngangskapasitans_pF));
  // Written also when it is zero, because an empty value would be read as the default.
  put("MinimumL_uH", FormatExactDot(def.MinimumL_uH));
  if (IsLKobling(def.Kobling)) put("Kontaktinduktans_nH", FormatExactDot(def.Kontaktinduktans_nH));
  if (!stepless) {
    put("Kondensatorside", def.Kondensatorside);
    // Three cases in order of weight: the list that was read, then the untouched text of a list
    // too long to use, then the single number. A number other than zero thus replaces the old
    // text.
    if (!def.EkstraCAntenneList.empty())
      put("EkstraCAntenne_pF", FormatValueList(def.EkstraCAntenneList, 2, 1e-12));
    else if (def.EkstraCAntenne_pF == 0.0 && !def.EkstraCAntenneUnused.isEmpty())
      put("EkstraCAntenne_pF", def.EkstraCAntenneUnused);
    else
      put("EkstraCAntenne_pF", GeneralOrEmpty(def.EkstraCAntenne_pF));
  }
  for (size_t i = 0; i < def.Bits.size(); ++i) e.push_back({QStringLiteral("Bit%1").arg(i + 1), FormatBit(def.Bits[i])});
  if (TunerKindOf(def) == TTunerKind::Line) put("LavesteFrekvens_MHz", GeneralOrEmpty(def.LavesteFrekvens_MHz));
  put("QSpole_MHz", FormatQPairs(def.QSpoleFreqs_MHz, def.QSpoleValues));
  put("MaksEffektW", GeneralOrEmpty(def.MaksEffektW));
  // Written only when on. A missing key reads as off, and TunerDefToData drops an old line with a
  // key that is not in this list.
  if (def.Forbikobling) put("Forbikobling", QStringLiteral("1"));
  put("Tilpasningsomraade", def.Tilpasningsomraade);
  put("Kilde", def.Kilde);
  put("Sikkerhet", def.Sikkerhet);
  put("Merknad", def.Merknad);
  return e;
}

// Keys of [Tuner] the program reads or writes; every other line of a file is the user's.
bool IsOwnedTunerKey(const QString& key) {
  // Holds the keys of every kind, not just those the current one writes. That is how Variant and
  // the Element lines disappear from a file when its tuner becomes a relay tuner.
  static const char* const kKeys[] = {
      "Navn", "Type", "Kobling", "Variant", "Element1", "Element2", "Element3", "L_uH", "C_pF", "QSpole",
      "QKondensator", "Kontaktmotstand_mOhm", "Seriemotstand_mOhm", "Inngangskapasitans_pF", "MinimumL_uH",
      "Kontaktinduktans_nH", "Kondensatorside", "EkstraCAntenne_pF", "LavesteFrekvens_MHz", "QSpole_MHz",
      "MaksEffektW", "Forbikobling", "Tilpasningsomraade", "Kilde", "Sikkerhet", "Merknad"};
  for (const char* k : kKeys)
    if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
  if (key.size() < 4 || key.left(3).compare(QLatin1String("Bit"), Qt::CaseInsensitive) != 0) return false;
  bool ok = false;
  const int n = key.mid(3).toInt(&ok);
  // Only the plain spelling of 1 to 16 is the program's: toInt would also take "01" or "+1", so
  // the number is turned back into text and compared. "Bit01" and "Bit17" stay the user's lines.
  return ok && n >= 1 && n <= 16 && key.mid(3) == QString::number(n);
}

// One line of a file: its bytes and the line end that followed them ("" for the last).
struct TRawLine {
  QByteArray Text;
  QByteArray End;
};

// Lines as the INI reader splits them: CR LF, LF or CR end a line.
std::vector<TRawLine> SplitLines(QByteArrayView bytes) {
  // Joining Text and End of all lines gives back the same bytes, which is what lets the user's
  // lines pass through a save unchanged. Bytes ending in a line end give no extra empty line after
  // it.
  std::vector<TRawLine> lines;
  qsizetype pos = 0;
  const qsizetype n = bytes.size();
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    qsizetype next = end;
    if (next < n && bytes[next] == '\r') ++next;
    // Takes the LF of a CR LF pair or an LF standing alone. For "a\r\nb" the first line is "a"
    // with the end "\r\n"; for "\n\n" there are two empty lines, each with its own LF.
    if (next < n && bytes[next] == '\n' && (next == end || bytes[end] == '\r')) ++next;
    lines.push_back({bytes.sliced(pos, end - pos).toByteArray(), bytes.sliced(end, next - end).toByteArray()});
    pos = next;
  }
  return lines;
}

// Cuts only blanks and tabs, unlike TrimBlank, which also cuts other control characters.
QString TrimTabsAndBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && (s[a] == u' ' || s[a] == u'\t')) ++a;
  while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t')) --b;
  return s.mid(a, b - a);
}

// As the INI reader wants it: quotes keep outer blanks and a value that is itself quoted;
// a line break would start a new line, so it becomes a blank.
QByteArray KeyLine(const TKeyValue& kv) {
  QString v = kv.Value;
  // Done before looking at the outer characters: a line break at the end becomes a blank at the
  // end, which then needs quotes to survive.
  v.replace(u'\r', u' ').replace(u'\n', u' ');
  const bool outerBlank = !v.isEmpty() && (v.front() == u' ' || v.front() == u'\t' || v.back() == u' ' || v.back() == u'\t');
  // The length test keeps a lone quotation mark, which is both first and last character, from
  // counting as a quoted value.
  const bool quoted = v.size() >= 2 && v.front() == u'"' && v.back() == u'"';
  if (outerBlank || quoted) v = u'"' + v + u'"';
  return (kv.Key + u'=' + v).toUtf8();
}

}  // namespace

QByteArray TunerDefToData(const TTunerDef& def, const QByteArray& existing) {
  // Works in two passes: the first gives every existing line a role, the second copies the lines
  // out, putting new values where the old ones stood. With no existing bytes the result is a new
  // [Tuner] section. Comments, other sections and unknown keys are kept.
  const std::vector<TKeyValue> entries = TunerEntries(def);
  QByteArrayView bytes(existing);
  // The byte order mark comes off first, since a header on the first line would otherwise not
  // begin with "[" and would be missed. It is put back at the end.
  const bool bom = bytes.startsWith("\xEF\xBB\xBF");
  if (bom) bytes = bytes.sliced(3);
  const std::vector<TRawLine> lines = SplitLines(bytes);

  // Which lines are [Tuner] headers and which are keys of [Tuner] the program owns.
  enum class TRole { User, TunerHeader, OwnedKey };
  // Everything starts as the user's, so a line has to be recognised before it can be changed or
  // dropped.
  std::vector<TRole> role(lines.size(), TRole::User);
  std::vector<int> entryOfLine(lines.size(), -1);  // the entry a line is the first occurrence of
  std::vector<int> lineOfEntry(entries.size(), -1);
  bool inTuner = false;
  int firstHeader = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const QString line = TrimTabsAndBlanks(QString::fromUtf8(lines[i].Text));
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      // Any section header ends the previous section. Several [Tuner] sections all count, so an
      // owned key is found in each of them, but only the first header receives missing keys.
      inTuner = TrimTabsAndBlanks(line.mid(1, line.size() - 2)).compare(kSection, Qt::CaseInsensitive) == 0;
      if (inTuner) {
        role[i] = TRole::TunerHeader;
        if (firstHeader < 0) firstHeader = static_cast<int>(i);
      }
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // A comment, a line without "=" and a line starting with "=" stay the user's.
    if (!inTuner || line.startsWith(u';') || eq <= 0) continue;
    const QString key = TrimTabsAndBlanks(line.left(eq));
    if (key.isEmpty() || !IsOwnedTunerKey(key)) continue;
    role[i] = TRole::OwnedKey;
    // The first line with a key claims its entry. A repeat finds the entry taken and keeps -1 in
    // entryOfLine, as does an owned key this definition does not write; the second pass leaves
    // both out.
    for (size_t k = 0; k < entries.size(); ++k)
      if (lineOfEntry[k] < 0 && entries[k].Key.compare(key, Qt::CaseInsensitive) == 0) {
        lineOfEntry[k] = static_cast<int>(i);
        entryOfLine[i] = static_cast<int>(k);
      }
  }

  // A key the file does not have yet follows the nearest key before it in the writer's
  // order that it has, or opens the section.
  std::vector<std::vector<size_t>> after(entries.size());
  // Suppose the file has Navn and L_uH, and the writer puts Navn, Type, Kobling, L_uH, C_pF. Type
  // and Kobling then go after Navn, and C_pF after L_uH. With no earlier key in the file, an entry
  // goes right under the first header.
  std::vector<size_t> atHeader;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (lineOfEntry[k] >= 0) continue;
    int anchor = -1;
    // The index is signed so that it can run below zero when no earlier entry is in the file. An
    // anchor always has a line of its own, so what hangs on it is sure to be put out.
    for (int j = static_cast<int>(k) - 1; j >= 0 && anchor < 0; --j)
      if (lineOfEntry[static_cast<size_t>(j)] >= 0) anchor = j;
    (anchor < 0 ? atHeader : after[static_cast<size_t>(anchor)]).push_back(k);
  }

  std::vector<TRawLine> out;
  auto pushLine = [&out](QByteArray text, QByteArray end) {
    // A file may end without a line end; whatever follows its last line would otherwise be joined
    // to it.
    if (!out.empty() && out.back().End.isEmpty()) out.back().End = "\r\n";
    out.push_back({std::move(text), std::move(end)});
  };
  auto emitEntries = [&](const std::vector<size_t>& which) {
    for (const size_t k : which) pushLine(KeyLine(entries[k]), "\r\n");
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    switch (role[i]) {
      case TRole::User:
        pushLine(lines[i].Text, lines[i].End);
        break;
      case TRole::TunerHeader:
        pushLine(lines[i].Text, lines[i].End);
        if (static_cast<int>(i) == firstHeader) emitEntries(atHeader);
        break;
      case TRole::OwnedKey:
        // Keys the definition no longer has, and repeats of a key, go.
        if (entryOfLine[i] >= 0) {
          const size_t k = static_cast<size_t>(entryOfLine[i]);
          // A replaced line keeps its own line end, so the LF lines of a file stay LF; lines added
          // to it get CR LF.
          pushLine(KeyLine(entries[k]), lines[i].End);
          emitEntries(after[k]);
        }
        break;
    }
  }
  if (firstHeader < 0) {
    // A new section after everything else, one blank line apart.
    if (!out.empty() && !out.back().Text.trimmed().isEmpty()) pushLine({}, "\r\n");
    pushLine("[Tuner]", "\r\n");
    // Without a header no key was recognised, so atHeader holds all entries here and nothing is
    // left behind.
    emitEntries(atHeader);
  }
  if (!out.empty() && out.back().End.isEmpty()) out.back().End = "\r\n";

  QByteArray data;
  if (bom) data = "\xEF\xBB\xBF";
  for (const TRawLine& l : out) data += l.Text + l.End;
  return data;
}

namespace {

// Values kept in SI units come back through µH or pF.
bool SameScaled(double a, double b) { return SameAfterUnitConversion(a, b); }

bool SameScaledList(const TDoubleArr& a, const TDoubleArr& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameScaled(a[i], b[i])) return false;
  return true;
}

// The same replacement as in KeyLine. The two must agree, or a note with a line break would count
// as changed and the tuner could not be saved.
QString OneLineText(QString s) { return s.replace(u'\r', u' ').replace(u'\n', u' '); }

}  // namespace

QString ReadBackError(const TTunerDef& def, const QByteArray& data) {
  // Uses the normal reader, so whatever it would refuse or alter is found before anything is
  // stored. An empty result means that all compared values come back; fields the kind does not
  // write are left out. A new key needs its line here as well as in the reader and the writer.
  TTunerDef back;
  QString error;
  if (!LoadTunerDefFromData(data, def.FileName, back, error)) return error;
  const auto differs = [](const char* key) {
    return QCoreApplication::translate("TunerLib", "%1 ville bli lest inn igjen med en annen verdi").arg(QLatin1String(key));
  };
  if (back.Navn != OneLineText(def.Navn)) return differs("Navn");
  if (back.Type != OneLineText(def.Type)) return differs("Type");
  // Compared exactly, so the definition must hold the normal spelling: "linje" would come back as
  // "Linje" and be reported.
  if (back.Kobling != def.Kobling) return differs("Kobling");
  const bool stepless = IsSteplessKobling(def.Kobling);
  if (stepless) {
    if (back.Variant != def.Variant) return differs("Variant");
    for (size_t k = 0; k < static_cast<size_t>(KindInfo(*TunerKindOf(def)).Elements); ++k)
      if (back.ElementKind[k] != def.ElementKind[k] || !SameScaled(back.ElementMin[k], def.ElementMin[k]) ||
          !SameScaled(back.ElementMax[k], def.ElementMax[k]))
        return QCoreApplication::translate("TunerLib", "Element%1 ville bli lest inn igjen med en annen verdi").arg(k + 1);
  } else if (TunerKindOf(def) != TTunerKind::Line) {
    if (!SameScaledList(back.L, def.L)) return differs("L_uH");
    if (!SameScaledList(back.C, def.C)) return differs("C_pF");
  } else {
    // The reader stops at 16 bits, so a definition with 17 is caught by the count.
    if (back.Bits.size() != def.Bits.size()) return differs("Bit1");
    for (size_t i = 0; i < def.Bits.size(); ++i)
      if (back.Bits[i].Cable != def.Bits[i].Cable || back.Bits[i].Length_m != def.Bits[i].Length_m)
        return QCoreApplication::translate("TunerLib", "Bit%1 ville bli lest inn igjen med en annen verdi").arg(i + 1);
    if (back.LavesteFrekvens_MHz != def.LavesteFrekvens_MHz) return differs("LavesteFrekvens_MHz");
  }
  // These numbers are held in the unit of the file and written exactly, so plain equality is
  // right; only values kept in SI units need SameScaled.
  if (back.QSpole != def.QSpole) return differs("QSpole");
  if (back.QKondensator != def.QKondensator) return differs("QKondensator");
  if (back.Kontaktmotstand_mOhm != def.Kontaktmotstand_mOhm) return differs("Kontaktmotstand_mOhm");
  if (back.Seriemotstand_mOhm != def.Seriemotstand_mOhm) return differs("Seriemotstand_mOhm");
  if (back.Inngangskapasitans_pF != def.Inngangskapasitans_pF) return differs("Inngangskapasitans_pF");
  if (back.MinimumL_uH != def.MinimumL_uH) return differs("MinimumL_uH");
  if (IsLKobling(def.Kobling) && back.Kontaktinduktans_nH != def.Kontaktinduktans_nH)
    return differs("Kontaktinduktans_nH");
  if (!stepless) {
    if (back.Kondensatorside != OneLineText(def.Kondensatorside)) return differs("Kondensatorside");
    // Mirrors the cases in TunerEntries. A single number comes back as a list of one value. An
    // unused long text is refused by the reader again and so gives an empty list, which matches a
    // value of zero.
    const bool extraSame = def.EkstraCAntenneList.empty()
                               ? (def.EkstraCAntenne_pF == 0.0 ? back.EkstraCAntenneList.empty()
                                                               : back.EkstraCAntenneList.size() == 1 &&
                                                                     SameScaled(back.EkstraCAntenne_pF, def.EkstraCAntenne_pF))
                               : SameScaledList(back.EkstraCAntenneList, def.EkstraCAntenneList);
    if (!extraSame) return differs("EkstraCAntenne_pF");
  }
  // The reader sorts by frequency, so a table that is not in rising order is reported as changed.
  const size_t pairs = std::min(def.QSpoleFreqs_MHz.size(), def.QSpoleValues.size());
  if (back.QSpoleFreqs_MHz != TDoubleArr(def.QSpoleFreqs_MHz.begin(), def.QSpoleFreqs_MHz.begin() + static_cast<std::ptrdiff_t>(pairs)) ||
      back.QSpoleValues != TDoubleArr(def.QSpoleValues.begin(), def.QSpoleValues.begin() + static_cast<std::ptrdiff_t>(pairs)))
    return differs("QSpole_MHz");
  if (back.MaksEffektW != def.MaksEffektW) return differs("MaksEffektW");
  if (back.Forbikobling != def.Forbikobling) return differs("Forbikobling");
  if (back.Tilpasningsomraade != OneLineText(def.Tilpasningsomraade)) return differs("Tilpasningsomraade");
  if (back.Kilde != OneLineText(def.Kilde)) return differs("Kilde");
  if (back.Sikkerhet != OneLineText(def.Sikkerhet)) return differs("Sikkerhet");
  if (back.Merknad != OneLineText(def.Merknad)) return differs("Merknad");
  return {};
}

// Nothing but folders is created before the text has been built and read back, so most failures
// leave an existing file as it was. The definition is not changed; the caller takes the new Source
// from written, which is set only on success.
bool SaveTunerDef(const TTunerDef& def, QString& error, TTunerFileSource* written) {
  error.clear();
  const QFileInfo info(def.FileName);
  if (def.FileName.isEmpty() || info.fileName().isEmpty()) {
    error = QCoreApplication::translate("TunerLib", "mangler filnavn");
    return false;
  }
  if (IsSessionTunerPath(def.FileName)) {
    // No folder for own tuners: kept for the session, nothing written.
    const QByteArray data = TunerDefToData(def, def.Source.Content);
    const QString readBack = ReadBackError(def, data);
    if (!readBack.isEmpty()) {
      error = QCoreApplication::translate("TunerLib", "tuneren ville ikke bli lest inn igjen slik den er, så ingenting er lagret:\n%1").arg(readBack);
      return false;
    }
    // The copy is parsed from the text and not taken from def, so a session tuner is what a reload
    // from a file would give, with line breaks turned into blanks. The result needs no test, as
    // ReadBackError has just parsed the same bytes.
    TTunerDef kept;
    LoadTunerDefFromData(data, def.FileName, kept, error);
    kept.IsOwn = true;
    kept.Source = {TFileIdentity{}, data};
    // Replaced where it stands or added, so a path occurs once in the list.
    const auto it = SessionTuner(def.FileName);
    if (it != SessionTuners().end()) *it = kept;
    else SessionTuners().push_back(kept);
    if (written) *written = kept.Source;
    return true;
  }
  QString folderError;
  if (!MakeFolders(FolderOf(AbsolutePathOf(def.FileName)), folderError)) {
    error = QCoreApplication::translate("TunerLib", "mappen kan ikke lages (%1)").arg(folderError);
    return false;
  }
  // The user's lines come from the file being replaced, or for a new file from the
  // file the definition was read from.
  QByteArray base = def.Source.Content;
  if (IsWriteProtected(def.FileName)) {
    error = QCoreApplication::translate("TunerLib","filen «%1» er skrivebeskyttet og blir ikke erstattet; tuneren kan lagres under et nytt "
                           "navn med «Kopier …» eller «Lagre som ny …»")
                .arg(ReadableText(info.fileName(), 255));
    return false;
  }
  // With no file at the path, base stays the text the definition was read from; that is how a copy
  // under a new name takes the user's lines along.
  if (PathKindOf(def.FileName) == TPathKind::File) {
    // A file that cannot be read is not overwritten: its lines would be lost.
    if (!ReadWholeFile(def.FileName, kTunerFileMaxBytes, base, error)) return false;
  }
  const QByteArray data = TunerDefToData(def, base);
  const QString readBack = ReadBackError(def, data);
  if (!readBack.isEmpty()) {
    error = QCoreApplication::translate("TunerLib", "tuneren ville ikke bli lest inn igjen slik den er, så ingenting er lagret:\n%1").arg(readBack);
    return false;
  }
  if (!WriteFileAtomically(def.FileName, data, error)) return false;
  // The identity is asked for after the writing, because it has to describe the file that is there
  // now.
  if (written) *written = {FileIdentityOf(def.FileName), data};
  return true;
}

// Session tuners are compared by content alone. A file must match in both identity and bytes, so
// one swapped for another with the same text counts as Changed, as does any file when the source's
// identity is not known.
TLoadedFileState LoadedFileState(const QString& path, const TTunerFileSource& source) {
  if (IsSessionTunerPath(path)) {
    const auto it = SessionTuner(path);
    if (it == SessionTuners().end()) return TLoadedFileState::Missing;
    return it->Source.Content == source.Content ? TLoadedFileState::Unchanged : TLoadedFileState::Changed;
  }
  QByteArray data;
  QString error;
  TFileIdentity identity;
  // A file that is there but cannot be read is Changed and not Missing, so the caller does not
  // take it for gone.
  if (!ReadWholeFile(path, kTunerFileMaxBytes, data, error, identity))
    return FileIdentityOf(path).Known ? TLoadedFileState::Changed : TLoadedFileState::Missing;
  return source.Identity.Known && identity == source.Identity && data == source.Content ? TLoadedFileState::Unchanged
                                                                                         : TLoadedFileState::Changed;
}

// ---------------------------------------------------------------------------
// Folders and catalogue

namespace {

// The file name of a tuner's name; `keepNumbers` keeps the numbers of ranges and lists
// apart and writes µ as "u" (the rule for new files), without it the rule older files
// were named by.
QString FileNameOf(const QString& name, bool keepNumbers) {
  // Letters outside ASCII are dropped further down, so those with a plain counterpart are replaced
  // first. "Å 0,1–10 µH (ny)" becomes "a_0_1-10_uh_ny.tuner"; by the older rule the dash and the µ
  // vanish and it is "a_0_110_h_ny.tuner".
  static const std::pair<const char*, const char*> kTable[] = {
      {"æ", "ae"}, {"ø", "o"}, {"å", "a"}, {"Æ", "ae"}, {"Ø", "o"}, {"Å", "a"}, {"ä", "a"},
      {"ö", "o"},  {"ü", "u"}, {"Ä", "a"}, {"Ö", "o"},  {"Ü", "u"}, {"é", "e"}, {"×", "x"},
  };
  static const std::pair<const char*, const char*> kUnits[] = {{"µ", "u"}, {"μ", "u"}};
  QString t = name;
  for (const auto& [from, to] : kTable) t.replace(QString::fromUtf8(from), QString::fromUtf8(to));
  if (keepNumbers)
    for (const auto& [from, to] : kUnits) t.replace(QString::fromUtf8(from), QString::fromUtf8(to));
  // The numbers of a range or a list stay apart: "0,1–10" becomes "0_1-10", "2/3" "2_3".
  const auto digit = [&](qsizetype i) { return i >= 0 && i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9'; };
  // Each replacement swaps one character for one, so the positions stay right while the text
  // changes. The loop leaves out the first and last character, which cannot stand between two
  // digits.
  for (qsizetype i = 1; keepNumbers && i + 1 < t.size(); ++i) {
    if (!digit(i - 1) || !digit(i + 1)) continue;
    const char16_t c = t.at(i).unicode();
    if (c == u'\u2010' || c == u'\u2011' || c == u'\u2012' || c == u'\u2013' || c == u'\u2014' || c == u'\u2212')
      t[i] = u'-';
    else if (c == u'/' || c == u',')
      t[i] = u'_';
  }
  const QByteArray bytes = t.toUtf8();
  QByteArray out;
  // Room for "_<n>" and ".tuner" within the 255 bytes a file name may have.
  constexpr qsizetype kMaxBaseBytes = 230;
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out.append(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    } else if (c == ' ' || c == ',' || c == '.' || c == '(' || c == ')') {
      // A run such as " (" gives a single underscore, and none is put at the start.
      if (!out.isEmpty() && !out.endsWith('_')) out.append('_');
    }
  }
  // Everything in out is ASCII, so the cut cannot split a character. It comes before the trimming,
  // as it may leave an underscore at the end.
  if (out.size() > kMaxBaseBytes) out.truncate(kMaxBaseBytes);
  while (out.endsWith('_')) out.chop(1);
  // A name with no usable character, for example one in Greek letters only, gives "tuner.tuner".
  if (out.isEmpty()) out = "tuner";
  return QString::fromLatin1(out) + QStringLiteral(".tuner");
}

}  // namespace

QString TunerFileName(const QString& name) { return FileNameOf(name, true); }


bool IsSessionTunerPath(const QString& path) { return path.startsWith(kSessionPrefix); }

void ForgetSessionTuners() { SessionTuners().clear(); }

QString UniqueOwnFileName(const QString& name, const QString& current) {
  // current is the path the tuner has now, empty for a new one. It may be returned again although
  // it is taken, so that saving under an unchanged name does not move the file.
  QString base = TunerFileName(name);
  base.chop(6);  // ".tuner"
  const QString own = OwnFolder(false);
  // A file named by the older rule keeps its name while the tuner keeps its name.
  QString older = FileNameOf(name, false);
  older.chop(6);
  if (older != base && !own.isEmpty() && !current.isEmpty() && !IsSessionTunerPath(current) &&
      SameFileName(FolderOf(AbsolutePathOf(current)), own)) {
    QString file = QFileInfo(current).fileName();
    if (file.endsWith(QStringLiteral(".tuner"))) {
      file.chop(6);
      // "<name>" or "<name>_<n>", as the older rule made them unique.
      const QString suffix = file.startsWith(older + u'_') ? file.mid(older.size() + 1) : QString();
      // With the older name "a", "a_2" is a number given by the rule, while "a_02" and "a_ny" are
      // not and may belong to another name.
      const bool numbered = !suffix.isEmpty() && suffix.at(0) != u'0' &&
                            std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
      if (file == older || numbered) return current;
    }
  }
  // The parts are joined without a slash, so the own folder's path has to end in one, as the
  // prefix does.
  const QString folder = own.isEmpty() ? kSessionPrefix : own;
  QString candidate = folder + base + QStringLiteral(".tuner");
  const auto same = [&](const QString& path) {
    return IsSessionTunerPath(path) ? path == current : SameFileName(path, current);
  };
  // Goes through "min.tuner", "min_2.tuner", "min_3.tuner" and stops at the first path that is
  // free or is the tuner's own.
  for (int n = 2; OwnPathTaken(candidate) && !same(candidate); ++n)
    candidate = folder + base + u'_' + QString::number(n) + QStringLiteral(".tuner");
  return candidate;
}

namespace {

// With System, a link to a device or a FIFO is listed too, so that it is reported
// (and refused by the reader) rather than silently left out.
// In the order of their names, as the folder lists them to the user.
QStringList TunerFilesIn(const QString& folder) {
  QStringList files = EntriesInFolder(folder, QStringLiteral(".tuner"));
  files.sort();
  return files;
}

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// "egne/fil.tuner", with the system's separator, as a line of a message names a file.
QString ShownFolderAndFile(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString folder = FolderOf(path);
  const QString folderName = folder.mid(folder.lastIndexOf(u'/') + 1);
  return ReadableText(folderName, 255) + QDir::separator() + ReadableText(path.mid(slash + 1), 255);
}

bool SameNameExists(const TTunerDefs& defs, const QString& name) {
  return std::any_of(defs.begin(), defs.end(), [&](const TTunerDef& d) { return CompareNames(d.Navn, name) == 0; });
}

// Empty for a file the tuner reader would refuse anyway.
QString Md5Hex(const QString& path) {
  // Used only to see whether two files have equal content. The caller must test for an empty
  // result first, or two unreadable files would seem to be the same.
  QByteArray data;
  QString error;
  if (!ReadWholeFile(path, kTunerFileMaxBytes, data, error)) return QString();
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

}  // namespace

void LoadTunerFolder(const QString& folder, bool isOwn, TTunerDefs& catalogue, QStringList* errors) {
  // Tuners are added behind those already in the list, and only the added part is sorted, so
  // predefined and own tuners stay in separate blocks. An empty path or a missing folder adds
  // nothing and reports no error.
  const size_t start = catalogue.size();
  if (folder.isEmpty()) return;
  if (PathKindOf(folder) != TPathKind::Folder) return;
  const QString base = WithSlash(folder);
  for (const QString& file : TunerFilesIn(folder)) {
    TTunerDef def;
    QString error;
    // A file that cannot be read is reported and passed over; the others still load.
    if (LoadTunerDef(base + file, def, error)) {
      def.IsOwn = isOwn;
      catalogue.push_back(std::move(def));
    } else if (errors) {
      errors->append(ShownFolderAndFile(base + file) + QStringLiteral(": ") + error);
    }
  }
  // Stable, so tuners with the same name stay in the order of their file names.
  std::stable_sort(catalogue.begin() + static_cast<std::ptrdiff_t>(start), catalogue.end(),
                   [](const TTunerDef& a, const TTunerDef& b) { return CompareNames(a.Navn, b.Navn) < 0; });
}

void LoadAllTuners(TTunerDefs& catalogue, QStringList* errors) {
  catalogue.clear();
  LoadTunerFolder(PredefinedFolder(), false, catalogue, errors);
  const size_t ownStart = catalogue.size();
  LoadTunerFolder(OwnFolder(false), true, catalogue, errors);
  if (SessionOnly()) {
    // Session tuners are copied in among the own ones, which is why that block is sorted again;
    // the list itself remains.
    catalogue.insert(catalogue.end(), SessionTuners().begin(), SessionTuners().end());
    std::stable_sort(catalogue.begin() + static_cast<std::ptrdiff_t>(ownStart), catalogue.end(),
                     [](const TTunerDef& a, const TTunerDef& b) { return CompareNames(a.Navn, b.Navn) < 0; });
  }
}

QStringList CatalogueNotes(const TTunerDefs& catalogue) {
  QStringList notes;
  for (const TTunerDef& d : catalogue)
    if (!d.ReadNote.isEmpty())
      notes.append((IsSessionTunerPath(d.FileName) ? ReadableText(d.FileName, 255) : ShownFolderAndFile(d.FileName)) +
                   QStringLiteral(": ") + d.ReadNote);
  return notes;
}

QString NameTakenOnDisk(const QString& name, const QString& previousPath) {
  // Reads all folders again rather than trusting a catalogue already loaded. An empty result means
  // the name is free. Files that cannot be read are passed over and do not block a name.
  TTunerDefs now;
  LoadAllTuners(now, nullptr);
  const QString wanted = TrimBlank(name);
  for (const TTunerDef& d : now) {
    if (!SameTextAscii(TrimBlank(d.Navn), wanted)) continue;
    // Only an own tuner can be the one being stored; a predefined tuner with the same name always
    // counts as taken.
    if (!previousPath.isEmpty() && d.IsOwn &&
        (IsSessionTunerPath(previousPath) ? d.FileName == previousPath : SameFileName(d.FileName, previousPath)))
      continue;  // the tuner being stored itself
    return QCoreApplication::translate("TunerLib","Navnet «%1» er allerede i bruk av en annen tuner (%2), lagret etter at lista ble lest inn, "
                          "kanskje fra et annet Vindulo-vindu. Velg et annet navn.")
        .arg(ReadableText(wanted, 255),
             IsSessionTunerPath(d.FileName) ? ReadableText(d.FileName, 255) : ShownFolderAndFile(d.FileName));
  }
  return {};
}

bool StoreOwnTuner(TTunerDef& def, const QString& previousPath, QString& error, QString* notice) {
  return StoreOwnTuner(def, previousPath, RemoveFile, error, notice);
}

namespace {

// Taking a session tuner out of the list cannot fail, and one already gone counts as removed.
bool RemoveOwnFile(const TFileRemover& remove, const QString& path, QString& reason) {
  if (!IsSessionTunerPath(path)) return remove(path, reason);
  const auto it = SessionTuner(path);
  if (it != SessionTuners().end()) SessionTuners().erase(it);
  return true;
}

}  // namespace

bool StoreOwnTuner(TTunerDef& def, const QString& previousPath, const TFileRemover& remove, QString& error,
                   QString* notice) {
  // The new file is written before the old one is removed, so a failure in between leaves at least
  // one copy. def is changed only at the very end; after false it still describes the old tuner.
  error.clear();
  if (notice) notice->clear();
  // The names as they are now: another window may have stored a tuner since this one read them.
  error = NameTakenOnDisk(def.Navn, previousPath);
  if (!error.isEmpty()) return false;
  // Comes before the path is chosen, because UniqueOwnFileName falls back to a session path when
  // the own folder's path is empty.
  OwnFolder(true);
  TTunerDef stored = def;
  stored.FileName = UniqueOwnFileName(def.Navn, previousPath);
  stored.IsOwn = true;
  const auto name = [](const QString& path) { return ReadableText(QFileInfo(path).fileName(), 255); };
  // Only a file of "egne" is ever removed here, whatever path the caller passes.
  const bool moving =
      !previousPath.isEmpty() &&
      (IsSessionTunerPath(previousPath)
           ? previousPath != stored.FileName && IsSessionTunerPath(stored.FileName)
           : !SameFileName(previousPath, stored.FileName) && SameFileName(FolderOf(AbsolutePathOf(previousPath)), OwnFolder(false)));
  // Missing also stands for "nothing to remove", as when the tuner keeps its path. Only Unchanged
  // leads to a removal; Changed keeps the old file and gives a notice.
  TLoadedFileState previous = moving ? LoadedFileState(previousPath, def.Source) : TLoadedFileState::Missing;
  // Asked before the new file is written, so that a refusal leaves nothing to undo.
  if (previous == TLoadedFileState::Unchanged && IsWriteProtected(previousPath)) {
    error = QCoreApplication::translate("TunerLib","filen «%1» er skrivebeskyttet, så tuneren flyttes ikke til «%2»; den kan lagres under "
                           "et nytt navn med «Kopier …»")
                .arg(name(previousPath), name(stored.FileName));
    return false;
  }
  TTunerFileSource written;
  if (!SaveTunerDef(stored, error, &written)) return false;
  stored.Source = written;
  // Looked at again just before removing: it may have changed while the new file was written.
  if (previous == TLoadedFileState::Unchanged) previous = LoadedFileState(previousPath, def.Source);
  if (previous == TLoadedFileState::Unchanged) {
    QString reason;
    if (!RemoveOwnFile(remove, previousPath, reason)) {
      // Both files would list the tuner twice; the new one goes again.
      QString undoReason;
      // Reached only for files, as removing a session tuner always succeeds. If the new file
      // cannot be removed either, both remain and the message names both.
      if (RemoveFile(stored.FileName, undoReason))
        error = QCoreApplication::translate("TunerLib", "den gamle filen «%1» kunne ikke slettes (%2), så tuneren er ikke flyttet til «%3»")
                    .arg(name(previousPath), reason, name(stored.FileName));
      else
        error = QCoreApplication::translate("TunerLib","den gamle filen «%1» kunne ikke slettes (%2), og den nye filen «%3» kunne heller ikke "
                               "fjernes igjen (%4)")
                    .arg(name(previousPath), reason, name(stored.FileName), undoReason);
      return false;
    }
  } else if (previous == TLoadedFileState::Changed && notice) {
    *notice = QCoreApplication::translate("TunerLib","Tuneren er lagret i «%1». Den gamle filen «%2» er ikke slettet, fordi den er endret "
                             "eller byttet ut utenfor programmet etter at tuneren ble lest inn.")
                  .arg(name(stored.FileName), name(previousPath));
  }
  // The caller gets the new path and Source, so that the next store compares with what was just
  // written.
  def = std::move(stored);
  return true;
}

// Copies and never deletes, and may be run again: a tuner copied earlier is found by its name in
// the own folder and passed over. Nothing to do counts as success. False means that a save failed;
// copied still names the tuners stored before that.
bool MigrateOldFolder(const QString& oldFolder, QStringList& copied, QString& error) {
  if (oldFolder.isEmpty() || OwnFolder(false).isEmpty()) return true;
  if (PathKindOf(oldFolder) != TPathKind::Folder) return true;
  if (SameFileName(oldFolder, OwnFolder(false))) return true;
  const QString old = WithSlash(oldFolder);

  TTunerDefs predefined, own;
  LoadTunerFolder(PredefinedFolder(), false, predefined, nullptr);
  LoadTunerFolder(OwnFolder(false), true, own, nullptr);
  const QString predefinedDir = WithSlash(PredefinedFolder());
  const QString knownDigest = QString::fromLatin1(kKnownOldTunerDigest);

  for (const QString& file : TunerFilesIn(old)) {
    const QString path = old + file;
    const QString digest = Md5Hex(path);
    if (!digest.isEmpty()) {
      const QString predefinedPath = predefinedDir + file;
      // A copy identical to the predefined file of the same name holds nothing of the user's, so
      // it is not carried over.
      if (PathKindOf(predefinedPath) == TPathKind::File && Md5Hex(predefinedPath) == digest) continue;
      if (!knownDigest.isEmpty() && digest == knownDigest) continue;
    }
    TTunerDef def;
    if (!LoadTunerDefQuiet(path, def)) continue;
    // Renamed before the test against the own tuners: on a second run "X" becomes "X (egen)"
    // again, is found there and is skipped. In the other order it would be copied each time.
    if (SameNameExists(predefined, def.Navn)) def.Navn += QStringLiteral(" (egen)");
    if (SameNameExists(own, def.Navn)) continue;
    OwnFolder(true);
    def.FileName = UniqueOwnFileName(def.Navn, QString());
    def.IsOwn = true;
    // def still carries the Source of the old file, so the user's comments and unknown keys follow
    // into the new one.
    if (!SaveTunerDef(def, error)) return false;
    // Added to the list so that a later file with the same name is skipped in this run too.
    own.push_back(def);
    copied.append(def.Navn);
  }
  return true;
}

bool MigrateOldFolders(QStringList& copied, QString& error) {
  copied.clear();
  error.clear();
  // The first folder wins: its tuners are among the own ones when the second is read, so equal
  // names from there are passed over. A failure here leaves the second folder untouched.
  if (!MigrateOldFolder(OldFolder1(), copied, error)) return false;
  return MigrateOldFolder(OldFolder2(), copied, error);
}
