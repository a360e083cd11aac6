#include "cli/clisetup.h"

#include <QFileInfo>
#include <algorithm>

#include "app/readout.h"
#include "io/tunerlib.h"

namespace {


bool SameList(const TDoubleArr& a, const TDoubleArr& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-9 * std::max(std::abs(a[i]), std::abs(b[i]))) return false;
  return true;
}

// The values the command line can change in a listed tuner's working copy.
bool SameOverridable(const TTunerDef& a, const TTunerDef& b) {
  return SameList(a.L, b.L) && SameList(a.C, b.C) && SameList(a.EkstraCAntenneList, b.EkstraCAntenneList) &&
         a.MinimumL_uH == b.MinimumL_uH && a.Kontaktinduktans_nH == b.Kontaktinduktans_nH &&
         a.EkstraCAntenne_pF == b.EkstraCAntenne_pF;
}

QString KindText(const TTunerDef& d) {
  switch (TunerKindOf(d).value_or(TTunerKind::RelayL)) {
    case TTunerKind::Line: return QStringLiteral("linjetuner");
    case TTunerKind::BalancedL: return QStringLiteral("balansert L");
    case TTunerKind::SteplessT:
    case TTunerKind::SteplessPi: return d.Kobling + u' ' + d.Variant.toLower();
    case TTunerKind::RelayL: break;
  }
  return d.Kobling;
}

// An option the window does not offer for this tuner.
bool NotForThisTuner(const TCliArgs& args, const char* name, const TTunerDef& d, QString& error) {
  if (!args.Has(QString::fromUtf8(name))) return false;
  error = QStringLiteral("--%1 gjelder ikke for tuneren «%2» (%3).").arg(QString::fromUtf8(name), d.Navn, KindText(d));
  return true;
}

int SelectTuner(const TCliArgs& args, TCliSetup& setup, QString& error) {
  TTunerSelection& sel = setup.Selection;
  if (args.Has("tuner") && args.Has("tuner-file")) {
    error = QStringLiteral("Bruk enten --tuner eller --tuner-file, ikke begge.");
    return kExitUsage;
  }
  if (args.Has("own") && !args.Has("tuner")) {
    error = QStringLiteral("--own krever --tuner.");
    return kExitUsage;
  }
  if (args.Has("tuner-file")) {
    TTunerDef def;
    QString readError;
    const QString path = args.Value("tuner-file");
    if (!LoadTunerDef(path, def, readError)) {
      error = QStringLiteral("Kunne ikke lese tunerfilen %1:\n%2").arg(path, readError);
      return kExitFile;
    }
    sel.Defs = {def};
    sel.ComboMap = {kCustomTunerRow, 0};
    setup.Fields.cbTuner = 1;
    return kExitOk;
  }
  if (args.Has("tuner")) {
    LoadAllTuners(sel.Defs, nullptr);
    const std::vector<TTunerListRow> rows = TunerListRows(sel.Defs);
    for (const TTunerListRow& row : rows) sel.ComboMap.push_back(row.Index);
    const int32_t row = TunerRowByName(sel.Defs, rows, args.Value("tuner"), args.Has("own"));
    if (sel.SelectedTunerIndex(row) < 0) {
      error = QStringLiteral("Fant ingen tuner med navnet «%1» (se «vindulo-cli tuners»).").arg(args.Value("tuner"));
      return kExitUsage;
    }
    setup.Fields.cbTuner = row;
    return kExitOk;
  }
  sel.ComboMap = {kCustomTunerRow};
  setup.Fields.cbTuner = 0;
  return kExitOk;
}

// The tuner fields: the window's defaults, a listed tuner's own values, then the command line.
bool TunerFields(const TCliArgs& args, TCliSetup& setup, QString& error) {
  TTunerFields& f = setup.Fields;
  TTunerSelection& sel = setup.Selection;
  const bool listed = sel.SelectedTunerIndex(f.cbTuner) >= 0;
  const TTunerDef file = sel.WorkingTunerDef(f.cbTuner);
  const std::optional<TTunerKind> kind = listed ? TunerKindOf(file) : std::nullopt;
  const bool relayL = kind == TTunerKind::RelayL || kind == TTunerKind::BalancedL;
  const bool balanced = kind == TTunerKind::BalancedL;
  if (relayL) {
    sel.MinIndexL = FirstSmallestIndex(file.L);
    sel.MinIndexC = FirstSmallestIndex(file.C);
    if (sel.MinIndexL >= 0) f.edLStep = file.L[static_cast<size_t>(sel.MinIndexL)] * 1e9;
    if (sel.MinIndexC >= 0) f.edCStep = file.C[static_cast<size_t>(sel.MinIndexC)] * 1e12;
    f.seLBits = static_cast<int32_t>(file.L.size());
    f.seCBits = static_cast<int32_t>(file.C.size());
    f.edLRelay = file.Kontaktinduktans_nH;
  }
  if (listed) {
    f.edCAnt = file.EkstraCAntenne_pF;
    f.edMinL = file.MinimumL_uH;
    setup.TunerName = file.Navn;
    // The window's spin edit holds the file value within its own range.
    if (file.Inngangskapasitans_pF > 0.0) f.edCIn = std::clamp(file.Inngangskapasitans_pF, 0.0, 500.0);
  }

  if (!OptionNumber(args, "freq", 0.1, 75.0, f.edFreq, error) || !OptionNumber(args, "z0", 1.0, 1000.0, f.edZ0, error) ||
      !OptionNumber(args, "cin", 0.0, 500.0, f.edCIn, error) ||
      !OptionNumber(args, "lstep", 1.0, 100000.0, f.edLStep, error) ||
      !OptionInteger(args, "lbits", 1, 12, f.seLBits, error) ||
      !OptionNumber(args, "cstep", 0.1, 100000.0, f.edCStep, error) ||
      !OptionInteger(args, "cbits", 1, 12, f.seCBits, error) ||
      !OptionNumber(args, "minl", 0.0, 100.0, f.edMinL, error) ||
      !OptionNumber(args, "lrelay", 0.0, 1000.0, f.edLRelay, error) ||
      !OptionNumber(args, "cant", 0.0, 10000.0, f.edCAnt, error))
    return false;
  if (!listed) return true;

  // A listed tuner's values change through the window's rules for its working copy.
  if (!relayL) {
    for (const char* name : {"lstep", "lbits", "cstep", "cbits", "lrelay"})
      if (NotForThisTuner(args, name, file, error)) return false;
  }
  if ((!relayL || balanced) && NotForThisTuner(args, "cant", file, error)) return false;
  const struct {
    const char* name;
    TTunerField field;
  } rules[] = {{"minl", TTunerField::edMinL},   {"lstep", TTunerField::edLStep}, {"lbits", TTunerField::seLBits},
               {"cstep", TTunerField::edCStep}, {"cbits", TTunerField::seCBits}, {"lrelay", TTunerField::edLRelay}};
  for (const auto& rule : rules)
    if (args.Has(QString::fromUtf8(rule.name))) ApplyTunerFieldRule(sel, rule.field, f);
  if (args.Has("cant")) {
    TTunerDef& w = sel.WorkingCopy();
    w.EkstraCAntenneList = f.edCAnt > 0.0 ? TDoubleArr{f.edCAnt * 1e-12} : TDoubleArr{};
    w.EkstraCAntenne_pF = f.edCAnt;
  }
  setup.Modified = !SameOverridable(sel.WorkingCopy(), file);
  sel.Modified = setup.Modified;
  return true;
}

bool LossFields(const TCliArgs& args, TCliSetup& setup, QString& error) {
  const TTunerDef& d = setup.Selection.WorkingTunerDef(setup.Fields.cbTuner);
  // A tuner file's values go through the window's fields, which hold them within their ranges.
  double ql = d.QSpole > 0.0 ? std::clamp(d.QSpole, 10.0, 2000.0) : 150.0;
  double qc = d.QKondensator > 0.0 ? std::clamp(d.QKondensator, 10.0, 20000.0) : 1000.0;
  double rk = d.Kontaktmotstand_mOhm > 0.0 ? std::clamp(d.Kontaktmotstand_mOhm, 0.0, 2000.0) : 50.0;
  double rs = d.Seriemotstand_mOhm > 0.0 ? std::clamp(d.Seriemotstand_mOhm, 0.0, 2000.0) : 20.0;
  double power = 100.0;
  if (!d.QSpoleFreqs_MHz.empty() && args.Has("ql")) {
    error = QStringLiteral("--ql gjelder ikke for tuneren «%1»: tunerfilen gir Q mot frekvens (%2).")
                .arg(d.Navn, FormatQPairs(d.QSpoleFreqs_MHz, d.QSpoleValues));
    return false;
  }
  if (!OptionNumber(args, "ql", 10.0, 2000.0, ql, error) || !OptionNumber(args, "qc", 10.0, 20000.0, qc, error) ||
      !OptionNumber(args, "rk", 0.0, 2000.0, rk, error) || !OptionNumber(args, "rs", 0.0, 2000.0, rs, error) ||
      !OptionNumber(args, "power", 1.0, 5000.0, power, error))
    return false;
  TLossSpec& l = setup.Loss;
  l.QL = ql;
  l.QC = qc;
  l.RContact = rk / 1000.0;
  l.RSeries = rs / 1000.0;
  l.PowerW = power;
  l.QFreqMHz = d.QSpoleFreqs_MHz;
  l.QValues = d.QSpoleValues;
  return true;
}

bool FeedFields(const TCliArgs& args, TCliSetup& setup, QString& error) {
  TFeedSpec& feed = setup.Feed;
  feed = TFeedSpec{};
  if (!args.Has("cable")) {
    for (const char* name : {"length", "balun", "balun-loss"}) {
      if (args.Has(QString::fromUtf8(name))) {
        error = QStringLiteral("--%1 krever --cable.").arg(QString::fromUtf8(name));
        return false;
      }
    }
    return true;
  }
  feed.UseCable = true;
  const QString cable = args.Value("cable");
  bool isIndex = false;
  const int index = cable.toInt(&isIndex);
  feed.CableIndex = isIndex ? index : CableIndexByName(cable);
  if (feed.CableIndex < 0 || feed.CableIndex >= kCableCount) {
    QString names;
    for (int32_t i = 0; i < kCableCount; ++i) names += QStringLiteral("\n  %1  %2").arg(i).arg(CableName(i));
    error = QStringLiteral("Ukjent kabel «%1». Kablene er:%2").arg(cable, names);
    return false;
  }
  const TCable& type = Cables[static_cast<size_t>(feed.CableIndex)];
  feed.LengthM = std::min(20.0, HalfWaveAt1_8MHz(type));
  if (!OptionNumber(args, "length", 0.0, HalfWaveAt1_8MHz(type), feed.LengthM, error) ||
      !OptionNumber(args, "balun-loss", 0.0, 3.0, feed.BalunLossDB, error))
    return false;

  const TTunerDef& d = setup.Selection.WorkingTunerDef(setup.Fields.cbTuner);
  const bool balancedTuner =
      setup.Selection.SelectedTunerIndex(setup.Fields.cbTuner) >= 0 && TunerKindOf(d) == TTunerKind::BalancedL;
  const QString balun = args.Has("balun") ? args.Value("balun") : QString();
  // The choices the window's balun list offers for this tuner and cable.
  if (balancedTuner) {
    feed.BalunRatio = 1.0;
    if (!balun.isEmpty() && balun != "1:1") {
      error = QStringLiteral("Tuneren «%1» er balansert: balunen på sendersiden er alltid 1:1.").arg(d.Navn);
      return false;
    }
  } else if (type.Balanced) {
    feed.BalunRatio = balun == "4:1" ? 4.0 : 1.0;
    if (!balun.isEmpty() && balun != "1:1" && balun != "4:1") {
      error = QStringLiteral("--balun for stigeledning er 1:1 eller 4:1.");
      return false;
    }
  } else {
    feed.BalunRatio = balun == "1:1" ? 1.0 : 0.0;
    if (!balun.isEmpty() && balun != "none" && balun != "1:1") {
      error = QStringLiteral("--balun for koaksialkabel er none eller 1:1 (strømbalun).");
      return false;
    }
  }
  return true;
}

}  // namespace

int BuildCliSetup(const TCliArgs& args, TCliSetup& setup, QString& error) {
  const int selected = SelectTuner(args, setup, error);
  if (selected != kExitOk) return selected;
  if (!TunerFields(args, setup, error) || !LossFields(args, setup, error) || !FeedFields(args, setup, error))
    return kExitUsage;
  setup.Spec = BuildTunerSpec(setup.Selection, setup.Fields);
  return kExitOk;
}

