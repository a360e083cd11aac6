#include "io/tunerlib.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/cabledata.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/ini.h"
#include "io/numtext.h"
#include "io/usertext.h"

// No old file is known to be skipped by content; files of unchanged predefined
// tuners are recognised by comparing with "predefinerte" instead.
const char* const kKnownOldTunerDigest = "";

namespace {

const QString kSection = QStringLiteral("Tuner");

// Trims blanks and control characters, as the file format's "surrounding blanks".
QString TrimBlank(QStringView s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a].unicode() <= u' ') ++a;
  while (b > a && s[b - 1].unicode() <= u' ') --b;
  return s.mid(a, b - a).toString();
}

QString AsciiUpper(QString s) {
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return s;
}

QString ReplaceFirst(QString s, QChar from, QChar to) {
  const qsizetype i = s.indexOf(from);
  if (i >= 0) s[i] = to;
  return s;
}

// A number in the strict grammar with blanks around it allowed.
bool ParseTrimmed(const QString& text, double& out) { return ParseNumber(TrimBlank(text), out); }

double NumberOrZero(const QString& text) {
  double v = 0.0;
  return ParseTrimmed(text, v) ? v : 0.0;
}

// Positive values that a fixed number of decimals would write as zero are written in
// general format instead, so that a written file reads back.
QString FixedKeepingPositive(double v, int decimals) {
  const QString s = FormatFixedDot(v, decimals);
  if (v > 0.0) {
    bool allZero = true;
    for (QChar c : s)
      if (c != u'0' && c != u'.') allZero = false;
    if (allZero) return FormatGeneralDot(v);
  }
  return s;
}

QString RoundedGeneral(double v, int decimals) {
  const double r = RoundHalfEven(v, decimals);
  if (v > 0.0 && r == 0.0) return FormatGeneralDot(v);
  return FormatGeneralDot(r);
}

QString GeneralOrEmpty(double v) { return v == 0.0 ? QString() : FormatGeneralDot(v); }

}  // namespace

// ---------------------------------------------------------------------------
// Values

bool ParseValueList(const QString& text, double factor, TDoubleArr& out) {
  out.clear();
  QString t = text;
  t.replace(u',', u'.');
  TDoubleArr values;
  for (const QStringView piece : QStringView(t).split(u';')) {
    const QString p = TrimBlank(piece);
    if (p.isEmpty()) continue;
    double v = 0.0;
    if (!ParseNumber(p, v) || !(v > 0.0)) return false;
    const double scaled = v * factor;
    if (!(scaled > 0.0) || !std::isfinite(scaled)) return false;
    values.push_back(scaled);
    if (values.size() > 12) return false;
  }
  if (values.empty()) return false;
  out = std::move(values);
  return true;
}

QString FormatValueList(const TDoubleArr& list, int decimals, double factor) {
  QStringList pieces;
  for (const double v : list) {
    QString s = FixedKeepingPositive(v / factor, decimals);
    if (s.contains(u'.') && !s.contains(u'E')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
    pieces << s;
  }
  return pieces.join(QStringLiteral("; "));
}

bool ParseElement(const QString& text, uint8_t& kind, double& minValue, double& maxValue) {
  kind = 0;
  minValue = 0.0;
  maxValue = 0.0;
  const QStringList pieces = text.split(u';');
  if (pieces.size() != 3) return false;
  const QString k = AsciiUpper(TrimBlank(pieces[0]));
  double factor = 0.0;
  uint8_t parsedKind = 0;
  if (k == u"L") {
    parsedKind = kElementL;
    factor = 1e-6;
  } else if (k == u"C") {
    parsedKind = kElementC;
    factor = 1e-12;
  } else {
    return false;
  }
  double lo = 0.0, hi = 0.0;
  if (!ParseTrimmed(ReplaceFirst(pieces[1], u',', u'.'), lo)) return false;
  if (!ParseTrimmed(ReplaceFirst(pieces[2], u',', u'.'), hi)) return false;
  if (!(lo > 0.0) || !(hi >= lo)) return false;
  if (!(lo * factor > 0.0)) return false;  // would vanish in SI units
  kind = parsedKind;
  minValue = lo * factor;
  maxValue = hi * factor;
  return true;
}

QString FormatElement(uint8_t kind, double minValue, double maxValue) {
  if (kind == kElementL)
    return QStringLiteral("L; ") + RoundedGeneral(minValue / 1e-6, 6) + QStringLiteral("; ") +
           RoundedGeneral(maxValue / 1e-6, 6);
  return QStringLiteral("C; ") + RoundedGeneral(minValue / 1e-12, 3) + QStringLiteral("; ") +
         RoundedGeneral(maxValue / 1e-12, 3);
}

TBitFault ParseBitChecked(const QString& text, TLineSection& bit) {
  bit = TLineSection{};
  const qsizetype semi = text.indexOf(u';');
  if (semi < 0) return TBitFault::Syntax;
  const int32_t cable = CableIndexByName(text.left(semi));
  if (cable < 0) return TBitFault::Syntax;
  double len = 0.0;
  if (!ParseTrimmed(ReplaceFirst(text.mid(semi + 1), u',', u'.'), len) || !(len > 0.0)) return TBitFault::Syntax;
  if (!(len <= kMaxLineBitLength_m)) return TBitFault::TooLong;
  bit.Cable = cable;
  bit.Length_m = len;
  return TBitFault::None;
}

bool ParseBit(const QString& text, TLineSection& bit) { return ParseBitChecked(text, bit) == TBitFault::None; }

QString BitTooLongReason(const QString& text) {
  const qsizetype semi = text.indexOf(u';');
  return QStringLiteral("lengden «") + ReadableText(TrimBlank(QStringView(text).mid(semi + 1))) +
         QStringLiteral("» er for lang; en linjebit kan være høyst ") + FormatGeneralDot(kMaxLineBitLength_m) +
         QStringLiteral(" m");
}

QString FormatBit(const TLineSection& bit) {
  const QString name = bit.Cable >= 0 && bit.Cable < kCableCount
                           ? QString::fromUtf8(Cables[bit.Cable].Name.data(),
                                               static_cast<qsizetype>(Cables[bit.Cable].Name.size()))
                           : QString();
  return name + QStringLiteral("; ") + FixedKeepingPositive(bit.Length_m, 3);
}

bool ParseQPairs(const QString& text, TDoubleArr& freqs, TDoubleArr& qs) {
  freqs.clear();
  qs.clear();
  QString t = text;
  t.replace(u',', u'.');
  std::vector<std::pair<double, double>> pairs;
  for (const QStringView piece : QStringView(t).split(u';')) {
    const QString p = TrimBlank(piece);
    if (p.isEmpty()) continue;
    const qsizetype colon = p.indexOf(u':');
    if (colon < 0) return false;
    double fv = 0.0, qv = 0.0;
    if (!ParseTrimmed(p.left(colon), fv) || !(fv > 0.0)) return false;
    if (!ParseTrimmed(p.mid(colon + 1), qv) || !(qv > 0.0)) return false;
    pairs.emplace_back(fv, qv);
  }
  // Stable (pairs of equal frequency keep their order) and n log n for long tables.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TDoubleArr f, q;
  f.reserve(pairs.size());
  q.reserve(pairs.size());
  for (const auto& [fv, qv] : pairs) {
    if (!f.empty() && f.back() == fv) return false;
    f.push_back(fv);
    q.push_back(qv);
  }
  freqs = std::move(f);
  qs = std::move(q);
  return true;
}

QString FormatQPairs(const TDoubleArr& freqs, const TDoubleArr& qs) {
  QStringList pieces;
  const size_t n = std::min(freqs.size(), qs.size());
  for (size_t i = 0; i < n; ++i) pieces << FormatGeneralDot(freqs[i]) + u':' + FormatGeneralDot(qs[i]);
  return pieces.join(QStringLiteral("; "));
}

bool ParseInductanceText(const QString& text, bool isNH, double& value) {
  QString t = TrimBlank(text).toLower();
  t.replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
  t = ReplaceFirst(t, u',', u'.');
  double factor = 1.0;
  if (t.endsWith(QStringLiteral("uh"))) {
    t.chop(2);
    if (isNH) factor = 1000.0;
  } else if (t.endsWith(QStringLiteral("nh"))) {
    t.chop(2);
    if (!isNH) factor = 0.001;
  }
  double v = 0.0;
  if (!ParseTrimmed(t, v) || !(v >= 0.0) || !std::isfinite(v * factor)) return false;
  value = v * factor;
  return true;
}

bool ParseMinimumL(const QString& text, double& valueUH) {
  if (TrimBlank(text).isEmpty()) {
    valueUH = 0.2;
    return true;
  }
  return ParseInductanceText(text, false, valueUH);
}

bool ParseContactL(const QString& text, double& valueNH) {
  if (TrimBlank(text).isEmpty()) {
    valueNH = 20.0;
    return true;
  }
  return ParseInductanceText(text, true, valueNH);
}

namespace {

// The Kobling of each tuner kind, as the reader normalises it.
struct TKoblingName {
  TTunerKind Kind;
  const char16_t* Name;
};
constexpr TKoblingName kKoblingNames[] = {{TTunerKind::RelayL, u"L"},
                                          {TTunerKind::BalancedL, u"BalansertL"},
                                          {TTunerKind::Line, u"Linje"},
                                          {TTunerKind::SteplessT, u"T"},
                                          {TTunerKind::SteplessPi, u"Pi"}};

// A known Kobling in any letter case becomes its normal spelling; other texts stay as given.
QString NormalizeKobling(const QString& upperCased) {
  for (const TKoblingName& k : kKoblingNames)
    if (upperCased == AsciiUpper(QString::fromUtf16(k.Name))) return QString::fromUtf16(k.Name);
  return upperCased;
}

}  // namespace

std::optional<TTunerKind> KoblingKind(const QString& kobling) {
  for (const TKoblingName& k : kKoblingNames)
    if (kobling == QStringView(k.Name)) return k.Kind;
  return std::nullopt;
}

bool IsSteplessKobling(const QString& kobling) {
  const std::optional<TTunerKind> kind = KoblingKind(kobling);
  return kind == TTunerKind::SteplessT || kind == TTunerKind::SteplessPi;
}

bool IsLKobling(const QString& kobling) {
  const std::optional<TTunerKind> kind = KoblingKind(kobling);
  return kind == TTunerKind::RelayL || kind == TTunerKind::BalancedL;
}

std::array<uint8_t, 3> ExpectedElementKinds(const QString& kobling, const QString& variant) {
  const bool middleIsL = (KoblingKind(kobling) == TTunerKind::SteplessT) == (variant == QStringLiteral("Høypass"));
  const uint8_t outer = middleIsL ? kElementC : kElementL;
  const uint8_t middle = middleIsL ? kElementL : kElementC;
  return {outer, middle, outer};
}

QString NormalizeVariant(const QString& kobling, const QString& text) {
  const QString t = TrimBlank(text);
  const QChar first = t.isEmpty() ? QChar() : t.at(0).toUpper();
  if (first == u'H') return QStringLiteral("Høypass");
  if (first == u'L') return QStringLiteral("Lavpass");
  return KoblingKind(kobling) == TTunerKind::SteplessPi ? QStringLiteral("Lavpass") : QStringLiteral("Høypass");
}

bool SameTextAscii(const QString& a, const QString& b) { return AsciiUpper(a) == AsciiUpper(b); }

int32_t CableIndexByName(const QString& text) {
  const QString t = TrimBlank(text);
  for (int32_t i = 0; i < kCableCount; ++i) {
    const QString name =
        QString::fromUtf8(Cables[i].Name.data(), static_cast<qsizetype>(Cables[i].Name.size()));
    if (SameTextAscii(t, name)) return i;
  }
  return -1;
}

QString ElementKindName(uint8_t kind) {
  return kind == kElementL ? QStringLiteral("L (µH)") : QStringLiteral("C (pF)");
}

int CompareNames(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  const qsizetype n = std::min(x.size(), y.size());
  for (qsizetype i = 0; i < n; ++i) {
    unsigned char cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
    if (cx >= 'a' && cx <= 'z') cx = static_cast<unsigned char>(cx - 32);
    if (cy >= 'a' && cy <= 'z') cy = static_cast<unsigned char>(cy - 32);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  return x.size() < y.size() ? -1 : 1;
}

// ---------------------------------------------------------------------------
// Reading and writing

bool LoadTunerDefFromData(const QByteArray& data, const QString& path, TTunerDef& def, QString& error) {
  def = TTunerDef{};
  error.clear();
  // NUL bytes (UTF-16 or UTF-32, or no text at all) would read as an empty section.
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") || data.contains('\0')) {
    error = QStringLiteral("er ikke tekst i UTF-8");
    return false;
  }
  TIniFile ini;
  ini.LoadData(data);
  if (ini.SectionKeyCount(kSection) == 0) {
    error = QStringLiteral("mangler linjen [Tuner]");
    return false;
  }
  auto value = [&](const char* key, const QString& fallback = QString()) {
    return ini.ReadString(kSection, QString::fromLatin1(key), fallback);
  };

  def.FileName = path;
  def.Navn = value("Navn", QFileInfo(path).completeBaseName());
  def.Type = value("Type", QStringLiteral("Frittstående"));
  def.Kobling = NormalizeKobling(AsciiUpper(TrimBlank(value("Kobling", QStringLiteral("L")))));
  const std::optional<TTunerKind> kind = TunerKindOf(def);

  if (IsSteplessKobling(def.Kobling)) {
    def.Variant = NormalizeVariant(def.Kobling, value("Variant"));
    const std::array<uint8_t, 3> expected = ExpectedElementKinds(def.Kobling, def.Variant);
    for (int n = 1; n <= 3; ++n) {
      uint8_t kind = 0;
      double lo = 0.0, hi = 0.0;
      if (!ParseElement(value(QStringLiteral("Element%1").arg(n).toLatin1().constData()), kind, lo, hi)) {
        error = QStringLiteral(
                    "Element%1: skriv «C; minste pF; største pF» eller «L; minste µH; største µH» "
                    "(minste > 0, største ≥ minste)")
                    .arg(n);
        return false;
      }
      if (kind != expected[n - 1]) {
        error = QStringLiteral("Element%1 skal være %2 i %3 %4")
                    .arg(QString::number(n), ElementKindName(expected[n - 1]), def.Kobling,
                         def.Variant.toLower());
        return false;
      }
      def.ElementKind[n - 1] = kind;
      def.ElementMin[n - 1] = lo;
      def.ElementMax[n - 1] = hi;
    }
  } else if (kind != TTunerKind::Line) {
    if (!ParseValueList(value("L_uH"), 1e-6, def.L)) {
      error = QStringLiteral("L_uH: skriv 1–12 positive tall skilt med semikolon (f.eks. 0.05; 0.11; 0.22)");
      return false;
    }
    if (!ParseValueList(value("C_pF"), 1e-12, def.C)) {
      error = QStringLiteral("C_pF: skriv 1–12 positive tall skilt med semikolon (f.eks. 10; 22; 47)");
      return false;
    }
  } else {
    for (int n = 1; n <= 16; ++n) {
      const QString key = QStringLiteral("Bit%1").arg(n);
      if (!ini.KeyExists(kSection, key)) break;
      TLineSection bit;
      const QString text = ini.ReadString(kSection, key, QString());
      const TBitFault fault = ParseBitChecked(text, bit);
      if (fault == TBitFault::TooLong) {
        error = QStringLiteral("Bit%1: ").arg(n) + BitTooLongReason(text);
        return false;
      }
      if (fault != TBitFault::None) {
        error = QStringLiteral("Bit%1: skriv «kabeltype; lengde i m» med en kjent kabeltype").arg(n);
        return false;
      }
      def.Bits.push_back(bit);
    }
    if (def.Bits.empty()) {
      error = QStringLiteral("linjetuner uten Bit1=…");
      return false;
    }
    def.LavesteFrekvens_MHz = NumberOrZero(value("LavesteFrekvens_MHz"));
  }

  def.QSpole = NumberOrZero(value("QSpole"));
  def.QKondensator = NumberOrZero(value("QKondensator"));
  def.Kontaktmotstand_mOhm = NumberOrZero(value("Kontaktmotstand_mOhm"));
  def.Seriemotstand_mOhm = NumberOrZero(value("Seriemotstand_mOhm"));
  def.Inngangskapasitans_pF = NumberOrZero(value("Inngangskapasitans_pF"));
  if (!ParseMinimumL(value("MinimumL_uH"), def.MinimumL_uH)) def.MinimumL_uH = 0.2;
  if (!ParseContactL(value("Kontaktinduktans_nH"), def.Kontaktinduktans_nH)) def.Kontaktinduktans_nH = 20.0;
  def.Kondensatorside = value("Kondensatorside", QStringLiteral("Begge sider"));
  if (!ParseValueList(value("EkstraCAntenne_pF"), 1e-12, def.EkstraCAntenneList)) def.EkstraCAntenneList.clear();
  def.EkstraCAntenne_pF = 0.0;
  for (const double c : def.EkstraCAntenneList) def.EkstraCAntenne_pF += c / 1e-12;
  if (!ParseQPairs(value("QSpole_MHz"), def.QSpoleFreqs_MHz, def.QSpoleValues)) {
    def.QSpoleFreqs_MHz.clear();
    def.QSpoleValues.clear();
  }
  def.MaksEffektW = NumberOrZero(value("MaksEffektW"));
  def.Tilpasningsomraade = value("Tilpasningsomraade");
  def.Kilde = value("Kilde");
  def.Sikkerhet = value("Sikkerhet", QStringLiteral("Ukjent"));
  def.Merknad = value("Merknad");
  return true;
}

bool LoadTunerDef(const QString& path, TTunerDef& def, QString& error) {
  def = TTunerDef{};
  QByteArray data;
  QString reason;
  if (!ReadWholeFile(path, kTunerFileMaxBytes, data, reason)) {
    error = QStringLiteral("kan ikke åpnes (") + reason + u')';
    return false;
  }
  return LoadTunerDefFromData(data, path, def, error);
}

bool LoadTunerDefQuiet(const QString& path, TTunerDef& def) {
  QString error;
  return LoadTunerDef(path, def, error);
}

QByteArray TunerDefToData(const TTunerDef& def, const QByteArray& existing) {
  TIniFile ini;
  ini.LoadData(existing);
  ini.EraseSection(kSection);
  auto put = [&](const char* key, const QString& v) { ini.WriteString(kSection, QString::fromLatin1(key), v); };

  put("Navn", def.Navn);
  put("Type", def.Type);
  put("Kobling", def.Kobling);
  const bool stepless = IsSteplessKobling(def.Kobling);
  if (stepless) {
    put("Variant", def.Variant);
    put("Element1", FormatElement(def.ElementKind[0], def.ElementMin[0], def.ElementMax[0]));
    put("Element2", FormatElement(def.ElementKind[1], def.ElementMin[1], def.ElementMax[1]));
    put("Element3", FormatElement(def.ElementKind[2], def.ElementMin[2], def.ElementMax[2]));
  } else {
    put("L_uH", FormatValueList(def.L, 5, 1e-6));
    put("C_pF", FormatValueList(def.C, 3, 1e-12));
  }
  put("QSpole", GeneralOrEmpty(def.QSpole));
  put("QKondensator", GeneralOrEmpty(def.QKondensator));
  put("Kontaktmotstand_mOhm", GeneralOrEmpty(def.Kontaktmotstand_mOhm));
  put("Seriemotstand_mOhm", GeneralOrEmpty(def.Seriemotstand_mOhm));
  put("Inngangskapasitans_pF", GeneralOrEmpty(def.Inngangskapasitans_pF));
  put("MinimumL_uH", RoundedGeneral(def.MinimumL_uH, 6));
  if (IsLKobling(def.Kobling)) put("Kontaktinduktans_nH", RoundedGeneral(def.Kontaktinduktans_nH, 3));
  if (!stepless) {
    put("Kondensatorside", def.Kondensatorside);
    put("EkstraCAntenne_pF", def.EkstraCAntenneList.empty() ? GeneralOrEmpty(def.EkstraCAntenne_pF)
                                                            : FormatValueList(def.EkstraCAntenneList, 2, 1e-12));
  }
  for (size_t i = 0; i < def.Bits.size(); ++i)
    ini.WriteString(kSection, QStringLiteral("Bit%1").arg(i + 1), FormatBit(def.Bits[i]));
  if (TunerKindOf(def) == TTunerKind::Line) put("LavesteFrekvens_MHz", GeneralOrEmpty(def.LavesteFrekvens_MHz));
  put("QSpole_MHz", FormatQPairs(def.QSpoleFreqs_MHz, def.QSpoleValues));
  put("MaksEffektW", GeneralOrEmpty(def.MaksEffektW));
  put("Tilpasningsomraade", def.Tilpasningsomraade);
  put("Kilde", def.Kilde);
  put("Sikkerhet", def.Sikkerhet);
  put("Merknad", def.Merknad);
  return ini.ToData();
}

bool SaveTunerDef(const TTunerDef& def, QString& error) {
  error.clear();
  const QFileInfo info(def.FileName);
  if (def.FileName.isEmpty() || info.fileName().isEmpty()) {
    error = QStringLiteral("mangler filnavn");
    return false;
  }
  std::error_code ec;
  // std::filesystem rather than QDir::mkpath, for the system's reason when it fails.
  std::filesystem::create_directories(std::filesystem::path(info.absolutePath().toStdU16String()), ec);
  if (ec) {
    error = QStringLiteral("mappen kan ikke lages (") + FileErrorText(ec.value()) + u')';
    return false;
  }
  QByteArray existing;
  if (info.isFile()) {
    // Other sections of the file are kept, so a file that cannot be read is not overwritten.
    if (!ReadWholeFile(def.FileName, kTunerFileMaxBytes, existing, error)) return false;
  }
  return WriteFileAtomically(def.FileName, TunerDefToData(def, existing), error);
}

// ---------------------------------------------------------------------------
// Folders and catalogue

QString TunerFileName(const QString& name) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"æ", "ae"}, {"ø", "o"}, {"å", "a"}, {"Æ", "ae"}, {"Ø", "o"}, {"Å", "a"}, {"ä", "a"},
      {"ö", "o"},  {"ü", "u"}, {"Ä", "a"}, {"Ö", "o"},  {"Ü", "u"}, {"é", "e"}, {"×", "x"},
  };
  QString t = name;
  for (const auto& [from, to] : kTable) t.replace(QString::fromUtf8(from), QString::fromUtf8(to));
  const QByteArray bytes = t.toUtf8();
  QByteArray out;
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out.append(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    } else if (c == ' ' || c == ',' || c == '.' || c == '(' || c == ')') {
      if (!out.isEmpty() && !out.endsWith('_')) out.append('_');
    }
  }
  while (out.endsWith('_')) out.chop(1);
  if (out.isEmpty()) out = "tuner";
  return QString::fromLatin1(out) + QStringLiteral(".tuner");
}

QString UniqueOwnFileName(const QString& name, const QString& current) {
  QString base = TunerFileName(name);
  base.chop(6);  // ".tuner"
  const QString folder = OwnFolder(false);
  QString candidate = folder + base + QStringLiteral(".tuner");
  for (int n = 2; QFileInfo::exists(candidate) && !SameFileName(candidate, current); ++n)
    candidate = folder + base + u'_' + QString::number(n) + QStringLiteral(".tuner");
  return candidate;
}

namespace {

// With System, a link to a device or a FIFO is listed too, so that it is reported
// (and refused by the reader) rather than silently left out.
QStringList TunerFilesIn(const QDir& dir) {
  return dir.entryList({QStringLiteral("*.tuner")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
}

bool SameNameExists(const TTunerDefs& defs, const QString& name) {
  return std::any_of(defs.begin(), defs.end(), [&](const TTunerDef& d) { return CompareNames(d.Navn, name) == 0; });
}

// Empty for a file the tuner reader would refuse anyway.
QString Md5Hex(const QString& path) {
  QByteArray data;
  QString error;
  if (!ReadWholeFile(path, kTunerFileMaxBytes, data, error)) return QString();
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

}  // namespace

void LoadTunerFolder(const QString& folder, bool isOwn, TTunerDefs& catalogue, QStringList* errors) {
  const size_t start = catalogue.size();
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  if (!dir.exists()) return;
  for (const QString& file : TunerFilesIn(dir)) {
    TTunerDef def;
    QString error;
    if (LoadTunerDef(dir.filePath(file), def, error)) {
      def.IsOwn = isOwn;
      catalogue.push_back(std::move(def));
    } else if (errors) {
      errors->append(dir.dirName() + u'\\' + ReadableText(file, 255) + QStringLiteral(": ") + error);
    }
  }
  std::stable_sort(catalogue.begin() + static_cast<std::ptrdiff_t>(start), catalogue.end(),
                   [](const TTunerDef& a, const TTunerDef& b) { return CompareNames(a.Navn, b.Navn) < 0; });
}

void LoadAllTuners(TTunerDefs& catalogue, QStringList* errors) {
  catalogue.clear();
  LoadTunerFolder(PredefinedFolder(), false, catalogue, errors);
  LoadTunerFolder(OwnFolder(false), true, catalogue, errors);
}

bool StoreOwnTuner(TTunerDef& def, const QString& previousPath, QString& error) {
  OwnFolder(true);
  def.FileName = UniqueOwnFileName(def.Navn, previousPath);
  def.IsOwn = true;
  if (!SaveTunerDef(def, error)) return false;
  // Only a file of "egne" is ever removed here, whatever path the caller passes.
  if (!previousPath.isEmpty() && !SameFileName(previousPath, def.FileName) &&
      SameFileName(QFileInfo(previousPath).absolutePath(), OwnFolder(false)) && QFileInfo(previousPath).isFile())
    QFile::remove(previousPath);
  return true;
}

bool MigrateOldFolder(const QString& oldFolder, QStringList& copied, QString& error) {
  if (oldFolder.isEmpty()) return true;
  const QDir old(oldFolder);
  if (!old.exists()) return true;
  if (SameFileName(oldFolder, OwnFolder(false))) return true;

  TTunerDefs predefined, own;
  LoadTunerFolder(PredefinedFolder(), false, predefined, nullptr);
  LoadTunerFolder(OwnFolder(false), true, own, nullptr);
  const QDir predefinedDir(PredefinedFolder());
  const QString knownDigest = QString::fromLatin1(kKnownOldTunerDigest);

  for (const QString& file : TunerFilesIn(old)) {
    const QString path = old.filePath(file);
    const QString digest = Md5Hex(path);
    if (!digest.isEmpty()) {
      const QString predefinedPath = predefinedDir.filePath(file);
      if (QFileInfo(predefinedPath).isFile() && Md5Hex(predefinedPath) == digest) continue;
      if (!knownDigest.isEmpty() && digest == knownDigest) continue;
    }
    TTunerDef def;
    if (!LoadTunerDefQuiet(path, def)) continue;
    if (SameNameExists(predefined, def.Navn)) def.Navn += QStringLiteral(" (egen)");
    if (SameNameExists(own, def.Navn)) continue;
    OwnFolder(true);
    def.FileName = UniqueOwnFileName(def.Navn, QString());
    def.IsOwn = true;
    if (!SaveTunerDef(def, error)) return false;
    own.push_back(def);
    copied.append(def.Navn);
  }
  return true;
}

bool MigrateOldFolders(QStringList& copied, QString& error) {
  copied.clear();
  error.clear();
  if (!MigrateOldFolder(OldFolder1(), copied, error)) return false;
  return MigrateOldFolder(OldFolder2(), copied, error);
}
