/*
 * Compares every tuner in the list at the same measured antenna points and turns the outcome into
 * a ranked table, a caption and clipboard text. PrepareRanking filters the measurement, numbers
 * the covered bands and copies one calculation record per tuner. EvaluateRankPoint then handles
 * one tuner at one point, called in a plain loop by ComputeRanking or from pool tasks by TRankJob.
 * Both fill the same tuner-major array, which FinishRanking condenses to per-band extremes and
 * sorts. BuildRankTable and RankCaption read only that result, so they need neither the
 * measurement nor the tuner library.
 */
#include "app/tunerrank.h"

#include <QCoreApplication>

#include "app/readout.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/antennatexts.h"
#include "app/bands.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/resulttable.h"
#include "app/selection.h"
#include "app/tabtext.h"
#include "app/tunerspec.h"
#include "core/pointeval.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// Peak of a sine from its RMS value: 100 V RMS gives 141.4 V peak.
constexpr double kSqrt2 = 1.4142135623730951;

// Band edges are in MHz and measured points in Hz. Both edges count as inside, and a NaN frequency
// lies in no band.
bool InBandHz(const TBand& band, double freqHz) { return band.LowMHz * 1e6 <= freqHz && freqHz <= band.HighMHz * 1e6; }

// The band a frequency lies in, −1 for none (the bands do not overlap).
int32_t BandOfHz(double freqHz) {
  for (int32_t b = 0; b < kBandCount; ++b)
    if (InBandHz(Bands[static_cast<size_t>(b)], freqHz)) return b;
  return -1;
}

// Orders a NaN after every number, so that the ranking's order stays a strict weak one
// whatever a degenerate evaluation left behind.
double OrderKey(double x) { return std::isnan(x) ? std::numeric_limits<double>::infinity() : x; }

// Takes a real band index: the −1 that BandOfHz gives for "none" has to be filtered out before
// this call.
QString BandName(int32_t band) { return QString::fromUtf8(Bands[static_cast<size_t>(band)].Name); }

const QString kNoValue = QStringLiteral("–");

// A number for a cell (FormatLocal writes "–" for what is not a number, and never "-0").
QString CellNumber(double x, int decimals) {
  // Any count of decimals other than 0 and 1 is shown with two.
  return FormatLocal(decimals == 0 ? "%.0f" : decimals == 1 ? "%.1f" : "%.2f", x);
}

// A function rather than a constant, so that the translation is looked up at each call and not
// while static objects are set up.
QString CustomTunerName() { return QCoreApplication::translate("TunerRank", "Egendefinert (binære releer)"); }

}  // namespace

QString RankKindCode(TTunerKind kind) { return KindFileWord(kind); }

QString RankKindText(TTunerKind kind) { return KindName(kind); }

QString BypassedText(const TRankBand& band, int32_t points) {
  // An empty text means the SWR cell that uses it gets no hint.
  if (band.BypassedPoints <= 0) return {};
  return QCoreApplication::translate("TunerRank", "Forbikoblet på %1 av %2 målte punkter").arg(FormatLocal("%d", static_cast<int>(band.BypassedPoints)), FormatLocal("%d", static_cast<int>(points)));
}

// Without the test for covered bands, an entry with none would compare 0 with 0 and pass as
// matching everything.
bool MatchesEveryBand(const TRankEntry& e) { return e.BandsCovered > 0 && e.BandsMatched == e.BandsCovered; }

// Each criterion decides only when the ones before it are equal. With 1.5 as the limit, a tuner
// matched in 3 of 3 bands with 2.0 dB loss goes before one with 2 of 3 and 0.4 dB, because loss is
// compared only between tuners that match every band. A tuner above its rating comes after both.
bool RanksBefore(const TRankEntry& a, const TRankEntry& b) {
  // When the two differ, a goes first exactly when b is the one above its rating.
  if (a.OverRatedPower != b.OverRatedPower) return b.OverRatedPower;
  const bool aAll = MatchesEveryBand(a);
  const bool bAll = MatchesEveryBand(b);
  if (aAll != bAll) return aAll;
  // Here both match every band or neither does, so testing one is enough.
  if (aAll) {
    // Two NaN losses both become infinity and compare equal, so the name decides. Comparing the
    // raw values would make NaN unequal to itself and leave the order inconsistent, which
    // std::stable_sort does not allow.
    const double la = OrderKey(a.WorstTotalLossDB), lb = OrderKey(b.WorstTotalLossDB);
    if (la != lb) return la < lb;
  } else {
    if (a.BandsMatched != b.BandsMatched) return a.BandsMatched > b.BandsMatched;
    const double sa = OrderKey(a.WorstSWR), sb = OrderKey(b.WorstSWR);
    if (sa != sb) return sa < sb;
  }
  const int byName = CompareNames(a.Name, b.Name);
  if (byName != 0) return byName < 0;
  // Entries from PrepareRanking each have their own list row, so two different tuners never end up
  // equal and the ranking is the same from run to run.
  return a.ListRow < b.ListRow;
}

void SortRanking(std::vector<TRankEntry>& entries) { std::stable_sort(entries.begin(), entries.end(), RanksBefore); }

// Power equal to the rating is within it: 100 W into a 100 W tuner is not over, 101 W is. A rating
// of 0 can never be exceeded.
bool IsOverRatedPower(double powerW, double maksEffektW) { return maksEffektW > 0.0 && powerW > maksEffektW; }

// The caller supplies listRow, which must be counted as TunerListRows counts it, separators
// included, since PrepareRanking recognises the shown tuner by that number alone. The custom tuner
// is not reported as modified, whatever the selection's flag says.
TRankShown ShownTunerForRanking(TTunerSelection& selection, const TWindowFields& fields, int32_t listRow) {
  TRankShown shown;
  shown.ListRow = listRow;
  shown.Calc.Spec = BuildTunerSpec(selection, fields);
  shown.Calc.Loss = LossSpecFromWindow(selection, fields);
  shown.Calc.Feed = FeedSpecFromWindow(selection, fields);
  shown.Modified = selection.Listed() && selection.Modified;
  return shown;
}

// Replays the choice of the same tuner on copies and compares the outcome with the window field by
// field, so neither the selection nor the window's fields are changed.
bool ShownRanksOtherwise(const TTunerSelection& selection, const TWindowFields& fields) {
  if (!selection.Listed()) return false;  // the custom tuner's fields are kept as they are
  if (selection.Modified) return true;
  // A loss value typed over the file's lasts while the tuner is shown.
  TTunerSelection fresh = selection;
  TWindowFields f = fields;
  ApplySelectedTuner(fresh, f);
  // The comparison is with the values after FitValuesToFields, not as ApplySelectedTuner left
  // them. A difference in any one field is enough to answer true.
  FitValuesToFields(f);
  for (size_t id = 0; id < kFieldCount; ++id)
    if (FieldValue(f, static_cast<TFieldId>(id)) != FieldValue(fields, static_cast<TFieldId>(id))) return true;
  return false;
}

// Works in a fixed order: usable points decide which bands are covered, the covered bands get
// their entry numbers, the points are stored with those numbers, and last the tuners are added.
// Every early return leaves Bands, Points and Tuners empty and sets Message, which FinishRanking
// passes on to the caption.
TRankInput PrepareRanking(const TTunerDefs& defs, const TWindowFields& fields, const TS1PData& data,
                          const TRankShown* shown) {
  TRankInput in;
  in.S1PRef = fields.cbS1PRef;
  in.PowerW = fields.edPower;
  if (!UsesMeasurement(fields)) {
    in.Message = QCoreApplication::translate("TunerRank", "Antennen er hentet fra angitt impedans; tunervalget bruker bare S1P-filen.");
    return in;
  }
  if (data.empty()) {
    in.Message = QCoreApplication::translate("TunerRank", "Last inn en S1P-fil som dekker minst ett amatørbånd.");
    return in;
  }

  // Each tuner is chosen in a private copy of the list, as the window chooses it, so
  // that its records are the ones the map and the table would use.
  TTunerSelection selection;
  selection.Defs = defs;
  // One feed line decides which points are usable for all tuners, so that they are ranked on the
  // same set of points. Each tuner still gets a feed record of its own for the calculation further
  // down.
  const TFeedSpec windowFeed = shown ? shown->Calc.Feed : FeedSpecFromWindow(selection, fields);

  // Points no antenna can have would give the line and stepless tuners a finite SWR
  // there and rank them first: they are left out and counted.
  in.UnusableNote = S1PUnusableText(data, windowFeed, fields.cbS1PRef);
  const auto usable = [&](const TS1PPoint& p) { return S1PPointUsableWith(p, windowFeed, fields.cbS1PRef); };
  // A band counts as covered from its first usable point; a band with nothing but unusable points
  // gets no column.
  std::array<bool, kBandCount> covered{};
  for (const TS1PPoint& p : data)
    if (const int32_t b = BandOfHz(p.FreqHz); b >= 0 && usable(p)) covered[static_cast<size_t>(b)] = true;
  std::array<int32_t, kBandCount> entryOfBand{};
  for (int32_t b = 0; b < kBandCount; ++b) {
    // Maps a band index to its place in in.Bands. With bands 1 and 3 covered, Bands is {1, 3} and
    // the entries for 1 and 3 are 0 and 1. Uncovered bands also get a number here, but it is not
    // read, because no stored point lies in them.
    entryOfBand[static_cast<size_t>(b)] = static_cast<int32_t>(in.Bands.size());
    if (covered[static_cast<size_t>(b)]) in.Bands.push_back(b);
  }
  if (in.Bands.empty()) {
    // A file need not be sorted by frequency.
    const auto [lo, hi] = std::minmax_element(data.begin(), data.end(), [](const TS1PPoint& a, const TS1PPoint& b) {
      return a.FreqHz < b.FreqHz;
    });
    in.Message = QCoreApplication::translate("TunerRank", "Målingen (%1 – %2 MHz) har ingen punkter i noe amatørbånd. Last inn en S1P-fil som dekker minst ett amatørbånd for å sammenligne tunerne.").arg(FormatLocal("%.3f", lo->FreqHz / 1e6), FormatLocal("%.3f", hi->FreqHz / 1e6));
    return in;
  }
  for (const TS1PPoint& p : data) {
    const int32_t b = BandOfHz(p.FreqHz);
    // These must be the same two tests as in the coverage pass above; otherwise a point could be
    // stored under the number of another band.
    if (b < 0 || !usable(p)) continue;
    in.Points.push_back(p);
    in.PointBand.push_back(entryOfBand[static_cast<size_t>(b)]);
  }

  const std::vector<TTunerListRow> rows = TunerListRows(defs);
  // Separator rows are put in the map too, so that positions in it stay equal to rows in the tuner
  // list.
  for (const TTunerListRow& row : rows) selection.ComboMap.push_back(row.Index);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int32_t index = rows[r].Index;
    // The separator is skipped but r still counts it, so ListRow is the row in the list and not
    // the position in in.Tuners. A tuner straight after a separator in row 1 gets ListRow 2.
    if (index == kSeparatorRow) continue;
    TRankEntry e;
    TRankCalc calc;
    // The shown tuner uses the record handed in, with its unsaved changes; choosing it again below
    // would bring back the values of its file.
    if (shown && shown->ListRow == static_cast<int32_t>(r)) {
      calc = shown->Calc;
      e.Modified = shown->Modified;
    } else {
      // Starts from the window's fields for each tuner, so that values one tuner puts into its
      // fields do not reach the next.
      TWindowFields f = fields;
      selection.Selected = index;
      ApplySelectedTuner(selection, f);
      calc.Spec = BuildTunerSpec(selection, f);
      calc.Loss = LossSpecFromWindow(selection, f);
      calc.Feed = FeedSpecFromWindow(selection, f);
    }

    e.Kind = TunerKindOf(calc.Spec);
    e.HasBypass = calc.Spec.Bypass;
    e.ListRow = static_cast<int32_t>(r);
    // With separators gone, a negative index is the custom tuner. It has no file and so no rating:
    // MaksEffektW stays 0 and it is never over its power.
    if (index >= 0) {
      const TTunerDef& d = defs[static_cast<size_t>(index)];
      e.Name = d.Navn;
      e.IsOwn = d.IsOwn;
      e.MaksEffektW = d.MaksEffektW;
    } else {
      e.Name = CustomTunerName();
    }
    e.OverRatedPower = IsOverRatedPower(fields.edPower, e.MaksEffektW);
    // Both lists grow together, since a tuner's position is used as the index into either.
    in.Tuners.push_back(std::move(e));
    in.Calc.push_back(std::move(calc));
  }
  return in;
}

// Writes the frequency into the caller's spec, so two threads must not pass the same one. The calc
// record is only read and can be shared.
TRankPoint EvaluateRankPoint(const TRankCalc& calc, TTunerSpec& spec, int32_t s1pRef, const TS1PPoint& point) {
  // The result table's evaluation of a row, step for step, so the numbers agree with it.
  const TPointImpedances z = S1PPointImpedances(point, calc.Feed, s1pRef);
  spec.FreqHz = point.FreqHz;
  TLossResult loss;
  TMatchResult match;
  EvaluatePoint(spec, calc.Loss, z.ZTuner, loss, match);
  TRankPoint r;
  r.SWR = match.SWR;
  // Losses in dB add: 0.5 dB in the feed line and 0.3 dB in the tuner give 0.8 dB.
  r.TotalLossDB = FeedLossDB(calc.Feed, z.ZAnt, point.FreqHz) + loss.LossDB;
  // The line and stepless tuners report their largest piece or capacitor in VC and
  // their largest piece or coil current in IL; a relay tuner's extra antenna-side
  // capacitance has its own voltage.
  r.VPeak = std::max(loss.VC, loss.VCAnt) * kSqrt2;
  r.VLPeak = loss.VL * kSqrt2;
  // The current stays an RMS value; only the voltages are converted to peaks.
  r.IRms = loss.IL;
  r.Bypassed = match.Coupling == cplBypass;
  return r;
}

// Needs one entry in points for every pair of tuner and point; the size is not checked. Both ways
// of calculating end here, which is why they give the same ranking.
TRankResult FinishRanking(const TRankInput& input, const std::vector<TRankPoint>& points) {
  TRankResult result;
  result.Bands = input.Bands;
  result.Points = static_cast<int32_t>(input.Points.size());
  result.PowerW = input.PowerW;
  result.Message = input.Message;
  result.UnusableNote = input.UnusableNote;
  // Also protects the calls to Bands.front() below, which need at least one band.
  if (input.Bands.empty()) return result;
  const size_t n = input.Points.size();
  const size_t bandCount = input.Bands.size();
  result.BandPoints.assign(bandCount, 0);
  for (const int32_t b : input.PointBand) ++result.BandPoints[static_cast<size_t>(b)];
  for (size_t t = 0; t < input.Tuners.size(); ++t) {
    TRankEntry e = input.Tuners[t];
    e.Bands.assign(bandCount, TRankBand{});
    std::vector<bool> seen(bandCount, false);
    for (size_t p = 0; p < n; ++p) {
      const TRankPoint& r = points[t * n + p];
      const size_t b = static_cast<size_t>(input.PointBand[p]);
      TRankBand& band = e.Bands[b];
      // The first point of a band sets all its values instead of being compared with the defaults.
      // Starting from the default BestSWR of 1.0, points at 1.8 and 2.4 would give a best of 1.0,
      // which was not measured.
      if (!seen[b]) {
        seen[b] = true;
        // The values must follow the order of the members of TRankBand. The last one is BestSWR,
        // which starts out equal to WorstSWR.
        band = {input.Bands[b], r.SWR, r.TotalLossDB, r.VPeak, r.VLPeak, r.IRms, r.Bypassed ? 1 : 0, r.SWR};
        continue;
      }
      band.WorstSWR = std::max(band.WorstSWR, r.SWR);
      band.BestSWR = std::min(band.BestSWR, r.SWR);
      band.WorstTotalLossDB = std::max(band.WorstTotalLossDB, r.TotalLossDB);
      band.MaxVPeak = std::max(band.MaxVPeak, r.VPeak);
      band.MaxVLPeak = std::max(band.MaxVLPeak, r.VLPeak);
      band.MaxIRms = std::max(band.MaxIRms, r.IRms);
      band.BypassedPoints += r.Bypassed ? 1 : 0;
    }
    e.BandsCovered = static_cast<int32_t>(bandCount);
    e.BandsMatched = 0;
    e.WorstSWR = e.Bands.front().WorstSWR;
    e.WorstTotalLossDB = e.Bands.front().WorstTotalLossDB;
    for (const TRankBand& band : e.Bands) {
      // The limit itself counts as matched: 1.50 does, 1.51 does not. One bad point is enough to
      // lose the whole band, as the worst SWR is what is tested.
      e.BandsMatched += band.WorstSWR <= kRankMatchedSwr ? 1 : 0;
      e.WorstSWR = std::max(e.WorstSWR, band.WorstSWR);
      e.WorstTotalLossDB = std::max(e.WorstTotalLossDB, band.WorstTotalLossDB);
    }
    result.Entries.push_back(std::move(e));
  }
  // Sorting comes last, because the order rests on the totals just worked out for each tuner.
  SortRanking(result.Entries);
  return result;
}

// Results are stored tuner by tuner: with 3 points, point 2 of tuner 1 goes to 1 · 3 + 2 = 5. The
// spec is copied once per tuner, since the evaluation changes its frequency.
TRankResult ComputeRanking(const TRankInput& input) {
  const size_t n = input.Points.size();
  std::vector<TRankPoint> points(input.Calc.size() * n);
  for (size_t t = 0; t < input.Calc.size(); ++t) {
    TTunerSpec spec = input.Calc[t].Spec;
    for (size_t p = 0; p < n; ++p) points[t * n + p] = EvaluateRankPoint(input.Calc[t], spec, input.S1PRef, input.Points[p]);
  }
  return FinishRanking(input, points);
}

// The members are initialised in the order they are declared, so FInput must come before FPoints
// and FTasks. Their sizes are read from FInput because the parameter has been moved from by then.
TRankJob::TRankJob(TRankInput input, int32_t workerCount)
    : FInput(std::move(input)),
      FPoints(FInput.Calc.size() * FInput.Points.size()),
      FTasks(static_cast<int32_t>(FPoints.size()), [this](int32_t k, int32_t runner) { return RunPoint(k, runner); },
             workerCount) {
  // The runner count is known once FTasks exists. The slots must be in place before Start, as
  // RunPoint indexes them without a check.
  FSpecs.resize(static_cast<size_t>(FTasks.RunnerCount()));
}

// The tasks write into members of this object, so they have to be stopped before any member is
// destroyed.
TRankJob::~TRankJob() { FTasks.Stop(); }

void TRankJob::Start() { FTasks.Start(); }

// Splits the task number back into tuner and point: with 40 points, task 85 is tuner 2 (85 / 40)
// and point 5 (85 % 40). Without points there are no tasks, so the division by zero cannot come
// up.
bool TRankJob::RunPoint(int32_t k, int32_t runner) {
  // Tasks are handed out tuner by tuner, so a runner copies a tuner's record about once.
  const int32_t n = static_cast<int32_t>(FInput.Points.size());
  const int32_t t = k / n;
  TRunnerSpec& own = FSpecs[static_cast<size_t>(runner)];
  // Each runner changes only its own copy, so no lock is needed around the frequency. The slot
  // starts at tuner −1, which makes the first task copy its record.
  if (own.Tuner != t) {
    own.Tuner = t;
    own.Spec = FInput.Calc[static_cast<size_t>(t)].Spec;
  }
  FPoints[static_cast<size_t>(k)] =
      EvaluateRankPoint(FInput.Calc[static_cast<size_t>(t)], own.Spec, FInput.S1PRef, FInput.Points[static_cast<size_t>(k % n)]);
  return true;
}

void TRankJob::Stop() { FTasks.Stop(); }

bool TRankJob::IsFinished() const { return FTasks.IsFinished(); }

double TRankJob::Progress() const { return FTasks.Progress(); }

bool TRankJob::TakeResult(TRankResult& out) {
  // Before the end, `out` is left untouched.
  if (!IsFinished()) return false;
  // The input and the points are kept, so a second call builds the same ranking again.
  out = FinishRanking(FInput, FPoints);
  return true;
}

QString RankCaption(const TRankResult& result) {
  // Carries its own leading space and full stop, so it can be appended to any of the sentences
  // below or vanish without a trace.
  const QString note = result.UnusableNote.isEmpty() ? QString() : " " + result.UnusableNote + ".";
  if (result.Entries.empty()) {
    if (!result.Message.isEmpty()) return result.Message + note;
    return QCoreApplication::translate("TunerRank", "Ingen tunere å sammenligne.") + note;
  }
  QStringList perBand;
  for (size_t b = 0; b < result.Bands.size(); ++b)
    perBand << BandName(result.Bands[b]) + FormatLocal(": %d", b < result.BandPoints.size() ? result.BandPoints[b] : 0);
  const int tuners = static_cast<int>(result.Entries.size());
  const int points = result.Points;
  // Built from two translated pieces because one call to translate handles a single %n, and both
  // the tuners and the points need their own plural form.
  return QCoreApplication::translate("TunerRank", "%n tunere sammenlignet med %1 W", nullptr, tuners)
             .arg(FormatLocal("%.0f", result.PowerW)) +
         QCoreApplication::translate("TunerRank", " på %n målepunkter (", nullptr, points) +
         perBand.join(QStringLiteral(", ")) +
         QCoreApplication::translate("TunerRank", "). Rekkefølge: innenfor maks effekt før over; tilpasset i alle bånd (dårligste beste SWR ≤ %1) etter minst største tap; så flest bånd tilpasset, så lavest dårligste SWR.").arg(FormatLocal("%.1f", kRankMatchedSwr)) +
         note;
}

QString RankSwrText(double swr) { return SwrCellText(swr, kBestSwrShownBelow); }

QString BandsMatchedText(const TRankEntry& e) { return QCoreApplication::translate("TunerRank", "%1 av %2").arg(FormatLocal("%d", e.BandsMatched), FormatLocal("%d", e.BandsCovered)); }

// Columns and cells are tied together by position alone: a column added, moved or removed here
// needs the same change in the row loop below. There are six fixed columns, five per band and the
// power column, so two bands give 6 + 2 · 5 + 1 = 17.
TRankTable BuildRankTable(const TRankResult& result) {
  using K = TRankColumnKind;
  TRankTable table;
  auto& cols = table.Columns;
  // Headers break where the window shows them on two lines, so that the columns stay
  // narrow; the clipboard and the command line get a space there.
  cols.push_back({QCoreApplication::translate("TunerRank", "Nr."), QCoreApplication::translate("TunerRank", "Plass i rangeringen"), K::Rank, -1, 34});
  cols.push_back({QCoreApplication::translate("TunerRank", "Tuner"), QString(), K::Name, -1, 200});
  cols.push_back({QCoreApplication::translate("TunerRank", "Type"), QString(), K::Kind, -1, 100});
  cols.push_back({QCoreApplication::translate("TunerRank", "bånd\ntilpasset"),
                  QCoreApplication::translate("TunerRank", "Bånd der dårligste beste SWR er %1 eller bedre i hele båndet").arg(FormatLocal("%.1f", kRankMatchedSwr)),
                  K::BandsMatched, -1, 66});
  cols.push_back({QCoreApplication::translate("TunerRank", "dårligste\nSWR"), QCoreApplication::translate("TunerRank", "Dårligste beste SWR over alle bånd"), K::WorstSwr,
                  -1, 70});
  cols.push_back({QCoreApplication::translate("TunerRank", "største\ntap (dB)"),
                  QCoreApplication::translate("TunerRank", "Største samlede tap (tuner og kabel) over alle bånd"), K::WorstLoss, -1, 70});
  // Taken before the band columns are added, so it counts just the fixed ones; a new fixed column
  // belongs above this line.
  table.FrozenColumns = static_cast<int32_t>(cols.size());
  for (const int32_t b : result.Bands) {
    const QString name = BandName(b);
    cols.push_back({name + QStringLiteral("\nSWR"), QCoreApplication::translate("TunerRank", "Dårligste beste SWR i %1").arg(name), K::Swr, b, 56});
    cols.push_back({name + QCoreApplication::translate("TunerRank", "\ntap (dB)"),
                    QCoreApplication::translate("TunerRank", "Største samlede tap (tuner og kabel) i %1").arg(name), K::Loss, b, 64});
    cols.push_back({name + QCoreApplication::translate("TunerRank", " U C\n(V topp)"),
                    QCoreApplication::translate("TunerRank", "Største toppspenning over en kondensator (eller linjebit) i %1").arg(name),
                    K::CapacitorVoltage, b, 72});
    cols.push_back({name + QCoreApplication::translate("TunerRank", " U L\n(V topp)"), QCoreApplication::translate("TunerRank", "Største toppspenning over en spole i %1").arg(name),
                    K::CoilVoltage, b, 72});
    cols.push_back({name + QStringLiteral("\nI (A)"),
                    QCoreApplication::translate("TunerRank", "Største strøm (RMS) i en spole (eller linjebit) i %1").arg(name), K::Current, b, 56});
  }
  cols.push_back({QCoreApplication::translate("TunerRank", "Effekt"), QCoreApplication::translate("TunerRank", "Effekten fra senderen mot tunerens oppgitte maks effekt"),
                  K::Power, -1, 124});

  for (size_t i = 0; i < result.Entries.size(); ++i) {
    const TRankEntry& e = result.Entries[i];
    const bool line = e.Kind == TTunerKind::Line;
    std::vector<TRankCell> row;
    // A tuner over its rating still gets the next number in the ranking; the hint tells why it
    // stands so low.
    if (e.OverRatedPower)
      row.push_back({FormatLocal("%d", static_cast<int>(i + 1)),
                     QCoreApplication::translate("TunerRank", "Over tunerens maks effekt (%1 W): rangert etter tunerne som tåler %2 W").arg(FormatLocal("%.0f", e.MaksEffektW), FormatLocal("%.0f", result.PowerW)),
                     -1.0, true});
    else
      row.push_back({FormatLocal("%d", static_cast<int>(i + 1)), QString(), -1.0, false});
    const QString name = ReadableText(e.Name, 4096) + (e.Modified ? RankChangedMark() : QString());
    // The name is repeated as the hint, so that it can be read in full when the column is too
    // narrow.
    row.push_back({name, name, -1.0, false});
    row.push_back({RankKindText(e.Kind) + (e.IsOwn ? QCoreApplication::translate("TunerRank", ", egen") : QString()),
                   e.HasBypass ? QCoreApplication::translate("TunerRank", "Med forbikobling") : QString(), -1.0, false});
    row.push_back({BandsMatchedText(e), QString(), -1.0, false});
    // The third value is what colours the cell. It is set for SWR cells and stays −1 for the
    // others.
    row.push_back({RankSwrText(e.WorstSWR), QString(), e.WorstSWR, false});
    row.push_back({CellNumber(e.WorstTotalLossDB, 2), QString(), -1.0, false});
    // The bands of an entry lie in the same order as result.Bands, from which the column headings
    // were made.
    for (size_t k = 0; k < e.Bands.size(); ++k) {
      const TRankBand& band = e.Bands[k];
      const int32_t points = k < result.BandPoints.size() ? result.BandPoints[k] : 0;
      row.push_back({RankSwrText(band.WorstSWR), BypassedText(band, points), band.WorstSWR, false});
      row.push_back({CellNumber(band.WorstTotalLossDB, 2), QString(), -1.0, false});
      row.push_back({CellNumber(band.MaxVPeak, 0), QString(), -1.0, false});
      // A line tuner's coil voltage would show as 0, which reads like a calculated value, so the
      // cell gets a dash and an explanation.
      if (line)
        row.push_back({kNoValue, QCoreApplication::translate("TunerRank", "En linjetuner har ingen spole"), -1.0, false});
      else
        row.push_back({CellNumber(band.MaxVLPeak, 0), QString(), -1.0, false});
      row.push_back({CellNumber(band.MaxIRms, 2), QString(), -1.0, false});
    }
    // The missing rating must be handled first, or it would end up as "maks 0 W". At 150 W, a
    // rating of 100 W gives the warning "over maks 100 W" and one of 200 W gives "maks 200 W".
    if (e.MaksEffektW <= 0.0)
      row.push_back({kNoValue, QCoreApplication::translate("TunerRank", "Tunerfilen oppgir ingen maks effekt"), -1.0, false});
    else if (e.OverRatedPower)
      row.push_back({QCoreApplication::translate("TunerRank", "over maks %1 W").arg(FormatLocal("%.0f", e.MaksEffektW)),
                     QCoreApplication::translate("TunerRank", "Effekten fra senderen (%1 W) er større enn tunerens maks effekt (%2 W).").arg(FormatLocal("%.0f", result.PowerW), FormatLocal("%.0f", e.MaksEffektW)),
                     -1.0, true});
    else
      row.push_back({QCoreApplication::translate("TunerRank", "maks %1 W").arg(FormatLocal("%.0f", e.MaksEffektW)), QString(), -1.0, false});
    // Rows, ListRows and Keys are filled together, so the same index means the same tuner in all
    // three.
    table.Rows.push_back(std::move(row));
    table.ListRows.push_back(e.ListRow);
    table.Keys.push_back(RankTunerKey(e));
  }
  return table;
}

QString RankChangedMark() { return QCoreApplication::translate("TunerRank", " (endret)"); }

QString RankTunerKey(const TRankEntry& e) {
  // The custom tuner's name is translated, so its key must not depend on it. The other keys begin
  // with a folder and cannot equal "*".
  if (e.ListRow == 0) return QStringLiteral("*");  // the custom tuner
  // The folder keeps apart an own tuner and a predefined one with the same name: "egne/X" and
  // "predefinerte/X" are different keys.
  return (e.IsOwn ? QStringLiteral("egne/") : QStringLiteral("predefinerte/")) + e.Name;
}

// Searches from the top, since ListRows follows the rank order and is not sorted.
int32_t RankRowOfListRow(const TRankTable& table, int32_t listRow) {
  for (size_t r = 0; r < table.ListRows.size(); ++r)
    if (table.ListRows[r] == listRow) return static_cast<int32_t>(r);
  return -1;
}

QString RankTableText(const TRankTable& table, const TIntArr& rows) {
  QStringList header;
  for (const TRankColumn& c : table.Columns) header << c.Header;
  std::vector<QStringList> texts;
  for (const int32_t r : rows) {
    // Row numbers outside the table are passed over, so a selection from an earlier, longer table
    // does no harm; the rest are written in the order given.
    if (r < 0 || static_cast<size_t>(r) >= table.Rows.size()) continue;
    QStringList cells;
    for (const TRankCell& cell : table.Rows[static_cast<size_t>(r)]) cells << cell.Text;
    texts.push_back(std::move(cells));
  }
  return TabSeparatedText(header, texts);
}
