/*
 * Carries values between the selected tuner's working copy and the window fields, and derives from
 * them the marks, hints and lists that the window shows. Selecting a tuner goes through
 * ApplySelectedTuner, which renews the working copy and then fills the tuner data, the losses and
 * the balun list in that order. Later edits go the other way, into the working copy, and
 * UpdateOverrideStatus compares that copy with the definition in selection.Defs. FTunerFromList
 * and FLossFromFile record whether a field holds a file's value or the user's own, so the user's
 * values can return when the file has none. FeedSpecFromWindow and LossSpecFromWindow finally turn
 * the fields into calculation records.
 */
#include "app/fieldrules.h"

#include "app/shownnames.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "app/readout.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

bool IsBalancedL(const TTunerDef& d) { return TunerKindOf(d) == TTunerKind::BalancedL; }

// The selected listed tuner's working copy, or nullptr for the custom tuner.
const TTunerDef* ListedTuner(TTunerSelection& selection) {
  if (!selection.Listed()) return nullptr;
  return &selection.WorkingTunerDef();
}

// The custom tuner has no definition to test and counts as not balanced.
bool BalancedTunerSelected(TTunerSelection& selection) {
  const TTunerDef* d = ListedTuner(selection);
  return d && IsBalancedL(*d);
}

// An empty list gives 0.0, so an empty bank can still be compared with a filled one.
double Smallest(const TDoubleArr& list) {
  const int32_t i = FirstSmallestIndex(list);
  return i < 0 ? 0.0 : list[static_cast<size_t>(i)];
}

// Puts a file's value into a field, widening the field's limits so that it shows unchanged.
template <typename T>
void PutWidening(TWindowFields& fields, TFieldId id, T& field, T value) {
  // This is a reference to the stored limits, so the widening outlasts the call. A value of 150 in
  // a field with maximum 100 raises that maximum to 150.
  TFieldLimits& limits = fields.LimitsOf(id);
  const double v = static_cast<double>(value);
  if (v < limits.Min) limits.Min = v;
  if (v > limits.Max) limits.Max = v;
  field = value;
}

// edCAntText is editable for listed L tuners that are not balanced.
bool ExtraCEditable(const TTunerDef& d) { return IsLKobling(d.Kobling) && !IsBalancedL(d); }

// Also recognised as input: ExtraCTextDone reads a lone dash as no capacitors.
const QString kDash = QStringLiteral("–");

}  // namespace

// The tolerance is relative because the lists hold henries and farads: for 1e-10 F it is 1e-19 F,
// where a fixed limit could hide real changes. Using <= makes two zeros equal, and the negated
// test makes NaN differ from everything. Order counts, so the same values rearranged are a change.
bool SameValues(const TDoubleArr& a, const TDoubleArr& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - b[i]) <= 1e-9 * std::max(std::fabs(a[i]), std::fabs(b[i])))) return false;
  return true;
}

// kWords is there only so that the translation tools find the words; the lookup uses the text in
// the list. A new word in UpdateOverrideStatus needs an entry here too, and a word without a
// translation is shown as it stands.
QString ShownChangeList(const QString& changeList) {
  // The words of the list, marked for translation.
  [[maybe_unused]] static constexpr const char* kWords[] = {
      QT_TRANSLATE_NOOP("FieldRules", "spoler"), QT_TRANSLATE_NOOP("FieldRules", "kondensatorer"),
      QT_TRANSLATE_NOOP("FieldRules", "ekstra C"), QT_TRANSLATE_NOOP("FieldRules", "minimum L"),
      QT_TRANSLATE_NOOP("FieldRules", "kontaktinduktans")};
  QStringList shown;
  for (const QString& word : changeList.split(QStringLiteral(", "), Qt::SkipEmptyParts))
    shown << QCoreApplication::translate("FieldRules", word.toUtf8().constData());
  return shown.join(QCoreApplication::translate("FieldRules", ", "));
}

TOverrideStatus UpdateOverrideStatus(TTunerSelection& selection) {
  TOverrideStatus st;
  // Read before the flag is overwritten below; ModifiedChanged needs the old state.
  const bool was = selection.Modified;
  QStringList changed;
  if (const TTunerDef* wp = ListedTuner(selection)) {
    const TTunerDef& w = *wp;
    // The working copy is compared with the stored definition at the same index, so edits must
    // never be written to Defs directly or they would no longer show as changes.
    const TTunerDef& f = selection.Defs[static_cast<size_t>(selection.WorkingIndex())];
    const bool lChanged = !SameValues(w.L, f.L);
    const bool cChanged = !SameValues(w.C, f.C);
    // Both the list and the total are compared, since a definition may have a total without a
    // list. The list is in farads with a relative tolerance, the total in pF with a fixed one.
    const bool extraChanged = !(SameValues(w.EkstraCAntenneList, f.EkstraCAntenneList) &&
                                std::fabs(w.EkstraCAntenne_pF - f.EkstraCAntenne_pF) <= 1e-6);
    const bool minLChanged = std::fabs(w.MinimumL_uH - f.MinimumL_uH) > 1e-9;
    const bool contactChanged = std::fabs(w.Kontaktinduktans_nH - f.Kontaktinduktans_nH) > 1e-9;
    if (lChanged) changed << QStringLiteral("spoler");
    if (cChanged) changed << QStringLiteral("kondensatorer");
    if (extraChanged) changed << QStringLiteral("ekstra C");
    if (minLChanged) changed << QStringLiteral("minimum L");
    if (contactChanged) changed << QStringLiteral("kontaktinduktans");

    const bool sameLengthL = w.L.size() == f.L.size();
    const bool sameLengthC = w.C.size() == f.C.size();
    // The step is marked when the smallest value moved, or when the count is the same and the
    // difference must lie in the values. Going from {1, 2, 4} to {1, 2, 4, 8} marks only the
    // count; {1, 2, 5} marks only the step.
    st.MarkLStep = lChanged && (std::fabs(Smallest(w.L) - Smallest(f.L)) > 1e-15 || sameLengthL);
    st.MarkLBits = lChanged && !sameLengthL;
    st.MarkCStep = cChanged && (std::fabs(Smallest(w.C) - Smallest(f.C)) > 1e-18 || sameLengthC);
    st.MarkCBits = cChanged && !sameLengthC;
    st.MarkMinL = minLChanged;
    st.MarkLRelay = contactChanged;
    st.MarkCAntText = ExtraCEditable(w) && extraChanged;
  }
  st.FChangeList = changed.join(QStringLiteral(", "));
  // For the custom tuner nothing was compared, so the list is empty and the selection's flag is
  // cleared as well.
  st.Modified = !st.FChangeList.isEmpty();
  selection.Modified = st.Modified;
  st.ModifiedChanged = st.Modified != was;
  st.ResetEnabled = st.Modified;
  st.StateText = st.Modified ? QCoreApplication::translate("FieldRules", "Endret, ikke lagret: %1").arg(ShownChangeList(st.FChangeList))
                             : QCoreApplication::translate("FieldRules", "Som i tunerfilen");
  return st;
}

QString ExtraCText(const TTunerDef& d) {
  // The list takes precedence over the total because it shows the separate capacitors; the total
  // is used only when there is no list.
  if (!d.EkstraCAntenneList.empty()) return FormatValueList(d.EkstraCAntenneList, 2, 1e-12);
  if (d.EkstraCAntenne_pF > 0.0) return QString::number(d.EkstraCAntenne_pF, 'g', 6);
  return QStringLiteral("0");
}

TCustomBinaryValues CustomBinaryValues(const TWindowFields& fields) {
  if (fields.FTunerFromList) return fields.FCustomBinaryValues;
  // The values are matched by position, so this order must follow the members of
  // TCustomBinaryValues.
  return {fields.edLStep, fields.seLBits, fields.edCStep,  fields.seCBits,
          fields.edCAnt,  fields.edMinL,  fields.edLRelay};
}

TTunerDataView LoadTunerIntoFields(TTunerSelection& selection, TWindowFields& fields) {
  TTunerDataView v;
  const TTunerDef* dp = ListedTuner(selection);
  // A copy, default-made for the custom tuner, so d can be read below without a null test.
  const TTunerDef d = dp ? *dp : TTunerDef{};
  v.Listed = dp != nullptr;
  v.RelayL = v.Listed && IsLKobling(d.Kobling);
  v.Balanced = v.Listed && IsBalancedL(d);
  v.FileBypass = v.Listed && d.Forbikobling;

  TCustomBinaryValues& custom = fields.FCustomBinaryValues;
  // Saves the custom values only on the step from custom to listed, and before the fields are
  // overwritten. Between two listed tuners the fields hold file values, which would replace the
  // user's own.
  if (v.Listed && !fields.FTunerFromList) custom = CustomBinaryValues(fields);

  QString h;
  if (v.Listed) {
    if (v.RelayL) {
      // The smallest element serves as the bank's step. Henries and farads are scaled to the
      // fields' nH and pF: 5e-8 H is shown as 50. A negative index means an empty bank.
      selection.MinIndexL = FirstSmallestIndex(d.L);
      selection.MinIndexC = FirstSmallestIndex(d.C);
      // An empty bank keeps the step field's value (the calculation builds the binary bank).
      if (selection.MinIndexL >= 0)
        PutWidening(fields, TFieldId::edLStep, fields.edLStep, d.L[static_cast<size_t>(selection.MinIndexL)] * 1e9);
      PutWidening(fields, TFieldId::seLBits, fields.seLBits, static_cast<int32_t>(d.L.size()));
      if (selection.MinIndexC >= 0)
        PutWidening(fields, TFieldId::edCStep, fields.edCStep, d.C[static_cast<size_t>(selection.MinIndexC)] * 1e12);
      PutWidening(fields, TFieldId::seCBits, fields.seCBits, static_cast<int32_t>(d.C.size()));
      PutWidening(fields, TFieldId::edLRelay, fields.edLRelay, d.Kontaktinduktans_nH);
    }
    // These two are filled for listed tuners of every kind, not only for relay L tuners.
    PutWidening(fields, TFieldId::edCAnt, fields.edCAnt, d.EkstraCAntenne_pF);
    PutWidening(fields, TFieldId::edMinL, fields.edMinL, d.MinimumL_uH);
    h = QCoreApplication::translate("FieldRules",
                                    "Fra tunerfilen «%1». Endringer gjelder her til du lagrer dem som egen tuner eller "
                                    "tilbakestiller.")
            .arg(ReadableText(d.Navn, 4096));
  } else if (fields.FTunerFromList) {
    // Reached only when coming from a listed tuner. If the custom tuner was already shown, its
    // fields are newer than the saved values and must stay. The minima are reset first because an
    // empty bank, with a relay count of 0, may have lowered them.
    for (const TFieldId id : {TFieldId::edLStep, TFieldId::seLBits, TFieldId::edCStep, TFieldId::seCBits})
      fields.LimitsOf(id).Min = FieldInfo(id).Min;
    fields.edLStep = custom.LTrinn_nH;
    fields.seLBits = custom.LReleer;
    fields.edCStep = custom.CTrinn_pF;
    fields.seCBits = custom.CReleer;
    fields.edCAnt = custom.EkstraCAntenne_pF;
    fields.edMinL = custom.MinimumL_uH;
    fields.edLRelay = custom.Kontaktinduktans_nH;
  }
  // Set only after the save and restore above, which both need to know what the fields held before
  // this call.
  fields.FTunerFromList = v.Listed;

  v.ShowRelayFields = !v.Listed || v.RelayL;
  v.ShowCAnt = !v.Listed;
  v.ShowNotRelevant = v.Listed && !v.RelayL;
  v.NotRelevantText = kDash;
  v.NotRelevantHint = QCoreApplication::translate("FieldRules", "Ikke relevant for denne tunertypen");
  v.ShowCAntText = v.Listed;
  v.CAntTextEditable = v.Listed && ExtraCEditable(d);
  if (v.CAntTextEditable) {
    // Written from the definition each time, so unfinished typing in this field does not survive a
    // reload.
    fields.edCAntText = ExtraCText(d);
    v.CAntTextHint = QCoreApplication::translate(
                         "FieldRules",
                         "Ekstra kondensatorer på antennesiden (Pi), hver med sitt rele, i pF, f.eks. «100; 6». 0 = ingen.") +
                     QStringLiteral("\r\n") +
                     QCoreApplication::translate("FieldRules", "Trykk Enter eller gå ut av feltet for å bruke verdien.");
  } else {
    fields.edCAntText = kDash;
    v.CAntTextHint = h;
  }
  v.FieldHint = h;
  v.ShowFieldHints = v.Listed;
  v.CAntHint = v.Listed ? h : QCoreApplication::translate("FieldRules", "Kondensator som kan kobles inn på antennesiden (Pi), 0 = ingen");
  v.ShowStepMode = v.RelayL;
  v.ShowOverrideControls = v.Listed;
  // Reads the working copy, not the fields, so values that a field merely displays cannot count as
  // changes.
  v.Override = UpdateOverrideStatus(selection);
  return v;
}

TTunerDataView ResetTunerOverrides(TTunerSelection& selection, TWindowFields& fields) {
  selection.ForgetWorkingCopy();
  // Called for its effect, with the result unused: it sets up a new working copy after the old one
  // was dropped, and the load below reads from that.
  selection.WorkingTunerDef();
  return LoadTunerIntoFields(selection, fields);
}

TOverrideStatus TunerFieldChanged(TTunerSelection& selection, TTunerField field, const TWindowFields& fields) {
  // The edit must reach the working copy before the comparison, or the status would lag one change
  // behind.
  ApplyTunerFieldRule(selection, field, fields);
  return UpdateOverrideStatus(selection);
}

TExtraCResult ExtraCTextDone(TTunerSelection& selection, TWindowFields& fields) {
  TExtraCResult r;
  const TTunerDef* dp = ListedTuner(selection);
  // The custom tuner, balanced tuners and those without an L coupling leave with the default
  // outcome, Unchanged.
  if (!dp || !ExtraCEditable(*dp)) return r;
  TTunerDef& w = selection.WorkingCopy();
  const QString t = fields.edCAntText.trimmed();
  TDoubleArr list;
  // Empty text, "0" and the dash all mean none: they skip the parser and leave the list empty,
  // which clears the capacitors.
  if (!t.isEmpty() && t != u"0" && t != kDash && !ParseValueList(t, 1e-12, list)) {
    r.Outcome = TExtraCOutcome::Refused;
    r.WarningTitle = QCoreApplication::translate("FieldRules", "Ekstra C på antennesiden");
    r.WarningText = QCoreApplication::translate("FieldRules", "Kunne ikke lese «%1».").arg(t) + QStringLiteral("\r\n") +
                    QCoreApplication::translate("FieldRules", "Skriv verdiene i pF skilt med semikolon, f.eks. «100; 6», eller 0 for ingen.");
    // The working copy has not been touched yet, so the field can be restored from it.
    fields.edCAntText = ExtraCText(w);
    return r;
  }
  double sum = 0.0;
  for (const double c : list) sum += c;
  // The text "100; 6" gives 1e-10 and 6e-12 F, a total of 106 pF. Retyping the same values counts
  // as Unchanged and causes no recalculation, but a total that does not match the list is still
  // corrected.
  if (SameValues(list, w.EkstraCAntenneList) && std::fabs(sum * 1e12 - w.EkstraCAntenne_pF) < 1e-6) return r;
  // List and total are stored together; UpdateOverrideStatus compares both and edCAnt is loaded
  // from the total.
  w.EkstraCAntenneList = list;
  w.EkstraCAntenne_pF = sum * 1e12;
  r.Outcome = TExtraCOutcome::Changed;
  r.Override = UpdateOverrideStatus(selection);
  return r;
}

// Returns a reference so that LossValuesFromFile can write through it. Any key not named in the
// switch ends at edCIn.
double& LossFieldValue(TWindowFields& fields, TLossField k) {
  switch (k) {
    case kLossQL: return fields.edQL;
    case kLossQC: return fields.edQC;
    case kLossRk: return fields.edRk;
    case kLossRs: return fields.edRs;
    default: return fields.edCIn;
  }
}

namespace {
// Indexed by TLossField, so the order must match that enumeration, as must fileValues in
// LossValuesFromFile.
constexpr std::array<TFieldId, kLossFieldCount> kLossFieldIds{TFieldId::edQL, TFieldId::edQC, TFieldId::edRk,
                                                              TFieldId::edRs, TFieldId::edCIn};
}

TLossFieldsView LossValuesFromFile(TTunerSelection& selection, TWindowFields& fields) {
  TLossFieldsView v;
  const TTunerDef* dp = ListedTuner(selection);
  const TTunerDef empty;
  const TTunerDef& d = dp ? *dp : empty;
  // With a table of Q against frequency a single Q says too little, so the field is locked and its
  // hint lists the pairs.
  if (dp && !d.QSpoleFreqs_MHz.empty()) {
    v.QLEnabled = false;
    v.Hint[kLossQL] = QCoreApplication::translate("FieldRules", "Fra tunerfilen: Q mot frekvens ") + FormatQPairs(d.QSpoleFreqs_MHz, d.QSpoleValues);
  }
  const std::array<double, kLossFieldCount> fileValues{d.QSpole, d.QKondensator, d.Kontaktmotstand_mOhm,
                                                       d.Seriemotstand_mOhm, d.Inngangskapasitans_pF};
  for (size_t k = 0; k < kLossFieldCount; ++k) {
    // Zero or a negative value in the file means that it supplies none, and the user's own value
    // is shown instead.
    const bool fromFile = fileValues[k] > 0.0;
    fields.FLossFromFile[k] = fromFile;
    // The spin edit holds a file value within its range; these fields are not widened.
    const TFieldLimits& limits = fields.LimitsOf(kLossFieldIds[k]);
    // A file value of 500 in a field with maximum 400 is shown as 400, and the calculation then
    // uses 400 too, since it reads the field.
    LossFieldValue(fields, static_cast<TLossField>(k)) =
        fromFile ? std::clamp(fileValues[k], limits.Min, limits.Max) : fields.FUserLossValues[k];
    // Keeps the hint with the Q table from being replaced by the general one.
    const bool lockedQL = k == kLossQL && !v.QLEnabled;
    if (!lockedQL)
      v.Hint[k] = fromFile ? QCoreApplication::translate("FieldRules", "Fra tunerfilen (kan overstyres her; egen verdi brukes for tunere uten verdi)")
                           : QString();
    v.ShowHint[k] = !v.Hint[k].isEmpty() || lockedQL;
  }
  return v;
}

void LossFieldChanged(TWindowFields& fields, TLossField k) {
  if (k < 0 || k >= kLossFieldCount) return;
  // While the file supplies the value, an edit stays in the field and is used for calculation, but
  // the user's own value is kept for tuners without one.
  if (!fields.FLossFromFile[static_cast<size_t>(k)])
    fields.FUserLossValues[static_cast<size_t>(k)] = LossFieldValue(fields, k);
}

const TCable& SelectedCable(const TWindowFields& fields) {
  const bool valid = fields.cbCableType >= 0 && fields.cbCableType < kCableCount;
  // The result refers to an element of Cables itself, not a copy; CableInfoText finds the index
  // from its address.
  return Cables[static_cast<size_t>(valid ? fields.cbCableType : 0)];
}

void CableTypeChanged(TWindowFields& fields) {
  const double max = HalfWaveAt1_8MHz(SelectedCable(fields));
  fields.LimitsOf(TFieldId::edLength).Max = max;
  // The length only comes down. Going back to a cable with a higher maximum does not bring the
  // earlier length back.
  fields.edLength = std::min(fields.edLength, max);
}

TBalunList FillBalunList(TTunerSelection& selection, const TWindowFields& fields) {
  TBalunList b;
  const bool balancedTuner = BalancedTunerSelected(selection);
  // A balanced tuner has its balun on the transmitter side with a single choice, so the list is
  // locked even when a cable is in use.
  b.Enabled = fields.cbCable && !balancedTuner;
  if (balancedTuner) {
    b.Label = QCoreApplication::translate("FieldRules", "Balun på sendersiden");
    b.Items = {QCoreApplication::translate("FieldRules", "1:1 balun")};
    b.Selected = 0;
    return b;
  }
  b.Label = QCoreApplication::translate("FieldRules", "Balun ved tuneren");
  int32_t chosen = 0;
  // Balanced cables and the others each remember their own choice, so switching cable type back
  // and forth loses neither.
  if (SelectedCable(fields).Balanced) {
    b.Items = {QCoreApplication::translate("FieldRules", "1:1 balun"), QCoreApplication::translate("FieldRules", "4:1 balun")};
    chosen = fields.FBalunStige;
  } else {
    b.Items = {QCoreApplication::translate("FieldRules", "Ingen"), QCoreApplication::translate("FieldRules", "1:1 strømbalun (choke)")};
    chosen = fields.FStroembalunKoaks;
  }
  // A choice outside the list is the first item, which is also what the feed then uses.
  b.Selected = chosen >= 0 && chosen < b.Items.size() ? chosen : 0;
  return b;
}

void BalunChanged(TWindowFields& fields, int32_t index) {
  // A list without a selection reports a negative index, which is stored as the first item.
  const int32_t chosen = std::max(index, 0);
  if (SelectedCable(fields).Balanced) fields.FBalunStige = chosen;
  else fields.FStroembalunKoaks = chosen;
}

TFeedSpec FeedSpecFromWindow(TTunerSelection& selection, const TWindowFields& fields) {
  TFeedSpec feed;
  feed.UseCable = fields.cbCable;
  // The same fallback as in SelectedCable, so the index in the record and the cable used for the
  // balun rule below agree.
  feed.CableIndex = fields.cbCableType >= 0 && fields.cbCableType < kCableCount ? fields.cbCableType : 0;
  feed.LengthM = fields.edLength;
  feed.BalunLossDB = fields.edBalunLoss;
  // A balanced tuner gives 1 whatever the cable. Otherwise choice 1 means 4 on a balanced cable
  // and 1 on the others, and choice 0 means 1 and 0 respectively, where 0 is no balun.
  if (BalancedTunerSelected(selection)) feed.BalunRatio = 1.0;
  else if (SelectedCable(fields).Balanced) feed.BalunRatio = fields.FBalunStige == 1 ? 4.0 : 1.0;
  else feed.BalunRatio = fields.FStroembalunKoaks == 1 ? 1.0 : 0.0;
  return feed;
}

TLossSpec LossSpecFromWindow(TTunerSelection& selection, const TWindowFields& fields) {
  TLossSpec loss;
  loss.QL = fields.edQL;
  loss.QC = fields.edQC;
  // The fields are in milliohms and the record in ohms: 50 becomes 0.05.
  loss.RContact = fields.edRk / 1000.0;
  loss.RSeries = fields.edRs / 1000.0;
  loss.PowerW = fields.edPower;
  // The Q table comes straight from the working copy because no field holds it; for the custom
  // tuner both lists keep their defaults.
  if (const TTunerDef* d = ListedTuner(selection)) {
    loss.QFreqMHz = d->QSpoleFreqs_MHz;
    loss.QValues = d->QSpoleValues;
  }
  return loss;
}

TCableControls CableControlsEnabled(TTunerSelection& selection, const TWindowFields& fields) {
  TCableControls c;
  c.CableTypeEnabled = fields.cbCable;
  c.BalunEnabled = fields.cbCable && !BalancedTunerSelected(selection);
  // Follows the resulting ratio, not the list's state, so with a balanced tuner the loss can be
  // edited while the choice is locked.
  c.BalunLossEnabled = fields.cbCable && FeedSpecFromWindow(selection, fields).BalunRatio > 0.0;
  return c;
}

QString CableInfoText(TTunerSelection& selection, const TWindowFields& fields) {
  const TFeedSpec feed = FeedSpecFromWindow(selection, fields);
  const double f = fields.edFreq * 1e6;
  const TCable& cable = SelectedCable(fields);
  const double lambda = ElectricalLength(feed, f);
  const double a = CableLossDB100(cable, f);
  // The subtraction gives the table index and is valid only because SelectedCable returns a
  // reference into Cables.
  const std::string source = RegionalDecimals(ShownCableSource(static_cast<int32_t>(&cable - Cables.data()))).toStdString();
  // Only the part beyond whole wavelengths is given in degrees: 1.25 λ shows 90°. The loss is
  // scaled from 100 m, so 2.5 dB/100 m over 20 m is 0.50 dB.
  QString text = QCoreApplication::translate("FieldRules", "Elektrisk lengde på %1 MHz: %2 λ (%3°). Tilpasset tap %4 dB (%5 dB/100 m).")
                     .arg(FormatLocal("%.3f", f / 1e6), FormatLocal("%.3f", lambda),
                          FormatLocal("%.0f", (lambda - std::floor(lambda)) * 360.0),
                          FormatLocal("%.2f", a * feed.LengthM / 100.0), FormatLocal("%.2f", a)) +
                 QStringLiteral("\r\n") +
                 QCoreApplication::translate("FieldRules", "Maks %1 m = λ/2 ved %2 MHz. Data: %3")
                     .arg(FormatLocal("%.1f", HalfWaveAt1_8MHz(cable)), FormatLocal("%.1f", 1.8),
                          QString::fromUtf8(source.c_str()));
  text += QStringLiteral("\r\n") + QCoreApplication::translate("FieldRules", "Z0 med tap: ") +
          FormatImpedance(LineConstants(cable, f).Zc);
  // The exact comparison works because FeedSpecFromWindow assigns the literal 4.0.
  if (feed.BalunRatio == 4.0)
    text += QStringLiteral("\r\n") + QCoreApplication::translate("FieldRules", "4:1 balun: tuneren ser Z/4 fra linjen.");
  return text;
}

int32_t LengthTrackPosition(const TWindowFields& fields) {
  const double max = fields.LimitsOf(TFieldId::edLength).Max;
  // Guards the division below; the negated form also catches NaN.
  if (!(max > 0.0)) return 0;
  // With a maximum of 100 m, 25 m lands on 250. The clamp keeps lengths outside the range at the
  // ends of the bar.
  return static_cast<int32_t>(std::clamp(std::lround(fields.edLength * kLengthTrackMax / max), 0L,
                                         static_cast<long>(kLengthTrackMax)));
}

// Inverse of LengthTrackPosition only to within a step: with a maximum of 100 m, 25.04 m goes to
// 250 and comes back as 25 m.
double LengthFromTrackPosition(const TWindowFields& fields, int32_t position) {
  return static_cast<double>(position) / kLengthTrackMax * fields.LimitsOf(TFieldId::edLength).Max;
}

// Both tests exclude just the opposite source, so kAntennaBoth, or any value outside the three,
// makes both true.
bool UsesMeasurement(const TWindowFields& fields) { return fields.cbAntSrc != kAntennaTyped; }
bool UsesTypedImpedance(const TWindowFields& fields) { return fields.cbAntSrc != kAntennaMeasured; }

TSelectedTunerView ApplySelectedTuner(TTunerSelection& selection, TWindowFields& fields) {
  TSelectedTunerView v;
  // The old copy must go before the fields are loaded, or edits made to it could appear as this
  // tuner's values.
  selection.ForgetWorkingCopy();
  selection.WorkingTunerDef();
  v.TunerData = LoadTunerIntoFields(selection, fields);
  v.EditEnabled = v.TunerData.Listed;
  if (const TTunerDef* d = ListedTuner(selection))
    v.TunerHint = (d->IsOwn ? QCoreApplication::translate("FieldRules", "Egen tuner: ") : QCoreApplication::translate("FieldRules", "Predefinert tuner (endres ikke): ")) +
                  d->FileName;
  else
    v.TunerHint = QCoreApplication::translate("FieldRules", "Binære releer fra feltene under");
  // Runs after the working copy is renewed, since the loss values are read from it.
  v.Loss = LossValuesFromFile(selection, fields);
  v.Balun = FillBalunList(selection, fields);
  return v;
}
