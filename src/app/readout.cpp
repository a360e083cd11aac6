/*
 * Evaluates one point of the chart and turns the result into the lines of text shown for it.
 * EvaluateChartPoint fills a TPointEvaluation, and FormatPointReadout writes the antenna's lines
 * first and then hands over to one builder: bypass if that was chosen, otherwise by the kind of
 * tuner. The builders append to the same list, so the order of their calls is the order on screen.
 * Values arrive in base units and are scaled to µH, pF, percent and degrees only as they are
 * written. The small formatters at the end serve these builders and can also be called on their
 * own.
 */
#include "app/readout.h"

#include "app/shownnames.h"

#include <QCoreApplication>

#include <QStringList>
#include <array>
#include <cmath>

#include "core/pointeval.h"
#include "core/linetuner.h"
#include "core/steplesstuner.h"
#include "io/numtext.h"

namespace {

// Indexed directly by the limit code in LimitName, so the order and the size must follow those
// codes. The texts are only marked here and are translated at lookup, under the same "Readout"
// context; with another context the translation would not be found.
constexpr std::array<const char*, 7> kLimitNames = {
    "–",
    QT_TRANSLATE_NOOP("Readout", "L for liten"),
    QT_TRANSLATE_NOOP("Readout", "C for liten"),
    QT_TRANSLATE_NOOP("Readout", "krever en annen kobling eller komponenttype"),
    QT_TRANSLATE_NOOP("Readout", "trinnene er for grove"),
    QT_TRANSLATE_NOOP("Readout", "minste L er for stor"),
    QT_TRANSLATE_NOOP("Readout", "minste C er for stor"),
};

// Turns an RMS voltage into its peak: 100 V RMS is shown as 141 V.
constexpr double kSqrt2 = 1.4142135623730951;

// An index outside the vector gives T{}, that is 0 for the totals and relay codes read with it, so
// a match without a valid step is shown as zeros instead of reading past the end.
template <typename T>
T At(const std::vector<T>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T{};
}


void AddLine(QStringList& lines, const QString& line) { lines.append(line); }

QString CouplingLine(TCoupling coupling) {
  return QCoreApplication::translate("Readout", "Kobling: %1").arg(CouplingName(coupling));
}

QString LimitLine(int32_t limit) {
  //: What keeps the tuner from a better match at this point.
  return QCoreApplication::translate("Readout", "Begrensning: %1").arg(LimitName(limit));
}

// Empty without a cable, so callers append it unconditionally; the separator is part of the text
// for the same reason.
QString CableSuffix(const TFeedSpec& feed, double cableDB) {
  return feed.UseCable ? QCoreApplication::translate("Readout", " · kabel %1 dB").arg(FormatLocal("%.2f", cableDB)) : QString();
}

// The power reaching the antenna is worked out from the accepted power, not from the set power
// that ends the line. With 100 W accepted and 3 dB total loss, 10^(−0.3) is about 0.501, which
// shows as 50.1 W.
QString TotalLossLine(const TPointEvaluation& p, const TLossSpec& loss) {
  return QCoreApplication::translate("Readout", "Samlet tap %1 dB → %2 W til antennen av %3 W").arg(FormatLocal("%.2f", p.TotalLossDB), FormatLocal("%.1f", p.Loss.PAccepted * std::pow(10.0, -p.TotalLossDB / 10.0)), FormatLocal("%.0f", loss.PowerW));
}

// The efficiency is a fraction and is scaled to percent here. Q_L is computed for the tuner's
// working frequency, and the cable's loss is added as a separate figure, not included in the tuner
// loss.
QString TunerLossLine(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                      const TPointEvaluation& p) {
  return QCoreApplication::translate("Readout", "Tunertap %1 dB (η %2 %, Q_L %3)").arg(FormatLocal("%.2f", p.Loss.LossDB), FormatLocal("%.1f", p.Loss.Efficiency * 100.0), FormatLocal("%.0f", CoilQ(loss, spec.FreqHz))) +
         CableSuffix(feed, p.FeedLossDB);
}

void LineTunerLines(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                    const TPointEvaluation& p, QStringList& lines) {
  const TMatchResult& m = p.Match;
  const TLossResult& r = p.Loss;
  // The pieces are bits of an int32_t mask, so at most 31 are counted; that keeps the mask
  // non-negative and the shift below within 32 bits.
  const int32_t pieces = static_cast<int32_t>(std::min<size_t>(spec.LineLength.size(), 31));
  // A mask with every piece in, used for the full length: 3 pieces give (1 << 3) − 1 = 7. No
  // pieces give 0.
  const int32_t all = pieces > 0 ? static_cast<int32_t>((uint32_t{1} << pieces) - 1u) : 0;
  AddLine(lines, QCoreApplication::translate("Readout", "Beste SWR med linjetuneren: %1").arg(SwrCellText(m.SWR)));
  // For a line tuner LIndex is the bit mask of the pieces that are in, not a position in a table
  // of totals as in RelayLines.
  AddLine(lines, QCoreApplication::translate("Readout", "Biter inne: %1").arg(LineBitsText(spec, m.LIndex)));
  AddLine(lines, QCoreApplication::translate("Readout", "Samlet lengde inne: %1 m av %2 m").arg(FormatLocal("%.2f", LineLengthIn(spec, m.LIndex)), FormatLocal("%.2f", LineLengthIn(spec, all))));
  AddLine(lines, LimitLine(m.Limit));
  AddLine(lines, QCoreApplication::translate("Readout", "Linjetap %1 dB (η %2 %)").arg(FormatLocal("%.2f", r.LossDB), FormatLocal("%.1f", r.Efficiency * 100.0)) +
                     CableSuffix(feed, p.FeedLossDB));
  AddLine(lines, TotalLossLine(p, loss));
  AddLine(lines, QCoreApplication::translate("Readout", "Største spenning i en bit: %1 V RMS (%2 V topp)").arg(FormatLocal("%.0f", r.VC), FormatLocal("%.0f", r.VC * kSqrt2)));
  AddLine(lines, QCoreApplication::translate("Readout", "Største strøm i en bit: %1 A RMS").arg(FormatLocal("%.2f", r.IL)));
}

void SteplessLines(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                   const TPointEvaluation& p, QStringList& lines) {
  const TMatchResult& m = p.Match;
  AddLine(lines, QCoreApplication::translate("Readout", "Beste SWR med tuneren: %1").arg(SwrCellText(m.SWR)));
  // Worked out once for all the elements, with the impedance at the tuner and not the antenna's
  // own, since the cable and balun lie between them.
  const TSteplessStress stress = SteplessStress(spec, loss, m.ElemValue, p.ZTuner);
  for (int k = 0; k < static_cast<int>(kSteplessElements); ++k) {
    const size_t i = static_cast<size_t>(k);
    const double value = m.ElemValue[i];
    QString line = QString::fromStdString(SteplessElementName(spec, k)) + " = ";
    // One array holds both coils and capacitors, and ElemIsL decides the unit: 2.5e-6 H becomes
    // 2.50 µH, 1.5e-10 F becomes 150 pF.
    line += spec.ElemIsL[i] ? FormatLocal("%.2f µH", value * 1e6) : FormatLocal("%.0f pF", value * 1e12);
    line += IsSeriesPosition(spec, k) ? QCoreApplication::translate("Readout", " i serie")
                                     : QCoreApplication::translate("Readout", " til jord");
    line += QCoreApplication::translate("Readout", " · %1 V RMS (%2 V topp), %3 A").arg(FormatLocal("%.0f", stress.V[i]), FormatLocal("%.0f", stress.V[i] * kSqrt2), FormatLocal("%.2f", stress.I[i]));
    // Element 0 is nearest the transmitter and element 2 nearest the antenna; the one between them
    // gets no side.
    if (k == 0) line += QCoreApplication::translate("Readout", "  (sendersiden)");
    if (k == 2) line += QCoreApplication::translate("Readout", "  (antennesiden)");
    AddLine(lines, line);
  }
  AddLine(lines, LimitLine(m.Limit));
  AddLine(lines, TunerLossLine(spec, feed, loss, p));
  AddLine(lines, TotalLossLine(p, loss));
}

// Any kind of tuner with its bypass chosen: the antenna as the transmitter sees it.
void BypassLines(const TFeedSpec& feed, const TLossSpec& loss, const TPointEvaluation& p, QStringList& lines) {
  AddLine(lines, QCoreApplication::translate("Readout", "Beste SWR med tuner: %1").arg(SwrCellText(p.Match.SWR)));
  AddLine(lines, CouplingLine(p.Match.Coupling));
  AddLine(lines, LimitLine(p.Match.Limit));
  // The loss stands without efficiency and coil Q here, unlike in TunerLossLine.
  AddLine(lines, QCoreApplication::translate("Readout", "Tunertap %1 dB (forbikoblet)").arg(FormatLocal("%.2f", p.Loss.LossDB)) +
                     CableSuffix(feed, p.FeedLossDB));
  AddLine(lines, TotalLossLine(p, loss));
}

void RelayLines(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss, const TPointEvaluation& p,
                QStringList& lines) {
  const TMatchResult& m = p.Match;
  const TLossResult& r = p.Loss;
  // The same index picks a step's total and its relay code, so LTotals and LCodes must run in
  // parallel, and likewise CTotals and CCodes.
  const double l = At(spec.LTotals, m.LIndex);
  const double c = At(spec.CTotals, m.CIndex);
  const QString lPattern = RelayPattern(At(spec.LCodes, m.LIndex), spec.LBits);
  const QString cPattern = RelayPattern(At(spec.CCodes, m.CIndex), spec.CBits);
  AddLine(lines, QCoreApplication::translate("Readout", "Beste SWR med tuner: %1").arg(SwrCellText(m.SWR)));
  AddLine(lines, CouplingLine(m.Coupling));
  // The totals describe the whole balanced network, so they are split between the two sides. The
  // coils add up, and each side has half; the capacitors are in series, and each must be twice the
  // total. A total of 4 µH and 100 pF is shown as 2.00 µH and 200.0 pF per side.
  if (spec.Balanced) {
    AddLine(lines, QCoreApplication::translate("Readout", "L = %1 µH per side  (releer %2)").arg(FormatLocal("%.2f", l * 0.5 * 1e6), QString::fromUtf8(lPattern.toUtf8().constData())));
    AddLine(lines, QCoreApplication::translate("Readout", "C = %1 pF per side  (releer %2)").arg(FormatLocal("%.1f", 2.0 * c * 1e12), QString::fromUtf8(cPattern.toUtf8().constData())));
  } else {
    AddLine(lines, QCoreApplication::translate("Readout", "L = %1 µH  (releer %2)").arg(FormatLocal("%.2f", l * 1e6), QString::fromUtf8(lPattern.toUtf8().constData())));
    AddLine(lines,
            QCoreApplication::translate("Readout", "C = %1 pF  (releer %2)").arg(FormatLocal("%.0f", c * 1e12), QString::fromUtf8(cPattern.toUtf8().constData())) + ExtraCText(spec, m));
  }
  AddLine(lines, LimitLine(m.Limit));
  AddLine(lines, TunerLossLine(spec, feed, loss, p));
  AddLine(lines, TotalLossLine(p, loss));
  const QString perSide = spec.Balanced ? QCoreApplication::translate("Readout", " · per side") : QString();
  AddLine(lines, QCoreApplication::translate("Readout", "C: %1 V RMS (%2 V topp), %3 A").arg(FormatLocal("%.0f", r.VC), FormatLocal("%.0f", r.VC * kSqrt2), FormatLocal("%.2f", r.IC)) + perSide);
  AddLine(lines, QCoreApplication::translate("Readout", "L: %1 V RMS (%2 V topp), %3 A").arg(FormatLocal("%.0f", r.VL), FormatLocal("%.0f", r.VL * kSqrt2), FormatLocal("%.2f", r.IL)) + perSide);
  // The line for the extra capacitor appears only when there is a voltage across it.
  if (r.VCAnt > 0.0)
    AddLine(lines, QCoreApplication::translate("Readout", "Ekstra C på antennesiden: %1 V RMS (%2 V topp), %3 A").arg(FormatLocal("%.0f", r.VCAnt), FormatLocal("%.0f", r.VCAnt * kSqrt2), FormatLocal("%.2f", r.ICAnt)));
}

}  // namespace

TPointEvaluation EvaluateChartPoint(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                                    complex gamma) {
  TPointEvaluation p;
  p.Gamma = gamma;
  // The map cells' own evaluation, so a cell and a point agree to the last bit.
  TAntennaEvaluation e;
  // The feed is prepared for the tuner's frequency, so the result holds for that frequency alone
  // and must be made again when it changes.
  EvaluateAntenna(spec, PrepareFeed(feed, spec.FreqHz), loss, gamma, e);
  p.ZAnt = e.ZAnt;
  p.ZTuner = e.ZTuner;
  p.Match = e.Match;
  p.Loss = e.Loss;
  p.FeedLossDB = e.FeedLossDB;
  p.TotalLossDB = e.TotalLossDB;
  // Both ratios use the tuner's Z0, so the one at the antenna and the one at the tuner can be
  // compared directly.
  p.SwrAnt = SwrOf(p.ZAnt, spec.Z0);
  p.SwrTuner = SwrOf(p.ZTuner, spec.Z0);
  return p;
}

// Nothing is evaluated again here: `p` must come from the same spec, feed and loss, or the lines
// will mix values from different settings.
QString FormatPointReadout(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                           const TPointEvaluation& p) {
  QStringList lines;
  AddLine(lines, QCoreApplication::translate("Readout", "Antenne: Z = %1").arg(FormatImpedance(p.ZAnt)));
  //: The antenna's SWR and its reflection coefficient (magnitude and angle) on the line below the impedance.
  AddLine(lines, QCoreApplication::translate("Readout", "   SWR %1  (|Γ| %2 ∠ %3°)")
                     .arg(SwrCellText(p.SwrAnt), FormatLocal("%.3f", Abs(p.Gamma)),
                          FormatLocal("%.0f", Arg(p.Gamma) * 180.0 / kPi)));
  // The impedance at the tuner gets its own line only when a cable is in use. Both wordings take
  // the same two arguments in the same order, so a change to one must keep %1 as the impedance and
  // %2 as the SWR.
  if (feed.UseCable) {
    const QString line = feed.BalunRatio == 4.0
                             ? QCoreApplication::translate("Readout", "Ved tuneren (etter 4:1 balun): Z = %1   SWR %2")
                             : QCoreApplication::translate("Readout", "Ved tuneren: Z = %1   SWR %2");
    AddLine(lines, line.arg(FormatImpedance(p.ZTuner), SwrCellText(p.SwrTuner)));
  }
  // Tested before the kind, because a tuner of any kind can be bypassed, and the kind's own lines
  // would then describe elements the signal does not pass.
  if (p.Match.Coupling == cplBypass) {
    BypassLines(feed, loss, p, lines);
    return lines.join('\n');
  }
  // There is no default, so a kind added without a case here would get only the antenna's lines.
  switch (KindEvaluation(TunerKindOf(spec))) {
    case TKindEvaluation::Line:
      LineTunerLines(spec, feed, loss, p, lines);
      break;
    case TKindEvaluation::Stepless:
      SteplessLines(spec, feed, loss, p, lines);
      break;
    case TKindEvaluation::Relay:
      RelayLines(spec, feed, loss, p, lines);
      break;
  }
  return lines.join('\n');
}

QString BuildPointReadout(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss, complex gamma) {
  return FormatPointReadout(spec, feed, loss, EvaluateChartPoint(spec, feed, loss, gamma));
}

// The sign is written as text and the magnitude is passed separately, which is how the true minus
// sign gets in.
QString FormatImpedance(complex z) {
  // A reactance that shows as 0.0 takes the plus form, whatever its sign.
  if (!(z.im < 0.0) || RoundHalfEven(-z.im, 1) == 0.0) return FormatLocal("%.1f + j%.1f Ω", z.re, z.im);
  return FormatLocal("%.1f − j%.1f Ω", z.re, -z.im);
}

QString SwrCellText(double swr, double shownBelow) {
  // Must come first: NaN is not below any limit and would otherwise read "> 100".
  if (std::isnan(swr)) return QStringLiteral("–");
  return swr < shownBelow ? FormatLocal("%.2f", swr) : QStringLiteral("> 100");
}

QString RelayPattern(int32_t code, int32_t n) {
  QString s;
  // Runs from the highest relay down, so code 5 with 4 relays gives "0101". Positions from 32 up
  // are written as 0 without shifting, since a shift that wide is undefined; an n of 0 or less
  // gives an empty text.
  for (int32_t i = n - 1; i >= 0; --i) s += (i < 32 && ((static_cast<uint32_t>(code) >> i) & 1u)) ? '1' : '0';
  return s;
}

QString ExtraCText(const TTunerSpec& spec, const TMatchResult& match) {
  // Index 0 stands for no extra capacitance, so the text starts from index 1, and only for
  // couplings that have the extra capacitor.
  if (!HasExtraC(match.Coupling) || match.CAntIndex < 1) return {};
  const size_t k = static_cast<size_t>(match.CAntIndex);
  if (k >= spec.CAntTotals.size()) return {};
  QString s = QCoreApplication::translate("Readout", " + %1 pF på antennesiden").arg(FormatLocal("%.0f", spec.CAntTotals[k] * 1e12));
  const int32_t count = static_cast<int32_t>(spec.CAntValues.size());
  // The pattern is as wide as the number of capacitors in the bank. With a single one the value
  // already tells everything, and no pattern is added.
  if (count > 1 && k < spec.CAntCodes.size())
    s += QCoreApplication::translate("Readout", " (releer %1)").arg(RelayPattern(spec.CAntCodes[k], count));
  return s;
}

// Bit 0 is piece number 1, so mask 5 gives "1, 3". Pieces beyond the 31st are never listed, the
// same limit LineTunerLines uses for the full length.
QString LineBitsText(const TTunerSpec& spec, int32_t mask) {
  QStringList numbers;
  const size_t pieces = std::min<size_t>(spec.LineLength.size(), 31);
  for (size_t i = 0; i < pieces; ++i)
    if ((static_cast<uint32_t>(mask) >> i) & 1u) numbers.append(QString::number(i + 1));
  return numbers.isEmpty() ? QCoreApplication::translate("Readout", "ingen") : numbers.join(", ");
}

QString CouplingName(TCoupling coupling) {
  // Without a default the compiler can warn when a coupling is added but not named here; a value
  // outside the list falls through to the dash.
  switch (coupling) {
    case cplNone: return QStringLiteral("–");
    case cplA: return QCoreApplication::translate("Readout", "A (C på antennesiden)");
    case cplB: return QCoreApplication::translate("Readout", "B (C på sendersiden)");
    case cplAExtraC: return QCoreApplication::translate("Readout", "A + ekstra C på antennesiden");
    case cplBExtraC: return QCoreApplication::translate("Readout", "Pi (B + ekstra C på antennesiden)");
    case cplLineTuner: return QCoreApplication::translate("Readout", "linjetuner");
    case cplStepless: return QCoreApplication::translate("Readout", "trinnløs T/Pi");
    case cplHighPassAnt: return QCoreApplication::translate("Readout", "høypass (C i serie, L på antennesiden)");
    case cplHighPassTx: return QCoreApplication::translate("Readout", "høypass (C i serie, L på sendersiden)");
    case cplBypass: return QCoreApplication::translate("Readout", "forbikoblet (antennen rett til senderen)");
  }
  return QStringLiteral("–");  // not a coupling at all
}

QString LimitName(int32_t limit) {
  // The range is checked before the cast result is used as an index, so an unknown or negative
  // code reads as a dash.
  if (limit < 0 || static_cast<size_t>(limit) >= kLimitNames.size()) return "–";
  return QCoreApplication::translate("Readout", kLimitNames[static_cast<size_t>(limit)]);
}

QString CableName(int32_t index) {
  return ShownCableName(index);
}
