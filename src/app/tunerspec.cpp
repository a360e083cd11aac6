/*
 * Turns the tuner selection and the window's fields into the record the calculation uses, edits a
 * listed tuner's working copy when a field changes, and writes the text that describes the tuner.
 * A field change on a listed tuner first goes through ApplyTunerFieldRule into the working copy;
 * BuildTunerSpec then reads that copy, or the fields alone for the custom tuner. UpdateRangeLabel
 * builds such a record itself and takes its ranges from the prepared totals. Fields are in the
 * user's units (nH, pF, MHz), while the record and the relay banks are in H, F and Hz, so the
 * scale factors sit where values cross over.
 */
#include "app/tunerspec.h"

#include "app/shownnames.h"

#include <QCoreApplication>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/cabledata.h"
#include "core/linetuner.h"
#include "io/numtext.h"

namespace {

const QString kNewLine = QStringLiteral("\r\n");

QString CableNameOf(int32_t index) {
  return ShownCableName(index);
}

// The pattern "0.##…": up to `decimals` decimals without trailing zeros, regional separator.
QString UpToDecimalsLocal(double x, int decimals) {
  // The zeros are trimmed while the separator is still a dot, and the regional one goes in last:
  // 0.250 becomes "0.25" and 3.000 becomes "3".
  QString s = FormatFixedDot(x, decimals);
  // Without this test a whole number such as "100" would be trimmed to "1".
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  // A tiny negative value, such as -0.04 at one decimal, is trimmed from "-0.0" to "-0" and must
  // not show a sign.
  if (s == u"-0") s = QStringLiteral("0");
  return s.replace(u'.', QLocale().decimalPoint());
}


TRangeLabel LineRangeLabel(const TTunerSpec& s, const TTunerDef& d) {
  QString text = LineTunerText(s);
  if (d.LavesteFrekvens_MHz > 0.0) {
    text += QCoreApplication::translate("TunerSpec", " · beregnet for %1 MHz og høyere").arg(FormatLocal("%.3f", d.LavesteFrekvens_MHz));
    // The 500 Hz margin is half of the last decimal shown above: with a limit of 3.5 MHz the
    // remark appears only below 3.4995 MHz, not for a mere rounding difference.
    if (s.FreqHz < d.LavesteFrekvens_MHz * 1e6 - 500.0)
      text += kNewLine + QCoreApplication::translate("TunerSpec", "(frekvensen er under det tuneren er beregnet for)");
  }
  if (s.MinL > 0.0) text += kNewLine + QCoreApplication::translate("TunerSpec", "Minimum L %1 µH i serie mot antennen").arg(FormatLocal("%.3g", s.MinL * 1e6));
  TRangeLabel label;
  label.Caption = text + kNewLine + QCoreApplication::translate("TunerSpec", "Sikkerhet: ") + ShownSikkerhetName(d.Sikkerhet);
  label.Hint = d.Kilde + kNewLine + d.Merknad;
  label.ShowHint = true;
  return label;
}

TRangeLabel SteplessRangeLabel(const TTunerDef& d) {
  QString text = KindCaption(d.Kobling, d.Variant) + QCoreApplication::translate("TunerSpec", ", trinnløs, fra senderen:") + kNewLine +
                 ElementRangeText(d) + kNewLine + QCoreApplication::translate("TunerSpec", "Sikkerhet: ") + ShownSikkerhetName(d.Sikkerhet);
  if (d.MaksEffektW > 0.0) text += QCoreApplication::translate("TunerSpec", " · maks %1 W").arg(FormatLocal("%.0f", d.MaksEffektW));
  if (!d.Tilpasningsomraade.isEmpty()) text += kNewLine + QCoreApplication::translate("TunerSpec", "Tilpasningsområde: ") + d.Tilpasningsomraade;
  TRangeLabel label;
  label.Caption = text;
  label.Hint = d.Kilde + kNewLine + d.Merknad;
  label.ShowHint = true;
  return label;
}

}  // namespace

// Only choice 0 scales; with the choice offered, −1 (none chosen) behaves like 1 and changes a
// single value.
bool ScaleAllSteps(const TTunerFields& fields) { return !fields.HasStepMode || fields.cbStepMode == 0; }

// Fills the record in a fixed order: plain fields, then the kind, then the banks or elements of
// that kind, then PrepareSpec, and last the values that are set on top of it. The selection is not
// const because its working definition is fetched through it.
TTunerSpec BuildTunerSpec(TTunerSelection& selection, const TTunerFields& f) {
  const bool selected = selection.Listed();
  const TTunerDef empty;
  const TTunerDef& d = selected ? selection.WorkingTunerDef() : empty;

  TTunerSpec s;
  s.FreqHz = f.edFreq * 1e6;
  s.LStep = f.edLStep * 1e-9;
  s.CStep = f.edCStep * 1e-12;
  s.LBits = f.seLBits;
  s.CBits = f.seCBits;
  s.CIn = f.edCIn * 1e-12;
  // For a listed tuner the edMinL field is not read here; an edit of it counts only after
  // ApplyTunerFieldRule has stored it in the working copy.
  s.MinL = (selected ? d.MinimumL_uH : f.edMinL) * 1e-6;
  s.ContactL = 0.0;
  if (!selected) {
    // The custom tuner: a binary relay L-network of the window's fields alone.
    s.ContactL = f.edLRelay * 1e-9;
    s.CAnt = f.edCAnt * 1e-12;
  }
  // A listed tuner of a Kobling the program does not know keeps the window's binary banks.
  const std::optional<TTunerKind> kind = selected ? TunerKindOf(d) : std::nullopt;
  // The custom tuner and an unknown Kobling both end up as RelayL, but only a known kind enters
  // the switch below, so neither gets banks from the definition.
  SetTunerKind(s, kind.value_or(TTunerKind::RelayL));
  if (kind) {
    switch (*kind) {
      case TTunerKind::SteplessT:
      case TTunerKind::SteplessPi:
        for (size_t k = 0; k < kSteplessElements; ++k) {
          // Anything other than kElementL counts as a capacitor. The limits are already in H or F
          // and are copied unscaled.
          s.ElemIsL[k] = d.ElementKind[k] == kElementL;
          s.ElemMin[k] = d.ElementMin[k];
          s.ElemMax[k] = d.ElementMax[k];
        }
        break;
      case TTunerKind::Line:
        // Cable and length are parallel lists: index k in both is the same section, in the
        // definition's order. Both must be complete before PrepareLineSums runs.
        for (const TLineSection& bit : d.Bits) {
          s.LineCable.push_back(bit.Cable);
          s.LineLength.push_back(bit.Length_m);
        }
        PrepareLineSums(s);
        break;
      case TTunerKind::RelayL:
      case TTunerKind::BalancedL:
        s.ContactL = d.Kontaktinduktans_nH * 1e-9;
        // Any other text leaves both flags false, so neither side is singled out.
        s.OnlyTxSide = SameTextAscii(d.Kondensatorside, QStringLiteral("Sendersiden"));
        s.OnlyAntSide = SameTextAscii(d.Kondensatorside, QStringLiteral("Antennesiden"));
        if (*kind == TTunerKind::RelayL) {  // a balanced tuner has no extra capacitors
          // The list of extra capacitors wins over the single value, which is used only when the
          // list is empty. The list is in F, the single value in pF.
          s.CAntValues = d.EkstraCAntenneList;
          if (s.CAntValues.empty()) s.CAnt = d.EkstraCAntenne_pF * 1e-12;
        }
        s.LValues = d.L;
        s.CValues = d.C;
        break;
    }
  }
  // Must come after the kind, steps and banks are in place, since the totals that UpdateRangeLabel
  // reads are not filled anywhere above.
  PrepareSpec(s);
  s.Z0 = f.edZ0;
  // Order of precedence: the override, then a listed tuner's own Forbikobling, then the window's
  // check box for the custom tuner.
  s.Bypass = f.BypassOverride.value_or(selected ? d.Forbikobling : f.cbBypass);
  return s;
}

// Scaling keeps the ratios: 100, 200, 400 nH with a new smallest of 50 becomes 50, 100, 200.
// Otherwise one value is replaced and the rest stay. An empty bank, or a smallest value that is
// not positive, leaves the list as it was.
void ApplyStepChange(TDoubleArr& list, bool scaleAll, int32_t remembered, double newSmallest) {
  const int32_t i = FirstSmallestIndex(list);
  if (i < 0) return;
  // Held as a copy because the scaling loop overwrites this very element while still dividing by
  // it.
  const double smallest = list[static_cast<size_t>(i)];
  // Written as negated comparisons so that NaN is turned away together with zero and negative
  // values.
  if (!(smallest > 0.0) || !(newSmallest > 0.0)) return;
  if (scaleAll) {
    // A change within one part in 10^9 is only unit conversion noise. Skipping it keeps the values
    // bit for bit equal to the file's, which ResizeBank's exact comparison needs.
    if (std::fabs(newSmallest - smallest) > smallest * 1e-9)
      for (double& v : list) v = v * newSmallest / smallest;
    return;
  }
  // The remembered index keeps successive edits on the same relay. If 100 in 100, 200, 400 is
  // raised to 300, the smallest is now 200, yet the next edit should still change the first value.
  const bool rememberedValid = remembered >= 0 && static_cast<size_t>(remembered) < list.size();
  list[static_cast<size_t>(rememberedValid ? remembered : i)] = newSmallest;
}

// With the file's 100, 200, 400 and a list of 100, 200, a wanted count of 4 gives 100, 200, 400,
// 800: first the dropped value, then a doubling. A wanted count below 1 is treated as 1, and an
// empty list stays empty.
void ResizeBank(TDoubleArr& list, int32_t wanted, const TDoubleArr& file) {
  const size_t n = static_cast<size_t>(std::max(wanted, 1));
  // The file's values the list lacks, smallest first, while the list holds only file
  // values (a scaled or edited bank grows as a binary series).
  TDoubleArr missing;
  const bool fromFile = std::all_of(list.begin(), list.end(), [&](double v) {
    return std::find(file.begin(), file.end(), v) != file.end();
  });
  if (fromFile) {
    TDoubleArr rest = file;
    // Removes one file entry per list value, so duplicates are counted: file 1, 1, 2 against list
    // 1, 2 leaves one 1 to take back.
    for (const double v : list) {
      const auto at = std::find(rest.begin(), rest.end(), v);
      if (at != rest.end()) rest.erase(at);
    }
    std::sort(rest.begin(), rest.end());
    missing = rest;
  }
  size_t next = 0;
  // The empty test matters because doubling reads the largest element, which an empty list does
  // not have.
  while (!list.empty() && list.size() < n) {
    if (next < missing.size())
      list.push_back(missing[next++]);
    else
      list.push_back(2.0 * *std::max_element(list.begin(), list.end()));
  }
  while (list.size() > n) list.erase(std::max_element(list.begin(), list.end()));
}

bool ApplyTunerFieldRule(TTunerSelection& selection, TTunerField field, const TTunerFields& f) {
  if (!selection.Listed()) return false;
  // The returned definition is ignored; the call stands before WorkingCopy(), whose result is what
  // gets edited, so keep this order.
  selection.WorkingTunerDef();
  TTunerDef& w = selection.WorkingCopy();
  // Handled before the kind test because the minimum inductance applies to any listed tuner,
  // whatever its Kobling.
  if (field == TTunerField::edMinL) {
    w.MinimumL_uH = f.edMinL;
    return true;
  }
  const std::optional<TTunerKind> kind = TunerKindOf(w);
  // An unknown kind is an empty optional, which differs from both values and is therefore refused
  // as well.
  if (kind != TTunerKind::RelayL && kind != TTunerKind::BalancedL) return false;
  switch (field) {
    case TTunerField::edLStep:
      ApplyStepChange(w.L, ScaleAllSteps(f), selection.MinIndexL, f.edLStep * 1e-9);
      break;
    case TTunerField::edCStep:
      ApplyStepChange(w.C, ScaleAllSteps(f), selection.MinIndexC, f.edCStep * 1e-12);
      break;
    case TTunerField::seLBits:
      // The resized bank is the working one; the Defs entry at the same index supplies the values
      // that may be taken back.
      ResizeBank(w.L, f.seLBits, selection.Defs[static_cast<size_t>(selection.WorkingIndex())].L);
      break;
    case TTunerField::seCBits:
      ResizeBank(w.C, f.seCBits, selection.Defs[static_cast<size_t>(selection.WorkingIndex())].C);
      break;
    case TTunerField::edLRelay:
      w.Kontaktinduktans_nH = f.edLRelay;
      break;
    // Already answered above; listed only so that the switch names each field.
    case TTunerField::edMinL:
      break;
  }
  // True means that a rule was applied, not that a value changed: ApplyStepChange may have left
  // the bank alone.
  return true;
}

QString LineTunerText(const TTunerSpec& spec) {
  const int32_t n = static_cast<int32_t>(std::min(spec.LineCable.size(), spec.LineLength.size()));
  // n relays give 2^n combinations, 7 giving 128. The shift stops at 62 so that it stays within a
  // signed 64-bit number.
  QString text = QCoreApplication::translate("TunerSpec", "Linjetuner, %1 biter (%2 kombinasjoner), fra antennen:").arg(FormatLocal("%d", n), FormatLocal("%lld", 1LL << std::min(n, 62)));
  double total = 0.0;
  for (int32_t i = 0; i < n;) {
    int32_t j = i;
    double lo = spec.LineLength[static_cast<size_t>(i)], hi = lo;
    // Gathers a run of neighbouring sections with the same cable, so cables A, A, B, A give three
    // lines, in order from the antenna. Since j starts at i, each run holds at least one section
    // and the outer loop advances.
    while (j < n && spec.LineCable[static_cast<size_t>(j)] == spec.LineCable[static_cast<size_t>(i)]) {
      const double len = spec.LineLength[static_cast<size_t>(j)];
      lo = std::min(lo, len);
      hi = std::max(hi, len);
      ++j;
    }
    text += kNewLine + FormatLocal("  %d × ", j - i) + CableNameOf(spec.LineCable[static_cast<size_t>(i)]) +
            FormatLocal(": %.2f – %.2f m", lo, hi);
    i = j;
  }
  for (int32_t i = 0; i < n; ++i) total += spec.LineLength[static_cast<size_t>(i)];
  return text + kNewLine + QCoreApplication::translate("TunerSpec", "Samlet %1 m").arg(FormatLocal("%.2f", total));
}

QString ElementRangeText(const TTunerDef& def) {
  QStringList parts;
  for (size_t k = 0; k < kSteplessElements; ++k) {
    if (def.ElementKind[k] == kElementL) {
      // The minimum inductance lifts both ends: a coil of 0 to 0.1 µH with a minimum of 0.2 µH is
      // shown as 0.2–0.2.
      const double lo = std::max(def.ElementMin[k] * 1e6, def.MinimumL_uH);
      const double hi = std::max(def.ElementMax[k] * 1e6, def.MinimumL_uH);
      parts << QStringLiteral("L ") + UpToDecimalsLocal(lo, 3) + QStringLiteral("–") + UpToDecimalsLocal(hi, 3) +
                   QStringLiteral(" µH");
    } else {
      parts << QStringLiteral("C ") + UpToDecimalsLocal(def.ElementMin[k] * 1e12, 1) + QStringLiteral("–") +
                   UpToDecimalsLocal(def.ElementMax[k] * 1e12, 1) + QStringLiteral(" pF");
    }
  }
  return parts.join(QStringLiteral(" · "));
}

TRangeLabel UpdateRangeLabel(TTunerSelection& selection, const TTunerFields& f) {
  const bool selected = selection.Listed();
  const TTunerDef empty;
  // A copy, so the description stays the same while BuildTunerSpec works on the same selection.
  const TTunerDef d = selected ? selection.WorkingTunerDef() : empty;
  const TTunerSpec s = BuildTunerSpec(selection, f);
  const QString fileHint = d.Kilde + kNewLine + d.Merknad;
  TRangeLabel label;

  // The kind is read from the built record, so the custom tuner and an unknown Kobling are
  // described as relay L tuners.
  const TTunerKind kind = TunerKindOf(s);
  switch (kind) {
    case TTunerKind::Line:
      return LineRangeLabel(s, d);
    case TTunerKind::SteplessT:
    case TTunerKind::SteplessPi:
      return SteplessRangeLabel(d);
    case TTunerKind::RelayL:
    case TTunerKind::BalancedL:
      break;
  }

  const double omega = 2.0 * std::numbers::pi * s.FreqHz;
  // Relies on the totals being in rising order, with the smallest first and the largest last.
  const double lMin = s.LTotals.empty() ? 0.0 : s.LTotals.front();
  const double lMax = s.LTotals.empty() ? 0.0 : s.LTotals.back();
  const double cMax = s.CTotals.empty() ? 0.0 : s.CTotals.back();
  // Capacitance is floored at 1e-15 F so that an empty bank does not divide by zero. At 3.5 MHz a
  // largest C of 1000 pF gives 45.5 Ω.
  QString text = QCoreApplication::translate("TunerSpec", "L %1 – %2 µH (maks X_L %3 Ω), C 0 – %4 pF (X_C ved maks C %5 Ω)").arg(FormatLocal("%.2f", lMin * 1e6), FormatLocal("%.2f", lMax * 1e6), FormatLocal("%.0f", omega * lMax), FormatLocal("%.0f", cMax * 1e12), FormatLocal("%.1f", 1.0 / (omega * std::max(cMax, 1e-15))));
  text += kNewLine +
          QCoreApplication::translate("TunerSpec", "Minimum L %1 µH + kontakter %2 nH per kortsluttet spole").arg(FormatLocal("%.3g", s.MinL * 1e6), FormatLocal("%.3g", s.ContactL * 1e9));
  if (kind == TTunerKind::BalancedL) {
    // The record holds the values seen from the line, so each side has half the L and twice the C:
    // 10 µH and 500 pF there are 5 µH and 1000 pF per side.
    text += kNewLine + QCoreApplication::translate("TunerSpec", "Balansert L, per side: L %1 – %2 µH, C 0 – %3 pF").arg(FormatLocal("%.2f", lMin / 2.0 * 1e6), FormatLocal("%.2f", lMax / 2.0 * 1e6), FormatLocal("%.0f", 2.0 * cMax * 1e12));
    text += kNewLine + QCoreApplication::translate("TunerSpec", "Sidene alltid likt; fra linja 2 × L og C / 2");
    text += kNewLine +
            QCoreApplication::translate("TunerSpec", "Per side: min. L %1 µH + %2 nH per kortsluttet spole").arg(FormatLocal("%.3g", s.MinL * 1e6), FormatLocal("%.3g", s.ContactL * 1e9));
  }
  if (selected) {
    text += kNewLine + QCoreApplication::translate("TunerSpec", "Releer L: ") + FormatValueList(d.L, 4, 1e-6) + QStringLiteral(" µH");
    text += kNewLine + QCoreApplication::translate("TunerSpec", "Releer C: ") + FormatValueList(d.C, 2, 1e-12) + QStringLiteral(" pF");
    if (!SameTextAscii(d.Kondensatorside, QStringLiteral("Begge sider")) || d.EkstraCAntenne_pF > 0.0) {
      text += kNewLine + (kind == TTunerKind::BalancedL ? QCoreApplication::translate("TunerSpec", "Parallellgrenen: ") : QCoreApplication::translate("TunerSpec", "C-banken: ")) +
              ShownSideName(d.Kondensatorside).toLower();
      // Several extra capacitors are listed one by one; a list with a single value falls through
      // to the plain pF figure.
      if (d.EkstraCAntenneList.size() > 1)
        text += QCoreApplication::translate("TunerSpec", " · ekstra ") + FormatValueList(d.EkstraCAntenneList, 2, 1e-12) +
                QCoreApplication::translate("TunerSpec", " pF på antennesiden (Pi, hver for seg)");
      else if (d.EkstraCAntenne_pF > 0.0)
        text += QCoreApplication::translate("TunerSpec", " · ekstra %1 pF på antennesiden (Pi)").arg(FormatLocal("%.0f", d.EkstraCAntenne_pF));
    }
    text += kNewLine + QCoreApplication::translate("TunerSpec", "Sikkerhet: ") + ShownSikkerhetName(d.Sikkerhet);
    if (d.MaksEffektW > 0.0 || d.Kontaktmotstand_mOhm > 0.0) {
      text += kNewLine;
      if (d.MaksEffektW > 0.0) text += QCoreApplication::translate("TunerSpec", "Maks %1 W").arg(FormatLocal("%.0f", d.MaksEffektW));
      if (d.MaksEffektW > 0.0 && d.Kontaktmotstand_mOhm > 0.0) text += QStringLiteral(" · ");
      if (d.Kontaktmotstand_mOhm > 0.0) text += QCoreApplication::translate("TunerSpec", "kontaktmotstand %1 mΩ per rele").arg(FormatLocal("%.0f", d.Kontaktmotstand_mOhm));
    }
    if (!d.Tilpasningsomraade.isEmpty())
      text += kNewLine + QCoreApplication::translate("TunerSpec", "Oppgitt tilpasningsområde: ") + d.Tilpasningsomraade;
    label.Hint = fileHint;
  } else {
    const double firstL = s.LValues.empty() ? 0.0 : s.LValues.front();
    const double firstC = s.CValues.empty() ? 0.0 : s.CValues.front();
    // Opening a relay adds its coil but removes the contact inductance, so the step is the
    // difference: 100 nH with 20 nH contacts is 80 nH, or 1.76 Ω at 3.5 MHz.
    text += kNewLine + QCoreApplication::translate("TunerSpec", "Binære releer: X_L per trinn %1 Ω, minste C %2 pF").arg(FormatLocal("%.2f", std::fabs(firstL - s.ContactL) * omega), FormatLocal("%.0f", firstC * 1e12));
  }
  label.Caption = text;
  // For a listed tuner the hint holds at least the line break and is therefore shown; the custom
  // tuner has none.
  label.ShowHint = !label.Hint.isEmpty();
  return label;
}
