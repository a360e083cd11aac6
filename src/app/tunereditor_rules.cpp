/*
 * Turns a tuner definition into the texts of an edit form and back, and answers the clicks and
 * changes in between. EditorFieldsFromDef fills the fields, the click and change functions work on
 * those texts, and AcceptEditorFields checks them and writes the definition only when nothing
 * fails. Coil and capacitor lists and stepless elements are in henry and farad in the definition
 * but in µH and pF in the fields, hence the factors 1e-6 and 1e-12. The kind travels as one text
 * that SplitKoblingText takes apart. The functions share no state but constant lists, so the
 * caller keeps the fields between calls.
 */
#include "app/tunereditor_rules.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/cabledata.h"
#include "io/numtext.h"

namespace {

QString RoundedGeneral(double x, int decimals) { return FormatGeneralDot(RoundHalfEven(x, decimals)); }

// Values of the definition are shown exactly, so that saving unchanged fields stores
// the values the file had.
QString ExactOrEmpty(double x) { return x == 0.0 ? QString() : FormatExactDot(x); }

// Guards the lookups in Cables: an index can come from a definition or from the fields, and
// neither is bound to the table.
bool ValidCable(int32_t index) { return index >= 0 && index < kCableCount; }

// An index outside the table gives the name of cable 0 instead of reading past the end.
QString CableName(int32_t index) {
  // The view carries its own length, which is passed on below, so the name need not end in a zero
  // byte.
  const std::string_view name = Cables[static_cast<size_t>(ValidCable(index) ? index : 0)].Name;
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// A field that is not checked on "Lagre": "," allowed once, anything unreadable is 0.
double NumberOrZero(const QString& text) {
  // Works on a copy, where the first comma becomes a point: "0,35" is read as 0.35.
  QString t = text.trimmed();
  const qsizetype comma = t.indexOf(u',');
  if (comma >= 0) t[comma] = u'.';
  double v = 0.0;
  return ParseNumber(t, v) ? v : 0.0;
}

// Makes a text that may have several lines fit on one.
QString OneLine(const QString& text) {
  QString t = text.trimmed();
  // The pair goes first; otherwise "\r\n" would leave two spaces instead of one.
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(u'\r', u' ');
  t.replace(u'\n', u' ');
  return t;
}

// Doubles from the smallest value and scales to the stored unit: smallest 0.1, count 3 and factor
// 1e-6 give 0.1, 0.2 and 0.4 µH in henry. A count outside the binary limits is moved to the
// nearest limit.
TDoubleArr BinarySeries(double smallest, int32_t count, double factor) {
  TDoubleArr values;
  for (int32_t k = 0; k < std::clamp(count, kBinaryCountMin, kBinaryCountMax); ++k)
    values.push_back(std::ldexp(smallest, k) * factor);
  return values;
}

// Read without reporting: a list that cannot be read stays empty.
TDoubleArr ListOrEmpty(const QString& text, double factor) {
  TDoubleArr values;
  if (!text.trimmed().isEmpty()) ParseValueList(text, factor, values);
  return values;
}

}  // namespace

// Built at the first call and kept for the rest of the run, so the reference stays valid.
// EditorFieldsFromDef falls back on the first entry, so the list must not be empty.
const QStringList& KoblingEntries() {
  static const QStringList entries = KindChoices();
  return entries;
}

const QStringList& TypeEntries() {
  static const QStringList entries{QStringLiteral("Frittstående"), QStringLiteral("Innebygd i transceiver")};
  return entries;
}

// These texts are also the stored values: AcceptEditorFields copies the chosen one to the
// definition, and EditorFieldsFromDef finds it again by comparison. Translating them would break
// that match. The first entry is the default.
const QStringList& SideEntries() {
  static const QStringList entries{QStringLiteral("Begge sider"), QStringLiteral("Sendersiden"),
                                   QStringLiteral("Antennesiden")};
  return entries;
}

const QStringList& SikkerhetEntries() {
  static const QStringList entries{QStringLiteral("Målt"), QStringLiteral("Skjema/fastvare"),
                                   QStringLiteral("Datablad"), QStringLiteral("Anslått"), QStringLiteral("Ukjent")};
  return entries;
}

// The position in the list is the cable index, so the order must stay that of Cables.
QStringList CableNames() {
  QStringList names;
  for (int32_t i = 0; i < kCableCount; ++i) names.append(CableName(i));
  return names;
}

// Splits at the first blank. True means that a variant followed, which the callers take as the
// sign of a stepless tuner with elements; without a blank the whole text is the kobling and the
// variant is emptied.
bool SplitKoblingText(const QString& text, QString& kobling, QString& variant) {
  const qsizetype blank = text.indexOf(u' ');
  if (blank < 0) {
    kobling = text;
    variant.clear();
    return false;
  }
  kobling = text.left(blank);
  // Needs kobling to be set first, since the variant is normalized for that kobling. Further
  // blanks stay in the variant part.
  variant = NormalizeVariant(kobling, text.mid(blank + 1));
  return true;
}

// The reverse of SplitKoblingText. Only a stepless kobling gets its variant added, so the other
// kinds come back from the split without one.
QString KoblingDisplayText(const TTunerDef& def) {
  if (!IsSteplessKobling(def.Kobling)) return def.Kobling;
  return KindChoice(def.Kobling, NormalizeVariant(def.Kobling, def.Variant));
}

// Groups neighbouring bits of the same cable. A cable that returns after another one starts a new
// run: cables A A B A give three runs, of 2, 1 and 1 bits.
std::vector<TSectionRun> SectionRuns(const TLineSections& bits) {
  std::vector<TSectionRun> runs;
  for (size_t i = 0; i < bits.size(); ++i) {
    // A new run starts with Count 0, because the increment after this branch also counts the bit
    // that opened it.
    if (runs.empty() || bits[i].Cable != runs.back().Cable)
      runs.push_back({static_cast<int32_t>(i), 0, bits[i].Cable, 0.0});
    ++runs.back().Count;
  }
  for (TSectionRun& run : runs) {
    double longest = 0.0;
    for (int32_t i = run.First; i < run.First + run.Count; ++i)
      longest = std::max(longest, bits[static_cast<size_t>(i)].Length_m);
    // The frequency at which the longest bit is a quarter wave in its cable: 20 m at a velocity
    // factor of 0.8 gives 0.8 × 299.79e6 / 80 = about 3.0 MHz. Without a positive length or a
    // known cable it stays 0, which EditorFieldsFromDef takes as no frequency.
    if (longest > 0.0 && ValidCable(run.Cable))
      run.DesignFreqMHz = Cables[static_cast<size_t>(run.Cable)].VF * kSpeedOfLight / (4.0 * longest) / 1e6;
  }
  return runs;
}

// Works on a copy, so an empty kobling can count as "L" in every later step while the caller's
// definition stays as it was.
TEditorFields EditorFieldsFromDef(const TTunerDef& def) {
  TTunerDef d = def;
  if (d.Kobling.isEmpty()) d.Kobling = QStringLiteral("L");
  TEditorFields f;
  f.Navn = d.Navn;
  f.Type = d.Type;
  const QString display = KoblingDisplayText(d);
  // A text that is not among the choices would leave the form without a valid selection, so the
  // first entry takes its place.
  f.Kobling = KoblingEntries().contains(display) ? display : KoblingEntries().first();

  if (IsSteplessKobling(d.Kobling)) {
    for (size_t k = 0; k < kSteplessElements; ++k) {
      // Written as a negated comparison so that NaN is skipped as well as zero; the two fields of
      // such an element stay empty.
      if (!(d.ElementMin[k] > 0.0)) continue;
      const double factor = d.ElementKind[k] == kElementL ? 1e-6 : 1e-12;
      f.ElementMin[k] = FormatScaledDot(d.ElementMin[k], factor);
      f.ElementMax[k] = FormatScaledDot(d.ElementMax[k], factor);
    }
  }

  f.LList = FormatValueList(d.L, 5, 1e-6);
  f.CList = FormatValueList(d.C, 3, 1e-12);
  // The binary fields only describe a series for FillBinaryClick; the real list is already in
  // LList. Without coils they start at 7 values from 0.1 µH, where the seventh doubling step is
  // 0.1 × 2^6 = 6.4 µH.
  if (d.L.empty()) {
    f.BinaryLCount = 7;
    f.BinaryLMin = QStringLiteral("0.1");
  } else {
    // Only the count and the smallest value are taken over. Coils of 0.05, 0.11 and 0.22 µH give 3
    // and 0.05, from which a fill would make 0.05, 0.1 and 0.2.
    f.BinaryLCount = std::clamp(static_cast<int32_t>(d.L.size()), kBinaryCountMin, kBinaryCountMax);
    f.BinaryLMin = RoundedGeneral(*std::min_element(d.L.begin(), d.L.end()) * 1e6, 4);
  }
  if (d.C.empty()) {
    f.BinaryCCount = 7;
    f.BinaryCMin = QStringLiteral("10");
  } else {
    f.BinaryCCount = std::clamp(static_cast<int32_t>(d.C.size()), kBinaryCountMin, kBinaryCountMax);
    f.BinaryCMin = RoundedGeneral(*std::min_element(d.C.begin(), d.C.end()) * 1e12, 2);
  }

  // The default is set first and replaced on a match. Case is ignored, but the spelling of the
  // entry is used, so the field always holds one of the choices.
  f.Kondensatorside = SideEntries().first();
  for (const QString& side : SideEntries())
    if (side.compare(d.Kondensatorside, Qt::CaseInsensitive) == 0) f.Kondensatorside = side;

  // The list wins over the single sum. A definition with only the sum shows it as one number,
  // which AcceptEditorFields then stores as a list of one value.
  f.EkstraC = d.EkstraCAntenneList.empty() ? ExactOrEmpty(d.EkstraCAntenne_pF)
                                           : FormatValueList(d.EkstraCAntenneList, 2, 1e-12);
  // Zero is written out here, unlike in the fields using ExactOrEmpty: 0 means none, while an
  // empty field stands for 0.2 according to the message in AcceptEditorFields. An empty text would
  // thus change the value on saving.
  f.MinimumL = FormatExactDot(d.MinimumL_uH);
  // A definition with nothing in it yet is a new tuner: its Minimum L is the start value.
  bool blank = d.Navn.trimmed().isEmpty() && d.L.empty() && d.C.empty() && d.Bits.empty();
  for (const uint8_t kind : d.ElementKind) blank = blank && kind == 0;
  // Compared with the start value of this kind, so a blank definition with another Minimum L is
  // treated as the user's own choice and is not changed by KoblingChosen.
  f.MinimumLFollowsKind = blank && d.MinimumL_uH == NewTunerMinimumL(KoblingDisplayText(d));
  // Zero is shown for the same reason as for Minimum L: an empty field stands for 20 nH.
  f.Kontaktinduktans = FormatExactDot(d.Kontaktinduktans_nH);
  f.MaksEffekt = ExactOrEmpty(d.MaksEffektW);
  f.Forbikobling = d.Forbikobling;
  f.QSpole = ExactOrEmpty(d.QSpole);
  f.QSpoleMHz = FormatQPairs(d.QSpoleFreqs_MHz, d.QSpoleValues);
  f.QKondensator = ExactOrEmpty(d.QKondensator);
  f.Kontaktmotstand = ExactOrEmpty(d.Kontaktmotstand_mOhm);
  f.Seriemotstand = ExactOrEmpty(d.Seriemotstand_mOhm);
  f.Inngangskapasitans = ExactOrEmpty(d.Inngangskapasitans_pF);
  f.Tilpasningsomraade = d.Tilpasningsomraade;
  f.Sikkerhet = d.Sikkerhet;
  f.Kilde = d.Kilde;
  f.Merknad = d.Merknad;

  const std::vector<TSectionRun> runs = SectionRuns(d.Bits);
  static const char* const kDefaultCable[2] = {"LMR-400", "Stige 450 Ω (WM-551)"};
  // Only the first two runs reach the section fields. Later runs are still in BitList, but
  // ComputeBitsClick replaces the whole list with two sections.
  for (size_t s = 0; s < 2; ++s) {
    if (s < runs.size()) {
      f.SectionCable[s] = ValidCable(runs[s].Cable) ? runs[s].Cable : 0;
      f.SectionBits[s] = std::clamp(runs[s].Count, kSectionBitsMin, kSectionBitsMax);
    } else {
      // Keeps a negative lookup result from becoming the selected cable; cable 0 is used then.
      f.SectionCable[s] = std::max(0, CableIndexByName(QString::fromUtf8(kDefaultCable[s])));
      f.SectionBits[s] = 4;
    }
  }
  // Three sources in order: the stored frequency, the design frequency of the first section, then
  // 3.5 MHz. The negated tests also pass over NaN.
  double lowest = d.LavesteFrekvens_MHz;
  if (!(lowest > 0.0) && !runs.empty()) lowest = runs.front().DesignFreqMHz;
  if (!(lowest > 0.0)) lowest = 3.5;
  f.LavesteFrekvens = FormatFixedDot(lowest, 3);

  QStringList lines;
  for (const TLineSection& bit : d.Bits) lines.append(FormatBit(bit));
  f.BitList = lines.join(u'\n');
  return f;
}

// Gives captions and units for the three element fields. A kobling without a variant has no such
// elements, so they are greyed and carry no unit.
TElementLabels KoblingChanged(const QString& koblingText) {
  TElementLabels labels;
  QString kobling, variant;
  if (!SplitKoblingText(koblingText, kobling, variant)) {
    labels.Greyed = true;
    for (int k = 0; k < static_cast<int>(kSteplessElements); ++k)
      labels.Caption[static_cast<size_t>(k)] = QCoreApplication::translate("TunerEditorRules", "Element %1 (bare T og Pi)").arg(FormatDot("%d", k + 1));
    return labels;
  }
  const std::array<uint8_t, kSteplessElements> kinds = ExpectedElementKinds(kobling, variant);
  const bool pi = KindOfFileWord(kobling) == TTunerKind::SteplessPi;
  for (int k = 0; k < static_cast<int>(kSteplessElements); ++k) {
    const size_t i = static_cast<size_t>(k);
    const bool inductor = kinds[i] == kElementL;
    QString caption = FormatDot(inductor ? "Element %d: L" : "Element %d: C", k + 1);
    // In a Pi the middle element is in series and the outer two go to ground; in a T it is the
    // other way round. For k = 0 and Pi, false == true gives ground; for k = 0 and T, false ==
    // false gives series.
    caption += ((k == 1) == pi) ? QCoreApplication::translate("TunerEditorRules", " i serie") : QCoreApplication::translate("TunerEditorRules", " til jord");
    if (k == 0) caption += QCoreApplication::translate("TunerEditorRules", " (sender)");
    if (k == 2) caption += QCoreApplication::translate("TunerEditorRules", " (antenne)");
    labels.Caption[i] = caption;
    labels.Unit[i] = inductor ? QStringLiteral("µH") : QStringLiteral("pF");
  }
  return labels;
}

// The strict counterpart of NumberOrZero: unreadable text, zero, negative numbers and NaN are
// refused, and value is then left as it was.
bool ParsePositiveNumber(const QString& text, double& value) {
  QString t = text.trimmed();
  const qsizetype comma = t.indexOf(u',');
  if (comma >= 0) t[comma] = u'.';
  double v = 0.0;
  if (!ParseNumber(t, v) || !(v > 0.0)) return false;
  value = v;
  return true;
}

// Tells three failures apart. A failingLine above 0 is the line that could not be read, with
// tooLong filled if its length was the reason; false with failingLine 0 means that there were no
// bits or more than kMaxLineBits. After a failure, bits may hold the lines read so far.
bool ParseBitLines(const QString& list, TLineSections& bits, int32_t& failingLine, QString* tooLong) {
  bits.clear();
  failingLine = 0;
  if (tooLong) tooLong->clear();
  QString text = list;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  const QStringList lines = text.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    TLineSection bit;
    const TBitFault fault = ParseBitChecked(line, bit);
    if (fault != TBitFault::None) {
      // Counted from 1 with blank lines included, so the number matches what the user sees in the
      // field.
      failingLine = static_cast<int32_t>(i + 1);
      if (tooLong && fault == TBitFault::TooLong) *tooLong = BitTooLongReason(line);
      return false;
    }
    bits.push_back(bit);
  }
  return !bits.empty() && bits.size() <= static_cast<size_t>(kMaxLineBits);
}

// otherNames must leave out the tuner being edited, or saving it under its present name would be
// refused.
bool IsNameTaken(const QString& name, const QStringList& otherNames) {
  const QString wanted = name.trimmed();
  for (const QString& other : otherNames)
    if (SameTextAscii(wanted, other.trimmed())) return true;
  return false;
}

// Both numbers are read before either list is written, so a failure leaves the fields unchanged. A
// success replaces both lists.
bool FillBinaryClick(TEditorFields& fields, QString& message) {
  double smallestL = 0.0, smallestC = 0.0;
  if (!ParsePositiveNumber(fields.BinaryLMin, smallestL) || !ParsePositiveNumber(fields.BinaryCMin, smallestC)) {
    message = QCoreApplication::translate("TunerEditorRules", "Skriv minste spole (µH) og minste kondensator (pF) som positive tall.");
    return false;
  }
  fields.LList = FormatValueList(BinarySeries(smallestL, fields.BinaryLCount, 1e-6), 5, 1e-6);
  fields.CList = FormatValueList(BinarySeries(smallestC, fields.BinaryCCount, 1e-12), 3, 1e-12);
  return true;
}

// Makes each section a binary series whose longest bit is a quarter wave at the lowest frequency.
// Bit j of n is 2^j / 2^(n+1) of the wavelength in the cable, so the last one is 1/4. At 3.5 MHz,
// with n = 4 and a velocity factor of 0.8, the lengths are 2.141, 4.283, 8.565 and 17.131 m.
bool ComputeBitsClick(TEditorFields& fields, QString& message) {
  double fMHz = 0.0;
  const bool readable = ParsePositiveNumber(fields.LavesteFrekvens, fMHz);
  const double lambda0 = readable ? kSpeedOfLight / (fMHz * 1e6) : 0.0;
  // A positive but extremely small frequency can make the wavelength overflow to infinity, which
  // would give useless lengths.
  if (!readable || !std::isfinite(lambda0)) {
    message = QCoreApplication::translate("TunerEditorRules", "Skriv laveste frekvens tuneren skal brukes på, i MHz (f.eks. 3.5).");
    return false;
  }
  // SectionRuns separates sections only by a change of cable, so two with the same cable would be
  // read back as one.
  if (fields.SectionCable[0] == fields.SectionCable[1]) {
    message = QCoreApplication::translate("TunerEditorRules", "Velg forskjellig kabeltype i de to seksjonene (med samme kabel blir det én seksjon).");
    return false;
  }
  QStringList lines;
  for (size_t s = 0; s < 2; ++s) {
    const int32_t cable = ValidCable(fields.SectionCable[s]) ? fields.SectionCable[s] : 0;
    const int32_t n = std::clamp(fields.SectionBits[s], kSectionBitsMin, kSectionBitsMax);
    const double v = Cables[static_cast<size_t>(cable)].VF;
    for (int32_t j = 0; j < n; ++j) {
      // A designed length is shown to the millimetre (unless that would make it zero).
      const double length = std::ldexp(1.0, j) / std::ldexp(1.0, n + 1) * lambda0 * v;
      const double shown = RoundHalfEven(length, 3);
      lines.append(FormatBit({cable, shown > 0.0 ? shown : length}));
    }
  }
  fields.BitList = lines.join(u'\n');
  return true;
}

// Uses the same ParseBitLines as AcceptEditorFields, so the status shown while typing agrees with
// what saving accepts.
TBitStatus BitsChanged(const QString& bitList) {
  TBitStatus status;
  TLineSections bits;
  int32_t failingLine = 0;
  QString tooLong;
  if (!ParseBitLines(bitList, bits, failingLine, &tooLong)) {
    status.IsError = true;
    // failingLine is tested first because 0 means a wrong number of bits, where there is no line
    // to name.
    status.Text = failingLine < 1      ? QCoreApplication::translate("TunerEditorRules", "Skriv 1–%1 biter.").arg(FormatLocal("%d", kMaxLineBits))
                  : tooLong.isEmpty() ? QCoreApplication::translate("TunerEditorRules", "Feil på linje %1.").arg(FormatLocal("%d", failingLine))
                                      : QCoreApplication::translate("TunerEditorRules", "Feil på linje %1: ").arg(FormatLocal("%d", failingLine)) + tooLong + u'.';
    return status;
  }
  double total = 0.0;
  for (const TLineSection& bit : bits) total += bit.Length_m;
  const int n = static_cast<int>(bits.size());
  // Each bit is either in or out, so n bits give 2^n combinations: 4 bits give 16. The shift
  // relies on n being at most kMaxLineBits, which ParseBitLines has checked.
  status.Text = QCoreApplication::translate("TunerEditorRules", "%1 biter, %2 kombinasjoner, samlet %3 m").arg(FormatLocal("%d", n), FormatLocal("%d", 1 << n), FormatLocal("%.2f", total));
  int r = 0;
  for (const TSectionRun& run : SectionRuns(bits)) {
    status.Text += u'\n' + QCoreApplication::translate("TunerEditorRules", "Seksjon %1: %2 × %3, lengste = λ/4 ved %4 MHz").arg(FormatLocal("%d", ++r), FormatLocal("%d", static_cast<int>(run.Count)), QString::fromUtf8(CableName(run.Cable).toUtf8().constData()), FormatLocal("%.3f", run.DesignFreqMHz));
  }
  return status;
}

// For kinds other than a line tuner the bit text is not parsed, so leftovers in that field are not
// reported as errors.
TBitStatus BitsChanged(const QString& bitList, const QString& koblingText) {
  QString kobling, variant;
  SplitKoblingText(koblingText, kobling, variant);
  if (KindOfFileWord(kobling) != TTunerKind::Line) return {};
  return BitsChanged(bitList);
}

// In µH. EditorFieldsFromDef and KoblingChosen both compare against this value to see whether the
// field still holds a start value.
double NewTunerMinimumL(const QString& koblingText) {
  QString kobling, variant;
  SplitKoblingText(koblingText, kobling, variant);
  return KindOfFileWord(kobling) == TTunerKind::Line ? 0.0 : 0.2;
}

// Call it after fields.Kobling has the new choice, with the old one as previousKobling. A field
// still at the old start value moves to the new one, for example from 0.2 to 0 when a line tuner
// is chosen.
void KoblingChosen(TEditorFields& fields, const QString& previousKobling) {
  if (!fields.MinimumLFollowsKind) return;
  double value = 0.0;
  // Exact comparison works because the field was written with all its digits. Any other value, or
  // unreadable text, ends the following, and later changes of kind leave the field alone.
  if (!ParseMinimumL(fields.MinimumL, value) || value != NewTunerMinimumL(previousKobling)) {
    fields.MinimumLFollowsKind = false;  // a value of the user's own
    return;
  }
  fields.MinimumL = FormatExactDot(NewTunerMinimumL(fields.Kobling));
}

QString MinimumLHint(const QString& koblingText) {
  QString kobling, variant;
  SplitKoblingText(koblingText, kobling, variant);
  // An unknown word gives an empty optional, which equals none of the kinds below, so the last,
  // general text is used.
  const std::optional<TTunerKind> kind = KindOfFileWord(kobling);
  if (kind == TTunerKind::Line)
    return QCoreApplication::translate("TunerEditorRules",
        "Linjetuner: en fast spole i serie ved antennen (ledninger, releer), alltid med. 0 = ingen; en ny "
        "linjetuner har 0.");
  if (kind == TTunerKind::SteplessT || kind == TTunerKind::SteplessPi)
    return QCoreApplication::translate("TunerEditorRules",
        "Trinnløs T/Pi: nedre grense for spolene. En spole stilles aldri lavere, selv om elementets minste verdi "
        "er lavere. 0 = ingen grense.");
  return QCoreApplication::translate("TunerEditorRules",
      "Nedre grense for spolen: det som er igjen med alle spolereleer av (ledninger, releer), alltid med i serie. "
      "0 = ingen.");
}

// Lists the coils whose smallest value lies below Minimum L. With 0.35, a coil of 0.1 to 10 µH is
// shown as 0.1 → 0.35, and one of 0.1 to 0.2 as fixed at 0.35. The result is empty when there is
// nothing to tell.
QString MinimumLRaisesText(const TEditorFields& fields) {
  QString kobling, variant;
  if (!SplitKoblingText(fields.Kobling, kobling, variant)) return {};
  double minimumL = 0.0;
  if (!ParseMinimumL(fields.MinimumL, minimumL) || !(minimumL > 0.0)) return {};
  const std::array<uint8_t, kSteplessElements> kinds = ExpectedElementKinds(kobling, variant);
  const QString m = RoundedGeneral(minimumL, 6);
  QStringList lines;
  for (size_t k = 0; k < kSteplessElements; ++k) {
    double lo = 0.0, hi = 0.0;
    // Capacitors are skipped, as is a minimum equal to the limit, since it is not raised.
    if (kinds[k] != kElementL || !ParsePositiveNumber(fields.ElementMin[k], lo) || !(lo < minimumL)) continue;
    // An unreadable or missing largest value does not count as below the limit, so the line then
    // shows only the smallest value.
    const bool wholeRange = ParsePositiveNumber(fields.ElementMax[k], hi) && hi < minimumL;
    lines << QCoreApplication::translate("TunerEditorRules", "element %1: ").arg(FormatDot("%d", static_cast<int>(k + 1))) + RoundedGeneral(lo, 6) +
                 (wholeRange ? u'–' + RoundedGeneral(hi, 6) + QCoreApplication::translate("TunerEditorRules", " → fast ") : QStringLiteral(" → ")) + m +
                 QStringLiteral(" µH");
  }
  if (lines.isEmpty()) return {};
  return QCoreApplication::translate("TunerEditorRules", "Minimum L %1 µH hever minste L:").arg(m) + u'\n' +
         lines.join(u'\n');
}

// The order of the checks decides which problem is reported, since the first failure returns at
// once. Until the last check has passed, values are gathered in locals, so def is untouched on
// failure; problem is set only on failure.
bool AcceptEditorFields(const TEditorFields& fields, const QStringList& otherNames, TTunerDef& def,
                        TEditorProblem& problem) {
  const auto fail = [&problem](TEditorField focus, const QString& message) {
    problem.Focus = focus;
    problem.Message = message;
    return false;
  };

  const QString name = fields.Navn.trimmed();
  if (name.isEmpty()) return fail(TEditorField::Navn, QCoreApplication::translate("TunerEditorRules", "Tuneren må ha et navn."));
  if (IsNameTaken(name, otherNames))
    return fail(TEditorField::Navn,
                QCoreApplication::translate("TunerEditorRules",
                                            "Navnet «%1» er allerede i bruk av en annen tuner. Velg et annet navn.")
                    .arg(name));

  QString kobling, variant;
  const bool hasVariant = SplitKoblingText(fields.Kobling, kobling, variant);
  std::array<uint8_t, kSteplessElements> kinds{};
  std::array<double, kSteplessElements> minima{}, maxima{};
  TLineSections bits;
  TDoubleArr coils, capacitors;
  // Only the lists that the chosen kind needs are checked strictly. Stepless and line tuners still
  // keep coils and capacitors, but these are read without reporting, so a leftover in those fields
  // cannot block saving.
  if (hasVariant) {
    kinds = ExpectedElementKinds(kobling, variant);
    static constexpr TEditorField kElementField[3] = {TEditorField::Element1, TEditorField::Element2,
                                                      TEditorField::Element3};
    for (size_t k = 0; k < kSteplessElements; ++k) {
      double lo = 0.0, hi = 0.0;
      // Equal limits are accepted, which describes an element with a fixed value.
      if (!ParsePositiveNumber(fields.ElementMin[k], lo) || !ParsePositiveNumber(fields.ElementMax[k], hi) || hi < lo)
        return fail(kElementField[k],
                    QCoreApplication::translate("TunerEditorRules", "Element %1: skriv minste og største verdi som positive tall (største ≥ minste).").arg(FormatDot("%d", static_cast<int>(k + 1))));
      // The reader's own limits, with its message: what it would refuse is never stored.
      if (!ElementValuesFit(kinds[k], lo, hi, minima[k], maxima[k]))
        return fail(kElementField[k], ElementErrorText(static_cast<int>(k + 1)));
    }
    coils = ListOrEmpty(fields.LList, 1e-6);
    capacitors = ListOrEmpty(fields.CList, 1e-12);
  } else if (KindOfFileWord(kobling) == TTunerKind::Line) {
    int32_t failingLine = 0;
    QString tooLong;
    if (!ParseBitLines(fields.BitList, bits, failingLine, &tooLong))
      return fail(TEditorField::BitList,
                  failingLine < 1 ? QCoreApplication::translate("TunerEditorRules", "Linjetuneren må ha 1–%1 biter.").arg(FormatDot("%d", kMaxLineBits))
                  : tooLong.isEmpty()
                      ? QCoreApplication::translate("TunerEditorRules", "Linjebit på linje %1: skriv «kabeltype; lengde i m» med en kabeltype fra listen.").arg(FormatDot("%d", failingLine))
                      : QCoreApplication::translate("TunerEditorRules", "Linjebit på linje %1: ").arg(FormatDot("%d", failingLine)) + tooLong + u'.');
    coils = ListOrEmpty(fields.LList, 1e-6);
    capacitors = ListOrEmpty(fields.CList, 1e-12);
  } else {
    if (!ParseValueList(fields.LList, 1e-6, coils))
      return fail(TEditorField::LList,
                  QCoreApplication::translate("TunerEditorRules", "Spolene: skriv 1–12 positive verdier i µH, skilt med semikolon (f.eks. 0.05; 0.11; 0.22)."));
    if (!ParseValueList(fields.CList, 1e-12, capacitors))
      return fail(TEditorField::CList,
                  QCoreApplication::translate("TunerEditorRules", "Kondensatorene: skriv 1–12 positive verdier i pF, skilt med semikolon (f.eks. 10; 22; 47)."));
  }

  TDoubleArr extraC;
  // An empty field and a plain "0" both mean no extra capacitor and leave the list empty; other
  // text must be a readable list.
  const QString extraText = fields.EkstraC.trimmed();
  if (!extraText.isEmpty() && extraText != u"0" && !ParseValueList(extraText, 1e-12, extraC))
    return fail(TEditorField::EkstraC,
                QCoreApplication::translate("TunerEditorRules","Ekstra C på antennesiden: skriv positive verdier i pF, skilt med semikolon "
                               "(f.eks. 100; 6), eller la feltet stå tomt."));

  // The start values are those that the messages below give for an empty field.
  double minimumL = 0.2, contactL = 20.0;
  if (!ParseMinimumL(fields.MinimumL, minimumL))
    return fail(TEditorField::MinimumL,
                QCoreApplication::translate("TunerEditorRules", "Minimum L: skriv et tall i µH, f.eks. 0.35, 0,35 eller 0,35 µH (0 = ingen, tomt felt = 0,2)."));
  if (!ParseContactL(fields.Kontaktinduktans, contactL))
    return fail(TEditorField::Kontaktinduktans,
                QCoreApplication::translate("TunerEditorRules", "Kontaktinduktans: skriv et tall i nH, f.eks. 20 eller 20 nH (0 = ingen, tomt felt = 20)."));
  TDoubleArr qFreqs, qValues;
  if (!ParseQPairs(fields.QSpoleMHz, qFreqs, qValues))
    return fail(TEditorField::QSpoleMHz,
                QCoreApplication::translate("TunerEditorRules","Q mot frekvens: skriv par MHz:Q skilt med semikolon (f.eks. 1.8:120; 7:180; 28:150), "
                               "eller la feltet stå tomt."));

  // Nothing can fail from here on, so the definition is never left half written. Members that are
  // not assigned below keep their earlier values.
  def.Navn = name;
  def.Type = fields.Type.trimmed();
  def.Kobling = kobling;
  def.Variant = variant;
  // For the other kinds the element kinds, minima and maxima are all zero and the bits are empty
  // unless it is a line tuner, so a change of kind leaves no data of the old one behind.
  def.ElementKind = hasVariant ? kinds : std::array<uint8_t, kSteplessElements>{};
  def.ElementMin = minima;
  def.ElementMax = maxima;
  def.Bits = bits;
  double lowest = 0.0;
  // Kept for line tuners only. Unreadable text is stored as 0 without a message, and
  // EditorFieldsFromDef then falls back on the design frequency of the first section.
  def.LavesteFrekvens_MHz =
      KindOfFileWord(kobling) == TTunerKind::Line && ParsePositiveNumber(fields.LavesteFrekvens, lowest) ? lowest : 0.0;
  def.L = coils;
  def.C = capacitors;
  def.MinimumL_uH = minimumL;
  def.Kontaktinduktans_nH = contactL;
  // This and the other NumberOrZero fields are not checked: an empty or unreadable text becomes 0,
  // which ExactOrEmpty shows as an empty field the next time.
  def.MaksEffektW = NumberOrZero(fields.MaksEffekt);
  def.Forbikobling = fields.Forbikobling;
  def.QSpole = NumberOrZero(fields.QSpole);
  def.QKondensator = NumberOrZero(fields.QKondensator);
  def.Kontaktmotstand_mOhm = NumberOrZero(fields.Kontaktmotstand);
  def.Seriemotstand_mOhm = NumberOrZero(fields.Seriemotstand);
  def.Inngangskapasitans_pF = NumberOrZero(fields.Inngangskapasitans);
  def.Kondensatorside = fields.Kondensatorside;
  def.EkstraCAntenneList = extraC;
  // The list is in farad, the sum in pF: "100; 6" is stored as two values and a sum of 106. Both
  // are written together so that they cannot disagree.
  double extraSum = 0.0;
  for (const double c : extraC) extraSum += c;
  def.EkstraCAntenne_pF = extraSum * 1e12;
  def.QSpoleFreqs_MHz = qFreqs;
  def.QSpoleValues = qValues;
  def.Tilpasningsomraade = fields.Tilpasningsomraade.trimmed();
  def.Sikkerhet = fields.Sikkerhet.trimmed();
  def.Kilde = OneLine(fields.Kilde);
  def.Merknad = OneLine(fields.Merknad);
  return true;
}

// The names come from the cable table itself, so the help lists the same cables as the choices do.
QString CableListText() {
  return QCoreApplication::translate("TunerEditorRules", "Kabeltyper (skriv navnet som her):\n") + CableNames().join(u'\n') +
         QCoreApplication::translate("TunerEditorRules", "\nMellom balansert stige og koaks forutsettes balun.");
}
