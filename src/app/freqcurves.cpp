/*
 * Turns the window's fields, the tuner catalogue and a loaded measurement into SWR and loss
 * curves, and those curves into captions, value tables and picture names. PrepareFreqCurves
 * gathers a self-contained input, from which ComputeFreqCurves on the calling thread or
 * TFreqCurvesJob on the task pool fills the curves through the same two helpers, RetunePoints and
 * FixedPoints. The fixed setting is searched for once, in MoveFreqWork, and afterwards only
 * evaluated at the other frequencies. A moved working frequency therefore takes MoveFreqWork first
 * and then ComputeFixedCurve, or a job that is given the earlier curves. The hold ranges are read
 * from the complete fixed curve and so come last, in FinishFixed.
 */
#include "app/freqcurves.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "app/antennatexts.h"
#include "app/exports.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/tabtext.h"
#include "app/tunerspec.h"
#include "core/linetuner.h"
#include "core/pointeval.h"
#include "core/steplesstuner.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// These names are functions rather than constants so that the translation is looked up at each
// call.
QString CustomTunerName() { return QCoreApplication::translate("FreqCurves", "Egendefinert (binære releer)"); }
QString AntennaName() { return QCoreApplication::translate("FreqCurves", "Antenne alene"); }
QString FixedName() { return QCoreApplication::translate("FreqCurves", "Fast innstilling"); }

bool Finite(complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// What an antenna can be: finite, with a resistance that is not negative (|Γ| ≤ 1), as
// S1PPointUsable judges a measured point.
bool PossibleLoad(complex z, double freqHz) { return Finite(z) && S1PPointUsable(TS1PPoint{freqHz, z}); }

// A single NaN or infinity among these values makes the whole result unusable; isfinite is false
// for both.
bool AllFinite(const TLossResult& r) {
  for (const double v : {r.ZIn.re, r.ZIn.im, r.SWR, r.PAccepted, r.PLoad, r.LossDB, r.VC, r.IL, r.VL, r.IC})
    if (!std::isfinite(v)) return false;
  return true;
}

// An index that is no place in Defs gives the custom tuner's name, so callers need not test for it
// first.
QString NameOfDef(const TTunerSelection& selection, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < selection.Defs.size()
             ? selection.Defs[static_cast<size_t>(index)].Navn
             : CustomTunerName();
}

// The tuner of catalogue index `index` (kCustomTunerRow for the custom one) as the window
// calculates it once it is chosen in the list: its file's values in the fields.
TFreqTuner TunerAsChosen(TTunerSelection& scratch, int32_t index, const TWindowFields& fields) {
  // Works on a copy, so the values ApplySelectedTuner writes into the fields reach neither the
  // caller nor the next comparison.
  TWindowFields f = fields;
  scratch.Selected = index;
  // The scratch selection is reused from one comparison to the next, so a working copy left by the
  // previous tuner has to go before this one is applied.
  scratch.ForgetWorkingCopy();
  ApplySelectedTuner(scratch, f);
  TFreqTuner t;
  t.Name = NameOfDef(scratch, index);
  t.Spec = BuildTunerSpec(scratch, f);
  t.Loss = LossSpecFromWindow(scratch, f);
  t.Feed = FeedSpecFromWindow(scratch, f);
  t.Kind = TunerKindOf(t.Spec);
  return t;
}

QString KHzText(double kHz) { return kHz < 1000.0 ? FormatLocal("%.1f kHz", kHz) : FormatLocal("%.0f kHz", kHz); }

}  // namespace

// On false `ref` is left untouched.
bool FreqTunerRefOfRow(const TTunerSelection& selection, int32_t row, TFreqTunerRef& ref) {
  if (row < 0 || static_cast<size_t>(row) >= selection.ComboMap.size()) return false;
  const int32_t index = selection.ComboMap[static_cast<size_t>(row)];
  // Tested before the range check, because the custom tuner has no entry in Defs to look up.
  if (index == kCustomTunerRow) {
    ref = TFreqTunerRef{QString(), false, true};
    return true;
  }
  if (index < 0 || static_cast<size_t>(index) >= selection.Defs.size()) return false;
  const TTunerDef& d = selection.Defs[static_cast<size_t>(index)];
  ref = TFreqTunerRef{d.Navn, d.IsOwn, false};
  return true;
}

// Scans the list from the top and returns the first match. A reference holds name and folder
// instead of an index, so it still finds its tuner after the catalogue has been reordered. For a
// custom reference the name and folder are not looked at.
int32_t FreqTunerRow(const TTunerSelection& selection, const TFreqTunerRef& ref) {
  for (size_t row = 0; row < selection.ComboMap.size(); ++row) {
    const int32_t index = selection.ComboMap[row];
    if (ref.Custom ? index == kCustomTunerRow
                   : index >= 0 && static_cast<size_t>(index) < selection.Defs.size() &&
                         selection.Defs[static_cast<size_t>(index)].Navn == ref.Name &&
                         selection.Defs[static_cast<size_t>(index)].IsOwn == ref.Own)
      return static_cast<int32_t>(row);
  }
  return -1;
}

// Works on its own copy of the list. With room for two, adding C to [A, B] gives [A, B, C] and
// then [B, C]. A tuner that is already compared keeps its place and is not moved to the newest
// end.
std::vector<TFreqTunerRef> WithComparison(std::vector<TFreqTunerRef> list, const TFreqTunerRef& ref, bool compared) {
  const auto it = std::find(list.begin(), list.end(), ref);
  if (it != list.end()) {
    if (!compared) list.erase(it);
    return list;
  }
  if (!compared) return list;
  list.push_back(ref);
  while (list.size() > static_cast<size_t>(kFreqMaxComparisons)) list.erase(list.begin());
  return list;
}

// Made once per run of points: the extra capacitance does not change with frequency, so the
// callers afterwards set only FreqHz on the copy.
TTunerSpec FixedSettingSpec(const TTunerSpec& spec, const TMatchResult& setting) {
  return SpecWithExtraC(spec, setting);
}

// No search is done here; the indexes or element value in `setting` are taken as they stand, and
// spec.FreqHz must already be the frequency of zLoad. `out` is reset first, so each early return
// leaves the default result and not values from an earlier point.
void EvaluateFixedSetting(const TTunerSpec& spec, const TLossSpec& loss, const TMatchResult& setting, complex zLoad,
                          TLossResult& out) {
  out = TLossResult{};
  if (!Finite(zLoad)) return;
  const auto inRange = [](const auto& v, int32_t i) { return i >= 0 && static_cast<size_t>(i) < v.size(); };
  switch (setting.Coupling) {
    case cplNone:
      return;  // no setting was found: nothing to keep
    case cplBypass: {
      // The antenna straight through, as the bypass passes it.
      const double g = Abs(ZToGamma(zLoad, spec.Z0));
      // Written as a negation so that a NaN reflection is turned away too.
      if (!(g >= 0.0)) return;
      out.ZIn = zLoad;
      out.SWR = SwrFromGamma(g);
      // Power not reflected at the antenna: with g = 0.5 and 100 W, 1 − 0.25 leaves 75 W. The max
      // keeps a g slightly above 1 from giving negative power. Nothing is lost in a bypass, so all
      // of it reaches the load and the loss is 0 dB; the mismatch shows in the SWR alone.
      out.PAccepted = std::max(0.0, 1.0 - g * g) * loss.PowerW;
      out.PLoad = out.PAccepted;
      out.Efficiency = 1.0;
      out.LossDB = 0.0;
      return;
    }
    case cplLineTuner: {
      // EvaluateCombination fills in a match as well, which is not needed here. LIndex picks the
      // combination of line pieces in this case, not an inductance.
      TMatchResult m;
      EvaluateCombination(spec, BuildSections(spec, Cables), loss, zLoad, setting.LIndex, m, out);
      break;
    }
    case cplStepless:
      out = SteplessAnalysis(MakeSteplessContext(spec, loss), zLoad, setting.ElemValue, loss.PowerW).Loss;
      break;
    case cplA:
    case cplB:
    case cplAExtraC:
    case cplBExtraC:
    case cplHighPassAnt:
    case cplHighPassTx:
      // Both indexes must fit the totals of this `spec`; otherwise the default result stands and
      // the totals are never read out of bounds.
      if (!inRange(spec.LTotals, setting.LIndex) || !inRange(spec.CTotals, setting.CIndex)) return;
      out = EvaluateLosses(spec, loss, setting.Coupling, setting.LIndex, setting.CIndex, zLoad);
      break;
  }
  // A load the network cannot carry at this setting: no match, no power.
  if (!AllFinite(out)) out = TLossResult{};
}

// Walks outwards from the working frequency and stops at the first point above the limit on either
// side, so a second dip further away does not widen the range.
TFreqHold FreqHoldRange(const TDoubleArr& freqHz, const TDoubleArr& swr, double workHz, double workSwr, double limit) {
  TFreqHold hold;
  // The negation makes a NaN workSwr count as not reached. Arrays of unequal length give the same
  // default answer, since the walk indexes both with one counter.
  if (!(workSwr <= limit) || freqHz.size() != swr.size()) return hold;
  hold.Reached = true;
  // One side at a time, walking away from the working frequency; `dir` +1 upwards.
  const auto walk = [&](int dir, double& end, bool& atEdge) {
    // The walk starts at the working point itself, so the range contains it even when no measured
    // point is within the limit; the first crossing is then interpolated from there.
    double lastF = workHz, lastS = workSwr;
    // Signed, because the downward walk ends at −1 and begins there when no point lies below
    // workHz. A measured point exactly at workHz is passed over on both sides, as the caller's own
    // point stands for it.
    const auto n = static_cast<std::ptrdiff_t>(freqHz.size());
    // The first point beyond the working frequency on this side.
    std::ptrdiff_t i = dir > 0 ? std::upper_bound(freqHz.begin(), freqHz.end(), workHz) - freqHz.begin()
                               : std::lower_bound(freqHz.begin(), freqHz.end(), workHz) - freqHz.begin() - 1;
    for (; i >= 0 && i < n; i += dir) {
      const double f = freqHz[static_cast<size_t>(i)], s = swr[static_cast<size_t>(i)];
      if (s <= limit) {
        lastF = f;
        lastS = s;
        continue;
      }
      // Where the SWR crosses the limit, by a straight line between the two points.
      const double t = std::isfinite(s) && s > lastS ? (limit - lastS) / (s - lastS) : 0.0;
      end = lastF + std::clamp(t, 0.0, 1.0) * (f - lastF);
      atEdge = false;
      return;
    }
    // The points ran out before the limit was passed. With no point at all on this side, the end
    // is the working frequency itself.
    end = lastF;
    atEdge = true;
  };
  walk(-1, hold.LowHz, hold.LowAtEdge);
  walk(+1, hold.HighHz, hold.HighAtEdge);
  return hold;
}

// Each refusal returns with Message set and no points, which the later steps take as nothing to
// calculate. The tuners are built before the points are chosen, because whether a point can be
// used depends on every tuner's feed line.
TFreqInput PrepareFreqCurves(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data,
                             const std::vector<TFreqTunerRef>& comparisons, const TTunerSelection* list) {
  TFreqInput in;
  in.S1PRef = fields.cbS1PRef;
  // The field is in MHz and everything after it in Hz: 7.1 becomes 7 100 000.
  in.WorkFreqHz = fields.edFreq * 1e6;
  if (!UsesMeasurement(fields)) {
    in.Message = QCoreApplication::translate("FreqCurves", "Antennen er hentet fra angitt impedans; frekvensplottet bruker bare S1P-filen.");
    return in;
  }
  if (data.empty()) {
    in.Message = QCoreApplication::translate("FreqCurves", "Last inn en S1P-fil for å se SWR og tap mot frekvens.");
    return in;
  }

  // The chosen tuner with the window's own values, unsaved changes and all.
  TFreqTuner chosen;
  chosen.Spec = BuildTunerSpec(selection, fields);
  chosen.Loss = LossSpecFromWindow(selection, fields);
  chosen.Feed = FeedSpecFromWindow(selection, fields);
  chosen.Kind = TunerKindOf(chosen.Spec);
  chosen.Name = selection.Listed() ? selection.WorkingTunerDef().Navn : CustomTunerName();
  if (selection.Listed() && selection.Modified) chosen.Name += QCoreApplication::translate("FreqCurves", " (endret)");
  in.Tuners.push_back(std::move(chosen));

  if (!list) list = &selection;
  // TunerAsChosen changes the selection it is given, so it gets a separate one holding the same
  // catalogue; the window's choice and unsaved changes are not disturbed.
  TTunerSelection scratch;
  scratch.Defs = list->Defs;
  scratch.ComboMap = list->ComboMap;
  // Starts with the chosen tuner so that it cannot be compared with itself. The name comes from
  // Defs and not from `chosen`, whose name may carry the mark for unsaved changes and would then
  // match no reference.
  std::vector<TFreqTunerRef> taken{
      selection.Listed() ? TFreqTunerRef{selection.Defs[static_cast<size_t>(selection.Selected)].Navn,
                                         selection.Defs[static_cast<size_t>(selection.Selected)].IsOwn, false}
                         : TFreqTunerRef{QString(), false, true}};
  for (const TFreqTunerRef& ref : comparisons) {
    // The count includes the chosen tuner, so the loop ends once there are three in all.
    // References skipped below take up no place.
    if (in.Tuners.size() > static_cast<size_t>(kFreqMaxComparisons)) break;
    const int32_t row = FreqTunerRow(*list, ref);
    if (row < 0 || std::find(taken.begin(), taken.end(), ref) != taken.end()) continue;
    taken.push_back(ref);
    in.Tuners.push_back(TunerAsChosen(scratch, list->ComboMap[static_cast<size_t>(row)], fields));
  }

  // Points no antenna can have, in the file or once the feed line is taken off or put
  // on (a lossy line taken off a measurement from the shack can leave a negative
  // resistance), are left out of every curve.
  int32_t impossibleAfterCable = 0;
  // Indexes into `data` rather than the points themselves: once sorted they give both Points and
  // PointIndex. The sort is stable, so points with the same frequency keep the order they have in
  // the measurement.
  std::vector<int32_t> order;
  for (size_t i = 0; i < data.size(); ++i) {
    const TS1PPoint& p = data[i];
    if (!S1PPointUsable(p)) continue;
    bool possible = true;
    // The curves share one frequency axis, and the tuners may come with different feed lines, so a
    // point has to be possible with all of them to be kept.
    for (const TFreqTuner& t : in.Tuners) {
      const TPointImpedances z = S1PPointImpedances(p, t.Feed, in.S1PRef);
      possible = possible && PossibleLoad(z.ZAnt, p.FreqHz) && PossibleLoad(z.ZTuner, p.FreqHz);
    }
    if (possible)
      order.push_back(static_cast<int32_t>(i));
    else
      ++impossibleAfterCable;
  }
  // A file need not be sorted by frequency; the curves are.
  std::stable_sort(order.begin(), order.end(), [&data](int32_t a, int32_t b) {
    return data[static_cast<size_t>(a)].FreqHz < data[static_cast<size_t>(b)].FreqHz;
  });
  for (const int32_t i : order) {
    in.Points.push_back(data[static_cast<size_t>(i)]);
    in.PointIndex.push_back(i);
  }
  // Counts both kinds of rejected point: of 101 points, 3 unusable in the measurement and 2
  // impossible after the feed line leave 96 and give 5 here.
  in.Unusable = static_cast<int32_t>(data.size() - order.size());
  QStringList notes;
  if (const QString file = S1PUnusableText(data); !file.isEmpty()) notes << file;
  if (impossibleAfterCable > 0)
    notes << QCoreApplication::translate("FreqCurves", "%n punkter gir ingen mulig antenne med fødekabelen og brukes ikke",
                                         nullptr, impossibleAfterCable);
  in.UnusableNote = notes.join(QStringLiteral("; "));
  if (in.Points.empty()) {
    in.Message = QCoreApplication::translate("FreqCurves", "Ingen punkter i målingen kan brukes") +
                 (in.UnusableNote.isEmpty() ? QString() : QStringLiteral(": ") + in.UnusableNote) + QStringLiteral(".");
    return in;
  }
  // Last, because the search for the fixed setting reads the tuners, the sorted points and S1PRef
  // already placed in the input.
  MoveFreqWork(in, in.WorkFreqHz);
  return in;
}

// Clears the earlier fixed setting before anything can return, so that a frequency without a
// setting never shows the one found before. The points and tuners are left alone, which is what
// lets retuned curves be kept.
void MoveFreqWork(TFreqInput& input, double workFreqHz) {
  input.WorkFreqHz = workFreqHz;
  input.HasFixed = false;
  input.FixedSetting = TMatchResult{};
  input.FixedSwrAtWork = kSwrSentinel;
  input.FixedLossAtWork = 0.0;
  if (input.Tuners.empty() || input.Points.empty()) return;
  const TFreqTuner& t = input.Tuners.front();
  // The antenna at the working frequency, as the chart's curve has it: each point at the
  // antenna, then between the two points around the frequency.
  TS1PData atAntenna;
  atAntenna.reserve(input.Points.size());
  for (const TS1PPoint& p : input.Points)
    atAntenna.push_back(TS1PPoint{p.FreqHz, S1PPointImpedances(p, t.Feed, input.S1PRef).ZAnt});
  complex zAnt;
  // HasFixed stays false when there is no working frequency, when it is NaN, or when no impedance
  // can be read from the points at it.
  if (!(workFreqHz > 0.0) || !S1PImpedanceAt(atAntenna, workFreqHz, zAnt)) return;
  TTunerSpec spec = t.Spec;
  spec.FreqHz = workFreqHz;
  // The readout's own evaluation of that antenna.
  const TPointEvaluation e = EvaluateChartPoint(spec, t.Feed, t.Loss, ZToGamma(zAnt, spec.Z0));
  input.HasFixed = true;
  input.FixedSetting = e.Match;
  input.FixedSwrAtWork = e.Match.SWR;
  input.FixedLossAtWork = e.TotalLossDB;
}

namespace {

// All arrays get their full length here, filled with placeholder values, so that the tasks can
// write by index at the same time without a vector growing under them.
TFreqCurves EmptyCurvesFor(const TFreqInput& input) {
  TFreqCurves c;
  c.Message = input.Message;
  c.Unusable = input.Unusable;
  c.UnusableNote = input.UnusableNote;
  c.WorkFreqHz = input.WorkFreqHz;
  const size_t n = input.Points.size();
  for (const TS1PPoint& p : input.Points) c.FreqHz.push_back(p.FreqHz);
  c.PointIndex = input.PointIndex;
  c.Antenna.Name = AntennaName();
  c.Antenna.Swr.assign(n, kSwrSentinel);
  c.Antenna.LossDB.assign(n, 0.0);
  for (const TFreqTuner& t : input.Tuners)
    c.Tuners.push_back(TFreqCurve{t.Name, t.Kind, TDoubleArr(n, kSwrSentinel), TDoubleArr(n, 0.0)});
  return c;
}

// Also clears what an earlier working frequency left, as ComputeFixedCurve may be handed curves
// already in use. Without a fixed setting its arrays stay empty and HasFixed tells the readers to
// skip them.
void PrepareFixed(const TFreqInput& input, TFreqCurves& c) {
  const size_t n = input.Points.size();
  c.WorkFreqHz = input.WorkFreqHz;
  c.HasFixed = input.HasFixed;
  c.FixedSwrAtWork = input.FixedSwrAtWork;
  c.FixedLossAtWork = input.FixedLossAtWork;
  c.Fixed = TFreqCurve{};
  c.Fixed.Name = FixedName();
  if (!input.Tuners.empty()) c.Fixed.Kind = input.Tuners.front().Kind;
  if (input.HasFixed) {
    c.Fixed.Swr.assign(n, kSwrSentinel);
    c.Fixed.LossDB.assign(n, 0.0);
  }
  c.HoldLow = c.HoldHigh = TFreqHold{};
}

// Needs every point of the fixed curve in place, since a placeholder still in the array would be
// read as an SWR and could end a range early.
void FinishFixed(TFreqCurves& c) {
  if (!c.HasFixed) return;
  c.HoldLow = FreqHoldRange(c.FreqHz, c.Fixed.Swr, c.WorkFreqHz, c.FixedSwrAtWork, kFreqHoldSwrLow);
  c.HoldHigh = FreqHoldRange(c.FreqHz, c.Fixed.Swr, c.WorkFreqHz, c.FixedSwrAtWork, kFreqHoldSwrHigh);
}

// Points [first, last) of tuner t retuned; `spec` a copy of its record whose frequency is set.
void RetunePoints(const TFreqInput& input, size_t t, TTunerSpec& spec, size_t first, size_t last, TFreqCurves& c) {
  const TFreqTuner& tuner = input.Tuners[t];
  for (size_t p = first; p < last; ++p) {
    const TS1PPoint& point = input.Points[p];
    spec.FreqHz = point.FreqHz;
    TTableRow row;
    EvaluateTableRow(spec, tuner.Loss, tuner.Feed, input.S1PRef, point, row);
    c.Tuners[t].Swr[p] = row.Match.SWR;
    c.Tuners[t].LossDB[p] = row.TotalLossDB;
    // The antenna's curve is filled along with the chosen tuner's, using that tuner's feed line
    // and Z0. Filling it for one tuner alone also keeps two tasks from writing the same elements.
    if (t == 0) {
      c.Antenna.Swr[p] = SwrOf(row.ZTuner, spec.Z0);
      c.Antenna.LossDB[p] = row.FeedLossDB;
    }
  }
}

// `spec` is FixedSettingSpec of the chosen tuner's record.
void FixedPoints(const TFreqInput& input, TTunerSpec& spec, size_t first, size_t last, TFreqCurves& c) {
  const TFreqTuner& tuner = input.Tuners.front();
  for (size_t p = first; p < last; ++p) {
    const TS1PPoint& point = input.Points[p];
    spec.FreqHz = point.FreqHz;
    const TPointImpedances z = S1PPointImpedances(point, tuner.Feed, input.S1PRef);
    TLossResult r;
    EvaluateFixedSetting(spec, tuner.Loss, input.FixedSetting, z.ZTuner, r);
    c.Fixed.Swr[p] = r.SWR;
    // The feed line's loss depends on the impedance at the antenna, the tuner's on the one at its
    // input, hence the two impedances. Losses in dB add: 0.30 in the line and 0.45 in the tuner
    // give 0.75.
    c.Fixed.LossDB[p] = FeedLossDB(tuner.Feed, z.ZAnt, point.FreqHz) + r.LossDB;
  }
}

// Retuned curves of these points and tuners, which only a move of the working
// frequency leaves as they are.
bool KeepsRetuned(const TFreqInput& input, const TFreqCurves* retuned) {
  if (!retuned || retuned->FreqHz.size() != input.Points.size() || retuned->Tuners.size() != input.Tuners.size())
    return false;
  for (size_t p = 0; p < input.Points.size(); ++p)
    if (retuned->FreqHz[p] != input.Points[p].FreqHz) return false;
  for (size_t t = 0; t < input.Tuners.size(); ++t)
    if (retuned->Tuners[t].Name != input.Tuners[t].Name) return false;
  return true;
}

}  // namespace

TFreqCurves ComputeFreqCurves(const TFreqInput& input) {
  TFreqCurves c = EmptyCurvesFor(input);
  for (size_t t = 0; t < input.Tuners.size(); ++t) {
    // A copy, because RetunePoints sets the frequency on it while the input stays constant.
    TTunerSpec spec = input.Tuners[t].Spec;
    RetunePoints(input, t, spec, 0, input.Points.size(), c);
  }
  ComputeFixedCurve(input, c);
  return c;
}

// The order matters: PrepareFixed sizes the arrays that FixedPoints writes into, and FinishFixed
// reads the finished curve. The retuned curves in `curves` are not touched.
void ComputeFixedCurve(const TFreqInput& input, TFreqCurves& curves) {
  PrepareFixed(input, curves);
  if (input.HasFixed) {
    TTunerSpec spec = FixedSettingSpec(input.Tuners.front().Spec, input.FixedSetting);
    FixedPoints(input, spec, 0, input.Points.size(), curves);
  }
  FinishFixed(curves);
}

// Members are initialised in the order they are declared, so FInput has taken over the argument
// before the others read it, and they must use FInput, not the emptied `input`. Chunks round up:
// 100 points at 16 a task make 7. Two tuners then give 14 retuning tasks, and a fixed setting adds
// 7 more for 21 in all.
TFreqCurvesJob::TFreqCurvesJob(TFreqInput input, int32_t workerCount, const TFreqCurves* retuned)
    : FInput(std::move(input)),
      FResult(EmptyCurvesFor(FInput)),
      FChunks(static_cast<int32_t>((FInput.Points.size() + kPointsPerTask - 1) / kPointsPerTask)),
      FRetunedTasks(KeepsRetuned(FInput, retuned) ? 0 : FChunks * static_cast<int32_t>(FInput.Tuners.size())),
      FTasks(
          FRetunedTasks + (FInput.HasFixed ? FChunks : 0),
          [this](int32_t task, int32_t runner) { return RunTask(task, runner); }, workerCount) {
  // FRetunedTasks is also 0 when there are no points or no tuners, so the second test is needed
  // before `retuned`, which may be null, is read.
  if (FRetunedTasks == 0 && KeepsRetuned(FInput, retuned)) {
    FResult.Antenna = retuned->Antenna;
    FResult.Tuners = retuned->Tuners;
  }
  // Must be done before Start, as the tasks write straight into the arrays it sizes.
  PrepareFixed(FInput, FResult);
  // One slot per runner, all made before any task runs, so a runner can change its own copy
  // without a lock.
  FSpecs.resize(static_cast<size_t>(FTasks.RunnerCount()));
}

TFreqCurvesJob::~TFreqCurvesJob() { FTasks.Stop(); }

void TFreqCurvesJob::Start() { FTasks.Start(); }

void TFreqCurvesJob::Stop() { FTasks.Stop(); }

bool TFreqCurvesJob::IsFinished() const { return FTasks.IsFinished(); }

double TFreqCurvesJob::Progress() const { return FTasks.Progress(); }

// Task numbers run through the chunks of each tuner in turn and then the fixed curve. With 7
// chunks and two tuners, task 9 is chunk 2 of tuner 1, points 32 to 47, and task 15 is chunk 1 of
// the fixed curve, points 16 to 31. When the retuned curves are kept, every task belongs to the
// fixed curve.
bool TFreqCurvesJob::RunTask(int32_t task, int32_t runner) {
  const bool fixed = task >= FRetunedTasks;
  const int32_t t = fixed ? -1 : task / FChunks;
  const int32_t chunk = fixed ? task - FRetunedTasks : task % FChunks;
  // Tasks are handed out tuner by tuner, so a runner copies a record about once per tuner.
  TRunnerSpec& own = FSpecs[static_cast<size_t>(runner)];
  // A slot starts at −2, which matches neither a tuner nor the fixed curve's −1, so a runner's
  // first task always makes a copy.
  if (own.Tuner != t) {
    own.Tuner = t;
    own.Spec = fixed ? FixedSettingSpec(FInput.Tuners.front().Spec, FInput.FixedSetting)
                     : FInput.Tuners[static_cast<size_t>(t)].Spec;
  }
  const size_t first = static_cast<size_t>(chunk) * kPointsPerTask;
  // The last chunk may be short: with 100 points, chunk 6 covers 96 to 99.
  const size_t last = std::min(first + kPointsPerTask, FInput.Points.size());
  if (fixed)
    FixedPoints(FInput, own.Spec, first, last, FResult);
  else
    RetunePoints(FInput, static_cast<size_t>(t), own.Spec, first, last, FResult);
  return true;
}

// The hold ranges are worked out here, on the caller's thread, because no single task sees the
// whole fixed curve. The curves are moved out, so a later call hands over empty ones.
bool TFreqCurvesJob::TakeResult(TFreqCurves& out) {
  if (!IsFinished()) return false;
  FinishFixed(FResult);
  out = std::move(FResult);
  FResult = TFreqCurves{};
  return true;
}

QString FreqHoldText(const TFreqHold& hold, double limit) {
  const QString swr = FormatLocal("≤ %.1f", limit);
  if (!hold.Reached) return swr + QCoreApplication::translate("FreqCurves", " nås ikke");
  const QString width = KHzText(hold.WidthKHz());
  // One open end is enough for this wording, since the width is then only a lower bound.
  if (hold.LowAtEdge || hold.HighAtEdge) return swr + QCoreApplication::translate("FreqCurves", " over minst ") + width;
  return swr + QCoreApplication::translate("FreqCurves", " over ") + width;
}

QString FreqCaption(const TFreqCurves& curves, bool withPoints) {
  if (curves.Empty()) return curves.Message;
  QString text = withPoints ? QCoreApplication::translate("FreqCurves", "SWR og samlet tap (tuner + kabel) mot frekvens, %1 punkter.")
                                  .arg(static_cast<int>(curves.FreqHz.size()))
                            : QString();
  if (!(curves.WorkFreqHz > 0.0)) {
    // No working frequency asked for: no fixed setting to speak of.
  } else if (curves.HasFixed) {
    // One remark serves both ranges and appears when either of them runs to an end of the
    // measurement.
    const bool edge = curves.HoldLow.LowAtEdge || curves.HoldLow.HighAtEdge || curves.HoldHigh.LowAtEdge ||
                      curves.HoldHigh.HighAtEdge;
    text += QCoreApplication::translate("FreqCurves", " Fast innstilling fra %1 MHz: SWR ")
                .arg(FormatLocal("%.3f", curves.WorkFreqHz / 1e6)) +
            FreqHoldText(curves.HoldLow, kFreqHoldSwrLow) + QStringLiteral(", ") +
            FreqHoldText(curves.HoldHigh, kFreqHoldSwrHigh) +
            (edge ? QCoreApplication::translate("FreqCurves", " (til kanten av målingen)") : QString()) + QStringLiteral(".");
  } else {
    text += QCoreApplication::translate("FreqCurves", " Fast innstilling: %1 MHz ligger utenfor målingen.")
                .arg(FormatLocal("%.3f", curves.WorkFreqHz / 1e6));
  }
  if (!curves.UnusableNote.isEmpty()) text += QStringLiteral(" ") + curves.UnusableNote + QStringLiteral(".");
  // The parts begin with a space to follow one another, which would leave a leading one when the
  // sentence with the point count is omitted.
  return text.trimmed();
}

// The header and the rows are built from the same list of curves, so their columns cannot drift
// apart. The chosen tuner, one comparison and a fixed setting make four curves with the antenna,
// and so nine columns with the frequency.
TFreqValueTable FreqValueTable(const TFreqCurves& curves) {
  std::vector<const TFreqCurve*> shown{&curves.Antenna};
  for (const TFreqCurve& t : curves.Tuners) shown.push_back(&t);
  if (curves.HasFixed) shown.push_back(&curves.Fixed);
  TFreqValueTable table;
  table.Header.append(QCoreApplication::translate("FreqCurves", "Frekvens (MHz)"));
  for (const TFreqCurve* c : shown) {
    table.Header.append(c->Name + QStringLiteral(": SWR"));
    table.Header.append(c->Name + QCoreApplication::translate("FreqCurves", ": tap (dB)"));
  }
  for (size_t p = 0; p < curves.FreqHz.size(); ++p) {
    QStringList row{FormatLocal("%.4f", curves.FreqHz[p] / 1e6)};
    for (const TFreqCurve* c : shown) {
      // A curve with too few values gets an empty cell, which keeps the columns after it in place.
      row.append(p < c->Swr.size() ? SwrCellText(c->Swr[p], kBestSwrShownBelow) : QString());
      row.append(p < c->LossDB.size() ? FormatLocal("%.2f", c->LossDB[p]) : QString());
    }
    table.Rows.push_back(std::move(row));
  }
  return table;
}

QString FreqValuesText(const TFreqCurves& curves) {
  if (curves.Empty()) return {};
  const TFreqValueTable table = FreqValueTable(curves);
  return TabSeparatedText(table.Header, table.Rows);
}

QString FreqValuesAtText(double swr, double lossDB) {
  // Adding 0.0 turns a negative zero into a plain zero, so the text does not read "-0.00".
  return QStringLiteral("SWR ") + SwrCellText(swr, kBestSwrShownBelow) + QCoreApplication::translate("FreqCurves", " · tap %1 dB").arg(FormatLocal("%.2f", lossDB + 0.0));
}

int32_t FreqNearestPoint(const TFreqCurves& curves, double freqHz) {
  int32_t best = -1;
  double distance = 0.0;
  for (size_t p = 0; p < curves.FreqHz.size(); ++p) {
    const double d = std::fabs(curves.FreqHz[p] - freqHz);
    // The test on `best` lets the first point in whatever its distance, and the strict comparison
    // is what keeps the earlier point on a tie.
    if (best < 0 || d < distance) {
      best = static_cast<int32_t>(p);
      distance = d;
    }
  }
  return best;
}

QString FreqPictureName(const QString& tunerName, bool modified, const QString& measurementPath) {
  QString name = QStringLiteral("frekvens_") +
                 ExportNamePart(tunerName.isEmpty() ? QCoreApplication::translate("FreqCurves", "egendefinert") : tunerName,
                                modified);
  // Only the last suffix is removed, so "loop.40m.s1p" gives "loop.40m". Without a measurement the
  // part is left out together with its underscore.
  const QString measurement = QFileInfo(measurementPath).completeBaseName();
  if (!measurement.isEmpty()) name += u'_' + ExportNamePart(measurement);
  return name + QStringLiteral(".png");
}

QString FreqPictureCaption(const TFreqCurves& curves, const QString& measurementPath, bool measuredInShack) {
  QString caption = FreqCaption(curves);
  // The file name alone is used, so the folder it lies in does not end up in the picture.
  if (!measurementPath.isEmpty())
    caption += u'\n' + QCoreApplication::translate("FreqCurves", "Måling: ") +
               ReadableText(QFileInfo(measurementPath).fileName(), 80) +
               (measuredInShack ? QCoreApplication::translate("FreqCurves", ", målt i shacken")
                                : QCoreApplication::translate("FreqCurves", ", målt ved antennen"));
  return caption;
}

// A slot outside the table takes the nearest colour, so −1 gives the chosen tuner's and 5 the last
// one. The table has to grow if kFreqMaxComparisons does, or tuners would share a colour.
uint32_t FreqTunerRgb(int32_t slot) {
  static constexpr std::array<uint32_t, 3> kRgb{0x1F5FBF, 0xD35400, 0x2C9F1E};
  return kRgb[static_cast<size_t>(std::clamp(slot, 0, 2))];
}
