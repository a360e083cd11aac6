#include "io/csvmeasurement.h"
#include <QCoreApplication>

#include <QHash>
#include <QList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "io/measurement.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// ---- fields of a line ----

// The separator of one line, quotes respected: ";" before tab before "," (a line with ";"
// may hold decimal commas), and blanks when there is none of them.
QChar LineSeparator(QStringView line) {
  bool quoted = false, semicolon = false, tab = false, comma = false;
  for (const QChar c : line) {
    if (c == u'"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == u';') semicolon = true;
    else if (c == u'\t') tab = true;
    else if (c == u',') comma = true;
  }
  return semicolon ? QChar(u';') : tab ? QChar(u'\t') : comma ? QChar(u',') : QChar(u' ');
}

// No analyser writes this many columns; the fields past them are never split.
constexpr qsizetype kMaxColumns = 1000;

// Splits at `separator` (blanks: at runs of blanks), each field trimmed and taken out of
// its quotes, at most `maxFields` of them. Views into the line.
void SplitFields(QStringView line, QChar separator, QList<QStringView>& fields, qsizetype maxFields = kMaxColumns) {
  fields.clear();
  const qsizetype n = line.size();
  qsizetype i = 0;
  if (separator == u' ') {
    while (i < n && fields.size() < maxFields) {
      while (i < n && line[i].isSpace()) ++i;
      if (i >= n) break;
      const qsizetype start = i;
      bool quoted = false;
      while (i < n && (quoted || !line[i].isSpace())) {
        if (line[i] == u'"') quoted = !quoted;
        ++i;
      }
      QStringView f = line.sliced(start, i - start);
      if (f.size() >= 2 && f.front() == u'"' && f.back() == u'"') f = f.sliced(1, f.size() - 2);
      fields.append(f);
    }
    return;
  }
  while (true) {
    const qsizetype start = i;
    bool quoted = false;
    while (i < n && (quoted || line[i] != separator)) {
      if (line[i] == u'"') quoted = !quoted;
      ++i;
    }
    QStringView f = line.sliced(start, i - start).trimmed();
    if (f.size() >= 2 && f.front() == u'"' && f.back() == u'"') f = f.sliced(1, f.size() - 2).trimmed();
    fields.append(f);
    if (i >= n || fields.size() >= maxFields) break;
    ++i;  // past the separator; a separator at the end leaves an empty last field
  }
}

enum class TNumberField { Number, Empty, NotANumber, TooLarge };

// A field as a number; with `decimalComma` one "," may stand for the point.
TNumberField FieldNumber(QStringView field, bool decimalComma, double& v) {
  if (field.isEmpty()) return TNumberField::Empty;
  if (PlainNumber(field, v, decimalComma)) return TNumberField::Number;
  TNumberRead read = ReadNumber(field, v);
  if (read == TNumberRead::NotANumber && decimalComma && field.count(u',') == 1 && !field.contains(u'.')) {
    QString dotted = field.toString();
    dotted.replace(u',', u'.');
    read = ReadNumber(dotted, v);
  }
  switch (read) {
    case TNumberRead::Number: return TNumberField::Number;
    case TNumberRead::TooLarge: return TNumberField::TooLarge;
    case TNumberRead::NotANumber: break;
  }
  return TNumberField::NotANumber;
}

// ---- column names ----

enum class TColumn { Unknown, Frequency, R, X, GammaRe, GammaIm, LossDb, MagLinear, Phase, ZMag, ZAngle, Swr };

struct TColumnName {
  TColumn Kind = TColumn::Unknown;
  QString Trace;           // "s11" of LibreVNA's "S11_Real"; empty for a plain name
  double UnitFactor = 0;   // of a frequency: 1 … 1e9; 0 when the name gives none
  bool Radians = false;    // of an angle
};

double FrequencyUnit(QStringView unit) {
  if (unit == u"hz") return 1.0;
  if (unit == u"khz") return 1e3;
  if (unit == u"mhz") return 1e6;
  if (unit == u"ghz") return 1e9;
  return 0.0;
}

bool IsUnitWord(const QString& unit) {
  // Lower case: "Ω" is "ω" here.
  static const QStringList kUnits = QString::fromUtf8("hz khz mhz ghz ohm ohms ω db deg degree degrees grader ° rad "
                                                      "radians s")
                                        .split(u' ');
  return kUnits.contains(unit);
}

TColumn QuantityOf(const QString& name) {
  static const struct {
    TColumn kind;
    const char* names;  // space-separated, lower case, without blanks, "-" and "."
  } kTable[] = {
      {TColumn::Frequency, "frequency freq frekvens frek f hz khz mhz ghz frequenz fq"},
      {TColumn::R, "r rs resistance resistans motstand re(z) real(z) zreal zre rz r(z) seriesr serier realz"},
      {TColumn::X, "x xs reactance reaktans im(z) imag(z) zimag zim xz x(z) seriesx seriex imagz"},
      {TColumn::GammaRe, "re real reell realdel reelldel re(s11) real(s11) s11re s11real res11 reals11 re(γ) "
                         "re(gamma) reγ regamma gammare re(rho) rhore"},
      {TColumn::GammaIm, "im imag imaginary imaginær imaginaer imaginærdel im(s11) imag(s11) s11im s11imag "
                         "s11imaginary ims11 imags11 im(γ) im(gamma) imγ imgamma gammaim im(rho) rhoim"},
      {TColumn::LossDb, "returnloss rl returtap refleksjonstap s11db logmag s11logmag db |s11|db"},
      {TColumn::MagLinear, "mag magnitude |s11| s11mag s11magnitude |γ| |gamma| rho |rho| |Γ| linmag"},
      {TColumn::Phase, "phase fase phi ang s11phase s11angle s11ang arg(s11) ∠s11 vinkel phase(s11) angle"},
      {TColumn::ZMag, "|z| zmag z impedance impedans zabs abs(z) |z|ohm"},
      {TColumn::ZAngle, "theta θ zangle zphase angle(z) arg(z) phase(z) zarg ∠z"},
      {TColumn::Swr, "swr vswr ståbølgeforhold sbf"},
  };
  static const QHash<QString, TColumn> kByName = [] {
    QHash<QString, TColumn> byName;
    for (const auto& row : kTable)
      for (const QString& n : QString::fromUtf8(row.names).split(u' ')) byName.insert(n, row.kind);
    return byName;
  }();
  return kByName.value(name, TColumn::Unknown);
}

TColumnName ClassifyColumn(QStringView field) {
  QString text = field.trimmed().toString().toLower();
  while (text.startsWith(u'#') || text.startsWith(u'!')) text = text.mid(1).trimmed();
  // A unit in brackets at the end: "Frequency (MHz)", "Phase[deg]", "R(Ω)".
  QString unit;
  for (const auto& [open, close] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
    if (!text.endsWith(close)) continue;
    const qsizetype at = text.lastIndexOf(open);
    if (at < 0) continue;
    const QString inside = text.mid(at + 1, text.size() - at - 2).trimmed();
    if (IsUnitWord(inside)) {
      unit = inside;
      text = text.left(at).trimmed();
    }
    break;
  }
  QString name;
  for (const QChar c : text)
    if (!c.isSpace() && c != u'-' && c != u'.') name += c;
  // "Frequency in MHz" and "Frequency/MHz" carry the unit in the name.
  for (const char* u : {"ghz", "mhz", "khz", "hz"}) {
    const QString w = QString::fromLatin1(u);
    for (const QString& joiner : {QStringLiteral("in"), QStringLiteral("/"), QStringLiteral("_")})
      if (name.size() > w.size() + joiner.size() && name.endsWith(joiner + w) && unit.isEmpty()) {
        unit = w;
        name.chop(w.size() + joiner.size());
      }
  }
  TColumnName column;
  column.Kind = QuantityOf(name);
  if (column.Kind == TColumn::Unknown) {
    // LibreVNA: "<trace>_<quantity>".
    const qsizetype under = name.lastIndexOf(u'_');
    if (under > 0) {
      column.Kind = QuantityOf(name.mid(under + 1));
      if (column.Kind != TColumn::Unknown) column.Trace = name.left(under);
    }
  }
  if (column.Kind == TColumn::Frequency) {
    column.UnitFactor = FrequencyUnit(unit.isEmpty() ? QStringView(name) : QStringView(unit));
  }
  // A magnitude in dB is a loss as well.
  if (column.Kind == TColumn::MagLinear && unit == u"db") column.Kind = TColumn::LossDb;
  column.Radians = unit == u"rad" || unit == u"radians";
  return column;
}

// ---- layouts ----

enum class TLayout { RX, Gamma, LossPhase, MagPhase, ZPolar };

struct TColumnsUsed {
  TLayout Layout = TLayout::RX;
  int32_t Frequency = -1;
  int32_t A = -1, B = -1;  // the two values of the layout, in its order
  bool Radians = false;
  double UnitFactor = 0.0;
};

// The program a header belongs to, by the names it writes and nobody else does.
QString ProgramOfHeader(const QList<QStringView>& fields, bool hashed) {
  QStringList names;
  for (const QStringView f : fields) {
    QString n;
    for (const QChar c : f.toString().toLower())
      if (!c.isSpace() && c != u'#') n += c;
    names << n;
  }
  const auto starts = [&](std::initializer_list<const char*> want) {
    if (names.size() < static_cast<qsizetype>(want.size())) return false;
    qsizetype i = 0;
    for (const char* w : want)
      if (names[i++] != QLatin1StringView(w)) return false;
    return true;
  };
  if (hashed && names.size() == 3 && starts({"frequency(mhz)", "r", "x"})) return QStringLiteral("AntScope2");
  if (names.size() == 3 && starts({"frequency(hz)", "returnloss(db)", "phase(deg)"}))
    return QStringLiteral("vna/J (ZPlots)");
  if (starts({"frequency(hz)", "returnloss(db)", "phase(deg)", "rs", "swr", "xs"})) return QStringLiteral("vna/J");
  if (starts({"mhz", "swr", "rs", "xs", "zmag", "theta"})) return QStringLiteral("AIM4170");
  if (names.size() >= 3 && names.front() == u"frequency") {
    bool traces = true;
    for (qsizetype i = 1; i < fields.size(); ++i) traces &= !ClassifyColumn(fields[i]).Trace.isEmpty();
    if (traces) return QStringLiteral("LibreVNA");
  }
  return {};
}

// Chooses the columns: a frequency and the first pair that gives an impedance, R and X
// before Γ before a loss or magnitude with its phase before |Z| with its angle. Of
// LibreVNA's traces S11 goes first, and a transmission (S21, S12) is never a reflection.
bool ChooseColumns(const std::vector<TColumnName>& columns, TColumnsUsed& used) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].Kind == TColumn::Frequency && columns[i].Trace.isEmpty()) {
      used.Frequency = static_cast<int32_t>(i);
      used.UnitFactor = columns[i].UnitFactor;
      break;
    }
  if (used.Frequency < 0) return false;
  QStringList traces{QString(), QStringLiteral("s11")};
  for (const TColumnName& c : columns)
    if (!c.Trace.isEmpty() && !traces.contains(c.Trace) && c.Trace != u"s21" && c.Trace != u"s12") traces << c.Trace;
  const auto find = [&](const QString& trace, TColumn kind) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i].Kind == kind && columns[i].Trace == trace) return static_cast<int32_t>(i);
    return -1;
  };
  const struct {
    TLayout layout;
    TColumn a, b;
  } kPairs[] = {{TLayout::RX, TColumn::R, TColumn::X},
                {TLayout::Gamma, TColumn::GammaRe, TColumn::GammaIm},
                {TLayout::LossPhase, TColumn::LossDb, TColumn::Phase},
                {TLayout::MagPhase, TColumn::MagLinear, TColumn::Phase},
                {TLayout::ZPolar, TColumn::ZMag, TColumn::ZAngle}};
  for (const QString& trace : traces)
    for (const auto& pair : kPairs) {
      const int32_t a = find(trace, pair.a), b = find(trace, pair.b);
      if (a < 0 || b < 0) continue;
      used.Layout = pair.layout;
      used.A = a;
      used.B = b;
      used.Radians = columns[static_cast<size_t>(b)].Radians;
      return true;
    }
  return false;
}

QString UnknownColumnsMessage(qint64 lineNo, const QList<QStringView>& fields) {
  QStringList shown;
  for (const QStringView f : fields) {
    if (shown.size() == 12) {
      shown << QStringLiteral("…");
      break;
    }
    shown << QStringLiteral("«%1»").arg(ReadableText(f.trimmed()));
  }
  return QCoreApplication::translate("CsvMeasurement",
             "Linje %1: kjenner ikke igjen kolonnene i CSV-filen (fant %2). Kjente oppsett: frekvens med R og X, "
             "med reell og imaginær del av S11, med returtap eller |S11| og fase, eller med |Z| og vinkel; "
             "uten overskrift tre kolonner: frekvens, R, X eller frekvens, Re S11, Im S11.")
      .arg(lineNo)
      .arg(shown.join(QStringLiteral(", ")));
}

complex Polar(double magnitude, double angle, bool radians) {
  const double a = radians ? angle : angle * std::numbers::pi / 180.0;
  return {magnitude * std::cos(a), magnitude * std::sin(a)};
}

// Without a unit the size of the numbers tells: analysers write hertz or megahertz,
// and no antenna is measured at 100 000 MHz or below 100 kHz.
double UnitFromMagnitude(const TS1PData& points) {
  double largest = 0.0;
  for (const TS1PPoint& p : points) largest = std::max(largest, std::fabs(p.FreqHz));
  return largest >= 1e5 ? 1.0 : 1e6;
}

QString SkippedNote(int64_t skipped) {
  const int count = static_cast<int>(std::min<int64_t>(skipped, INT32_MAX));
  return QCoreApplication::translate("CsvMeasurement", "%n linjer uten verdi hoppet over", nullptr, count);
}

}  // namespace

// A line before the data as a header: its names and the columns they give.
struct THeader {
  QString Line;
  qint64 LineNo = 0;
  bool Layout = false;  // its names give a layout
  TColumnsUsed Used;
};

THeader HeaderOf(const QString& line, qint64 lineNo) {
  THeader h{line, lineNo, false, {}};
  QList<QStringView> names;
  SplitFields(line, LineSeparator(line), names);
  std::vector<TColumnName> columns;
  for (const QStringView n : names) columns.push_back(ClassifyColumn(n));
  h.Layout = ChooseColumns(columns, h.Used);
  return h;
}

bool LoadCsvMeasurement(QByteArrayView text, TS1PData& data, double& refOhm, QString& error,
                        TS1PReadControl* control) {
  TLineWalker lines(text, control);
  QByteArrayView raw;
  QString source;
  // Before the first line of numbers: the header is the last line whose names give a
  // layout. Titles, "#" comments and a row of units below the header are only looked
  // at for the program's name; without a header, a line of names split by "," ";" or
  // tab refuses the file with its names.
  THeader header, unknown;
  int looked = 0;  // lines tried as a header; a thousand of them before any data is no CSV
  QString first;   // the first line of numbers
  qint64 firstLine = 0;
  QList<QStringView> fields;
  int64_t skippedBefore = 0;
  while (lines.Next(raw)) {
    const QByteArrayView trimmed = TrimmedBytes(raw);
    if (trimmed.isEmpty()) continue;
    const QString line = DecodeTextLine(trimmed);
    // Touchstone's "!" and "//" begin comments, never a header.
    if (line.startsWith(u'!') || line.startsWith(QStringLiteral("//"))) {
      if (source.isEmpty()) source = ProgramNamedIn(line);
      continue;
    }
    const QChar separator = LineSeparator(line);
    SplitFields(line, separator, fields);
    double v = 0.0;
    const bool decimalComma = separator == u';' || separator == u'\t';
    if (!fields.isEmpty() && FieldNumber(fields.front(), decimalComma, v) == TNumberField::Number) {
      first = line;
      firstLine = lines.LineNo();
      break;
    }
    if (source.isEmpty()) source = ProgramNamedIn(line);
    // ";;" says nothing: after a header it is a row without values.
    if (std::all_of(fields.begin(), fields.end(), [](QStringView f) { return f.isEmpty(); })) {
      if (header.Layout) ++skippedBefore;
      continue;
    }
    if (fields.size() < 2 || looked >= 1000) continue;
    ++looked;
    THeader candidate = HeaderOf(line, lines.LineNo());
    if (candidate.Layout) {
      header = std::move(candidate);
      unknown = {};
    } else if (separator != u' ' && !header.Layout && !line.startsWith(u'#')) {
      unknown = std::move(candidate);
    }
  }
  if (lines.Stopped()) {
    error = StoppedMessage();
    return false;
  }
  if (!unknown.Line.isEmpty()) {
    QList<QStringView> names;
    SplitFields(unknown.Line, LineSeparator(unknown.Line), names);
    error = UnknownColumnsMessage(unknown.LineNo, names);
    return false;
  }
  if (first.isEmpty()) {
    error = NoPointsMessage();
    return false;
  }

  // The data's separator is that of their first line (AntScope2 writes its header with
  // ";" and its numbers with ","); a decimal comma only where "," cannot separate.
  const QChar separator = LineSeparator(first);
  const bool decimalComma = separator == u';' || separator == u'\t';
  TColumnsUsed used;
  const bool headerless = !header.Layout;
  if (!headerless) {
    used = header.Used;
    QList<QStringView> names;
    SplitFields(header.Line, LineSeparator(header.Line), names);
    if (const QString program = ProgramOfHeader(names, header.Line.startsWith(u'#')); !program.isEmpty())
      source = program;
  } else {
    SplitFields(first, separator, fields);
    qsizetype count = fields.size();
    if (count == 4 && fields.back().isEmpty()) count = 3;  // "1;2;3;"
    if (count != 3) {
      error = QCoreApplication::translate("CsvMeasurement",
                  "Linje %1: en CSV-fil uten overskrift må ha tre kolonner (frekvens, R, X eller frekvens, Re S11, "
                  "Im S11); linjen har %2.")
                  .arg(firstLine)
                  .arg(count);
      return false;
    }
    used.Frequency = 0;
    used.A = 1;
    used.B = 2;
  }
  const int32_t needed = std::max({used.Frequency, used.A, used.B}) + 1;

  TS1PData points;
  points.reserve(PointsToReserve(text, 6));
  int64_t skipped = skippedBefore;
  // Header-less files are told apart by their numbers: the first line that rules out Γ
  // (|Γ| > 1) and the first that rules out R and X (R < 0).
  qint64 notGammaLine = 0, notRxLine = 0;
  const auto readLine = [&](QStringView line, qint64 lineNo) {
    SplitFields(line, separator, fields, needed);
    if (fields.size() < needed) {
      ++skipped;
      return true;
    }
    double v[3] = {};
    const int32_t at[3] = {used.Frequency, used.A, used.B};
    bool missing = false;
    for (int k = 0; k < 3; ++k) {
      const QStringView f = fields[at[k]];
      switch (FieldNumber(f, decimalComma, v[k])) {
        case TNumberField::Number: break;
        case TNumberField::Empty: missing = true; break;
        case TNumberField::TooLarge: error = TooLargeMessage(lineNo, f); return false;
        case TNumberField::NotANumber: error = NotANumberMessage(lineNo, f); return false;
      }
    }
    if (missing) {
      ++skipped;
      return true;
    }
    complex z;
    if (headerless) {
      // Decided at the end; the two values wait in the impedance.
      z = {v[1], v[2]};
      if (notGammaLine == 0 && std::hypot(v[1], v[2]) > 1.05) notGammaLine = lineNo;
      if (notRxLine == 0 && v[1] < 0.0) notRxLine = lineNo;
    } else {
      switch (used.Layout) {
        case TLayout::RX: z = {v[1], v[2]}; break;
        case TLayout::Gamma: z = ImpedanceFromGamma({v[1], v[2]}, 50.0); break;
        // A return loss is positive, |S11| in dB negative; ZPlots writes either sign.
        case TLayout::LossPhase:
          z = ImpedanceFromGamma(Polar(std::pow(10.0, -std::fabs(v[1]) / 20.0), v[2], used.Radians), 50.0);
          break;
        case TLayout::MagPhase: z = ImpedanceFromGamma(Polar(v[1], v[2], used.Radians), 50.0); break;
        case TLayout::ZPolar: z = Polar(v[1], v[2], used.Radians); break;
      }
      if (!std::isfinite(z.re) || !std::isfinite(z.im)) {
        error = TooLargeMessage(lineNo, fields[used.A]);
        return false;
      }
    }
    points.push_back({v[0], z});
    return true;
  };
  if (!readLine(first, firstLine)) return false;
  while (lines.Next(raw)) {
    const QByteArrayView trimmed = TrimmedBytes(raw);
    if (trimmed.isEmpty()) continue;
    if (!readLine(DecodeTextLine(trimmed), lines.LineNo())) return false;
  }
  if (lines.Stopped()) {
    error = StoppedMessage();
    return false;
  }
  if (points.empty()) {
    error = NoPointsMessage();
    return false;
  }

  TS1PValues values = TS1PValues::Impedance;
  if (headerless) {
    if (notGammaLine == 0) {
      // NanoVNA-App writes Γ without a header.
      values = TS1PValues::Reflection;
      for (TS1PPoint& p : points) p.Z = ImpedanceFromGamma(p.Z, 50.0);
    } else if (notRxLine != 0) {
      error = QCoreApplication::translate("CsvMeasurement",
                  "Linje %1: filen har ingen overskrift, og tallene passer verken som frekvens, R, X (R er negativ "
                  "her) eller som frekvens, Re S11, Im S11 (|Γ| er større enn 1 på linje %2).")
                  .arg(notRxLine)
                  .arg(notGammaLine);
      return false;
    }
  } else if (used.Layout != TLayout::RX && used.Layout != TLayout::ZPolar) {
    values = TS1PValues::Reflection;
  }
  const double unit = used.UnitFactor > 0.0 ? used.UnitFactor : UnitFromMagnitude(points);
  for (TS1PPoint& p : points) {
    p.FreqHz *= unit;
    if (!std::isfinite(p.FreqHz)) {
      error = QCoreApplication::translate("CsvMeasurement", "En frekvens i filen er for stor.");
      return false;
    }
  }
  lines.ReportDone();
  if (points.capacity() > 2 * points.size()) points.shrink_to_fit();
  points.Format = QStringLiteral("CSV");
  points.Source = source;
  points.RefOhm = 50.0;
  points.Values = values;
  if (skipped > 0) points.Notes << SkippedNote(skipped);
  refOhm = points.RefOhm;
  data = std::move(points);
  error.clear();
  return true;
}
