#include "app/settings.h"

#include <QCoreApplication>
#include <algorithm>
#include <variant>

#include "app/fieldrules.h"
#include "app/windowbounds.h"
#include "core/cabledata.h"
#include "io/fileio.h"

const std::array<const char*, kGroupCount> kPanelKeys = {"Tuner", "Baand", "Tunerdata", "Antenne",
                                                         "Kabel", "Tap",   "Musepeker"};

namespace {

constexpr char kTuner[] = "Tuner";
constexpr char kVisning[] = "Visning";
constexpr char kAntenne[] = "Antenne";
constexpr char kKabel[] = "Kabel";
constexpr char kTap[] = "Tap";
constexpr char kPaneler[] = "Paneler";
constexpr char kVindu[] = "Vindu";

constexpr char kKilde[] = "Kilde";
// The antenna keys Kilde replaced: a ticked "show the typed impedance" (still read when
// Kilde is missing) and that impedance's frequency.
constexpr char kImpedansVis[] = "ImpedansVis";
constexpr char kImpedansMHz[] = "ImpedansMHz";

constexpr char kMaksimert[] = "Maksimert";
constexpr char kOppsett[] = "Oppsett";
constexpr int32_t kThisLayout = 2;  // Oppsett of this version's window layout
constexpr char kBredde[] = "Bredde";
constexpr char kSpraak[] = "Spraak";
constexpr std::array<const char*, 4> kBoundsKeys = {"Venstre", "Topp", kBredde, "Hoyde"};

using F = TWindowFields;
using S = TWindowState;

// Where a key's value lives; its type gives the kind: float, integer, boolean or text.
using TTarget = std::variant<double F::*, int32_t F::*, bool F::*, int32_t S::*, bool S::*, QString S::*>;

// Default of an integer or boolean key: the value the field holds.
constexpr int32_t kCurrent = INT32_MIN;

enum class TIntRule : uint8_t {
  Any,
  Index,    // a list index: a value outside 0 … Max − 1 keeps the default
  Limited,  // held to Min … Max
};
struct TIntRange {
  TIntRule Rule = TIntRule::Any;
  int32_t Min = 0;
  int32_t Max = 0;
};
constexpr TIntRange Index(int32_t count) { return {TIntRule::Index, 0, count}; }
constexpr TIntRange Limited(int32_t min, int32_t max) { return {TIntRule::Limited, min, max}; }

struct TSettingsKey {
  const char* Section;
  const char* Key;
  TTarget Target;
  // Integers and booleans: the value of a missing or unreadable key. Floats always keep
  // the field's value, text keys read as empty.
  int32_t Default = kCurrent;
  TIntRange Range{};
  // Older keys this one replaced, removed from the file when it is written.
  std::array<const char*, 2> Retires{};
};

// Every key but those of [Paneler] and [Vindu], in the order they stand in a new file.
// [Tuner] holds the custom binary tuner and the user's own input capacitance, [Tap] the
// user's own losses (StoredFields).
const TSettingsKey kKeys[] = {
    {kTuner, "FrekvensMHz", &F::edFreq},
    {kTuner, "LTrinn_nH", &F::edLStep},
    {kTuner, "LReleer", &F::seLBits},
    {kTuner, "CTrinn_pF", &F::edCStep},
    {kTuner, "CReleer", &F::seCBits},
    {kTuner, "EkstraCAntenne_pF", &F::edCAnt},
    {kTuner, "MinimumL_uH", &F::edMinL},
    {kTuner, "Kontaktinduktans_nH", &F::edLRelay},
    {kTuner, "Inngangskapasitans_pF", &F::edCIn},
    {kTuner, "Valgt", &S::Valgt},
    {kTuner, "ValgtEgen", &S::ValgtEgen, false},
    {kTuner, "Z0", &F::edZ0},
    {kTuner, "EndreMinsteTrinn", &F::cbStepMode, 0, Limited(0, 1)},
    {kTuner, "Forbikobling", &F::cbBypass, true},

    {kVisning, "Modus", &F::rgView, kCurrent, Index(3)},
    {kVisning, "NedreFane", &S::NedreFane, 0, Index(4)},
    {kVisning, "AvlesningVedPeker", &F::cbPointerBox, false},

    {kAntenne, "S1P", &S::S1P},
    {kAntenne, "VisKurve", &F::cbShowCurve, true},
    {kAntenne, "S1PMaltI", &F::cbS1PRef, 0, Index(2)},
    {kAntenne, kKilde, &F::cbAntSrc, 0, Limited(0, 2), {kImpedansVis, kImpedansMHz}},
    {kAntenne, "ImpedansR", &F::edAntR},
    {kAntenne, "ImpedansX", &F::edAntX},

    {kKabel, "Type", &F::cbCableType, 0, Index(kCableCount)},
    {kKabel, "LengdeM", &F::edLength},
    {kKabel, "Med", &F::cbCable, false},
    {kKabel, "BalunStige", &F::FBalunStige, 0, Limited(0, 1)},
    {kKabel, "StroembalunKoaks", &F::FStroembalunKoaks, 0, Limited(0, 1)},
    {kKabel, "BaluntapDb", &F::edBalunLoss},

    {kTap, "QSpole", &F::edQL},
    {kTap, "QKondensator", &F::edQC},
    {kTap, "Kontakt_mOhm", &F::edRk},
    {kTap, "Serie_mOhm", &F::edRs},
    {kTap, "EffektW", &F::edPower},

    {"Eksport", "Mappe", &S::EksportMappe},
};

template <typename T>
F& Owner(T F::*, F& f, S&) { return f; }
template <typename T>
S& Owner(T S::*, F&, S& st) { return st; }
template <typename T>
const F& Owner(T F::*, const F& f, const S&) { return f; }
template <typename T>
const S& Owner(T S::*, const F&, const S& st) { return st; }

double ReadValue(const TIniFile& ini, const TSettingsKey& k, double current) {
  return ini.ReadFloat(k.Section, k.Key, current);
}

int32_t ReadValue(const TIniFile& ini, const TSettingsKey& k, int32_t current) {
  const int32_t def = k.Default == kCurrent ? current : k.Default;
  const int32_t v = ini.ReadInteger(k.Section, k.Key, def);
  switch (k.Range.Rule) {
    case TIntRule::Index: return v >= 0 && v < k.Range.Max ? v : def;
    case TIntRule::Limited: return std::clamp(v, k.Range.Min, k.Range.Max);
    case TIntRule::Any: break;
  }
  return v;
}

bool ReadValue(const TIniFile& ini, const TSettingsKey& k, bool current) {
  return ini.ReadBool(k.Section, k.Key, k.Default == kCurrent ? current : k.Default != 0);
}

QString ReadValue(const TIniFile& ini, const TSettingsKey& k, const QString&) {
  return ini.ReadString(k.Section, k.Key, QString());
}

void WriteValue(TIniFile& ini, const TSettingsKey& k, double v) { ini.WriteFloat(k.Section, k.Key, v); }
void WriteValue(TIniFile& ini, const TSettingsKey& k, int32_t v) { ini.WriteInteger(k.Section, k.Key, v); }
void WriteValue(TIniFile& ini, const TSettingsKey& k, bool v) { ini.WriteBool(k.Section, k.Key, v); }
void WriteValue(TIniFile& ini, const TSettingsKey& k, const QString& v) { ini.WriteString(k.Section, k.Key, v); }

// The fields as the file keeps them: the custom binary tuner and the user's own loss
// values, never what a listed tuner's file put into the fields.
F StoredFields(const F& f) {
  F stored = f;
  const TCustomBinaryValues custom = CustomBinaryValues(f);
  stored.edLStep = custom.LTrinn_nH;
  stored.seLBits = custom.LReleer;
  stored.edCStep = custom.CTrinn_pF;
  stored.seCBits = custom.CReleer;
  stored.edCAnt = custom.EkstraCAntenne_pF;
  stored.edMinL = custom.MinimumL_uH;
  stored.edLRelay = custom.Kontaktinduktans_nH;
  for (int32_t k = 0; k < kLossFieldCount; ++k)
    LossFieldValue(stored, static_cast<TLossField>(k)) = f.FUserLossValues[static_cast<size_t>(k)];
  return stored;
}

std::array<int32_t, 4> Edges(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

}  // namespace

void ReadSettings(const TIniFile& ini, TWindowFields& f, TWindowState& st) {
  for (const TSettingsKey& k : kKeys) {
    std::visit(
        [&](auto member) {
          auto& value = Owner(member, f, st).*member;
          value = ReadValue(ini, k, value);
        },
        k.Target);
  }

  CableTypeChanged(f);  // the length's maximum follows the cable, and a longer length comes down to it
  f.edLength = std::max(f.edLength, 0.0);
  // Before Kilde existed, a ticked "show the typed impedance" meant both antennas.
  if (!ini.KeyExists(kAntenne, kKilde)) f.cbAntSrc = ini.ReadBool(kAntenne, kImpedansVis, false) ? 2 : 0;

  for (size_t g = 0; g < kPanelKeys.size(); ++g)
    st.Expanded[g] = ini.ReadBool(kPaneler, kPanelKeys[g], st.Expanded[g]);

  // A missing or unknown language is Norwegian, the program's own.
  if (!LanguageFromCode(ini.ReadString(kVindu, kSpraak, QString()), st.Spraak)) st.Spraak = TLanguage::Norsk;
  st.Maksimert = ini.ReadBool(kVindu, kMaksimert, false);
  // Bounds stored by layouts before this one belong to another window size.
  st.HasBounds = !st.Maksimert && ini.KeyExists(kVindu, kBredde) && ini.ReadInteger(kVindu, kOppsett, 0) == kThisLayout;
  if (st.HasBounds) {
    // Held to a range where no rectangle arithmetic overflows; the window then fits
    // them to its screens (FitWindowBounds).
    std::array<int32_t, 4> edges = Edges(st.Bounds);
    for (size_t i = 0; i < edges.size(); ++i)
      edges[i] = LimitWindowCoord(ini.ReadInteger(kVindu, kBoundsKeys[i], edges[i]));
    st.Bounds = QRect(edges[0], edges[1], edges[2], edges[3]);
  }
}

void WriteSettings(TIniFile& ini, const TWindowFields& f, const TWindowState& st) {
  const F stored = StoredFields(f);
  for (const TSettingsKey& k : kKeys) {
    std::visit([&](auto member) { WriteValue(ini, k, Owner(member, stored, st).*member); }, k.Target);
    for (const char* old : k.Retires)
      if (old) ini.DeleteKey(k.Section, old);
  }

  for (size_t g = 0; g < kPanelKeys.size(); ++g) ini.WriteBool(kPaneler, kPanelKeys[g], st.Expanded[g]);

  ini.WriteBool(kVindu, kMaksimert, st.Maksimert);
  ini.WriteInteger(kVindu, kOppsett, kThisLayout);
  if (st.BoundsWritable) {
    const std::array<int32_t, 4> edges = Edges(st.Bounds);
    for (size_t i = 0; i < edges.size(); ++i) ini.WriteInteger(kVindu, kBoundsKeys[i], edges[i]);
  }
  ini.WriteString(kVindu, kSpraak, LanguageCode(st.Spraak));
}

TSettingsValues SettingsValues(const TWindowFields& fields, const TWindowState& state) {
  TIniFile ini;
  WriteSettings(ini, fields, state);
  return FileSettingsValues(ini);
}

TSettingsValues FileSettingsValues(const TIniFile& ini) {
  TSettingsValues values;
  for (const QString& section : ini.Sections())
    for (const QString& key : ini.Keys(section)) values.push_back({section, key, ini.ReadString(section, key, QString())});
  return values;
}

namespace {

const QString* ValueOf(const TSettingsValues& values, const TSettingsValue& like) {
  for (const TSettingsValue& v : values)
    if (v.Section.compare(like.Section, Qt::CaseInsensitive) == 0 && v.Key.compare(like.Key, Qt::CaseInsensitive) == 0)
      return &v.Value;
  return nullptr;
}

}  // namespace

void MergeSettings(TIniFile& ini, const TSettingsSnapshot& atLoad, const TWindowFields& fields,
                   const TWindowState& state) {
  const TSettingsValues fileNow = FileSettingsValues(ini);
  for (const TSettingsValue& v : SettingsValues(fields, state)) {
    const QString* now = ValueOf(fileNow, v);
    const QString* window = ValueOf(atLoad.Window, v);
    const QString* file = ValueOf(atLoad.File, v);
    const bool changedHere = !window || *window != v.Value;
    const bool putRightAtLoad = file && window && *file != *window && now && *now == *file;
    if (!now || changedHere || putRightAtLoad) ini.WriteString(v.Section, v.Key, v.Value);
  }
  for (const TSettingsKey& k : kKeys)
    for (const char* old : k.Retires)
      if (old) ini.DeleteKey(k.Section, old);
}

bool SaveSettingsFile(const QString& path, const TSettingsSnapshot& atLoad, const TWindowFields& fields,
                      const TWindowState& state, QString& error) {
  error.clear();
  if (path.isEmpty()) {
    error = QCoreApplication::translate("Settings", "det finnes ingen mappe for innstillingene");
    return false;
  }
  TIniFile ini;
  QString reason;
  // What the file holds now counts, with what other windows wrote since this one read it.
  if (PathExists(path) && !ini.LoadFile(path, reason)) {
    error = QCoreApplication::translate("Settings", "filen kan ikke leses (%1), så den blir ikke skrevet over").arg(reason);
    return false;
  }
  MergeSettings(ini, atLoad, fields, state);
  if (!MakeFolders(FolderOf(AbsolutePathOf(path)), reason)) {
    error = QCoreApplication::translate("Settings", "mappen kan ikke lages (%1)").arg(reason);
    return false;
  }
  if (!ini.SaveFile(path, reason)) {
    error = reason;
    return false;
  }
  return true;
}
