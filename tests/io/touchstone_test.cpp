/*
 * Checks the reading of one-port Touchstone files and the lookup of an impedance at a given
 * frequency. Text reaches the reader as a path, as raw bytes, as a string or through a job on a
 * worker thread; each way ends in a list of points in file order, a reference resistance and an
 * error text. The interpolation tests build such lists by hand, so they do not depend on the
 * reader. Most tests walk a table and name the row with SCOPED_TRACE, so a failure tells which
 * input it was. Many error texts are compared letter for letter, so a new wording in the reader
 * needs the same change here. Besides temporary files, the tests touch one piece of process-wide
 * state, the default QLocale.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <thread>

#include "io/fileio.h"
#include "io/touchstone.h"
#include "support/qt_print.h"

namespace {

// The folder macros must be string literals, since QStringLiteral joins them with the rest at
// compile time. Both constants end in a slash, so a test appends a bare file name; kFixtures alone
// names the folder itself, which one test uses as a path that is no file.
const QString kTestData = QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/");
const QString kFixtures = QStringLiteral(VINDULO_FIXTURES_DIR "/");

// The wanted value is taken from GammaToZ, so a test that uses it checks the parsing and the
// turning of magnitude and angle into re and im. The formula itself is held to fixed ohm values in
// TextRules, such as Γ = 0.5 giving 150 Ω.
complex ZFromGamma(complex g, double r) { return GammaToZ(g, r); }

}  // namespace

// Every real file of the test data loads with the point count and the first and last
// frequency that it holds; the one file of Z parameters is refused.
TEST(S1PReader, RealFilesLoad) {
  // firstHz and lastHz are the first and last points in file order, not the lowest and highest
  // frequency: the reader does not sort, and one of the files is unordered on purpose. Unusable
  // points count in points too, since they stay in the data.
  const struct {
    const char* file;
    size_t points;
    double firstHz, lastHz, refOhm;
    int32_t unusable;  // points at or below 0 Hz or with |Γ| > 1
  } cases[] = {
      {"antennas/efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p", 501, 50e3, 30e6, 50, 0},
      {"antennas/lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p", 1001, 5e6, 200e6, 50, 11},
      {"antennas/lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p", 1001, 5e6, 200e6, 50, 0},
      {"antennas/magloop_10m_cal__10m310322.s1p", 200, 28.0e6, 30.0e6, 50, 0},
      {"antennas/magloop_15m_cal__15m310322.s1p", 100, 21.0e6, 21.45e6, 50, 0},
      {"antennas/magloop_17m_cal__17m310322.s1p", 100, 18.05e6, 18.17e6, 50, 0},
      {"antennas/magloop_20m_cal__20m310322.s1p", 500, 13.65e6, 14.35e6, 50, 0},
      {"antennas/magloop_uncal_maxcap_10MHz__maxCapacitance.s1p", 505, 10e6, 10999936, 50, 416},
      {"other/nanovnasaver_comment_after_data.s1p", 11, 140e6, 143072339, 50, 0},
      {"other/nanovnasaver_single_point_28MHz.s1p", 1, 28e6, 28e6, 50, 0},
      {"other/nanovnasaver_unordered_freqs.s1p", 7, 140e6, 142150638, 50, 0},
      {"other/rftk_dipole_sim_R100.s1p", 4, 1e9, 3e9, 100, 0},
      {"other/rftk_dipole_sim_upper_ext.S1P", 4, 1e9, 3e9, 50, 0},
      {"other/skrf_delay_short_dc_crlf.s1p", 5, 0, 40e9, 50, 1},
      {"other/skrf_ex_8_single_point.s1p", 1, 2e6, 2e6, 50, 0},
      {"other/skrf_hfss2019_no_R_blank_lines.s1p", 5, 0.9e9, 1.1e9, 50, 0},
      {"other/skrf_ideal_open_gamma1.s1p", 401, 500e9, 750e9, 50, 0},
      {"other/skrf_oneport_powerwave_R_without_value.s1p", 2, 29.5e9, 37e9, 50, 0},
      {"other/skrf_ring_slot_measured_wr10.s1p", 101, 75e9, 109.999999992e9, 50, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TS1PData data;
    double ref = 0;
    QString error;
    ASSERT_TRUE(LoadS1P(kTestData + QString::fromUtf8(c.file), data, ref, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(data.size(), c.points);
    // The tolerance follows the last frequency, also for the first point, because a file may start
    // at 0 Hz and a tolerance relative to that would be zero. For a file ending at 30 MHz it is
    // 0.03 Hz.
    EXPECT_NEAR(data.front().FreqHz, c.firstHz, 1e-9 * c.lastHz);
    EXPECT_NEAR(data.back().FreqHz, c.lastHz, 1e-9 * c.lastHz);
    // An exact comparison works here because 50 and 100 are whole numbers that a double holds
    // without rounding.
    EXPECT_EQ(ref, c.refOhm);
    EXPECT_EQ(S1PUnusableCount(data), c.unusable);
    // Points counted as unusable must be finite as well: being unusable is a matter of frequency
    // or negative resistance, never of an infinity or NaN left in the data.
    for (const TS1PPoint& p : data) {
      ASSERT_TRUE(std::isfinite(p.Z.re) && std::isfinite(p.Z.im));
    }
  }

  // Z parameters of version 1 are normalised to R: 0.99 at −4° against 75 Ω.
  TS1PData data;
  double ref = 0;
  QString error;
  // The error text is printed when the load does not succeed. The kind of values is kept in
  // data.Values, while Z is already in ohms after the load.
  ASSERT_TRUE(LoadS1P(kTestData + "other/skrf_ex_9_Z_params_R75.s1p", data, ref, error)) << error.toStdString();
  ASSERT_EQ(data.size(), 5u);
  EXPECT_EQ(ref, 75);
  EXPECT_EQ(data.Values, TS1PValues::NormalisedImpedance);
  // The pair in the file is multiplied by R and not treated as a reflection coefficient: 0.99 · 75
  // = 74.25 Ω at −4° gives about 74.07 − j5.18 Ω.
  EXPECT_NEAR(data[0].Z.re, 75 * 0.99 * std::cos(-4 * M_PI / 180), 1e-9);
  EXPECT_NEAR(data[0].Z.im, 75 * 0.99 * std::sin(-4 * M_PI / 180), 1e-9);
  EXPECT_DOUBLE_EQ(data.back().FreqHz, 500e6);
}

// A known point of a real file, converted independently: the first line of the
// NanoVNA magnetic loop, 13.650 MHz, |Γ| 0.83398 at 132.11°.
TEST(S1PReader, RealFileValueConverted) {
  TS1PData data;
  double ref = 0;
  QString error;
  ASSERT_TRUE(LoadS1P(kTestData + "antennas/magloop_20m_cal__20m310322.s1p", data, ref, error));
  // The file gives degrees while std::cos and std::sin take radians. Γ becomes about −0.559 +
  // j0.619, which against 50 Ω is near 5.41 + j21.99 Ω.
  const double a = 132.11 * M_PI / 180;
  const complex z = ZFromGamma({0.83398 * std::cos(a), 0.83398 * std::sin(a)}, 50);
  EXPECT_NEAR(data[0].Z.re, z.re, 1e-9);
  EXPECT_NEAR(data[0].Z.im, z.im, 1e-9);
}

// Each row is a whole file as text, with either the last point it must give or the exact message
// that refuses it. Together the rows fix the defaults (GHz, MA, 50 Ω), the freedom of case and
// blanks in option lines, and the limits of what counts as a number.
TEST(S1PReader, TextRules) {
  const struct {
    const char* name;
    const char* text;
    size_t points;   // 0: refused
    double freqHz;   // of the last point
    complex z;       // of the last point
    double refOhm;
    const char* error;
  } cases[] = {
      {"defaults GHz MA 50", "1 0.5 0\n", 1, 1e9, {150, 0}, 50, ""},
      {"MHz S RI R 75", "# MHz S RI R 75\n14.0 0 0\n", 1, 14e6, {75, 0}, 75, ""},
      {"option words in lower case", "# mhz s ri r 75\n14 0 0", 1, 14e6, {75, 0}, 75, ""},
      {"no blank after #", "#MHz S RI R 75\n14 0 0", 1, 14e6, {75, 0}, 75, ""},
      {"kHz and Hz", "# khz ri\n2 0 0\n# hz\n3 0 0", 2, 3, {50, 0}, 50, ""},
      {"DB magnitude", "# MHz S DB R 50\n1 -20 0\n", 1, 1e6, {50 * 1.1 / 0.9, 0}, 50, ""},
      {"MA angle 180", "# MHz MA\n1 1 180\n", 1, 1e6, {0, 0}, 50, ""},
      {"trailing comment and tabs", "# MHz RI\n1\t0\t0 ! note\n", 1, 1e6, {50, 0}, 50, ""},
      {"extra tokens ignored", "# MHz RI\n1 0 0 9 x\n", 1, 1e6, {50, 0}, 50, ""},
      {"R without value", "# MHz RI R\n1 0 0", 1, 1e6, {50, 0}, 50, ""},
      {"unknown option ignored", "# MHz S RI foo R 100\n1 0 0", 1, 1e6, {100, 0}, 100, ""},
      {"H parameters line 1", "# MHz H MA R 75\n1 0 0\n", 0, 0, {}, 0,
       "Linje 1: bare S-, Y- og Z-parametre støttes (filen har H)."},
      {"G parameters after data", "# MHz RI\n1 0 0\n! x\n# g\n", 0, 0, {}, 0,
       "Linje 4: bare S-, Y- og Z-parametre støttes (filen har G)."},
      {"two numbers", "# MHz RI\n1 0\n", 0, 0, {}, 0, "Linje 2: forventet frekvens og to verdier."},
      {"decimal comma", "# MHz RI\n14,0 0 0\n", 0, 0, {}, 0,
       "Linje 2: «14,0» har desimalkomma; Touchstone-filer skriver tall med punktum."},
      {"comma that is no decimal comma", "# MHz RI\n14,0,1 0 0\n", 0, 0, {}, 0, "Linje 2: «14,0,1» er ikke et tall."},
      {"R not a number", "# MHz RI R abc\n1 0 0", 0, 0, {}, 0, "Linje 1: «abc» er ikke et tall."},
      {"nan", "1 nan 0", 0, 0, {}, 0, "Linje 1: «nan» er ikke et tall."},
      {"hex", "0x10 0 0", 0, 0, {}, 0, "Linje 1: «0x10» er ikke et tall."},
      {"comments only", "! a\n!b\n\n   \n", 0, 0, {}, 0, "Fant ingen målepunkter i filen."},
      {"empty", "", 0, 0, {}, 0, "Fant ingen målepunkter i filen."},
      {"CR, CR LF and LF all end lines", "! c\r\r\n# MHz\r1 2", 0, 0, {}, 0,
       "Linje 4: forventet frekvens og to verdier."},
      {"frequency overflows", "# GHz\n1e308 0 0", 0, 0, {}, 0, "Linje 2: «1e308» er et for stort tall."},
      {"magnitude overflows", "# DB\n1 1e4 0", 0, 0, {}, 0, "Linje 2: «1e4» er et for stort tall."},
      {"number beyond a double", "1 1e999 0", 0, 0, {}, 0, "Linje 1: «1e999» er et for stort tall."},
      {"exponent beyond any integer", "1 1e99999999999999999999 0", 0, 0, {}, 0,
       "Linje 1: «1e99999999999999999999» er et for stort tall."},
      {"underflow is zero", "# MHz RI\n1 1e-999 0", 1, 1e6, {50, 0}, 50, ""},
      {"byte-order mark", "\xEF\xBB\xBF# MHz RI R 75\n1 0 0", 1, 1e6, {75, 0}, 75, ""},
      {"reference of zero", "! x\n# MHz RI R 0\n1 0 0", 0, 0, {}, 0,
       "Linje 2: referansemotstanden «0» må være større enn 0 Ω."},
      {"negative reference", "# MHz RI R -50\n1 0 0", 0, 0, {}, 0,
       "Linje 1: referansemotstanden «-50» må være større enn 0 Ω."},
      {"negative zero reference", "# MHz RI\n1 0 0\n# R -0.0", 0, 0, {}, 0,
       "Linje 3: referansemotstanden «-0.0» må være større enn 0 Ω."},
      {"tiny positive reference", "# MHz RI R 1e-3\n1 0 0", 1, 1e6, {1e-3, 0}, 1e-3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TS1PData data;
    // No accepted file can give a reference of −1, so finding it again after a refusal shows that
    // the caller's value was left alone.
    double ref = -1;
    QString error;
    const bool ok = LoadS1PFromText(QString::fromUtf8(c.text), data, ref, error);
    EXPECT_EQ(ok, c.points > 0);
    if (c.points == 0) {
      EXPECT_EQ(error, QString::fromUtf8(c.error));
      EXPECT_TRUE(data.empty());
      EXPECT_EQ(ref, -1);
      continue;
    }
    ASSERT_EQ(data.size(), c.points);
    EXPECT_DOUBLE_EQ(data.back().FreqHz, c.freqHz);
    EXPECT_NEAR(data.back().Z.re, c.z.re, 1e-9);
    EXPECT_NEAR(data.back().Z.im, c.z.im, 1e-9);
    EXPECT_EQ(ref, c.refOhm);
  }
}

// Whatever a token holds, the message quoting it stays one readable line.
TEST(S1PReader, QuotedTokensAreCutAndEscaped) {
  // The limit is 40 characters with the ellipsis included, so a longer token keeps 39 of its own.
  // Control characters and the direction override come out as visible escapes, as they could
  // otherwise steer a terminal or reverse the text around them. The literal is split after \\x01
  // because a hex escape takes every hex digit that follows and would swallow the b.
  const struct {
    const char* name;
    QString token;
    QString quoted;
  } cases[] = {
      {"forty characters whole", QString(40, 'x'), QString(40, 'x')},
      {"longer cut", QString(1000, 'x'), QString(39, 'x') + QString::fromUtf8("…")},
      {"control characters", QString::fromUtf8("a\x01" "b\x1B[2J"), QString::fromUtf8("a\\x01b\\x1B[2J")},
      {"direction override", QString::fromUtf8("1\u202E0"), QString::fromUtf8("1\\u202E0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TS1PData data;
    double ref = 0;
    QString error;
    // The token stands in the third place, after two good numbers, so it is the one the reader
    // stops at and quotes.
    EXPECT_FALSE(LoadS1PFromText("1 0 " + c.token, data, ref, error));
    EXPECT_EQ(error, QString::fromUtf8("Linje 1: «") + c.quoted + QString::fromUtf8("» er ikke et tall."));
  }
}

// The file's bytes: UTF-8, or Latin-1 line by line, or UTF-16 and UTF-32 with their
// byte-order mark; anything else with NUL bytes is no text.
TEST(S1PReader, TextEncodings) {
  // 0xE6 alone is not valid UTF-8 and is read as Latin-1, while 0xC3 0xA6 is the UTF-8 form of the
  // same letter, so both rows give the same message. The rows with NUL bytes pass their length, 10
  // and 13, since QByteArray would otherwise end the data at the first NUL.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* error;  // empty: read
  } cases[] = {
      {"Latin-1 comment", QByteArray("! m\xE5lt i shacken\n# MHz RI\n1 0 0\n"), ""},
      {"Latin-1 token quoted as such", QByteArray("1 0 \xE6\n"), "Linje 1: «æ» er ikke et tall."},
      {"UTF-8 token", QByteArray("1 0 \xC3\xA6\n"), "Linje 1: «æ» er ikke et tall."},
      {"UTF-16 without byte-order mark", QByteArray("1\0 \0001\0 \0001\0", 10),
       "Filen er ikke tekst i UTF-8, Latin-1 eller UTF-16."},
      {"NUL in UTF-8", QByteArray("# MHz\n1 0 0\0\n", 13), "Filen er ikke tekst i UTF-8, Latin-1 eller UTF-16."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TS1PData data;
    double ref = 0;
    QString error;
    // An empty message in the table stands for a successful read, and the next check then also
    // demands that the error stays empty.
    EXPECT_EQ(LoadS1PFromBytes(c.bytes, data, ref, error), *c.error == 0);
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

// What is not a regular file, or is too large, is refused without being read (a device
// would never end, a FIFO would block), with the reason in Norwegian.
TEST(S1PReader, FilesItRefusesUnread) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString huge = dir.filePath("stor.s1p");
  {
    // The inner scope closes the file before the reader looks at it. One byte above the limit is
    // enough to be refused; the expected text spells the limit out as 256 MB, so it has to follow
    // a change of kS1PFileMaxBytes.
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kS1PFileMaxBytes + 1));  // sparse: no disk space used
  }
  const QString fifo = dir.filePath("fifo.s1p");
  // Nothing ever opens the other end of this FIFO, so a plain blocking open for reading would hang
  // the test instead of failing it.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.filePath("lenke.s1p");
  // The link itself lies in an ordinary folder under an ordinary name; the refusal has to come
  // from what it points at.
  ASSERT_TRUE(QFile::link("/dev/zero", link));
  const struct {
    const char* name;
    QString path;
    const char* error;
  } cases[] = {
      {"device", "/dev/zero", "Det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)."},
      {"link to a device", link, "Det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)."},
      {"FIFO", fifo, "Det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)."},
      {"folder", dir.path(), "Det er en mappe, ikke en fil."},
      {"larger than the limit", huge, "Filen er større enn 256 MB."},
      {"missing", dir.filePath("mangler.s1p"), "Filen finnes ikke."},
      {"no name", QString(), "Mangler filnavn."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TS1PData data;
    double ref = 0;
    QString error;
    EXPECT_FALSE(LoadS1P(c.path, data, ref, error));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

// Γ = 1 exactly would divide by zero; the reader moves it to 0.999999.
TEST(S1PReader, GammaOneGivesLargeFiniteImpedance) {
  TS1PData data;
  double ref = 0;
  QString error;
  ASSERT_TRUE(LoadS1PFromText("# MHz RI\n1 1 0\n", data, ref, error));
  // R(1 + Γ)/(1 − Γ) with Γ = 0.999999 is about 99,999,950 Ω. The difference 1 − Γ keeps few exact
  // digits, which at this size shifts the result by a small part of an ohm, so the tolerance is 1
  // Ω and not the 1e-9 used elsewhere.
  EXPECT_NEAR(data[0].Z.re, 50 * 1.999999 / 1e-6, 1.0);
  EXPECT_EQ(data[0].Z.im, 0);
}

// A number at the edge of the double range that makes an impedance overflow is
// refused, and the message quotes the number that did it.
TEST(S1PReader, OverflowNamesTheNumberResponsible) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"# MHz RI R 1e308\n1 0.5 0\n", "Linje 1: «1e308» er et for stort tall."},
      {"# GHz RI\n1e300 0.5 0\n", "Linje 2: «1e300» er et for stort tall."},
      {"# MHz DB\n1 7000 0\n", "Linje 2: «7000» er et for stort tall."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TS1PData data;
    double ref = 0;
    QString error;
    EXPECT_FALSE(LoadS1PFromText(QString::fromUtf8(c.text), data, ref, error));
    EXPECT_EQ(error, QString::fromUtf8(c.message));
  }
}

// With Norwegian as the default locale the decimal sign is a comma, yet a Touchstone file must
// still be read with a point, or 75.5 and 3.5 would be refused or misread.
TEST(S1PReader, NumbersIgnoreTheRegionalSeparator) {
  QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  TS1PData data;
  double ref = 0;
  QString error;
  const bool ok = LoadS1PFromText("# MHz RI R 75.5\n3.5 0 0\n", data, ref, error);
  // The default locale belongs to the whole process. It is set back before the first assertion,
  // because a failing ASSERT leaves the test at once and would hand the Norwegian locale to the
  // tests after it.
  QLocale::setDefault(QLocale::c());
  ASSERT_TRUE(ok);
  EXPECT_EQ(data[0].FreqHz, 3.5e6);
  EXPECT_EQ(ref, 75.5);
}

// Only asks that some reason is given, both for a missing file and for a folder; the exact words
// are checked in FilesItRefusesUnread.
TEST(S1PReader, MissingFileReportsTheSystemText) {
  TS1PData data;
  double ref = 0;
  QString error;
  EXPECT_FALSE(LoadS1P(kFixtures + "no_such_file.s1p", data, ref, error));
  EXPECT_FALSE(error.isEmpty());
  // Without this the second check could pass on the text left by the first call.
  error.clear();
  EXPECT_FALSE(LoadS1P(kFixtures, data, ref, error));  // a folder
  EXPECT_FALSE(error.isEmpty());
}

// An option line longer than the limit is refused with its line number before any of
// it is split, so a file of one option line with millions of tokens costs no memory
// per token; a line at the limit (blanks and comment beyond it not counted) is read.
TEST(S1PReader, OptionLineLength) {
  // Pads a valid option line with further S words, which change nothing in its meaning, and cuts
  // it to the wanted length because each round adds two bytes. R 75 stands at the front, so the
  // cut never reaches it.
  const auto optionLine = [](qsizetype bytes) {
    QByteArray line = "# MHz RI R 75";
    while (line.size() < bytes) line += " S";
    return line.left(bytes);
  };
  const QByteArray atLimit = optionLine(kS1POptionLineMaxBytes);
  const QByteArray overLimit = optionLine(kS1POptionLineMaxBytes + 1);
  // The comment line and the empty line before the long option line make it number 3, so lines
  // without content are counted too. In the last row, replacing each SS by \"S \" turns two
  // million letters into a million words.
  const struct {
    const char* name;
    QByteArray text;
    QString error;  // empty: read
  } cases[] = {
      {"at the limit", atLimit + "\n1 0 0\n", {}},
      {"blanks and a comment beyond the limit", "\t " + atLimit + "   ! " + QByteArray(5000, 'x') + "\n1 0 0", {}},
      {"one byte over", "! a\n\n" + overLimit + "\n1 0 0\n",
       QString::fromUtf8("Linje 3: opsjonslinjen er lengre enn 1000 tegn.")},
      {"a million tokens", "1 0 0\n#" + QByteArray(2'000'000, 'S').replace("SS", "S ") + "\n",
       QString::fromUtf8("Linje 2: opsjonslinjen er lengre enn 1000 tegn.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TS1PData data;
    double ref = 0;
    QString error;
    EXPECT_EQ(LoadS1PFromBytes(c.text, data, ref, error), c.error.isEmpty());
    EXPECT_EQ(error, c.error);
    if (c.error.isEmpty()) {
      // 75 is not the default, so it shows that the long line was really interpreted and not
      // skipped.
      EXPECT_EQ(ref, 75);
    }
  }
  // A data line of many values is read from its first three, however long it is.
  TS1PData data;
  double ref = 0;
  QString error;
  QByteArray longData = "# MHz RI\n14 0 0";
  // Each pair of blanks becomes a tab and a 7, which puts 500,000 further values on the one data
  // line. They must neither become points nor cause a refusal.
  longData += QByteArray(1'000'000, ' ').replace("  ", "\t7");
  ASSERT_TRUE(LoadS1PFromBytes(longData, data, ref, error)) << error.toStdString();
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].FreqHz, 14e6);
}

// Points an antenna cannot have stay in the data, told apart by S1PPointUsable: at or
// below 0 Hz, or |Γ| > 1 (negative resistance); |Γ| = 1 exactly is a pure reactance.
TEST(S1PReader, UnusablePointsAreKeptAndTold) {
  // The points carry no reference resistance and need none: against a positive real reference, |Γ|
  // > 1 is the same as a negative real part of Z. A real part of −1e-14 still passes, as rounding
  // can leave that much on the unit circle, while −0.01 does not.
  const struct {
    const char* name;
    TS1PPoint point;
    bool usable;
  } cases[] = {
      {"ordinary", {14e6, {50, 10}}, true},
      {"short", {14e6, {0, 0}}, true},
      {"pure reactance", {14e6, {0, -30}}, true},
      {"rounding below zero on the unit circle", {14e6, {-1e-14, 200}}, true},
      {"negative resistance", {14e6, {-0.01, 5}}, false},
      {"0 Hz", {0, {50, 0}}, false},
      {"negative frequency", {-1e6, {50, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(S1PPointUsable(c.point), c.usable);
  }

  TS1PData data;
  double ref = 0;
  QString error;
  // Of the five points, 0 MHz, |Γ| = 1.2 and −1 MHz are unusable, which makes 3. The third point
  // is Γ = j, about j50 Ω, whose real part is zero apart from rounding, and it must count as
  // usable.
  ASSERT_TRUE(LoadS1PFromText("# MHz MA\n0 0.5 0\n1 1.2 30\n2 1 90\n3 0.3 10\n-1 0 0\n", data, ref, error));
  ASSERT_EQ(data.size(), 5u);
  EXPECT_EQ(S1PUnusableCount(data), 3);
  EXPECT_FALSE(S1PPointUsable(data[1]));
  EXPECT_TRUE(S1PPointUsable(data[2]));
}

// A large file read on a worker: the same data as on the calling thread, its progress
// reaching the end; a job dropped while it reads stops at once.
TEST(S1PReader, ReadOnAWorker) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("big.s1p");
  {
    QByteArray text = "# MHz RI R 50\n";
    // The frequencies run from 1.0000 to 20.9999 MHz in steps of 100 Hz, so four decimals keep
    // every one distinct. The scope closes the file, and with that writes out its buffer, before a
    // job opens it.
    for (int i = 0; i < 200000; ++i) text += QByteArray::number(1.0 + i * 1e-4, 'f', 4) + " 0.1 -0.2\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(text), text.size());
  }
  // Result, error and reference are asked for only once IsFinished() is true; until then the
  // worker may still be filling them. The waiting loop has no time limit, so a job that never
  // finishes hangs the test.
  TS1PReadJob job(path);
  job.Start();
  while (!job.IsFinished()) std::this_thread::yield();
  ASSERT_TRUE(job.Ok()) << job.Error().toStdString();
  EXPECT_EQ(job.Data().size(), 200000u);
  EXPECT_EQ(job.Progress(), 1.0);
  EXPECT_EQ(job.RefOhm(), 50);

  // A file that cannot be read must also end in a finished job, with the reason in Error(), or a
  // caller that polls would wait for ever.
  TS1PReadJob failing(dir.filePath("missing.s1p"));
  failing.Start();
  while (!failing.IsFinished()) std::this_thread::yield();
  EXPECT_FALSE(failing.Ok());
  EXPECT_FALSE(failing.Error().isEmpty());

  // Each job is destroyed straight after its start, most likely in the middle of the read. Nothing
  // is asserted: the test passes when the destructor returns without a crash or a hang, and five
  // rounds give the timing some spread.
  for (int i = 0; i < 5; ++i) {
    TS1PReadJob dropped(path);
    dropped.Start();
  }
}

// Both ends of the range belong to it, and 1 Hz outside gives no value: nothing is extrapolated.
TEST(S1PInterpolation, LinearBetweenNeighbours) {
  // The two points at 2 MHz form a jump. 2 MHz itself gives the first of them, 20 + j10, while 2.5
  // MHz starts from the second: halfway from 30 to 40 − j20 is 35 − j10. The pair of equal
  // frequencies has no width and must never be divided by.
  const TS1PData data = {{1e6, {10, 0}}, {2e6, {20, 10}}, {2e6, {30, 0}}, {3e6, {40, -20}}};
  const struct {
    const char* name;
    double f;
    bool found;
    complex z;
  } cases[] = {
      {"first point", 1e6, true, {10, 0}},
      {"middle of first pair", 1.5e6, true, {15, 5}},
      {"repeated frequency gives the first", 2e6, true, {20, 10}},
      {"inside the last pair", 2.5e6, true, {35, -10}},
      {"last point", 3e6, true, {40, -20}},
      {"1 Hz above", 3e6 + 1, false, {0, 0}},
      {"1 Hz below", 1e6 - 1, false, {0, 0}},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no row expects, so the rows without a result show that z is set to zero
    // and not left as it was.
    complex z{-1, -1};
    EXPECT_EQ(S1PImpedanceAt(data, c.f, z), c.found);
    EXPECT_NEAR(z.re, c.z.re, 1e-9);
    EXPECT_NEAR(z.im, c.z.im, 1e-9);
  }

  complex z{-1, -1};
  EXPECT_FALSE(S1PImpedanceAt({}, 1e6, z));
  EXPECT_EQ(z, (complex{0, 0}));
  // A single point has no neighbour to interpolate with, so it answers for its own frequency and
  // no other.
  const TS1PData single = {{28e6, {50, 1}}};
  EXPECT_TRUE(S1PImpedanceAt(single, 28e6, z));
  EXPECT_EQ(z, (complex{50, 1}));
  EXPECT_FALSE(S1PImpedanceAt(single, 28e6 + 1, z));
}

// A file need not be sorted: its range is lowest to highest frequency, and the
// impedance comes from the first neighbours in file order that enclose the frequency.
TEST(S1PInterpolation, AnyOrderOfFrequencies) {
  // Here the first point has the highest frequency, so code that took front and back as low and
  // high would find an empty range. 15 MHz lies halfway between the points at 20 and 10 MHz and
  // gives 15 + j1.5.
  const TS1PData descending = {{30e6, {30, 3}}, {20e6, {20, 2}}, {10e6, {10, 1}}, {0.1e6, {1, 0}}};
  const TS1PRange range = S1PRange(descending);
  EXPECT_EQ(range.LowHz, 0.1e6);
  EXPECT_EQ(range.HighHz, 30e6);
  complex z;
  EXPECT_TRUE(S1PImpedanceAt(descending, 15e6, z));
  EXPECT_NEAR(z.re, 15, 1e-9);
  EXPECT_NEAR(z.im, 1.5, 1e-9);
  EXPECT_TRUE(S1PImpedanceAt(descending, 30e6, z));
  EXPECT_EQ(z, (complex{30, 3}));
  EXPECT_TRUE(S1PImpedanceAt(descending, 0.1e6, z));
  EXPECT_EQ(z, (complex{1, 0}));
  EXPECT_FALSE(S1PImpedanceAt(descending, 31e6, z));
  EXPECT_TRUE(S1PCovers(descending, 15e6));
  EXPECT_FALSE(S1PCovers(descending, 0.09e6));

  const TS1PData mixed = {{10e6, {10, 0}}, {30e6, {30, 0}}, {20e6, {20, 0}}};
  EXPECT_TRUE(S1PImpedanceAt(mixed, 25e6, z));
  EXPECT_NEAR(z.re, 25, 1e-9);  // the first pair 10 – 30 MHz encloses it
  // The range of no points has 0 as its upper end, so 0 Hz could seem to lie inside it; S1PCovers
  // must still answer no when there is no data.
  EXPECT_EQ(S1PRange({}).HighHz, 0.0);
  EXPECT_FALSE(S1PCovers({}, 0.0));
}
