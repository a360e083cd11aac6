// The CSV layouts of antenna analysers: every layout against the impedances it must
// give, the rows that are skipped, the files that are refused, and the memory a file of
// any format takes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "io/measurement.h"
#include "support/qt_print.h"

namespace {

// Gathers the four outputs of one load, so that a case can check them together after a single
// call. Ref starts at -1, a value no case expects, so a result of 50 shows that the loader wrote
// it.
struct TRead {
  bool Ok = false;
  TS1PData Data;
  double Ref = -1;
  QString Error;
};

// The bytes go to the loader straight from memory with a file name beside them, so nothing is
// written to disk and a case is just a text and a name. The loader fills Data, Ref and Error by
// reference, and its return value becomes Ok.
TRead Read(const QByteArray& bytes, const char* name) {
  TRead r;
  r.Ok = LoadMeasurementFromBytes(bytes, QString::fromUtf8(name), r.Data, r.Ref, r.Error);
  return r;
}

// Turns a reflection coefficient into an impedance at 50 Ω: z = 50·(1 + Γ)/(1 − Γ). For Γ = 0.2 −
// j0.1 this is 50·(1.2 − j0.1)/(0.8 + j0.1), about 73.08 − j15.38. Γ = 1, an open circuit, would
// divide by zero and must not be passed.
complex FromGamma(complex g) { return 50.0 * ((complex{1, 0} + g) / (complex{1, 0} - g)); }
// The angle is in degrees, as in the files: 0.1 at 45° gives about 0.0707 + j0.0707.
complex Polar(double m, double deg) { return {m * std::cos(deg * M_PI / 180), m * std::sin(deg * M_PI / 180)}; }

// Γ = 0.2 − j0.1 and Γ = 0.1∠45°, as the layouts below write them.
const complex kGammaA = FromGamma({0.2, -0.1});
// A return loss of 20 dB is a magnitude of 10^(−20/20) = 0.1, and 45° is 0.7853981633974483 rad.
// The cases in dB of either sign, in linear |S11| and in radians can therefore share this one
// expected value.
const complex kGammaB = FromGamma(Polar(0.1, 45));

}  // namespace

// Each row holds a whole file as text and what its last point must become. The case name is used
// only for the failure trace and never reaches the loader, so a program named there counts for
// nothing unless the text itself gives it away.
TEST(CsvMeasurement, EveryLayoutGivesItsImpedances) {
  const struct {
    const char* name;
    const char* file;
    const char* text;
    size_t points;
    // In hertz whatever unit the file uses: 14000 under "Frekvens (kHz)" must come out as 14e6.
    double lastHz;
    // An impedance also where the file holds Γ, since the loader converts it; the field after this
    // one tells which form the file had. |Z| = 50 at 90° becomes {0, 50}.
    complex z;  // of the last point
    TS1PValues values;
    // An empty string is compared too: such a file must not be credited to any program.
    const char* source;
  } cases[] = {
      {"AntScope2: header with ';', data with ',', CRLF", "ant.csv",
       "#Frequency(MHz);R;X\r\n14.000000,50.1,-3.2\r\n14.100000,55,2.5\r\n", 2, 14.1e6, {55, 2.5},
       TS1PValues::Impedance, "AntScope2"},
      {"NanoVNA-App: Hz;re;im of Γ without header", "nano.csv", "14000000;0.5;0\n14100000;0.2;-0.1\n", 2, 14.1e6,
       kGammaA, TS1PValues::Reflection, ""},
      {"NanoVNA-App with quoted values", "nano.csv", "\"14000000\";\"0.2\";\"-0.1\"\n", 1, 14e6, kGammaA,
       TS1PValues::Reflection, ""},
      {"vna/J with ','", "vnaj.csv",
       "Frequency(Hz),Return Loss(dB),Phase(deg),Rs,SWR,Xs,|Z|,Theta\n14000000,20,45,55.5,1.2,3.25,55.6,3.3\n", 1,
       14e6, {55.5, 3.25}, TS1PValues::Impedance, "vna/J"},
      {"vna/J with ';' and decimal commas", "vnaj.csv",
       "Frequency(Hz);Return Loss(dB);Phase(deg);Rs;SWR;Xs;|Z|;Theta\n14000000;20,0;45,0;55,5;1,2;3,25;55,6;3,3\n", 1,
       14e6, {55.5, 3.25}, TS1PValues::Impedance, "vna/J"},
      {"vna/J ZPlots, return loss negated", "zplots.csv",
       "\"Frequency(Hz)\",\"Return Loss(dB)\",\"Phase(deg)\"\n14000000,-20,45\n", 1, 14e6, kGammaB,
       TS1PValues::Reflection, "vna/J (ZPlots)"},
      {"return loss positive", "rl.csv", "Frequency (MHz),Return loss (dB),Phase (deg)\n14,20,45\n", 1, 14e6,
       kGammaB, TS1PValues::Reflection, ""},
      {"LibreVNA traces", "libre.csv",
       "Frequency,S11_Real,S11_Imaginary,S21_Real,S21_Imaginary\n14000000,0.2,-0.1,0.5,0.5\n", 1, 14e6, kGammaA,
       TS1PValues::Reflection, "LibreVNA"},
      {"LibreVNA: S11 after S21", "libre.csv", "Frequency,S21_Real,S21_Imaginary,S11_Real,S11_Imaginary\n14e6,0.9,0,0.2,-0.1\n",
       1, 14e6, kGammaA, TS1PValues::Reflection, "LibreVNA"},
      {"LibreVNA impedance trace", "libre.csv", "Frequency,Trace1_Resistance,Trace1_Reactance\n7100000,35,-12\n", 1,
       7.1e6, {35, -12}, TS1PValues::Impedance, "LibreVNA"},
      {"AIM4170", "aim.csv", "MHz, SWR, Rs, Xs, Zmag, Theta\n 3.500, 1.50, 40.0, 10.0, 41.2, 14.0\n", 1, 3.5e6,
       {40, 10}, TS1PValues::Impedance, "AIM4170"},
      {"Norwegian names, kHz, tabs", "nb.txt", "Frekvens (kHz)\tMotstand\tReaktans\n14000\t50\t-10\n", 1, 14e6,
       {50, -10}, TS1PValues::Impedance, ""},
      {"Norwegian, ';' and decimal commas", "nb.csv", "Frekvens (MHz);R (Ω);X (Ω)\n14,2;50,5;-3,25\n", 1, 14.2e6,
       {50.5, -3.25}, TS1PValues::Impedance, ""},
      {"upper case and GHz in brackets", "g.csv", "FREQ [GHZ],RE(S11),IM(S11)\n0.0142,0.2,-0.1\n", 1, 14.2e6,
       kGammaA, TS1PValues::Reflection, ""},
      {"no unit, hertz by size", "f.csv", "Frequency,R,X\n14000000,50,0\n", 1, 14e6, {50, 0},
       TS1PValues::Impedance, ""},
      {"no unit, megahertz by size", "f.csv", "Frequency,R,X\n0.1,50,0\n29.7,51,1\n", 2, 29.7e6, {51, 1},
       TS1PValues::Impedance, ""},
      {"|Z| and its angle", "z.csv", "Freq(MHz),|Z|,Theta\n14,50,90\n", 1, 14e6, {0, 50}, TS1PValues::Impedance,
       ""},
      {"|S11| and a phase in radians", "m.csv", "Frequency (MHz),|S11|,Phase (rad)\n14,0.1,0.7853981633974483\n", 1,
       14e6, kGammaB, TS1PValues::Reflection, ""},
      {"S11 in dB and its phase", "db.csv", "Frequency (Hz),S11 dB,S11 Phase\n14000000,-20,45\n", 1, 14e6, kGammaB,
       TS1PValues::Reflection, ""},
      {"a title above the header names the program", "t.csv",
       "Exported by AntScope2 v1.1.4\nFrequency (MHz),R,X\n14,50,0\n", 1, 14e6, {50, 0}, TS1PValues::Impedance,
       "AntScope2"},
      {"Re and Im before S11, a comment above", "s.csv", "! NanoVNA-App, S11\nFreq (Hz);Re S11;Im S11\n14e6;0,2;-0,1\n",
       1, 14e6, kGammaA, TS1PValues::Reflection, "NanoVNA-App"},
      {"a comment with commas above header-less values", "c.csv", "! exported, 14 MHz\n14000000,0.2,-0.1\n", 1, 14e6,
       kGammaA, TS1PValues::Reflection, ""},
      {"a row of units below the header", "u.csv", "Frequency,R,X\nMHz,Ohm,Ohm\n14,50,0\n", 1, 14e6, {50, 0},
       TS1PValues::Impedance, ""},
      {"\"#\" comments above header-less values", "h.csv", "# NanoVNA-App, export\n# S11\n14000000;0.2;-0.1\n", 1,
       14e6, kGammaA, TS1PValues::Reflection, "NanoVNA-App"},
      {"a title of words above the header", "t.csv", "Dipol for 40 m\nFrekvens (MHz);R;X\n7,1;50;0\n", 1, 7.1e6,
       {50, 0}, TS1PValues::Impedance, ""},
      {"header-less R and X", "rx.csv", "14.0,50,-10\n14.1,60,5\n", 2, 14.1e6, {60, 5}, TS1PValues::Impedance, ""},
      {"header-less with a separator at the end", "rx.csv", "14.0;50;-10;\n", 1, 14e6, {50, -10},
       TS1PValues::Impedance, ""},
      {"columns it does not need", "x.csv", "Frequency(MHz),SWR,R,Note,X\n14,1.1,48,ok,2\n", 1, 14e6, {48, 2},
       TS1PValues::Impedance, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead got = Read(QByteArray(c.text), c.file);
    ASSERT_TRUE(got.Ok) << got.Error.toStdString();
    // Must stop the test on a mismatch: every case expects at least one point, so the calls to
    // back() below are valid only once this holds.
    ASSERT_EQ(got.Data.size(), c.points);
    // Allows a few units in the last place, because scaling a decimal such as 14.1 from MHz may
    // round differently from the literal 14.1e6.
    EXPECT_DOUBLE_EQ(got.Data.back().FreqHz, c.lastHz);
    // The tolerance grows with |z|, and the added 1 keeps it above zero for a small impedance. An
    // exact comparison would fail for 50 Ω at 90°, where the cosine leaves a tiny real part
    // instead of 0.
    EXPECT_NEAR(got.Data.back().Z.re, c.z.re, 1e-9 * (1 + Abs(c.z)));
    EXPECT_NEAR(got.Data.back().Z.im, c.z.im, 1e-9 * (1 + Abs(c.z)));
    EXPECT_EQ(got.Data.Values, c.values);
    // Holds for the tab-separated nb.txt as well.
    EXPECT_EQ(got.Data.Format, "CSV");
    EXPECT_EQ(got.Data.Source, QString::fromUtf8(c.source));
    EXPECT_EQ(got.Ref, 50);
    // Titles, comment lines and a row of units are not measurement rows, so they must not be
    // counted as skipped.
    EXPECT_TRUE(got.Data.Notes.isEmpty());
  }
}

// A row with a value missing is left out and counted; a blank line is no row.
TEST(CsvMeasurement, RowsWithoutValueAreSkippedAndCounted) {
  // Three rows are incomplete: 14.1 lacks R, 14.2 ends before X and 14.25 has neither. The blank
  // line is not counted, which leaves the points at 14 and 14.3.
  const TRead got = Read("Frequency(MHz),R,X\n14,50,1\n14.1,,2\n\n14.2,50\n14.25,,\n14.3,51,3\n", "x.csv");
  ASSERT_TRUE(got.Ok) << got.Error.toStdString();
  ASSERT_EQ(got.Data.size(), 2u);
  EXPECT_EQ(got.Data.back().Z, (complex{51, 3}));
  EXPECT_EQ(got.Data.Notes, QStringList{"3 linjer uten verdi hoppet over"});
  // A count of one takes the singular "linje".
  EXPECT_EQ(Read("f,r,x\n1,2,3\n1,,3\n", "x.csv").Data.Notes, QStringList{"1 linje uten verdi hoppet over"});
}

// Line numbers in the messages count from 1 and include the header, so a bad second data row is
// "Linje 3". In the decimal comma case the first data row has a fourth field and still passes; the
// quoted "5,5" is what stops the load.
TEST(CsvMeasurement, FilesItRefuses) {
  const struct {
    const char* name;
    const char* text;
    // Null means that only the start of the message is checked, at the end of the loop.
    const char* error;
  } cases[] = {
      {"columns it does not know", "Frequency,SWR,Note\n14,1.5,x\n",
       "Linje 1: kjenner ikke igjen kolonnene i CSV-filen (fant «Frequency», «SWR», «Note»). Kjente oppsett: "
       "frekvens med R og X, med reell og imaginær del av S11, med returtap eller |S11| og fase, eller med |Z| og "
       "vinkel; uten overskrift tre kolonner: frekvens, R, X eller frekvens, Re S11, Im S11."},
      {"no frequency column", "R,X\n50,0\n", nullptr},
      {"a title of names above header-less values", "Dipole, 40 m\n7.1,50,0\n", nullptr},
      {"a value that is no number", "Frequency,R,X\n14,50,1\n14.1,abc,1\n", "Linje 3: «abc» er ikke et tall."},
      {"a decimal comma where ',' separates", "Frequency,R,X\n14,50,1,5\n14.1,\"5,5\",1\n",
       "Linje 3: «5,5» er ikke et tall."},
      {"point and comma together", "Frequency;R;X\n14;1.234,5;1\n", "Linje 2: «1.234,5» er ikke et tall."},
      {"a number too large", "Frequency,R,X\n14,1e999,1\n", "Linje 2: «1e999» er et for stort tall."},
      {"header-less, two columns", "14,50\n", "Linje 1: en CSV-fil uten overskrift må ha tre kolonner (frekvens, "
                                              "R, X eller frekvens, Re S11, Im S11); linjen har 2."},
      {"header-less, the numbers fit neither", "14,0.5,0\n14.1,-50,3\n",
       "Linje 2: filen har ingen overskrift, og tallene passer verken som frekvens, R, X (R er negativ her) eller "
       "som frekvens, Re S11, Im S11 (|Γ| er større enn 1 på linje 2)."},
      {"a header and nothing else", "Frequency,R,X\n\n", "Fant ingen målepunkter i filen."},
      {"every row without value", "Frequency,R,X\n14,,\n", "Fant ingen målepunkter i filen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead got = Read(QByteArray(c.text), "x.csv");
    EXPECT_FALSE(got.Ok);
    // Holds also where a good row came before the bad one: a refused file leaves no partial
    // result.
    EXPECT_TRUE(got.Data.empty());
    if (c.error) {
      EXPECT_EQ(got.Error, QString::fromUtf8(c.error));
    } else {
      EXPECT_TRUE(got.Error.startsWith("Linje 1: kjenner ikke igjen kolonnene")) << got.Error.toStdString();
    }
  }
}

// However a file is laid out, the points take a small multiple of its size at most: the
// array is reserved once from the file's lines, and grows no further.
TEST(CsvMeasurement, MemoryStaysWithinTheFileSize) {
  const struct {
    const char* name;
    const char* file;
    QByteArray text;
  } cases[] = {
      {"short CSV rows", "x.csv", "Frequency,R,X\n" + QByteArray("1,2,3\n").repeated(100000)},
      {"header-less rows", "x.csv", QByteArray("1;0;0\n").repeated(100000)},
      {"CR LF", "x.csv", QByteArray("1;0;0\r\n").repeated(100000)},
      {"rows without value", "x.csv", "f,r,x\n" + QByteArray(",,\n1,2,3\n").repeated(50000)},
      {"asd points", "x.asd", "{\"Measurements\":[" + QByteArray("{\"fq\":1,\"r\":2,\"x\":3},").repeated(50000) +
                                 "{\"fq\":1,\"r\":2,\"x\":3}]}"},
      {"four-port Touchstone", "x.s4p",
       "# MHz S RI R 50\n" + QByteArray("1 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n")
                                 .repeated(5000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead got = Read(c.text, c.file);
    ASSERT_TRUE(got.Ok) << got.Error.toStdString();
    // For "1;0;0\n", 6 bytes a row, this allows 24 bytes of points per row, plus room for one
    // point more.
    EXPECT_LE(got.Data.capacity() * sizeof(TS1PPoint), 4 * static_cast<size_t>(c.text.size()) + sizeof(TS1PPoint));
    // This bound rules out reserving one point per line. The four-port file spends four lines on
    // each point, so 20000 data lines may reserve at most 10000 points; the file with empty rows
    // has 100001 lines with its header, but may reserve only 100000 for its 50000 points.
    EXPECT_LE(got.Data.capacity(), 2 * got.Data.size());
  }
}

// Lines of a million fields are read as quickly as short ones: only the columns the
// layout needs are split, and no more than a thousand names are looked at.
TEST(CsvMeasurement, LongLinesAreReadOnlyAsFarAsNeeded) {
  QByteArray many;
  for (int i = 0; i < 1'000'000; ++i) many += ",7";
  // replace() changes the array in place, so it works on a copy; the data row still needs the
  // sevens in the original. Header and data row then both have 1,000,003 fields, with the needed
  // ones first.
  const TRead wide = Read("Frequency,R,X" + QByteArray(many).replace("7", "SWR") + "\n14,50,1" + many + "\n", "w.csv");
  ASSERT_TRUE(wide.Ok) << wide.Error.toStdString();
  EXPECT_EQ(wide.Data.front().Z, (complex{50, 1}));
  // Without R and X no layout fits, so the loader has to give up on a header of a million unknown
  // names.
  const TRead unknown = Read("Frequency" + QByteArray(many).replace("7", "SWR") + "\n14" + many + "\n", "w.csv");
  EXPECT_FALSE(unknown.Ok);
  // The message must still reach the end of its list of known layouts, however many names were
  // found. Only its first 300 characters are printed on failure.
  EXPECT_TRUE(unknown.Error.endsWith("Im S11.")) << unknown.Error.left(300).toStdString();
  // Quoting every name would take millions of characters, so this shows that the list of found
  // names is cut short.
  EXPECT_LT(unknown.Error.size(), 1000);
}
