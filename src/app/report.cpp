/*
 * Builds a report in two stages: the window's state is first copied into a self-contained input,
 * then the slow calculations run on that copy and their results become captions, tables and
 * curves. PrepareReport does the first stage and already writes the text sections, so the later
 * work no longer needs the window. TReportJob creates five jobs from the input, and its TakeResult
 * gives nothing until all five are finished. Start has to come before any waiting; ComputeReport
 * shows the whole sequence for a caller that simply blocks. The helpers at the top turn fields and
 * ranking cells into text.
 */
#include "app/report.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <algorithm>

#include "app/antennatexts.h"
#include "app/chartcaption.h"
#include "app/exports.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/tunerspec.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/numtext.h"
#include "io/tunerkinds.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

// A name stands whole in the report (it wraps there), bounded only against a file
// that is nothing but a name.
constexpr qsizetype kReportNameMaxChars = 2000;
// The wider bound for running text: a tuner's source and remark, and the description of the
// measurement.
constexpr qsizetype kReportNoteMaxChars = 4000;

// Names take the default bound of 2000 characters; callers with longer text pass
// kReportNoteMaxChars instead.
QString Whole(const QString& text, qsizetype max = kReportNameMaxChars) { return ReadableText(text, max); }

// A value as its field shows it: the field's decimals, the user's decimal separator.
QString FieldText(const TWindowFields& fields, TFieldId id) {
  // The `*` in the format takes its precision from an argument that must be an int, hence the
  // cast. With Decimals 1, a value of 12.34 is written with one decimal, as 12.3 or 12,3.
  return FormatLocal("%.*f", static_cast<int>(FieldInfo(id).Decimals), FieldValue(fields, id));
}

// Gives one list entry per non-empty line, so a caption can be appended to Lines directly.
// "a\r\n\r\nb" becomes "a\n\nb" and then the two lines a and b; an empty text gives an empty list
// and adds nothing.
QStringList SplitLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.split(u'\n', Qt::SkipEmptyParts);
}

// Where a listed tuner comes from: the user's own folder, the shipped one, or (vindulo-cli
// --tuner-file) a file elsewhere.
QString TunerOrigin(const TTunerDef& def) {
  // Being the user's own is decided by the flag alone, before any folder is compared, so an own
  // tuner is named as such wherever its file lies.
  if (def.IsOwn) return QCoreApplication::translate("Report", "egen tuner");
  // The empty name is ruled out first, so a tuner without a file is not matched against the
  // shipped folder.
  if (!def.FileName.isEmpty() && SameFileTarget(FolderOf(def.FileName), PredefinedFolder()))
    return QCoreApplication::translate("Report", "predefinert tuner");
  return QCoreApplication::translate("Report", "tuner fra filen %1").arg(Whole(QFileInfo(def.FileName).fileName()));
}

// Besides the section it hands back the shown name and the rated power through the last two
// parameters; PrepareReport stores both and uses them again for the chosen tuner's ranking entry.
// `spec` must be the one calculated from the same fields, since the type and the bypass line are
// read from it and not from the tuner file.
TReportSection TunerSection(TTunerSelection& selection, const TWindowFields& fields, const TTunerSpec& spec,
                            QString& shownName, double& maksEffektW) {
  TReportSection s;
  s.Title = QCoreApplication::translate("Report", "Tuner");
  s.FirstLineBold = true;
  const bool listed = selection.Listed();
  // A copy, so later calls on `selection` cannot change what is written here. For the custom tuner
  // it is a default value that is not read: each use below depends on `listed`.
  const TTunerDef def = listed ? selection.WorkingTunerDef() : TTunerDef{};
  shownName = listed ? Whole(def.Navn) : QCoreApplication::translate("Report", "Egendefinert (binære releer)");
  maksEffektW = listed ? def.MaksEffektW : 0.0;
  QString kind = KindName(TunerKindOf(spec));
  if (listed) kind += QStringLiteral(", ") + TunerOrigin(def);
  s.Lines << shownName << QCoreApplication::translate("Report", "Type: ") + kind;
  if (listed && selection.Modified) s.Lines << QCoreApplication::translate("Report", "Verdier endret i vinduet, ikke lagret i tunerfilen.");
  // The description under the tuner list: banks or elements, safety, rating.
  s.Lines << SplitLines(UpdateRangeLabel(selection, fields).Caption);
  // Source and remark exist only for a listed tuner, and text of nothing but spaces counts as
  // absent, which avoids a label with nothing after it.
  if (listed) {
    if (!def.Kilde.trimmed().isEmpty()) s.Lines << QCoreApplication::translate("Report", "Kilde: ") + Whole(def.Kilde, kReportNoteMaxChars);
    if (!def.Merknad.trimmed().isEmpty())
      s.Lines << QCoreApplication::translate("Report", "Merknad: ") + Whole(def.Merknad, kReportNoteMaxChars);
  }
  // Zero stands for "no rating given". The sentence is left open after the transmitter's power and
  // closed by either the warning or a plain full stop, so both endings must bring their own
  // punctuation.
  if (maksEffektW > 0.0)
    s.Lines << QCoreApplication::translate("Report", "Oppgitt maks effekt %1 W; senderen gir %2 W").arg(FormatLocal("%.0f", maksEffektW), FormatLocal("%.0f", fields.edPower)) +
                   (IsOverRatedPower(fields.edPower, maksEffektW) ? QCoreApplication::translate("Report", ": over tunerens maks effekt.")
                                                                  : QStringLiteral("."));
  else
    s.Lines << QCoreApplication::translate("Report", "Tunerfilen oppgir ingen maks effekt.");
  if (spec.Bypass) s.Lines << QCoreApplication::translate("Report", "Med forbikobling.");
  return s;
}

TReportSection AntennaSection(const TWindowFields& fields, const TReportMeasurement& m) {
  TReportSection s;
  s.Title = QCoreApplication::translate("Report", "Antenne");
  // Measurement and typed impedance are asked about separately rather than as either-or, so the
  // section gets the lines of whichever applies.
  if (UsesMeasurement(fields)) {
    // A measurement can be the chosen source before a file has been read; the section then says so
    // instead of standing empty.
    if (m.Data.empty()) {
      s.Lines << QCoreApplication::translate("Report", "Ingen S1P-fil lastet inn.");
    } else {
      s.Lines << Whole(m.Info, kReportNoteMaxChars);
      // The bar names the format only where it is more than a plain Touchstone file.
      if (MeasurementOriginText(m.Data).isEmpty() && !m.Data.Format.isEmpty())
        s.Lines << QCoreApplication::translate("Report", "Format: ") + m.Data.Format;
      s.Lines << (fields.cbS1PRef == kS1PInShack ? QCoreApplication::translate("Report", "Målt i shacken (kabelen er med).")
                                                 : QCoreApplication::translate("Report", "Målt ved antennen."));
    }
  }
  if (UsesTypedImpedance(fields))
    s.Lines << QCoreApplication::translate("Report", "Angitt antenneimpedans: ") + FormatImpedance(complex{fields.edAntR, fields.edAntX});
  return s;
}

TReportSection FeedSection(TTunerSelection& selection, const TWindowFields& fields) {
  TReportSection s;
  s.Title = QCoreApplication::translate("Report", "Fødekabel mellom antenne og tuner");
  // Without a feed line the balun, loss and cable lines below would describe parts that are not in
  // use, so the section ends after one sentence.
  if (!fields.cbCable) {
    s.Lines << QCoreApplication::translate("Report", "Ingen fødekabel: antennen er koblet rett på tuneren.");
    return s;
  }
  const TBalunList balun = FillBalunList(selection, fields);
  // value() returns an empty text for an index outside the list, so a selection of −1 leaves the
  // balun's name blank instead of reading out of bounds.
  const QString balunItem = balun.Items.value(balun.Selected);
  s.Lines << CableName(fields.cbCableType) + QStringLiteral(", ") + FieldText(fields, TFieldId::edLength) +
                 QStringLiteral(" m");
  QString balunLine = balun.Label + QStringLiteral(": ") + balunItem;
  // The loss is printed only when its field is enabled, by the same rule that governs the window's
  // controls.
  if (CableControlsEnabled(selection, fields).BalunLossEnabled)
    balunLine += QCoreApplication::translate("Report", ", baluntap ") + FieldText(fields, TFieldId::edBalunLoss) + QStringLiteral(" dB");
  s.Lines << balunLine;
  s.Lines << SplitLines(CableInfoText(selection, fields));
  return s;
}

TReportSection LossSection(TTunerSelection& selection, const TWindowFields& fields) {
  TReportSection s;
  s.Title = QCoreApplication::translate("Report", "Tap og effekt");
  // Null for the custom tuner. Otherwise it points at the working copy inside `selection`, so it
  // is valid only while that copy stays in place.
  const TTunerDef* listed = selection.Listed() ? &selection.WorkingTunerDef() : nullptr;
  // A tuner file with Q against frequency takes the place of the single value in edQL, and the
  // report then prints the pairs and leaves the field out.
  if (listed && !listed->QSpoleFreqs_MHz.empty())
    s.Lines << QCoreApplication::translate("Report", "Q for spolen fra tunerfilen (Q mot frekvens): ") +
                   FormatQPairs(listed->QSpoleFreqs_MHz, listed->QSpoleValues);
  else
    s.Lines << QCoreApplication::translate("Report", "Q for spolen: ") + FieldText(fields, TFieldId::edQL);
  s.Lines << QCoreApplication::translate("Report", "Q for kondensatoren: ") + FieldText(fields, TFieldId::edQC);
  s.Lines << QCoreApplication::translate("Report", "Kontaktmotstand per rele: ") + FieldText(fields, TFieldId::edRk) + QStringLiteral(" mΩ");
  s.Lines << QCoreApplication::translate("Report", "Fast seriemotstand: ") + FieldText(fields, TFieldId::edRs) + QStringLiteral(" mΩ");
  s.Lines << QCoreApplication::translate("Report", "Effekt fra senderen: ") + FieldText(fields, TFieldId::edPower) + QStringLiteral(" W");
  return s;
}

// Views other than 1 and 2 fall to the default, best SWR; TakeResult has already limited the
// number to 0 … 2.
QString ViewName(int32_t view) {
  switch (view) {
    case 1:
      return QCoreApplication::translate("Report", "kobling");
    case 2:
      return QCoreApplication::translate("Report", "samlet tap");
    default:
      return QCoreApplication::translate("Report", "beste SWR");
  }
}

// The column of `kind` (for `band`, −1 for none) in the ranking's table, −1 when absent.
int32_t RankColumn(const TRankTable& table, TRankColumnKind kind, int32_t band = -1) {
  // Kind and band must both match. Per-band columns share a kind and differ only in the band, so
  // asking for one of them without its band would find nothing.
  for (size_t c = 0; c < table.Columns.size(); ++c)
    if (table.Columns[c].Kind == kind && table.Columns[c].Band == band) return static_cast<int32_t>(c);
  return -1;
}

// Accepts the −1 of RankColumn and a row past the end, and answers both with an empty text.
// Callers can therefore chain the two functions without a check, and a missing column leaves a
// blank cell rather than shifting the ones after it.
QString CellText(const TRankTable& table, size_t row, int32_t column) {
  if (row >= table.Rows.size() || column < 0 || static_cast<size_t>(column) >= table.Rows[row].size()) return {};
  return table.Rows[row][static_cast<size_t>(column)].Text;
}

}  // namespace

TReportInput PrepareReport(const QString& program, const QDateTime& made, TTunerSelection selection,
                           const TWindowFields& fields, const TReportMeasurement& measurement,
                           const std::vector<TFreqTunerRef>& comparisons) {
  TReportInput in;
  in.Program = program;
  in.Made = made;
  in.Fields = fields;
  // Calculated first because the sections and the chosen tuner's entry are built from these
  // records; text and calculation thus describe the same settings.
  in.Records = CalcRecordsFromFields(selection, fields);
  in.LineTuner = TunerKindOf(in.Records.Spec) == TTunerKind::Line;
  // Fills TunerName and MaksEffektW as well, so it must run before the chosen tuner's entry is
  // written below.
  in.Sections.push_back(TunerSection(selection, fields, in.Records.Spec, in.TunerName, in.MaksEffektW));
  in.Sections.push_back(AntennaSection(fields, measurement));
  in.Sections.push_back(FeedSection(selection, fields));
  in.Sections.push_back(LossSection(selection, fields));

  const TS1PData& data = measurement.Data;
  in.CurveShown = UsesMeasurement(fields) && !data.empty();
  if (in.CurveShown) {
    // A measurement taken in the shack includes the cable; the feed line's data is passed along so
    // that the curve is the one at the antenna end.
    in.Curve = S1PAtAntenna(data, fields.cbS1PRef == kS1PInShack, in.Records.Feed);
    complex unused;
    // Only the yes or no matters here, not the impedance. edFreq is in MHz and the measurement in
    // Hz: 7.1 becomes 7 100 000. The note stays empty when the frequency is covered.
    if (!S1PImpedanceAt(data, fields.edFreq * 1e6, unused)) in.CurveNote = S1POutOfRangeCaption(data);
  }
  in.TypedAntenna = UsesTypedImpedance(fields);
  in.Freq = PrepareFreqCurves(selection, fields, data, comparisons);
  in.Sweep = PrepareSweep(selection, fields, data);
  in.Ranking = PrepareRanking(selection.Defs, fields, data);

  // The chosen tuner alone, with the records of the map: what the window's fields make
  // of it, unsaved changes included, over the same measured points as the ranking.
  in.Chosen = PrepareRanking(TTunerDefs{}, fields, data);
  // The prepared entry serves as a template: its remaining values are kept, while name, type,
  // origin and rating are replaced by those of the chosen tuner.
  if (!in.Chosen.Tuners.empty()) {
    TRankEntry e = in.Chosen.Tuners.front();
    e.Name = in.TunerName;
    e.Kind = TunerKindOf(in.Records.Spec);
    e.HasBypass = in.Records.Spec.Bypass;
    e.IsOwn = selection.Listed() && selection.WorkingCopy().IsOwn;
    e.MaksEffektW = in.MaksEffektW;
    e.OverRatedPower = IsOverRatedPower(fields.edPower, in.MaksEffektW);
    // Entry and calculation records are replaced together, so both lists hold exactly one element
    // and describe the same tuner.
    in.Chosen.Tuners = {e};
    in.Chosen.Calc = {TRankCalc{in.Records.Spec, in.Records.Loss, in.Records.Feed}};
  }
  return in;
}

// Expects a ranking of one tuner and turns it sideways: the ranking has one row with columns per
// band, this table has one row per band.
TReportTable ReportBandTable(const TRankResult& chosen) {
  TReportTable t;
  // Eight headers, in the order the cells are added below: three written directly (band, points,
  // best SWR) and five from the loop over column kinds. A change to one list needs the same change
  // in the other.
  t.Header = {QCoreApplication::translate("Report", "Bånd"),
              QCoreApplication::translate("Report", "målte\npunkter"),
              QStringLiteral("beste\nSWR"),
              QCoreApplication::translate("Report", "dårligste\nSWR"),
              QCoreApplication::translate("Report", "største\ntap (dB)"),
              QCoreApplication::translate("Report", "U C\n(V topp)"),
              QCoreApplication::translate("Report", "U L\n(V topp)"),
              QStringLiteral("I\n(A)")};
  // Without an entry front() below would be undefined, so the ranking's caption explains the empty
  // table instead.
  if (chosen.Entries.empty()) {
    t.Note = RankCaption(chosen);
    return t;
  }
  const TRankTable table = BuildRankTable(chosen);
  const TRankEntry& e = chosen.Entries.front();
  // `k` is the position in the tuner's band list and in BandPoints; `band` is the index in the
  // global Bands table and the key of the ranking's columns. The two must not be swapped. A
  // missing point count is shown as 0.
  for (size_t k = 0; k < e.Bands.size(); ++k) {
    const int32_t band = e.Bands[k].Band;
    TReportRow row;
    row << QString::fromUtf8(Bands[static_cast<size_t>(band)].Name)
        << FormatLocal("%d", k < chosen.BandPoints.size() ? static_cast<int>(chosen.BandPoints[k]) : 0)
        << RankSwrText(e.Bands[k].BestSWR);
    for (const TRankColumnKind kind : {TRankColumnKind::Swr, TRankColumnKind::Loss, TRankColumnKind::CapacitorVoltage,
                                       TRankColumnKind::CoilVoltage, TRankColumnKind::Current})
      row << CellText(table, 0, RankColumn(table, kind, band));
    t.Rows.push_back(row);
  }
  // Collects sentences without their full stops: power first, then the bands with a bypass text,
  // then any note on unusable data. The join and the final character add the punctuation.
  QStringList notes;
  notes << CellText(table, 0, RankColumn(table, TRankColumnKind::Power)) +
               QCoreApplication::translate("Report", " · %1 W fra senderen").arg(FormatLocal("%.0f", chosen.PowerW));
  for (size_t k = 0; k < e.Bands.size(); ++k) {
    const QString bypassed = BypassedText(e.Bands[k], k < chosen.BandPoints.size() ? chosen.BandPoints[k] : 0);
    if (!bypassed.isEmpty())
      notes << QString::fromUtf8(Bands[static_cast<size_t>(e.Bands[k].Band)].Name) + QStringLiteral(": ") + bypassed;
  }
  if (!chosen.UnusableNote.isEmpty()) notes << chosen.UnusableNote;
  t.Note = QCoreApplication::translate("Report", "Effekt: ") + notes.join(QStringLiteral(". ")) + u'.';
  return t;
}

// The curves share one frequency axis, so a point is kept or dropped for all of them together.
// `buckets` sets the number of runs, not of points: a run keeps up to two ends plus four extremes
// per curve, at most 10 for the antenna and one tuner.
TFreqCurves ThinnedFreqCurves(const TFreqCurves& curves, int32_t buckets) {
  const size_t n = curves.FreqHz.size();
  // Short data is returned whole: with 1200 buckets, up to 4800 points. This also covers empty
  // curves and prevents a division by zero, and it means that each run below holds at least four
  // points.
  if (buckets <= 0 || n <= static_cast<size_t>(buckets) * 4) return curves;
  std::vector<const TFreqCurve*> all{&curves.Antenna};
  for (const TFreqCurve& t : curves.Tuners) all.push_back(&t);
  if (curves.HasFixed) all.push_back(&curves.Fixed);
  std::vector<size_t> keep;
  for (int32_t b = 0; b < buckets; ++b) {
    // Multiplying before dividing makes the runs meet without gap or overlap. With 10000 points
    // and 1200 buckets they are 0–7, 8–15, 16–24 and so on, and the last one ends at 9999.
    const size_t first = n * static_cast<size_t>(b) / static_cast<size_t>(buckets);
    const size_t last = n * static_cast<size_t>(b + 1) / static_cast<size_t>(buckets) - 1;
    if (last < first) continue;
    std::vector<size_t> run{first, last};
    for (const TFreqCurve* c : all) {
      for (const TDoubleArr* values : {&c->Swr, &c->LossDB}) {
        // An array shorter than the frequency axis, such as one left empty, is passed over; the
        // iterators below would run past its end.
        if (values->size() < n) continue;
        const auto begin = values->begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = values->begin() + static_cast<std::ptrdiff_t>(last) + 1;
        const auto [lo, hi] = std::minmax_element(begin, end);
        run.push_back(static_cast<size_t>(lo - values->begin()));
        run.push_back(static_cast<size_t>(hi - values->begin()));
      }
    }
    // An end point may also be an extreme, and curves may share one, so duplicates are removed.
    // Since the runs follow each other, sorting within a run is enough to keep the whole index
    // list rising in frequency.
    std::sort(run.begin(), run.end());
    run.erase(std::unique(run.begin(), run.end()), run.end());
    keep.insert(keep.end(), run.begin(), run.end());
  }
  // The full copy brings along everything that is not per point; the arrays per point are then
  // overwritten.
  TFreqCurves out = curves;
  // Works for arrays of different element types; decay_t strips the const reference so that `to`
  // is a fresh array. Indexes beyond a short array are skipped, so an empty one stays empty.
  const auto pick = [&keep](const auto& from) {
    std::decay_t<decltype(from)> to;
    to.reserve(keep.size());
    for (const size_t i : keep)
      if (i < from.size()) to.push_back(from[i]);
    return to;
  };
  out.FreqHz = pick(curves.FreqHz);
  out.PointIndex = pick(curves.PointIndex);
  const auto thin = [&pick](TFreqCurve& to, const TFreqCurve& from) {
    to.Swr = pick(from.Swr);
    to.LossDB = pick(from.LossDB);
  };
  thin(out.Antenna, curves.Antenna);
  for (size_t t = 0; t < curves.Tuners.size(); ++t) thin(out.Tuners[t], curves.Tuners[t]);
  if (curves.HasFixed) thin(out.Fixed, curves.Fixed);
  return out;
}

TReportTable ReportRankTop(const TRankResult& ranking) {
  TReportTable t;
  const TRankTable table = BuildRankTable(ranking);
  // Headers and column numbers are gathered in the same pass, so a column absent from the ranking
  // is missing from both and the cells stay under their headers.
  std::vector<int32_t> columns;
  for (const TRankColumnKind kind :
       {TRankColumnKind::Rank, TRankColumnKind::Name, TRankColumnKind::Kind, TRankColumnKind::BandsMatched,
        TRankColumnKind::WorstSwr, TRankColumnKind::WorstLoss, TRankColumnKind::Power}) {
    const int32_t c = RankColumn(table, kind);
    if (c < 0) continue;
    columns.push_back(c);
    t.Header << table.Columns[static_cast<size_t>(c)].Header;
  }
  const size_t shown = std::min(table.Rows.size(), static_cast<size_t>(kReportRankedTuners));
  for (size_t r = 0; r < shown; ++r) {
    TReportRow row;
    for (const int32_t c : columns) row << CellText(table, r, c);
    t.Rows.push_back(row);
  }
  t.Note = RankCaption(ranking);
  // The addition appears only when rows were cut: 12 ranked tuners give "De 5 beste av 12
  // tunere.", while five or fewer give the caption alone.
  if (table.Rows.size() > shown)
    t.Note += QCoreApplication::translate("Report", " De %1 beste av %2 tunere.").arg(FormatLocal("%d", static_cast<int>(shown)), FormatLocal("%d", static_cast<int>(table.Rows.size())));
  return t;
}

// Only creates the jobs; nothing runs until Start. The body must read FInput, because `input` has
// been moved from by then.
TReportJob::TReportJob(TReportInput input, int32_t workerCount) : FInput(std::move(input)) {
  const TCalcRecords& r = FInput.Records;
  FMap = std::make_unique<TMapJob>(r.Spec, kReportMapCells, r.Loss, r.Feed, workerCount);
  FFreq = std::make_unique<TFreqCurvesJob>(FInput.Freq, workerCount);
  FSweep = std::make_unique<TSweepJob>(FInput.Sweep, workerCount);
  FRanking = std::make_unique<TRankJob>(FInput.Ranking, workerCount);
  FChosen = std::make_unique<TRankJob>(FInput.Chosen, workerCount);
}

TReportJob::~TReportJob() {
  // The pool's jobs first: the map's workers are threads of their own and stop by themselves.
  FChosen.reset();
  // FInput is declared before the jobs and therefore outlives them, whatever the order here.
  FRanking.reset();
  FSweep.reset();
  FFreq.reset();
  FMap.reset();
}

void TReportJob::Start() {
  FMap->Start();
  FFreq->Start();
  FSweep->Start();
  FRanking->Start();
  FChosen->Start();
}

bool TReportJob::IsFinished() const {
  return FMap->IsFinished() && FFreq->IsFinished() && FSweep->IsFinished() && FRanking->IsFinished() &&
         FChosen->IsFinished();
}

bool TReportJob::WaitFinished(std::chrono::milliseconds timeout) const {
  // Each part in turn: a part already done returns at once.
  const auto end = std::chrono::steady_clock::now() + timeout;
  // One deadline is shared by all five waits. With a timeout of 100 ms, a map that takes 70 leaves
  // 30 for the rest; once the time is used up the result is held at 0 instead of going negative.
  const auto left = [end] {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()),
                    std::chrono::milliseconds(0));
  };
  if (!FMap->IsFinished() && !FMap->WaitFinished(left())) return false;
  if (!FFreq->WaitFinished(left())) return false;
  if (!FSweep->WaitFinished(left())) return false;
  if (!FRanking->WaitFinished(left())) return false;
  return FChosen->WaitFinished(left());
}

// The weights add up to 1, so the sum reaches 1 only when all parts do. A finished map and a
// half-finished ranking, with the others at 0, give 0.3 + 0.15 = 0.45.
double TReportJob::Progress() const {
  // The map and the ranking take most of the time; the curves, the sweep and the chosen tuner less.
  return 0.3 * FMap->Progress() + 0.1 * FFreq->Progress() + 0.2 * FSweep->Progress() + 0.3 * FRanking->Progress() +
         0.1 * FChosen->Progress();
}

bool TReportJob::TakeResult(TReportData& out) {
  // Leaves `out` untouched when work is missing, so a caller may keep asking with the same object.
  if (!IsFinished()) return false;
  const TReportInput& in = FInput;
  // Clears what a reused object held from an earlier report.
  out = TReportData{};
  out.Program = in.Program;
  out.MadeText = QCoreApplication::translate("Report", "Laget %1 kl. %2")
                     .arg(in.Made.toString(QStringLiteral("dd.MM.yyyy")), in.Made.toString(QStringLiteral("HH:mm")));
  out.Sections = in.Sections;

  out.MapN = FMap->N();
  out.Cells = FMap->Cells();
  out.Z0 = in.Records.Spec.Z0;
  out.FreqHz = in.Records.Spec.FreqHz;
  // Limited to the three views that ViewName can name, so that title and drawing follow the same
  // number.
  out.View = std::clamp(in.Fields.rgView, 0, 2);
  out.LineTuner = in.LineTuner;
  out.MapTitle = QCoreApplication::translate("Report", "Kart for %1 MHz: ").arg(FormatLocal("%.3f", out.FreqHz / 1e6)) + ViewName(out.View) +
                 QCoreApplication::translate("Report", " over hele Smith-diagrammet (Z0 %1 Ω)").arg(FormatLocal("%.0f", out.Z0));
  out.CurveShown = in.CurveShown;
  out.Curve = in.Curve;
  out.CurveNote = in.CurveNote;
  out.TypedAntenna = in.TypedAntenna;
  out.TypedZ = complex{in.Fields.edAntR, in.Fields.edAntX};

  TFreqCurves freq;
  // remove() below cuts only an exact match: the sentence and its translation must read the same
  // here as in the caption, or it stays in the report.
  FFreq->TakeResult(freq);
  // The window's caption (of every point), without what only its plot can do.
  out.FreqCaption = FreqCaption(freq).remove(QCoreApplication::translate("Report", " Klikk for å velge frekvens."));
  // Thinned only after the caption has been written from the full curves.
  out.Freq = ThinnedFreqCurves(freq, kReportFreqBuckets);

  TRankResult chosen;
  FChosen->TakeResult(chosen);
  out.BandTable = ReportBandTable(chosen);

  FSweep->TakeResult(out.Sweep);
  // The window's caption, without what only its diagram can do.
  out.SweepCaption = SweepCaption(out.Sweep, in.Fields, false);
  out.CableOn = in.Fields.cbCable;
  out.LengthM = in.Fields.edLength;

  TRankResult ranking;
  FRanking->TakeResult(ranking);
  out.RankTop = ReportRankTop(ranking);
  return true;
}

TReportData ComputeReport(TReportInput input, int32_t workerCount) {
  TReportJob job(std::move(input), workerCount);
  job.Start();
  // Waits in steps of 100 ms and leaves the loop only when all parts are finished, which is why
  // the answer of TakeResult needs no check.
  while (!job.WaitFinished(std::chrono::milliseconds(100))) {}
  TReportData data;
  job.TakeResult(data);
  return data;
}

// Three decimals of a MHz resolve 1 kHz: 14 074 000 Hz gives "14.074MHz", and two frequencies that
// round to the same kHz propose the same name.
QString ReportFileName(const QString& tunerName, bool modified, double freqHz) {
  const QString tuner = ExportNamePart(tunerName.isEmpty() ? QCoreApplication::translate("Report", "egendefinert") : tunerName, modified);
  return QStringLiteral("rapport_") + tuner + u'_' + FormatDot("%.3f", freqHz / 1e6) + QStringLiteral("MHz.pdf");
}
