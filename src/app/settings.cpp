#include "app/settings.h"

#include <algorithm>

#include "app/fieldrules.h"
#include "app/windowbounds.h"
#include "core/cabledata.h"

const std::array<const char*, kGroupCount> kPanelKeys = {"Tuner", "Baand", "Tunerdata", "Antenne",
                                                         "Kabel", "Tap",   "Musepeker"};

namespace {

const QString kTuner = QStringLiteral("Tuner");
const QString kVisning = QStringLiteral("Visning");
const QString kAntenne = QStringLiteral("Antenne");
const QString kKabel = QStringLiteral("Kabel");
const QString kTap = QStringLiteral("Tap");
const QString kPaneler = QStringLiteral("Paneler");
const QString kVindu = QStringLiteral("Vindu");

int32_t ReadLimited(const TIniFile& ini, const QString& section, const char* key, int32_t def, int32_t lo,
                    int32_t hi) {
  return std::clamp(ini.ReadInteger(section, QString::fromUtf8(key), def), lo, hi);
}

// A list index: a value outside the list keeps the current choice.
int32_t ReadIndex(const TIniFile& ini, const QString& section, const char* key, int32_t def, int32_t count) {
  const int32_t v = ini.ReadInteger(section, QString::fromUtf8(key), def);
  return v >= 0 && v < count ? v : def;
}

void Float(const TIniFile& ini, const QString& section, const char* key, double& value) {
  value = ini.ReadFloat(section, QString::fromUtf8(key), value);
}

void Integer(const TIniFile& ini, const QString& section, const char* key, int32_t& value) {
  value = ini.ReadInteger(section, QString::fromUtf8(key), value);
}

}  // namespace

void ReadSettings(const TIniFile& ini, TWindowFields& f, TWindowState& st) {
  Float(ini, kTuner, "FrekvensMHz", f.edFreq);
  Float(ini, kTuner, "LTrinn_nH", f.edLStep);
  Integer(ini, kTuner, "LReleer", f.seLBits);
  Float(ini, kTuner, "CTrinn_pF", f.edCStep);
  Integer(ini, kTuner, "CReleer", f.seCBits);
  Float(ini, kTuner, "Inngangskapasitans_pF", f.edCIn);
  Float(ini, kTuner, "EkstraCAntenne_pF", f.edCAnt);
  Float(ini, kTuner, "MinimumL_uH", f.edMinL);
  Float(ini, kTuner, "Kontaktinduktans_nH", f.edLRelay);

  st.ValgtEgen = ini.ReadBool(kTuner, QStringLiteral("ValgtEgen"), false);
  st.Valgt = ini.ReadString(kTuner, QStringLiteral("Valgt"), QString());

  Float(ini, kTuner, "Z0", f.edZ0);
  f.rgView = ReadIndex(ini, kVisning, "Modus", f.rgView, 3);
  st.NedreFane = ReadIndex(ini, kVisning, "NedreFane", 0, 3);

  f.cbShowCurve = ini.ReadBool(kAntenne, QStringLiteral("VisKurve"), true);
  f.cbS1PRef = ReadIndex(ini, kAntenne, "S1PMaltI", 0, 2);

  f.cbCableType = ReadIndex(ini, kKabel, "Type", 0, kCableCount);
  Float(ini, kKabel, "LengdeM", f.edLength);
  CableTypeChanged(f);  // the length's maximum follows the cable, and a longer length comes down to it
  f.edLength = std::max(f.edLength, 0.0);
  f.cbCable = ini.ReadBool(kKabel, QStringLiteral("Med"), false);
  f.FBalunStige = ReadLimited(ini, kKabel, "BalunStige", 0, 0, 1);
  f.FStroembalunKoaks = ReadLimited(ini, kKabel, "StroembalunKoaks", 0, 0, 1);
  Float(ini, kKabel, "BaluntapDb", f.edBalunLoss);

  // Before Kilde existed, a ticked "show the typed impedance" meant both antennas.
  if (ini.KeyExists(kAntenne, QStringLiteral("Kilde")))
    f.cbAntSrc = ReadLimited(ini, kAntenne, "Kilde", 0, 0, 2);
  else
    f.cbAntSrc = ini.ReadBool(kAntenne, QStringLiteral("ImpedansVis"), false) ? 2 : 0;
  Float(ini, kAntenne, "ImpedansR", f.edAntR);
  Float(ini, kAntenne, "ImpedansX", f.edAntX);

  Float(ini, kTap, "QSpole", f.edQL);
  Float(ini, kTap, "QKondensator", f.edQC);
  Float(ini, kTap, "Kontakt_mOhm", f.edRk);
  Float(ini, kTap, "Serie_mOhm", f.edRs);
  Float(ini, kTap, "EffektW", f.edPower);

  for (size_t g = 0; g < kPanelKeys.size(); ++g)
    st.Expanded[g] = ini.ReadBool(kPaneler, QString::fromUtf8(kPanelKeys[g]), st.Expanded[g]);

  f.cbPointerBox = ini.ReadBool(kVisning, QStringLiteral("AvlesningVedPeker"), false);
  f.cbStepMode = ReadLimited(ini, kTuner, "EndreMinsteTrinn", 0, 0, 1);

  st.S1P = ini.ReadString(kAntenne, QStringLiteral("S1P"), QString());

  st.Maksimert = ini.ReadBool(kVindu, QStringLiteral("Maksimert"), false);
  // Bounds stored by layouts before version 2 belong to another window size.
  st.HasBounds = !st.Maksimert && ini.KeyExists(kVindu, QStringLiteral("Bredde")) &&
                 ini.ReadInteger(kVindu, QStringLiteral("Oppsett"), 0) == 2;
  if (st.HasBounds) {
    // Held to a range where no rectangle arithmetic overflows; the window then fits
    // them to its screens (FitWindowBounds).
    const QRect& b = st.Bounds;
    const auto read = [&ini](const char* key, int32_t current) {
      return LimitWindowCoord(ini.ReadInteger(kVindu, QString::fromLatin1(key), current));
    };
    st.Bounds = QRect(read("Venstre", b.left()), read("Topp", b.top()), read("Bredde", b.width()),
                      read("Hoyde", b.height()));
  }
}

void WriteSettings(TIniFile& ini, const TWindowFields& f, const TWindowState& st) {
  const TCustomBinaryValues custom = CustomBinaryValues(f);

  ini.WriteFloat(kTuner, QStringLiteral("FrekvensMHz"), f.edFreq);
  ini.WriteFloat(kTuner, QStringLiteral("LTrinn_nH"), custom.LTrinn_nH);
  ini.WriteInteger(kTuner, QStringLiteral("LReleer"), custom.LReleer);
  ini.WriteFloat(kTuner, QStringLiteral("CTrinn_pF"), custom.CTrinn_pF);
  ini.WriteInteger(kTuner, QStringLiteral("CReleer"), custom.CReleer);
  ini.WriteFloat(kTuner, QStringLiteral("EkstraCAntenne_pF"), custom.EkstraCAntenne_pF);
  ini.WriteFloat(kTuner, QStringLiteral("MinimumL_uH"), custom.MinimumL_uH);
  ini.WriteFloat(kTuner, QStringLiteral("Kontaktinduktans_nH"), custom.Kontaktinduktans_nH);
  ini.WriteFloat(kTuner, QStringLiteral("Inngangskapasitans_pF"), f.FUserLossValues[kLossCIn]);
  ini.WriteString(kTuner, QStringLiteral("Valgt"), st.Valgt);
  ini.WriteBool(kTuner, QStringLiteral("ValgtEgen"), st.ValgtEgen);
  ini.WriteFloat(kTuner, QStringLiteral("Z0"), f.edZ0);
  ini.WriteInteger(kTuner, QStringLiteral("EndreMinsteTrinn"), f.cbStepMode);

  ini.WriteInteger(kVisning, QStringLiteral("Modus"), f.rgView);
  ini.WriteInteger(kVisning, QStringLiteral("NedreFane"), st.NedreFane);
  ini.WriteBool(kVisning, QStringLiteral("AvlesningVedPeker"), f.cbPointerBox);

  ini.WriteString(kAntenne, QStringLiteral("S1P"), st.S1P);
  ini.WriteBool(kAntenne, QStringLiteral("VisKurve"), f.cbShowCurve);
  ini.WriteInteger(kAntenne, QStringLiteral("S1PMaltI"), f.cbS1PRef);
  ini.WriteInteger(kAntenne, QStringLiteral("Kilde"), f.cbAntSrc);
  ini.DeleteKey(kAntenne, QStringLiteral("ImpedansVis"));
  ini.DeleteKey(kAntenne, QStringLiteral("ImpedansMHz"));
  ini.WriteFloat(kAntenne, QStringLiteral("ImpedansR"), f.edAntR);
  ini.WriteFloat(kAntenne, QStringLiteral("ImpedansX"), f.edAntX);

  ini.WriteInteger(kKabel, QStringLiteral("Type"), f.cbCableType);
  ini.WriteFloat(kKabel, QStringLiteral("LengdeM"), f.edLength);
  ini.WriteBool(kKabel, QStringLiteral("Med"), f.cbCable);
  ini.WriteInteger(kKabel, QStringLiteral("BalunStige"), f.FBalunStige);
  ini.WriteInteger(kKabel, QStringLiteral("StroembalunKoaks"), f.FStroembalunKoaks);
  ini.WriteFloat(kKabel, QStringLiteral("BaluntapDb"), f.edBalunLoss);

  ini.WriteFloat(kTap, QStringLiteral("QSpole"), f.FUserLossValues[kLossQL]);
  ini.WriteFloat(kTap, QStringLiteral("QKondensator"), f.FUserLossValues[kLossQC]);
  ini.WriteFloat(kTap, QStringLiteral("Kontakt_mOhm"), f.FUserLossValues[kLossRk]);
  ini.WriteFloat(kTap, QStringLiteral("Serie_mOhm"), f.FUserLossValues[kLossRs]);
  ini.WriteFloat(kTap, QStringLiteral("EffektW"), f.edPower);

  for (size_t g = 0; g < kPanelKeys.size(); ++g)
    ini.WriteBool(kPaneler, QString::fromUtf8(kPanelKeys[g]), st.Expanded[g]);

  ini.WriteBool(kVindu, QStringLiteral("Maksimert"), st.Maksimert);
  ini.WriteInteger(kVindu, QStringLiteral("Oppsett"), 2);
  if (st.BoundsWritable) {
    ini.WriteInteger(kVindu, QStringLiteral("Venstre"), st.Bounds.left());
    ini.WriteInteger(kVindu, QStringLiteral("Topp"), st.Bounds.top());
    ini.WriteInteger(kVindu, QStringLiteral("Bredde"), st.Bounds.width());
    ini.WriteInteger(kVindu, QStringLiteral("Hoyde"), st.Bounds.height());
  }
}
