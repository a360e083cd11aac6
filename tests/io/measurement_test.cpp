// Opening measurements of every format: Touchstone with every option, version 2 and
// any number of ports, the text encodings and line ends, the format detection, and
// the real files of the programs hams use.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "io/measurement.h"
#include "io/touchstone.h"
#include "support/qt_print.h"

namespace {

// The build must define the macro as a string literal, because it is joined to the next one at
// compile time. The closing slash lets a case append a relative file name directly.
const QString kInstruments = QStringLiteral(VINDULO_TESTDATA_DIR "/instruments/");

// Ref starts at -1, a reference that no test expects, so a reader that reports success without
// setting it fails the comparison instead of passing on a leftover value.
struct TRead {
  bool Ok = false;
  TS1PData Data;
  double Ref = -1;
  QString Error;
};

// Reads from memory, so a test needs no file on disk; the name only serves as a hint to the format
// and the ports. The result is returned whether or not the read succeeded, so the caller has to
// check Ok before it indexes Data.
TRead Read(const QByteArray& bytes, const QString& name) {
  TRead r;
  r.Ok = LoadMeasurementFromBytes(bytes, name, r.Data, r.Ref, r.Error);
  return r;
}

// Both parts are judged against the magnitude of the whole impedance: 2000 + j500 allows about
// 2.1e-6 Ω, and a resistance of 0.0009 Ω beside a reactance of -502.86 Ω allows about 5e-7 Ω. The
// added 1 keeps a usable tolerance near zero.
void ExpectZ(const complex& got, const complex& want) {
  const double tol = 1e-9 * (1.0 + Abs(want));
  EXPECT_NEAR(got.re, want.re, tol);
  EXPECT_NEAR(got.im, want.im, tol);
}

// Seventeen significant digits are enough for a double to read back as the same value, so a
// difference after the round trip does not come from the writing. The longest text, such as a
// negative number with a three-digit exponent, takes 24 characters and fits the buffer.
std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// ---- writing Touchstone, independently of the reader ----

enum class TParam { S, Z, Y };
// Selects how Pair writes a complex number: real and imaginary part, magnitude and degrees, or
// decibels and degrees.
enum class TFmt { RI, MA, DB };

// UnitFactor is the number of hertz in one Unit, and nothing checks that the two agree. Version
// must be 1 or 2: FileValue treats everything but 1 as version 2, while WriteTouchstone adds the
// keywords only for exactly 2.
struct TTouchstoneCase {
  TParam Param;
  TFmt Fmt;
  const char* Unit;
  double UnitFactor;
  double R;
  int Version;
};

// The last branch catches whatever is neither S nor Z, so a new enumerator would be written as Y
// until it gets a branch of its own. FmtWord does the same with DB.
const char* ParamWord(TParam p) { return p == TParam::S ? "S" : p == TParam::Z ? "Z" : "Y"; }
const char* FmtWord(TFmt f) { return f == TFmt::RI ? "RI" : f == TFmt::MA ? "MA" : "DB"; }

// The number pair a file holds for impedance z: Γ against R, or Z and Y, normalised
// to R in version 1 and in ohms and siemens in version 2 (as the Touchstone format
// defines them and scikit-rf reads them).
std::complex<double> FileValue(const TTouchstoneCase& c, std::complex<double> z) {
  switch (c.Param) {
    // With z = 47 and R = 75 this gives -28 / 122, about -0.2295.
    case TParam::S: return (z - c.R) / (z + c.R);
    case TParam::Z: return c.Version == 1 ? z / c.R : z;
    // Normalising 1/z to the conductance 1/R gives R/z. For z = 47 and R = 75 the file holds about
    // 1.596 in version 1 and 0.02128 S in version 2.
    case TParam::Y: return c.Version == 1 ? c.R / z : 1.0 / z;
  }
  return {};
}

// std::arg gives radians, while the file wants degrees, hence the factor 180 / π. The DB form
// needs a value other than zero, since the logarithm of zero is minus infinity and would be
// written as text that is no number.
std::string Pair(TFmt f, std::complex<double> v) {
  switch (f) {
    case TFmt::RI: return Num(v.real()) + " " + Num(v.imag());
    case TFmt::MA: return Num(std::abs(v)) + " " + Num(std::arg(v) * 180 / M_PI);
    // Amplitudes take the factor 20, for Z and Y as well as for reflections: a magnitude of 0.5
    // becomes about -6.02.
    case TFmt::DB: return Num(20 * std::log10(std::abs(v))) + " " + Num(std::arg(v) * 180 / M_PI);
  }
  return {};
}

// No point may equal a reference used in the round trip (50, 75 or 12.5 Ω), because its reflection
// would be zero and have no decibel value. The points cover a pure resistance, both signs of
// reactance, and impedances far below and far above the references in resistance.
const std::vector<std::pair<double, std::complex<double>>> kPoints = {
    {1.8e6, {47, 0}}, {3.65e6, {30, -20}}, {7.1e6, {120, 85}}, {14.2e6, {3.2, -150}}, {28.5e6, {2000, 500}},
};

// Builds the file in the order the reader meets it: version, option line, the version 2 keywords,
// the data and the end mark. Only Num, Pair and FileValue shape the numbers, so an error in the
// reader's own conversions cannot cancel out here.
QByteArray WriteTouchstone(const TTouchstoneCase& c) {
  std::string out = "! written by the test\n";
  if (c.Version == 2) out += "[Version] 2.0\n";
  // Version 2 takes the reference from [Reference]; its option line says another.
  out += std::string("# ") + c.Unit + " " + ParamWord(c.Param) + " " + FmtWord(c.Fmt) + " R " +
         (c.Version == 2 ? "50" : Num(c.R)) + "\n";
  // The frequency count is taken from kPoints, so the table can grow without the header
  // contradicting the data.
  if (c.Version == 2)
    out += "[Number of Ports] 1\n[Number of Frequencies] " + std::to_string(kPoints.size()) + "\n[Reference] " +
           Num(c.R) + "\n[Network Data]\n";
  // Dividing by the factor puts the frequency in the unit of the option line: 14.2e6 Hz is written
  // as about 0.0142 under GHz. A tab follows the frequency and a space splits the pair, so both
  // separators are exercised.
  for (const auto& [f, z] : kPoints) out += Num(f / c.UnitFactor) + "\t" + Pair(c.Fmt, FileValue(c, z)) + "\n";
  if (c.Version == 2) out += "[End]\n";
  return QByteArray::fromStdString(out);
}

}  // namespace

// Every parameter, format, unit and reference, in both versions: the file the test
// writes reads back to the impedances it was written from.
TEST(MeasurementTouchstone, EveryOptionCombinationRoundTrips) {
  const struct {
    const char* unit;
    double factor;
  } units[] = {{"Hz", 1}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}};
  int cases = 0;
  for (const TParam param : {TParam::S, TParam::Z, TParam::Y})
    for (const TFmt fmt : {TFmt::RI, TFmt::MA, TFmt::DB})
      for (const auto& unit : units)
        for (const double r : {50.0, 75.0, 12.5})
          for (const int version : {1, 2}) {
            const TTouchstoneCase c{param, fmt, unit.unit, unit.factor, r, version};
            const QByteArray file = WriteTouchstone(c);
            // The trace prints the whole generated file when a check fails, which shows the
            // failing combination without a debugger.
            SCOPED_TRACE(file.toStdString());
            const TRead got = Read(file, QStringLiteral("roundtrip.s1p"));
            ASSERT_TRUE(got.Ok) << got.Error.toStdString();
            // This has to be fatal, because the loop below indexes Data up to the size of kPoints.
            ASSERT_EQ(got.Data.size(), kPoints.size());
            // An exact comparison is possible because 50, 75 and 12.5 are exact in binary. In
            // version 2 the cases with 75 and 12.5 also prove that the 50 of the option line was
            // overruled.
            EXPECT_EQ(got.Ref, r);
            EXPECT_EQ(got.Data.RefOhm, r);
            EXPECT_EQ(got.Data.Format, version == 1 ? "Touchstone" : "Touchstone 2.0");
            for (size_t i = 0; i < kPoints.size(); ++i) {
              // Dividing by the unit and multiplying back may round in the last bit, which is
              // about 4e-9 Hz at 28.5 MHz, so a millionth of a hertz leaves ample room.
              EXPECT_NEAR(got.Data[i].FreqHz, kPoints[i].first, 1e-6);
              ExpectZ(got.Data[i].Z, {kPoints[i].second.real(), kPoints[i].second.imag()});
            }
            ++cases;
          }
  // Guards against a loop that silently runs too few times: 216 combinations are expected. A fatal
  // failure above leaves the test before this line is reached.
  EXPECT_EQ(cases, 3 * 3 * 4 * 3 * 2);
}

// Small files with impedances worked out by hand or taken from scikit-rf: what the
// values are given against, and the notes the reader leaves.
TEST(MeasurementTouchstone, FixturesGiveTheirImpedances) {
  const double d4 = -4 * M_PI / 180;
  // Two expectations need arithmetic. The open end equals 50 (1 + g) / (1 - g) at g = 0.999999,
  // about 100 MΩ, so it must stay finite. The two-port Z is Z11 - Z12 Z21 / (Z22 + 75) = 50 + j25
  // - (175 + j25) / (175 + j50), where 75 is the reference of port 2.
  const struct {
    const char* name;
    const char* file;
    const char* text;
    size_t points;
    double lastHz;
    complex z;  // of the last point
    // The reference of port 1, which is the first number where [Reference] lists several.
    double ref;
    TS1PValues values;
    const char* note;  // empty: none
  } cases[] = {
      // As scikit-rf reads them.
      {"kHz, DB, R 75", "a.s1p", "# kHz S DB R 75\n7100 -6.5 123.4\n", 1, 7.1e6, {33.36188149905465, 33.95897577762658},
       75, TS1PValues::Reflection, ""},
      {"GHz, MA, R 100", "b.s1p", "# GHz S MA R 100\n0.0142 0.7 -45\n", 1, 14.2e6,
       {101.98969774753613, -197.96990126240937}, 100, TS1PValues::Reflection, ""},
      {"Hz, RI, R 50.0", "c.s1p", "# Hz S RI R 50.0\n14000000 -0.3 0.4\n", 1, 14e6,
       {20.27027027027027, 21.62162162162162}, 50, TS1PValues::Reflection, ""},
      {"two-port DB", "d.s2p", "# MHz S DB R 50\n3.5 -3.1 -170.5 -20 10 -20 10 -1 5\n", 1, 3.5e6,
       {8.888043914974869, -4.024268349551012}, 50, TS1PValues::Reflection, "S11 fra en toportsfil"},
      {"Z normalised to R (version 1)", "z.s1p", "# MHz Z RI R 75\n14 0.5 -0.25\n", 1, 14e6, {37.5, -18.75}, 75,
       TS1PValues::NormalisedImpedance, ""},
      {"Y normalised to R (version 1)", "y.s1p", "# MHz Y RI R 50\n1 0.5 0.25\n", 1, 1e6, {80, -40}, 50,
       TS1PValues::NormalisedAdmittance, ""},
      {"Y of nothing is an open end", "y0.s1p", "# MHz Y RI R 50\n1 0 0\n", 1, 1e6, {50 * 1.999999 / 1e-6, 0}, 50,
       TS1PValues::NormalisedAdmittance, ""},
      {"version 2 Z in ohms, no R", "v2.ts",
       "[Version] 2.0\n# MHz Z MA\n[Number of Ports] 1\n[Reference] 20.0\n[Network Data]\n100 74.25 -4\n[End]\n", 1,
       100e6, {74.25 * std::cos(d4), 74.25 * std::sin(d4)}, 20, TS1PValues::Impedance, ""},
      {"version 2.1", "v21.ts", "[Version] 2.1\n# GHz S RI R 50\n1 0 0\n", 1, 1e9, {50, 0}, 50,
       TS1PValues::Reflection, ""},
      {"version 2 cut short of its number of frequencies", "v2.ts",
       "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 3\n[Network Data]\n1 0 0\n2 0 0\n",
       2, 2e9, {50, 0}, 50, TS1PValues::Reflection, "filen sier 3 frekvenser, men har 2"},
      {"version 2 information and text after [End]", "v2.ts",
       "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 1\n[Begin Information]\n1 2 3\n[End Information]\n"
       "[Network Data]\n1 0 0\n[End]\n2 0.5 0\n",
       1, 1e9, {50, 0}, 50, TS1PValues::Reflection, ""},
      {"version 2 keywords in any case, [Reference] on the next line", "v2.s2p",
       "[version] 2.0\n# MHz S RI\n[number of ports] 2\n[two-port data order] 12_21\n[REFERENCE]\n75 50\n"
       "[Network Data]\n1 0 0 9 9 9 9 9 9\n[End]\n",
       1, 1e6, {75, 0}, 75, TS1PValues::Reflection, "S11 fra en toportsfil"},
      {"two-port S: S11 only", "a.s2p", "# MHz S MA R 50\n10 0.5 0 0.1 0 0.1 0 0.3 0\n20 0 0 1 1 1 1 1 1\n", 2,
       20e6, {50, 0}, 50, TS1PValues::Reflection, "S11 fra en toportsfil"},
      {"two-port noise data after the network data", "n.s2p",
       "# GHz S RI R 50\n1 0 0 0 0 0 0 0 0\n2 0.5 0 0 0 0 0 0 0\n1 2.5 0.3 45 0.4\n2 2.7 0.3 50 0.4\n", 2, 2e9,
       {150, 0}, 50, TS1PValues::Reflection, "S11 fra en toportsfil"},
      // Port 1 with port 2 ended in its reference, as scikit-rf's z2s gives it:
      // references 50 and 75 Ω give 49.0377358490566 + j25.13207547169811 Ω.
      {"two-port Z of version 2 with two references", "z.s2p",
       "[Version] 2.0\n# MHz Z RI\n[Number of Ports] 2\n[Reference] 50 75\n[Network Data]\n"
       "1 50 25 10 5 15 -5 100 50\n[End]\n",
       1, 1e6, {49.0377358490566, 25.13207547169811}, 50, TS1PValues::Impedance, "S11 fra en toportsfil"},
      {"two-port Y of version 2, upper matrix", "y.s2p",
       "[Version] 2.0\n# MHz Y RI\n[Number of Ports] 2\n[Matrix Format] Upper\n[Reference] 50\n[Network Data]\n"
       "1 0.02 0 0 0 0.01 0\n[End]\n",
       1, 1e6, {50, 0}, 50, TS1PValues::Admittance, "S11 fra en toportsfil"},
      {"three ports wrap over three lines", "t.s3p",
       "# MHz S RI R 50\n1 0.5 0 1 1 1 1\n 1 1 1 1 1 1\n 1 1 1 1 1 1\n2 0 0 1 1 1 1\n 1 1 1 1 1 1\n 1 1 1 1 1 1\n",
       2, 2e6, {50, 0}, 50, TS1PValues::Reflection, "S11 fra en fil med 3 porter"},
      {"four ports renamed .s1p: the content tells", "four.s1p",
       "# MHz S RI R 50\n"
       "1 0.5 0 1 1 1 1 1 1\n1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1\n"
       "2 0 0 1 1 1 1 1 1\n1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1\n",
       2, 2e6, {50, 0}, 50, TS1PValues::Reflection, "S11 fra en fil med 4 porter"},
      {"comments anywhere, tabs and frequencies out of order", "c.s1p",
       "! NanoVNA-App\n! more\n# Hz S RI R 50.0\n! after\n3\t0.5\t0 ! x\n\n1  0  0\n! end", 2, 1, {50, 0}, 50,
       TS1PValues::Reflection, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead got = Read(QByteArray(c.text), QString::fromUtf8(c.file));
    ASSERT_TRUE(got.Ok) << got.Error.toStdString();
    // Fatal, since back() below needs at least one point; each case expects one or more.
    ASSERT_EQ(got.Data.size(), c.points);
    // The last point in file order, not the highest frequency: the case out of order lists 3 Hz
    // and then 1 Hz and expects 1 Hz here. The comparison allows a few units in the last place for
    // the scaling to hertz.
    EXPECT_DOUBLE_EQ(got.Data.back().FreqHz, c.lastHz);
    ExpectZ(got.Data.back().Z, c.z);
    EXPECT_EQ(got.Ref, c.ref);
    EXPECT_EQ(got.Data.Values, c.values);
    // Joining turns an empty list into an empty text, so one comparison covers both no note and an
    // unexpected extra one.
    EXPECT_EQ(got.Data.Notes.join(";"), QString::fromUtf8(c.note));
  }
  EXPECT_EQ(Read("[Version] 2.1\n1 0 0\n", "v.ts").Data.Format, "Touchstone 2.1");
  // Whatever else stands after [Version] is not shown.
  EXPECT_EQ(Read("[Version] 2.0 \x1B[2J trailing\n1 0 0\n", "v.ts").Data.Format, "Touchstone 2.0");
}

TEST(MeasurementTouchstone, FilesItRefuses) {
  const struct {
    const char* name;
    const char* file;
    const char* text;
    const char* error;
  } cases[] = {
      {"Z of three ports", "z.s3p", "# MHz Z RI R 50\n1 1 1 1 1 1 1\n1 1 1 1 1 1\n1 1 1 1 1 1\n",
       "Linje 1: Z- og Y-parametre leses bare fra filer med én eller to porter (filen har 3)."},
      {"a frequency cut short", "cut.s2p", "# MHz S RI R 50\n1 0 0 0 0\n 0 0\n",
       "Linje 2: frekvensen har for få verdier for en fil med 2 porter."},
      {"mixed mode", "m.s4p", "[Version] 2.0\n# GHz S RI\n[Number of Ports] 4\n[Mixed-Mode Order] D2,1 C2,1\n",
       "Linje 4: filer med blandet modus ([Mixed-Mode Order]) støttes ikke."},
      {"no number of ports", "p.ts", "[Version] 2.0\n# GHz S RI\n[Number of Ports] two\n",
       "Linje 3: «two» er ikke et antall porter."},
      {"keyword without bracket", "k.ts", "[Version 2.0\n", "Linje 1: nøkkelordet mangler «]»."},
      {"reference of zero", "r.ts", "[Version] 2.0\n# GHz S RI\n[Reference] 0\n1 0 0\n",
       "Linje 3: referansemotstanden «0» må være større enn 0 Ω."},
      {"decimal commas", "comma.s1p", "# MHz S RI R 50\n14,2 0,5 0,1\n",
       "Linje 2: «14,2» har desimalkomma; Touchstone-filer skriver tall med punktum."},
      {"decimal comma in a value", "comma.s1p", "# MHz S RI R 50\n14.2 0,5 0.1\n",
       "Linje 2: «0,5» har desimalkomma; Touchstone-filer skriver tall med punktum."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead got = Read(QByteArray(c.text), QString::fromUtf8(c.file));
    EXPECT_FALSE(got.Ok);
    EXPECT_EQ(got.Error, QString::fromUtf8(c.error));
    // A refused file must leave no points behind, even when the fault comes after the header.
    EXPECT_TRUE(got.Data.empty());
  }
}

// Line ends of any system, byte-order marks and the encodings instruments write.
TEST(MeasurementText, EncodingsAndLineEnds) {
  // Carriage return, line feed and the pair of both are mixed in one text, and the last line has
  // no end at all. The å matters too: its single ISO-8859-1 byte followed by a plain letter is not
  // valid UTF-8, so the reader has to notice and choose another decoding.
  const QString text = QString::fromUtf8("! målt på taket\r# MHz S RI R 75\n14 0 0\r\n14.1 0 0\r14.2 0 0");
  // Each call makes its own encoder, because the byte-order mark is written only at the start of
  // an encoder's output.
  const auto encoded = [&](QStringConverter::Encoding e) {
    QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
    // encode() returns a lazy object that refers to the encoder, so it is turned into bytes here
    // while the encoder still exists.
    return QByteArray(encoder.encode(text));
  };
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"UTF-8", text.toUtf8()},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
      {"ISO-8859-1 (vna/J)", text.toLatin1()},
      {"UTF-16 LE with byte-order mark", encoded(QStringConverter::Utf16LE)},
      {"UTF-16 BE with byte-order mark", encoded(QStringConverter::Utf16BE)},
      {"UTF-32 LE with byte-order mark", encoded(QStringConverter::Utf32LE)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead got = Read(c.bytes, QStringLiteral("m.s1p"));
    ASSERT_TRUE(got.Ok) << got.Error.toStdString();
    ASSERT_EQ(got.Data.size(), 3u);
    EXPECT_EQ(got.Data[2].FreqHz, 14.2e6);
    // A reflection of zero gives exactly the reference, so 75 Ω shows that the option line
    // survived the decoding along with the numbers.
    EXPECT_EQ(got.Data[2].Z, (complex{75, 0}));
  }
  // The messages count physical lines whatever ends them.
  const TRead bad = Read("# MHz\r\n1 0 0\r2 0 0\n3 0", QStringLiteral("m.s1p"));
  EXPECT_EQ(bad.Error, "Linje 4: forventet frekvens og to verdier.");
}

// The content decides; the name only where the content leaves it open.
TEST(MeasurementText, FormatDetection) {
  // The table pairs texts with misleading names. A hash sign alone does not settle it: "#hz s ri"
  // is an option line, while "#Frequency(MHz);R;X" is a table heading. "1 0 0" fits both formats,
  // so there the extension decides, and Touchstone is the answer when that says nothing either.
  const struct {
    const char* text;
    const char* file;
    TMeasurementFormat format;
  } cases[] = {
      {"# MHz S RI R 50\n1 0 0", "x.csv", TMeasurementFormat::Touchstone},
      {"! comment\n#hz s ri\n1 0 0", "x", TMeasurementFormat::Touchstone},
      {"[Version] 2.0\n", "x.txt", TMeasurementFormat::Touchstone},
      {"#Frequency(MHz);R;X\r\n14,50,0", "x.s1p", TMeasurementFormat::Csv},
      {"  {\"DotsNumber\":1}", "x.s1p", TMeasurementFormat::Asd},
      {"Frequency,R,X\n14,50,0", "x.s1p", TMeasurementFormat::Csv},
      {"14000000;0.1;0.2", "x", TMeasurementFormat::Csv},
      {"14000000,0.1,0.2", "", TMeasurementFormat::Csv},
      {"1 0 0", "x.s1p", TMeasurementFormat::Touchstone},
      {"1 0 0", "x.csv", TMeasurementFormat::Csv},
      {"1 0 0", "x", TMeasurementFormat::Touchstone},
      {"14,0 0,5 0,1", "x", TMeasurementFormat::Touchstone},
      {"14,0\t0,5\t0,1", "x.txt", TMeasurementFormat::Csv},
      {"", "x.asd", TMeasurementFormat::Asd},
      {"", "x.CSV", TMeasurementFormat::Csv},
      {"", "x", TMeasurementFormat::Touchstone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.file);
    EXPECT_EQ(DetectMeasurementFormat(QByteArrayView(c.text), QString::fromUtf8(c.file)), c.format);
  }
  // The folder and the case of the letters do not matter, and the number may have several digits.
  // Zero means that the name does not tell, either because the digits are absent or because the
  // last extension is another one.
  EXPECT_EQ(TouchstonePortsFromName("a/b.S4P"), 4);
  EXPECT_EQ(TouchstonePortsFromName("b.s12p"), 12);
  EXPECT_EQ(TouchstonePortsFromName("b.sp"), 0);
  EXPECT_EQ(TouchstonePortsFromName("b.s1p.txt"), 0);
}

// The files of the test data that these programs wrote, each with a point worked out
// by scikit-rf from the same file.
TEST(MeasurementFiles, RealInstrumentFiles) {
  const double d4 = -4 * M_PI / 180;
  // An empty source or note means that none may be reported. Both ends of each file are compared,
  // so a reader that skips or adds lines is caught by the count as well as by the frequencies.
  const struct {
    const char* file;
    size_t points;
    double firstHz, lastHz;
    complex first, last;
    double ref;
    const char* format;
    const char* source;
    const char* note;
  } cases[] = {
      {"nanovna-saver/valid.s1p", 1010, 140e6, 449999106, {8.012449079222485, -2.51086278146134},
       {8.175317177290424, -23.52625836621607}, 50, "Touchstone", "", ""},
      {"nanovna-saver/ma.s2p", 10, 10e6, 100e6, {8.042882497524527, -80.70459936366142},
       {7.3831360733685285, -9.073236117254734}, 50, "Touchstone", "", "S11 fra en toportsfil"},
      {"antscope2/cal_load.s1p", 501, 100, 229600, {50.570773569290594, -979.9342915979547},
       {0.0009098020499940731, -502.85899665885887}, 50, "Touchstone", "AntScope2", ""},
      {"librevna/Mini-circuits_VAT-6+.s2p", 501, 1e6, 6e9, {50.63105345936845, -0.050516596953141826},
       {53.82439678595659, -0.556208340797224}, 50, "Touchstone", "", "S11 fra en toportsfil"},
      {"scikit-rf/ex_7.ts", 5, 100e6, 500e6, {74.25 * std::cos(d4), 74.25 * std::sin(d4)},
       {0.75 * std::cos(-89 * M_PI / 180), 0.75 * std::sin(-89 * M_PI / 180)}, 20, "Touchstone 2.0", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TS1PData data;
    double ref = 0;
    QString error;
    // Goes through the overload that opens a path, unlike the tests above that hand over bytes.
    ASSERT_TRUE(LoadMeasurement(kInstruments + QString::fromUtf8(c.file), data, ref, error)) << error.toStdString();
    ASSERT_EQ(data.size(), c.points);
    EXPECT_NEAR(data.front().FreqHz, c.firstHz, 1e-6);
    EXPECT_NEAR(data.back().FreqHz, c.lastHz, 1e-6);
    ExpectZ(data.front().Z, c.first);
    ExpectZ(data.back().Z, c.last);
    EXPECT_EQ(ref, c.ref);
    EXPECT_EQ(data.Format, QString::fromUtf8(c.format));
    EXPECT_EQ(data.Source, QString::fromUtf8(c.source));
    EXPECT_EQ(data.Notes.join(";"), QString::fromUtf8(c.note));
  }
}

// Every format is read on the worker the window uses for large files.
TEST(MeasurementFiles, ReadJobTakesEveryFormat) {
  // Declared first so that it is destroyed last, after the job and the open file below; its
  // destructor removes the folder.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("antscope.csv");
  {
    QByteArray text = "#Frequency(MHz);R;X\r\n";
    // Five decimals are needed to keep the steps of 1e-5 MHz apart: the rows run from 3.50000 to
    // 3.99999. At 20 bytes a row the file is about 1 MB. The heading uses semicolons and the rows
    // commas, so one separator cannot be assumed for both.
    for (int i = 0; i < 50000; ++i) text += QByteArray::number(3.5 + i * 1e-5, 'f', 5) + ",50.5,-3.25\r\n";
    // The enclosing block ends the life of this QFile, which flushes and closes it before the job
    // opens the same path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(text), text.size());
  }
  TS1PReadJob job(path);
  job.Start();
  while (!job.IsFinished()) std::this_thread::yield();
  // The results are looked at only after IsFinished has returned true, since the worker may still
  // be filling them before that.
  ASSERT_TRUE(job.Ok()) << job.Error().toStdString();
  EXPECT_EQ(job.Data().size(), 50000u);
  EXPECT_EQ(job.Data().Source, "AntScope2");
  EXPECT_EQ(job.Progress(), 1.0);
  // Both numbers are exact in binary, so no tolerance is needed.
  EXPECT_EQ(job.Data().back().Z, (complex{50.5, -3.25}));

  // A stop request ends the read of any format at its next check.
  QByteArray bytes;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bytes = f.readAll();
  TS1PReadControl stop;
  // Set before the call, so the outcome does not depend on how fast the reader is.
  stop.Stop = true;
  TS1PData data;
  double ref = 0;
  QString error;
  EXPECT_FALSE(LoadMeasurementFromBytes(bytes, path, data, ref, error, &stop));
  EXPECT_EQ(error, "Lesingen ble avbrutt.");
}

// Eight frequencies of a four-port file are eight points (its 24 continuation lines are
// none), each port 1's reflection, whatever the file is called.
TEST(MeasurementTouchstone, FourPortFileIsOnePointPerFrequency) {
  QByteArray text = "! 4-port\n# MHz S MA R 50\n";
  for (int i = 0; i < 8; ++i) {
    // The first line of a frequency holds the frequency and four pairs, with port 1's reflection
    // first. number() writes six significant digits, so 0.1 * 3 goes out as 0.3; ExpectZ absorbs
    // the tiny difference from the product used below.
    text += QByteArray::number(10 + i) + " " + QByteArray::number(0.1 * i) + " 0  0.9 10 0.9 10 0.9 10\n";
    // Three more lines of four pairs complete the 16 pairs of a 4 by 4 matrix. They start with
    // 0.9, which would appear as extra points if they were taken for frequencies.
    for (int row = 0; row < 3; ++row) text += "  0.9 10 0.9 10 0.9 10 0.9 10\n";
  }
  // One name agrees with the content, one claims a single port, and two say nothing about ports.
  for (const char* name : {"x.s4p", "x.s1p", "x.txt", ""}) {
    SCOPED_TRACE(name);
    const TRead got = Read(text, QString::fromUtf8(name));
    ASSERT_TRUE(got.Ok) << got.Error.toStdString();
    ASSERT_EQ(got.Data.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(got.Data[i].FreqHz, (10 + i) * 1e6);
      const double g = 0.1 * i;
      // The formula needs g below 1: the last row has g = 0.7 and gives 50 * 1.7 / 0.3, about
      // 283.3 Ω, while ten or more added rows would reach a division by zero.
      ExpectZ(got.Data[i].Z, {50 * (1 + g) / (1 - g), 0});
    }
    EXPECT_EQ(got.Data.Notes, QStringList{"S11 fra en fil med 4 porter"});
  }
}
