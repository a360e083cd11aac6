/*
 * Reads an antenna measurement of any supported kind: bytes become text without an encoding mark,
 * the first telling lines decide the format, and one of three readers gets the text.
 * LoadMeasurement starts from a file and LoadMeasurementFromBytes from memory, while TS1PReadJob
 * runs the former on its own thread. The thread and its owner share a control block, through which
 * TLineWalker reports progress and learns that it should stop. The remaining functions are helpers
 * for numbers, messages and line walking.
 */
#include "io/measurement.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "io/asdmeasurement.h"
#include "io/csvmeasurement.h"
#include "io/fileio.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed, and the UTF-8 bytes
// of "å" would be trimmed as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

QString LowerSuffix(const QString& fileName) { return QFileInfo(fileName).suffix().toLower(); }

bool IsCsvName(const QString& suffix) {
  return suffix == u"csv" || suffix == u"txt" || suffix == u"tsv" || suffix == u"dat";
}

// Every token of the line, split at blanks and tabs, is a number: with decimalComma
// also where one comma stands for the point.
bool AllNumbers(QStringView line, bool decimalComma, qsizetype& count) {
  count = 0;
  for (const QStringView token : line.tokenize(u' ', Qt::SkipEmptyParts)) {
    for (const QStringView part : token.tokenize(u'\t', Qt::SkipEmptyParts)) {
      QString text = part.toString();
      if (decimalComma) {
        // Exactly one comma per token: "14,2" passes, but "14", "1,2,3" and "1.234,5" each make
        // the whole line fail.
        if (text.count(u',') != 1 || text.contains(u'.')) return false;
        text.replace(u',', u'.');
      }
      double v = 0.0;
      // Only NotANumber fails the line; any other result of ReadNumber still counts as a number.
      if (ReadNumber(text, v) == TNumberRead::NotANumber) return false;
      ++count;
    }
  }
  return count > 0;
}

bool IsTouchstoneOptionWord(QStringView word) {
  static const char* const kWords[] = {"HZ", "KHZ", "MHZ", "GHZ", "S", "Y", "Z", "H", "G", "MA", "DB", "RI", "R"};
  for (const char* w : kWords)
    if (word.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// Gives the next line as a view into the walked bytes, without its line break, so those bytes must
// outlive the view. False means the end of the text or a requested stop; after a stop each further
// call is false too.
bool TLineWalker::Next(QByteArrayView& line) {
  const qsizetype n = FBytes.size();
  if (FStopped || FPos >= n) return false;
  if (FControl && FPos >= FNextControl) {
    // The shared atomics are touched about once per 64 KiB, not for each line, so a stop takes
    // effect at the first line that begins after the next such mark.
    FNextControl = FPos + (qsizetype{1} << 16);
    if (FControl->Stop.load(std::memory_order_relaxed)) {
      FStopped = true;
      return false;
    }
    // Position 65536 of 262144 bytes gives 250. FPos is below n here, so the value stays under
    // 1000, which is left to ReportDone.
    FControl->Permille.store(static_cast<int32_t>(static_cast<double>(FPos) / static_cast<double>(n) * 1000.0),
                             std::memory_order_relaxed);
  }
  const char* const base = FBytes.data();
  const char* const last = base + n;
  const char* stop = base + FPos;
  while (stop != last && *stop != '\r' && *stop != '\n') ++stop;
  const qsizetype end = stop - base;
  ++FLineNo;
  line = FBytes.sliced(FPos, end - FPos);
  FPos = end;
  // CR, LF and CR LF each end one line. "a", CR LF, LF, "b" gives "a", an empty line and "b", so
  // the line numbers in messages also count empty lines.
  if (FPos < n && FBytes[FPos] == '\r') ++FPos;
  if (FPos < n && FBytes[FPos] == '\n' && (FPos == end || FBytes[end] == '\r')) ++FPos;
  return true;
}

void TLineWalker::ReportDone() const {
  if (FControl) FControl->Permille.store(1000, std::memory_order_relaxed);
}

// Cuts every byte up to and including the space from both ends, control characters too. The result
// is a view into the same bytes, and empty when nothing else is there.
QByteArrayView TrimmedBytes(QByteArrayView bytes) {
  qsizetype a = 0, b = bytes.size();
  while (a < b && IsBlankOrControl(bytes[a])) ++a;
  while (b > a && IsBlankOrControl(bytes[b - 1])) --b;
  return bytes.sliced(a, b - a);
}

// `text` ends up pointing either into `bytes` or, after a conversion from UTF-16 or UTF-32, into
// `storage`. The caller must keep both alive and unchanged while it uses `text`.
bool MeasurementTextBytes(QByteArrayView bytes, QByteArray& storage, QByteArrayView& text, QString& error) {
  // UTF-32 before UTF-16: FF FE 00 00 begins with the UTF-16 mark.
  const struct {
    const char* mark;
    qsizetype size;
    QStringConverter::Encoding encoding;
  } marks[] = {
      {"\xFF\xFE\x00\x00", 4, QStringConverter::Utf32LE},
      {"\x00\x00\xFE\xFF", 4, QStringConverter::Utf32BE},
      {"\xFF\xFE", 2, QStringConverter::Utf16LE},
      {"\xFE\xFF", 2, QStringConverter::Utf16BE},
  };
  text = bytes;
  for (const auto& m : marks) {
    // The size is given explicitly because the UTF-32 marks contain NUL bytes, at which a plain C
    // string would end.
    if (!bytes.startsWith(QByteArrayView(m.mark, m.size))) continue;
    QStringDecoder decoder(m.encoding, QStringDecoder::Flag::Stateless);
    storage = QString(decoder.decode(bytes.sliced(m.size))).toUtf8();
    text = storage;
    break;
  }
  // A mark left in place would hide the first character, such as "{" or "#", from
  // DetectMeasurementFormat.
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  // Text here is UTF-8 or Latin-1: NUL bytes (UTF-16 without its mark is full of them)
  // mean something else.
  if (!text.isEmpty() && std::memchr(text.data(), 0, static_cast<size_t>(text.size())) != nullptr) {
    error = QCoreApplication::translate("Measurement", "Filen er ikke tekst i UTF-8, Latin-1 eller UTF-16.");
    return false;
  }
  return true;
}

// The order of the table decides, not the position in the text: when several names occur, the
// earliest entry wins. Empty when none is found.
QString ProgramNamedIn(QStringView text) {
  // Longer names first, so "AntScope2" is not taken for "AntScope".
  static const struct {
    const char* written;
    const char* shown;
  } kPrograms[] = {
      {"AntScope2", "AntScope2"},     {"AntScope", "AntScope"},       {"NanoVNA-Saver", "NanoVNA-Saver"},
      {"NanoVNASaver", "NanoVNA-Saver"}, {"NanoVNA Saver", "NanoVNA-Saver"}, {"NanoVNA-App", "NanoVNA-App"},
      {"NanoVNA-QT", "NanoVNA-QT"},   {"LibreVNA", "LibreVNA"},       {"vna/J", "vna/J"},
      {"SimSmith", "SimSmith"},       {"scikit-rf", "scikit-rf"},     {"AIM4170", "AIM4170"},
      {"AIM 4170", "AIM4170"},        {"VNWA", "VNWA"},               {"miniVNA", "miniVNA"},
      {"RigExpert", "RigExpert"},     {"HFSS", "HFSS"},               {"Qucs", "Qucs"},
  };
  for (const auto& p : kPrograms)
    if (text.contains(QLatin1StringView(p.written), Qt::CaseInsensitive)) return QString::fromLatin1(p.shown);
  return {};
}

// Checks the grammar first and converts afterwards, independent of the locale. "5.", ".5" and
// "-1e3" are numbers; ".", "1e", "nan" and text with blanks are not. `v` is written only on
// success.
bool PlainNumber(QByteArrayView t, double& v) {
  const char* const p = t.data();
  const qsizetype n = t.size();
  qsizetype i = 0;
  if (i < n && (p[i] == '+' || p[i] == '-')) ++i;
  qsizetype digits = 0;
  while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++digits;
  if (i < n && p[i] == '.') {
    ++i;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (p[i] == 'e' || p[i] == 'E')) {
    ++i;
    if (i < n && (p[i] == '+' || p[i] == '-')) ++i;
    qsizetype exponent = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  if (i != n) return false;
  // std::from_chars accepts no leading "+", so it is skipped. The scan above has already refused
  // "+-5", which would otherwise pass as -5.
  const char* first = p[0] == '+' ? p + 1 : p;
  double x = 0.0;
  const auto res = std::from_chars(first, p + n, x);
  // A value outside the range of double, such as "1e999", is refused here although its grammar is
  // right.
  if (res.ec != std::errc() || res.ptr != p + n || !std::isfinite(x)) return false;
  v = x;
  return true;
}

// Copies the text to a small ASCII buffer, turning a decimal comma into a point, and leaves the
// grammar to the byte version: "14,2" becomes "14.2". Without decimalComma the comma is copied as
// it is and refused there. Texts longer than 64 characters are not numbers.
bool PlainNumber(QStringView t, double& v, bool decimalComma) {
  char ascii[64];
  if (t.size() > static_cast<qsizetype>(sizeof ascii)) return false;
  bool comma = false, point = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    // The cast below keeps only the low byte: U+0131 would become 0x31, the digit "1".
    if (c >= 0x80) return false;
    ascii[i] = static_cast<char>(c);
    point |= c == u'.';
    if (c == u',' && decimalComma) {
      if (comma) return false;
      comma = true;
      ascii[i] = '.';
    }
  }
  if (comma && point) return false;  // "1.234,5" is no number here
  return PlainNumber(QByteArrayView(ascii, t.size()), v);
}

QString NotANumberMessage(qint64 lineNo, QStringView token) {
  // The token goes in last, so a "%1" inside it is not replaced by the line number.
  return QCoreApplication::translate("Measurement", "Linje %1: «%2» er ikke et tall.").arg(lineNo).arg(ReadableText(token));
}

QString TooLargeMessage(qint64 lineNo, QStringView token) {
  return QCoreApplication::translate("Measurement", "Linje %1: «%2» er et for stort tall.").arg(lineNo).arg(ReadableText(token));
}

QString StoppedMessage() { return QCoreApplication::translate("Measurement", "Lesingen ble avbrutt."); }

QString NoPointsMessage() { return QCoreApplication::translate("Measurement", "Fant ingen målepunkter i filen."); }

// Gives an upper limit for reserving memory; minBytesPerPoint must be above zero. With 6 bytes per
// point, 1000 bare line feeds could be 1001 lines, but the bytes limit the result to 1000 / 6 + 1
// = 167.
size_t PointsToReserve(QByteArrayView bytes, qsizetype minBytesPerPoint) {
  // No file has more points than lines (CR LF ends one), nor more than its bytes allow.
  qsizetype lines = 1;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == n || bytes[i + 1] != '\n'))) ++lines;
  return static_cast<size_t>(std::min(lines, n / minBytesPerPoint + 1));
}

// Computes r(1 + gamma) / (1 - gamma): gamma 0 gives r, and gamma -1 gives 0. At gamma 1 the
// divisor would be zero, so the real part is moved to 0.999999; with r = 50 the result is then
// about 100 million ohms instead of infinity.
complex ImpedanceFromGamma(complex gamma, double r) {
  if (Abs(complex{1.0, 0.0} - gamma) < 1e-12) gamma.re = 0.999999;
  return r * ((complex{1.0, 0.0} + gamma) / (complex{1.0, 0.0} - gamma));
}

// Content comes before the name: an opening "{", "[" or "#" settles the format whatever the
// extension says. Blank lines do not count towards the 200 looked at, but "!" comments do.
TMeasurementFormat DetectMeasurementFormat(QByteArrayView text, const QString& fileName) {
  const QString suffix = LowerSuffix(fileName);
  const bool touchstoneName = TouchstonePortsFromName(fileName) > 0 || suffix == u"ts";
  TLineWalker lines(text);
  QByteArrayView raw;
  // A look at the first lines that say something; far down in a file nothing new is told.
  for (int looked = 0; looked < 200 && lines.Next(raw);) {
    const QByteArrayView line = TrimmedBytes(raw);
    if (line.isEmpty()) continue;
    ++looked;
    const char first = line.front();
    if (first == '{') return TMeasurementFormat::Asd;
    if (first == '!') continue;  // a Touchstone comment; CSV has none of its own
    if (first == '[') return TMeasurementFormat::Touchstone;
    // The start of a line is enough to judge it, so a file that is one huge line is not decoded
    // whole.
    const QString decoded = DecodeTextLine(line.first(std::min<qsizetype>(line.size(), 4096)));
    if (first == '#') {
      // "# MHz S RI R 50" is Touchstone's option line, "#Frequency(MHz);R;X" a header.
      const QString rest = decoded.mid(1).simplified();
      if (rest.isEmpty() || IsTouchstoneOptionWord(rest.section(u' ', 0, 0)))
        return TMeasurementFormat::Touchstone;
      return TMeasurementFormat::Csv;
    }
    // The first line of values (or of column names) settles it where it can.
    if (IsCsvName(suffix)) return TMeasurementFormat::Csv;
    qsizetype count = 0;
    // Plain numbers count as CSV only when there are at least two, a tab is present and the name
    // does not suggest Touchstone. "14.2 0.5 0.1" with blanks is Touchstone, while the same values
    // with tabs under a neutral name are CSV.
    if (AllNumbers(decoded, false, count)) return touchstoneName || count < 2 || !decoded.contains(u'\t')
                                                       ? TMeasurementFormat::Touchstone
                                                       : TMeasurementFormat::Csv;
    // "14,2 0,5 0,1": Touchstone with decimal commas, which its reader refuses by name.
    if (!decoded.contains(u';') && AllNumbers(decoded, true, count) && count >= 3) return TMeasurementFormat::Touchstone;
    if (decoded.contains(u',') || decoded.contains(u';') || decoded.contains(u'\t')) return TMeasurementFormat::Csv;
    return TMeasurementFormat::Touchstone;
  }
  // Reached only when the lines looked at were all blank or "!" comments; then the extension alone
  // decides.
  if (suffix == u"asd") return TMeasurementFormat::Asd;
  return IsCsvName(suffix) ? TMeasurementFormat::Csv : TMeasurementFormat::Touchstone;
}

bool LoadMeasurementFromBytes(QByteArrayView bytes, const QString& fileName, TS1PData& data, double& refOhm,
                              QString& error, TS1PReadControl* control) {
  // Declared here because `text` may point into it until the chosen reader returns.
  QByteArray storage;
  QByteArrayView text;
  if (!MeasurementTextBytes(bytes, storage, text, error)) return false;
  switch (DetectMeasurementFormat(text, fileName)) {
    case TMeasurementFormat::Touchstone:
      return LoadS1PFromBytes(text, data, refOhm, error, control, TouchstonePortsFromName(fileName));
    case TMeasurementFormat::Csv: return LoadCsvMeasurement(text, data, refOhm, error, control);
    case TMeasurementFormat::Asd: return LoadAsdMeasurement(text, data, refOhm, error, control);
  }
  return false;
}

bool LoadMeasurement(const QString& fileName, TS1PData& data, double& refOhm, QString& error,
                     TS1PReadControl* control) {
  QByteArray bytes;
  if (!ReadWholeFile(fileName, kS1PFileMaxBytes, bytes, error)) {
    error = AsSentence(error);
    return false;
  }
  return LoadMeasurementFromBytes(bytes, fileName, data, refOhm, error, control);
}

QStringList MeasurementFileFilters() {
  // Either case of every extension: the dialog matches them as written.
  const auto patterns = [](std::initializer_list<const char*> extensions) {
    QStringList out;
    for (const char* e : extensions) {
      const QString lower = QStringLiteral("*.") + QString::fromLatin1(e);
      // "s1p" gives "*.s1p *.S1P"; Qt's file dialogs expect the patterns of one filter separated
      // by blanks.
      out << lower << lower.toUpper();
    }
    return out.join(u' ');
  };
  return {QCoreApplication::translate("Measurement", "Antennemålinger (%1)")
              .arg(patterns({"s1p", "s2p", "s3p", "s4p", "ts", "csv", "txt", "asd"})),
          QCoreApplication::translate("Measurement", "Touchstone (%1)").arg(patterns({"s1p", "s2p", "s3p", "s4p", "ts"})),
          QCoreApplication::translate("Measurement", "CSV fra analysator (%1)").arg(patterns({"csv", "txt"})),
          QCoreApplication::translate("Measurement", "AntScope2 (%1)").arg(patterns({"asd"})), QCoreApplication::translate("Measurement", "Alle filer (*)")};
}

TS1PReadJob::TS1PReadJob(QString fileName) : FFileName(std::move(fileName)) {}

// Asks the reader to stop and waits for it, since the thread uses this object's members and
// destroying a joinable std::thread ends the program. The wait lasts until the reader notices the
// stop or finishes.
TS1PReadJob::~TS1PReadJob() {
  FControl.Stop.store(true, std::memory_order_relaxed);
  if (FThread.joinable()) FThread.join();
}

void TS1PReadJob::Start() {
  // The thread stays joinable after its work is done, so a second Start does nothing and a job
  // reads its file once.
  if (FThread.joinable()) return;
  FThread = std::thread([this] {
    FOk = LoadMeasurement(FFileName, FData, FRefOhm, FError, &FControl);
    // Stored last and with release order: whoever sees true through an acquire load also sees the
    // finished FOk, FData, FRefOhm and FError. Before that, those members belong to the thread.
    FFinished.store(true, std::memory_order_release);
  });
}
