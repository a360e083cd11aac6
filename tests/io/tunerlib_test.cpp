/*
 * Checks how tuner definitions are read from and written to .tuner text, working up from single
 * values to whole files on disk. The TunerValues tests call the parsers and formatters directly,
 * and the TunerFile tests send complete definitions through LoadTunerDefFromData, TunerDefToData
 * and SaveTunerDef, often reading the result back. Many tests run a table of cases and use
 * SCOPED_TRACE to name the failing row. The tests share only constants and stateless helpers, so
 * they can run in any order, and those that write to disk do so in a temporary folder of their
 * own. The build must define VINDULO_FIXTURES_DIR and VINDULO_DATA_DIR as string literals, since
 * they are joined to other literals at compile time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

#include "core/cabledata.h"
#include "io/tunerlib.h"
#include "support/files.h"
#include "support/scaled.h"
#include "support/small_disk.h"

namespace {

// The slash is part of the literal, so a file name can be appended directly.
const QString kFixtures = QStringLiteral(VINDULO_FIXTURES_DIR "/");

// Reads a definition from file text written as in a .tuner file ("\n" line ends).
struct TRead {
  bool ok = false;
  TTunerDef def;
  QString error;
};
// The path is not decoration: the reader stores it as FileName and takes Navn from it when the
// text has no such key, so the default path gives "min_tuner". A refused text comes back with ok
// false and its reason in error; nothing is asserted here, which lets the error tests use the same
// helper.
TRead Read(const char* text, const QString& path = QStringLiteral("/x/min_tuner.tuner")) {
  TRead r;
  r.ok = LoadTunerDefFromData(QByteArray(text), path, r.def, r.error);
  return r;
}

// The tolerance is relative to b, so microhenries and picofarads are held to the same number of
// digits, and an expected zero must match exactly. The size check guards the indexing below it; as
// an ASSERT in a helper it ends only this function, and the calling test goes on.
void ExpectSameList(const TDoubleArr& a, const TDoubleArr& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9 * std::fabs(b[i])) << i;
}

}  // namespace

// Empty pieces between semicolons are skipped, but at least one value must remain and twelve is
// the most allowed. Zero, negative and non-finite numbers fail the whole list, and so does 1e-400,
// which is too small for a double and becomes zero.
TEST(TunerValues, ValueLists) {
  const struct {
    const char* text;
    bool ok;
    // Expected values in the unit of the text; the loop multiplies them by 1e-6 to compare in SI.
    // Refused texts have an empty list here.
    std::vector<double> uH;
  } cases[] = {
      {"0,05; 0,1;; 0,2", true, {0.05, 0.1, 0.2}},
      {" 1 ; 2.5 ;", true, {1, 2.5}},
      {"1;2;3;4;5;6;7;8;9;10;11;12", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"1;2;3;4;5;6;7;8;9;10;11;12;13", false, {}},
      {"0.1; -1", false, {}},
      {"0", false, {}},
      {"", false, {}},
      {";;", false, {}},
      {"1 2", false, {}},
      {"nan", false, {}},
      {"1e-400", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts with a stale value, so a refused text passes only if the parser empties the list.
    TDoubleArr out{9};
    EXPECT_EQ(ParseValueList(c.text, 1e-6, out), c.ok);
    TDoubleArr expected;
    for (double x : c.uH) expected.push_back(x * 1e-6);
    ExpectSameList(out, expected);
  }

  // The decimal count is no upper limit: 0.123456 keeps its six decimals although five are asked
  // for, because rounding would change the value read back.
  EXPECT_EQ(FormatValueList(Scaled({0.05, 0.1, 6.4, 0.123456}, 1e-6), 5, 1e-6), QString("0.05; 0.1; 6.4; 0.123456"));
  EXPECT_EQ(FormatValueList(Scaled({10, 1270, 4.7}, 1e-12), 3, 1e-12), QString("10; 1270; 4.7"));
  EXPECT_EQ(FormatValueList({}, 2, 1e-12), QString());
  // A value too small for the decimals would be written as 0 and no longer read back.
  const QString tiny = FormatValueList({1e-12}, 5, 1e-6);
  // 1e-12 H is 0.000001 µH, which five decimals would turn into 0, a value ParseValueList refuses.
  TDoubleArr back;
  ASSERT_TRUE(ParseValueList(tiny, 1e-6, back)) << tiny.toStdString();
  EXPECT_NEAR(back[0], 1e-12, 1e-24);
}

// An element is exactly three parts: a kind letter in either case, the lowest and the highest
// value, in µH for L and pF for C. The lowest must be above zero and may equal the highest, so "L;
// 1; 1" passes while "L; 2; 1" fails. One decimal comma is accepted, two in the same number are
// not.
TEST(TunerValues, Elements) {
  const struct {
    const char* text;
    bool ok;
    uint8_t kind;
    double lo, hi;  // SI
  } cases[] = {
      {"L; 2; 1", false, 0, 0, 0},        {"L; 1; 1", true, kElementL, 1e-6, 1e-6},
      {"C; 0; 100", false, 0, 0, 0},      {"c ; 10,5 ; 200", true, kElementC, 10.5e-12, 200e-12},
      {"L; 0.3; 28", true, kElementL, 0.3e-6, 28e-6},
      {"L; 1", false, 0, 0, 0},           {"L; 1; 2; 3", false, 0, 0, 0},
      {"X; 1; 2", false, 0, 0, 0},        {"", false, 0, 0, 0},
      {"L; 1,5,5; 2", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // None of these starting values can be a right answer, so an output the parser forgets to set
    // shows up as a mismatch.
    uint8_t kind = 7;
    double lo = -1, hi = -1;
    EXPECT_EQ(ParseElement(c.text, kind, lo, hi), c.ok);
    // What a refused text leaves in the outputs is not part of what this test promises.
    if (!c.ok) continue;
    EXPECT_EQ(kind, c.kind);
    EXPECT_NEAR(lo, c.lo, 1e-9 * c.lo);
    EXPECT_NEAR(hi, c.hi, 1e-9 * c.hi);
  }
  EXPECT_EQ(FormatElement(kElementL, 0.3e-6, 28e-6), QString("L; 0.3; 28"));
  EXPECT_EQ(FormatElement(kElementC, 25e-12, 2500.25e-12), QString("C; 25; 2500.25"));
  EXPECT_EQ(FormatElement(kElementL, 1.23456789 * 1e-6, 2e-6), QString("L; 1.23456789; 2"));
}

// A bit is a cable name and a length in metres. The parser stores the cable as an index into
// Cables, so reordering that table breaks the index numbers expected here and in the writing
// tests.
TEST(TunerValues, BitsAndCables) {
  TLineSection bit;
  EXPECT_TRUE(ParseBit("lmr-400; 2,5", bit));
  EXPECT_EQ(bit.Cable, 2);
  EXPECT_EQ(bit.Length_m, 2.5);
  EXPECT_TRUE(ParseBit(" Stige 450 Ω (WM-551) ;3", bit));
  EXPECT_EQ(bit.Cable, 4);
  // Text that is no bit at all is Syntax, not TooLong. The last entry fixes the precedence:
  // "Ukjent; 2000" has both an unknown cable and an excessive length, and the cable decides. An
  // infinite length also counts as Syntax.
  for (const char* bad : {"LMR-400", "Ukjent; 2", "LMR-400; 0", "LMR-400; -1", "LMR-400; x", "", "LMR-400; inf",
                          "Ukjent; 2000"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseBit(bad, bit));
    EXPECT_EQ(ParseBitChecked(bad, bit), TBitFault::Syntax);
  }
  // Lengths up to the limit are bits; above it they are refused as too long.
  EXPECT_TRUE(ParseBit("LMR-400; 1000", bit));
  EXPECT_EQ(bit.Length_m, kMaxLineBitLength_m);
  // The first length is just one ten-millionth of a metre over the limit, so the comparison must
  // be made on the full value, not on a rounded one.
  for (const char* tooLong : {"LMR-400; 1000.0000001", "LMR-400; 1e300", "LMR-400; 1.7976931348623157e308"}) {
    SCOPED_TRACE(tooLong);
    EXPECT_FALSE(ParseBit(tooLong, bit));
    EXPECT_EQ(ParseBitChecked(tooLong, bit), TBitFault::TooLong);
    // The length is reset on refusal; without that, the 1000 m accepted just before would still be
    // standing in bit.
    EXPECT_EQ(bit.Length_m, 0.0);
  }
  // Lengths get at least three decimals and more when the value needs them: 2.5 becomes 2.500,
  // while 19.05829 keeps all five.
  EXPECT_EQ(FormatBit({2, 2.5}), QString("LMR-400; 2.500"));
  EXPECT_EQ(FormatBit({4, 19.058}), QString::fromUtf8("Stige 450 Ω (WM-551); 19.058"));
  EXPECT_EQ(FormatBit({4, 19.05829}), QString::fromUtf8("Stige 450 Ω (WM-551); 19.05829"));

  // Only ASCII letters are folded: "ω" is not "Ω".
  EXPECT_EQ(CableIndexByName("rg-59/u (75 Ω)"), 3);
  EXPECT_EQ(CableIndexByName("rg-59/u (75 ω)"), -1);
  // Every cable must be found under its own name. Two names that differ only in ASCII case would
  // fail here, since one lookup cannot return both indexes. The name is passed with its size, so
  // it need not end in a null character.
  for (int32_t i = 0; i < kCableCount; ++i)
    EXPECT_EQ(CableIndexByName(QString::fromUtf8(Cables[i].Name.data(), Cables[i].Name.size())), i);
}

// Pairs may come in any order and are sorted by frequency with each Q following its own: 28:150,
// 1.8:120 and 7:180 end as f = 1.8, 7, 28 and q = 120, 180, 150. Both numbers must be above zero,
// and a frequency may occur only once.
TEST(TunerValues, QPairs) {
  TDoubleArr f, q;
  EXPECT_TRUE(ParseQPairs("28:150; 1,8:120; 7 : 180;", f, q));
  EXPECT_EQ(f, (TDoubleArr{1.8, 7, 28}));
  EXPECT_EQ(q, (TDoubleArr{120, 180, 150}));
  EXPECT_EQ(FormatQPairs(f, q), QString("1.8:120; 7:180; 28:150"));
  for (const char* bad : {"7:180; 7:200", "7-180", "0:5", "5:0", "7:180:2", "a:1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseQPairs(bad, f, q));
    // On the first round both lists still hold the three pairs read above, so this shows that a
    // failed parse clears them instead of leaving an old table in use.
    EXPECT_TRUE(f.empty() && q.empty());
  }
  // Blank text is a valid empty table, not an error.
  EXPECT_TRUE(ParseQPairs(" ", f, q));
  EXPECT_TRUE(f.empty());
}

// A long table in falling order (the worst case of an insertion sort: minutes for
// 700 000 pairs, past the test's time-out) sorts in n log n.
TEST(TunerValues, LongQTableSortsQuickly) {
  constexpr int kPairs = 700000;
  QString text;
  // The longest pair, such as "699999:500;", takes 11 characters, so 16 for each pair avoids
  // reallocation while the text is built.
  text.reserve(kPairs * 16);
  for (int i = kPairs; i >= 1; --i) text += QString::number(i) + QStringLiteral(":") + QString::number(i % 500 + 1) + u';';
  TDoubleArr f, q;
  ASSERT_TRUE(ParseQPairs(text, f, q));
  ASSERT_EQ(f.size(), static_cast<size_t>(kPairs));
  EXPECT_TRUE(std::is_sorted(f.begin(), f.end()));
  EXPECT_EQ(f.front(), 1);
  // The pair written last now comes first: frequency 1 has Q 1 % 500 + 1 = 2. This shows that the
  // Q values moved with their frequencies in the sort.
  EXPECT_EQ(q.front(), 2);
  EXPECT_EQ(q.back(), kPairs % 500 + 1);
  // The text already ends in a semicolon, so "17:3" becomes a pair of its own and repeats the
  // frequency 17.
  EXPECT_FALSE(ParseQPairs(text + QStringLiteral("17:3"), f, q));  // one repeated frequency fails the table
}

// A unit in the text overrides the field's own, and the result is converted to the field's:
// "350nH" in a µH field gives 0.35, and "0.02 uH" in an nH field gives 20. The micro sign, the
// Greek mu and a plain u are all accepted. "1e306 uH" is refused in an nH field because
// multiplying by 1000 overflows a double, while "1e308" needs no conversion and is kept.
TEST(TunerValues, InductanceTexts) {
  const struct {
    const char* text;
    // Tells the unit of the field: true for nH, false for µH. It applies to a bare number as well
    // as to the result.
    bool isNH;
    bool ok;
    double value;
  } cases[] = {
      {"0,35 µH", false, true, 0.35}, {"350nH", false, true, 0.35}, {"20 nH", true, true, 20},
      {"0.02 uH", true, true, 20},    {"0,02 μH", true, true, 20},  {"0,02 µh", true, true, 20},
      {"0", false, true, 0},          {"-1", false, false, 0},      {"abc", false, false, 0},
      {"uh", false, false, 0},        {"1e306 uH", true, false, 0}, {"1e308", false, true, 1e308},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -7;
    EXPECT_EQ(ParseInductanceText(QString::fromUtf8(c.text), c.isNH, v), c.ok);
    if (c.ok) {
      EXPECT_NEAR(v, c.value, 1e-12);
    }
  }
  double v = 0;
  // A blank field succeeds and gives the default, 0.2 µH here and 20 nH for the contact inductance
  // below.
  EXPECT_TRUE(ParseMinimumL("  ", v));
  EXPECT_EQ(v, 0.2);
  EXPECT_TRUE(ParseContactL("", v));
  EXPECT_EQ(v, 20);
}

// The start of a variant's name is enough, after blanks are trimmed: "h" gives Høypass and " lav"
// gives Lavpass. Anything unrecognised falls back to the kind's own default, which is Høypass for
// T but Lavpass for Pi.
TEST(TunerValues, TopologyRules) {
  EXPECT_EQ(NormalizeVariant("T", "h"), QString("Høypass"));
  EXPECT_EQ(NormalizeVariant("T", " lav"), QString("Lavpass"));
  EXPECT_EQ(NormalizeVariant("T", "x"), QString("Høypass"));
  EXPECT_EQ(NormalizeVariant("Pi", ""), QString("Lavpass"));
  EXPECT_EQ(NormalizeVariant("Pi", "høy"), QString("Høypass"));
  using K = std::array<uint8_t, 3>;
  // The four cases mirror each other: T høypass and Pi lavpass take C, L, C, while T lavpass and
  // Pi høypass take L, C, L. The reader rejects a file whose elements break this pattern.
  EXPECT_EQ(ExpectedElementKinds("T", "Høypass"), (K{kElementC, kElementL, kElementC}));
  EXPECT_EQ(ExpectedElementKinds("T", "Lavpass"), (K{kElementL, kElementC, kElementL}));
  EXPECT_EQ(ExpectedElementKinds("Pi", "Lavpass"), (K{kElementC, kElementL, kElementC}));
  EXPECT_EQ(ExpectedElementKinds("Pi", "Høypass"), (K{kElementL, kElementC, kElementL}));
  EXPECT_TRUE(IsSteplessKobling("Pi"));
  // These predicates compare the exact spelling, so Kobling must be normalised before it reaches
  // them.
  EXPECT_FALSE(IsSteplessKobling("PI"));
  EXPECT_TRUE(IsLKobling("BalansertL"));
  EXPECT_FALSE(IsLKobling("Linje"));
}

// The kind of a tuner follows from its normalised Kobling alone, exactly as spelled;
// a text the program does not know has no kind (a relay tuner on the window's banks).
TEST(TunerFile, KindFromKobling) {
  const struct {
    const char* kobling;
    std::optional<TTunerKind> kind;
  } cases[] = {{"L", TTunerKind::RelayL},         {"BalansertL", TTunerKind::BalancedL},
               {"Linje", TTunerKind::Line},        {"T", TTunerKind::SteplessT},
               {"Pi", TTunerKind::SteplessPi},     {"PI", std::nullopt},
               {"LINJE", std::nullopt},            {"RAR", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kobling);
    EXPECT_EQ(KoblingKind(QString::fromUtf8(c.kobling)), c.kind);
    TTunerDef d;
    d.Kobling = QString::fromUtf8(c.kobling);
    EXPECT_EQ(TunerKindOf(d), c.kind);
    // Comparing an empty optional with a kind gives false, so an unknown Kobling is expected to be
    // neither an L coupling nor stepless.
    EXPECT_EQ(IsLKobling(d.Kobling), c.kind == TTunerKind::RelayL || c.kind == TTunerKind::BalancedL);
    EXPECT_EQ(IsSteplessKobling(d.Kobling), c.kind == TTunerKind::SteplessT || c.kind == TTunerKind::SteplessPi);
  }
}

// The reader stops at the first fault and reports only that one: the too long Bit2 is named
// although Bit3 is faulty too, and the wrong kind of Element2 is named although Element3 is
// missing. A [Tuner] header without any key gives the same message as no header. Bits are counted
// from Bit1, so a file with only Bit2 has none.
TEST(TunerFile, ReadingErrors) {
  const struct {
    const char* name;
    const char* text;
    // Compared in full, since the user sees it. The length in a "for lang" message is quoted as
    // typed, so the decimal comma in "1000,0001" must survive.
    const char* error;
  } cases[] = {
      {"header only", "[Tuner]\n", "mangler linjen [Tuner]"},
      {"comments only", "[Tuner]\n; Navn=x\n\n", "mangler linjen [Tuner]"},
      {"other section", "[Annet]\nNavn=x\n", "mangler linjen [Tuner]"},
      {"empty file", "", "mangler linjen [Tuner]"},
      {"element missing", "[Tuner]\nKobling=T\n",
       "Element1: skriv «C; minste pF; største pF» eller «L; minste µH; største µH» (minste > 0, største ≥ minste)"},
      {"element 3 faulty", "[Tuner]\nKobling=Pi\nElement1=C;1;2\nElement2=L;1;2\nElement3=C;2;1\n",
       "Element3: skriv «C; minste pF; største pF» eller «L; minste µH; største µH» (minste > 0, største ≥ minste)"},
      {"wrong kind", "[Tuner]\nKobling=T\nVariant=h\nElement1=C;10;100\nElement2=C; 10; 100\n",
       "Element2 skal være L (µH) i T høypass"},
      {"wrong kind Pi", "[Tuner]\nKobling=pi\nElement1=L;1;2\n", "Element1 skal være C (pF) i Pi lavpass"},
      {"13 coils", "[Tuner]\nL_uH=1;2;3;4;5;6;7;8;9;10;11;12;13\nC_pF=10\n",
       "L_uH: skriv 1–12 positive tall skilt med semikolon (f.eks. 0.05; 0.11; 0.22)"},
      {"unknown topology is a relay tuner", "[Tuner]\nKobling=x\n",
       "L_uH: skriv 1–12 positive tall skilt med semikolon (f.eks. 0.05; 0.11; 0.22)"},
      {"no capacitors", "[Tuner]\nL_uH=1\n",
       "C_pF: skriv 1–12 positive tall skilt med semikolon (f.eks. 10; 22; 47)"},
      {"bit without ;", "[Tuner]\nKobling=Linje\nBit1=LMR-400; 2\nBit2=LMR-400\n",
       "Bit2: skriv «kabeltype; lengde i m» med en kjent kabeltype"},
      {"line tuner without bits", "[Tuner]\nKobling=linje\nBit2=LMR-400; 2\n", "linjetuner uten Bit1=…"},
      {"bit longer than a bit may be",
       "[Tuner]\nKobling=Linje\nBit1=LMR-400; 2\nBit2=Stige 450 Ω (WM-551); 1e300\nBit3=x\n",
       "Bit2: lengden «1e300» er for lang; en linjebit kan være høyst 1000 m"},
      {"bit just over the limit", "[Tuner]\nKobling=Linje\nBit1=RG-58A/U;1000,0001\n",
       "Bit1: lengden «1000,0001» er for lang; en linjebit kan være høyst 1000 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead r = Read(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QString::fromUtf8(c.error));
  }

  TTunerDef def;
  QString error;
  EXPECT_FALSE(LoadTunerDef(kFixtures + "no_such.tuner", def, error));
  // The text in parentheses depends on the system, so only the fixed parts around it are checked.
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("kan ikke åpnes (")) && error.endsWith(')')) << error.toStdString();
  EXPECT_FALSE(LoadTunerDefQuiet(kFixtures + "no_such.tuner", def));
}

TEST(TunerFile, ReadingNormalisesAndDefaults) {
  {
    SCOPED_TRACE("lower-case header and topology");
    const TRead r = Read("[tuner]\nkobling = pi\nElement1=C; 20; 1000\nElement2=L;0,3;25\nelement3=c;50;3000\n");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.def.Kobling, QString("Pi"));
    // The file gives no Variant. The default has to be in place before the elements are checked,
    // because C, L, C is right for Pi lavpass and wrong for Pi høypass.
    EXPECT_EQ(r.def.Variant, QString("Lavpass"));
    EXPECT_EQ(r.def.ElementKind[1], kElementL);
    EXPECT_NEAR(r.def.ElementMin[1], 0.3e-6, 1e-18);
    EXPECT_NEAR(r.def.ElementMax[2], 3000e-12, 1e-21);
    // Taken from the file name without its extension, as the text has no Navn key.
    EXPECT_EQ(r.def.Navn, QString("min_tuner"));
    EXPECT_EQ(r.def.FileName, QString("/x/min_tuner.tuner"));
    EXPECT_EQ(r.def.Type, QString("Frittstående"));
    EXPECT_EQ(r.def.Sikkerhet, QString("Ukjent"));
    EXPECT_EQ(r.def.Kondensatorside, QString("Begge sider"));
    EXPECT_EQ(r.def.MinimumL_uH, 0.2);
    EXPECT_EQ(r.def.Kontaktinduktans_nH, 20);
    EXPECT_TRUE(r.def.L.empty());
    EXPECT_FALSE(r.def.IsOwn);
  }
  const struct {
    const char* kobling;
    const char* stored;
  } koblinger[] = {{"balansertl", "BalansertL"}, {" l ", "L"}, {"Linje", "Linje"}, {"LINJE", "Linje"}, {"x", "X"}};
  // Known couplings get their normal spelling, whatever the case or surrounding blanks. An unknown
  // one is stored in upper case, "x" as "X", and the file still loads.
  for (const auto& k : koblinger) {
    SCOPED_TRACE(k.kobling);
    // Holds both relay banks and a bit, so the same text satisfies every coupling in the table.
    const QByteArray text = QByteArray("[Tuner]\nKobling=") + k.kobling + "\nL_uH=1\nC_pF=10\nBit1=LMR-400;1\n";
    TTunerDef def;
    QString error;
    ASSERT_TRUE(LoadTunerDefFromData(text, "a.tuner", def, error)) << error.toStdString();
    EXPECT_EQ(def.Kobling, QString(k.stored));
  }
}

// Faults in optional keys never fail a file; they read as their defaults.
TEST(TunerFile, OptionalKeysFallBack) {
  // The smallest relay tuner that loads, so a failure in this test can only come from the line
  // added to it.
  const char* base = "[Tuner]\nNavn=A\nL_uH=1\nC_pF=10\n";
  const struct {
    const char* line;
    // A pointer to member, which lets one loop check a different field in each row.
    double TTunerDef::*field;
    double expected;
  } numbers[] = {
      {"MinimumL_uH=350 nH", &TTunerDef::MinimumL_uH, 0.35},
      {"MinimumL_uH=abc", &TTunerDef::MinimumL_uH, 0.2},
      {"MinimumL_uH=-1", &TTunerDef::MinimumL_uH, 0.2},
      {"MinimumL_uH=0", &TTunerDef::MinimumL_uH, 0},
      {"Kontaktinduktans_nH=0,02 µH", &TTunerDef::Kontaktinduktans_nH, 20},
      {"QSpole=120,5", &TTunerDef::QSpole, 0},
      {"QSpole=120.5", &TTunerDef::QSpole, 120.5},
      {"QKondensator= 1E3 ", &TTunerDef::QKondensator, 1000},
      {"MaksEffektW=inf", &TTunerDef::MaksEffektW, 0},
      {"EkstraCAntenne_pF=1;2;3;4;5;6;7;8;9;10;11;12;13", &TTunerDef::EkstraCAntenne_pF, 0},
      {"EkstraCAntenne_pF=100; 6,5", &TTunerDef::EkstraCAntenne_pF, 106.5},
  };
  // Inductance fields accept units and decimal commas, but QSpole takes only a point: "120,5"
  // reads as 0, meaning not given. A MinimumL_uH of 0 is a real value and is not replaced by the
  // default 0.2. Several extra capacitors are added up, so "100; 6,5" gives 106.5.
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.line);
    const TRead r = Read((std::string(base) + c.line + "\n").c_str());
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.def.*c.field, c.expected, 1e-9);
  }
  TRead r = Read((std::string(base) + "EkstraCAntenne_pF=1;2;3;4;5;6;7;8;9;10;11;12;13\n").c_str());
  EXPECT_TRUE(r.def.EkstraCAntenneList.empty());
  // One repeated frequency drops the whole Q table, not just the second pair. Element1 and Bit1
  // belong to other kinds, so their contents cannot fail a relay tuner.
  r = Read((std::string(base) + "QSpole_MHz=7:180; 7:200\nElement1=junk\nBit1=junk\n").c_str());
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.def.QSpoleFreqs_MHz.empty());
  EXPECT_TRUE(r.def.Bits.empty());
}

TEST(TunerFile, LineTunerBits) {
  TRead r = Read("[Tuner]\nKobling=Linje\nBit1=LMR-400; 1\nBit2=lmr-400; 2,5\nBit4=LMR-400; 4\nLavesteFrekvens_MHz=x\n");
  ASSERT_TRUE(r.ok);
  // Reading stops at the first gap in the numbering. Bit3 is missing, so Bit4 is left out and two
  // bits remain.
  ASSERT_EQ(r.def.Bits.size(), 2u);
  EXPECT_EQ(r.def.Bits[1].Length_m, 2.5);
  EXPECT_EQ(r.def.LavesteFrekvens_MHz, 0);
  EXPECT_TRUE(r.def.L.empty());

  // One bit more than a tuner can hold. Each length equals the bit's number, so the final length
  // of 16 shows that it is the excess Bit17 that is dropped, without failing the file.
  std::string text = "[Tuner]\nKobling=Linje\n";
  for (int i = 1; i <= 17; ++i) text += "Bit" + std::to_string(i) + "=RG-214; " + std::to_string(i) + "\n";
  r = Read(text.c_str());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.def.Bits.size(), 16u);
  EXPECT_EQ(r.def.Bits.back().Length_m, 16);
}

TEST(TunerFile, ByteOrderMarkCrLfAndQuotes) {
  TTunerDef def;
  QString error;
  ASSERT_TRUE(LoadTunerDef(kFixtures + "bom_crlf_quoted_values.tuner", def, error)) << error.toStdString();
  // The blanks at both ends belong to the value and must not be trimmed.
  EXPECT_EQ(def.Navn, QString("  Sitert navn  "));
  EXPECT_EQ(def.L.size(), 2u);
  EXPECT_EQ(def.Merknad, QString::fromUtf8("Med «anførsel» og ; semikolon"));
}

// The written form, key by key: order, CR LF, empty values, "." whatever the locale.
TEST(TunerFile, WritesEveryKeyInOrder) {
  TTunerDef d;
  d.Navn = "Test";
  d.Type = QString::fromUtf8("Frittstående");
  d.Kobling = "L";
  d.L = Scaled({0.05, 0.1, 0.123456}, 1e-6);
  d.C = Scaled({10, 22.5}, 1e-12);
  d.QSpole = 150;
  d.MinimumL_uH = 0.35;
  // The fourth decimal must be written out, as rounding to 20 would change the value.
  d.Kontaktinduktans_nH = 20.0004;
  d.Kondensatorside = "Sendersiden";
  // Only the sum is set and the list stays empty, so the writer has to fall back on the sum.
  d.EkstraCAntenne_pF = 47;
  d.QSpoleFreqs_MHz = {1.8, 28};
  d.QSpoleValues = {120, 200};
  d.MaksEffektW = 100;
  d.Sikkerhet = QString::fromUtf8("Målt");
  // The literal is split after \xA5 because a hex escape takes in every hex digit that follows,
  // and the "e" of "ende" is one. Numbers that are 0 because they were never set, such as
  // QKondensator, are written as empty values.
  const QByteArray expected =
      "[Tuner]\r\nNavn=Test\r\nType=Frittst\xC3\xA5" "ende\r\nKobling=L\r\nL_uH=0.05; 0.1; 0.123456\r\n"
      "C_pF=10; 22.5\r\nQSpole=150\r\nQKondensator=\r\nKontaktmotstand_mOhm=\r\nSeriemotstand_mOhm=\r\n"
      "Inngangskapasitans_pF=\r\nMinimumL_uH=0.35\r\nKontaktinduktans_nH=20.0004\r\nKondensatorside=Sendersiden\r\n"
      "EkstraCAntenne_pF=47\r\nQSpole_MHz=1.8:120; 28:200\r\nMaksEffektW=100\r\nTilpasningsomraade=\r\n"
      "Kilde=\r\nSikkerhet=M\xC3\xA5lt\r\nMerknad=\r\n";
  EXPECT_EQ(TunerDefToData(d, {}).toStdString(), expected.toStdString());
}

TEST(TunerFile, WrittenKeysFollowTheTopology) {
  TTunerDef t;
  t.Navn = "T";
  t.Kobling = "T";
  t.Variant = QString::fromUtf8("Høypass");
  t.ElementKind = {kElementC, kElementL, kElementC};
  t.ElementMin = {25e-12, 0.3e-6, 25e-12};
  t.ElementMax = {250e-12, 28e-6, 250e-12};
  // Set on purpose although a T tuner does not use it: the writer must go by the kind and leave
  // the key out even when the field holds data.
  t.EkstraCAntenneList = {1e-10};
  const QString written = QString::fromUtf8(TunerDefToData(t, {}));
  for (const char* key : {"L_uH=", "C_pF=", "Kontaktinduktans_nH=", "Kondensatorside=", "EkstraCAntenne_pF=",
                          "LavesteFrekvens_MHz="}) {
    SCOPED_TRACE(key);
    // The leading line feed ties the match to the start of a line, so a key that merely ends in
    // the same letters does not count.
    EXPECT_FALSE(written.contains(QString("\n") + key));
  }
  EXPECT_TRUE(written.contains("\r\nElement2=L; 0.3; 28\r\n"));

  TTunerDef line;
  line.Navn = "Linje";
  line.Kobling = "Linje";
  line.Bits = {{2, 2.5}, {4, 10}};
  line.LavesteFrekvens_MHz = 3.5;
  line.Kondensatorside = "Begge sider";
  const QString lw = QString::fromUtf8(TunerDefToData(line, {}));
  // A line tuner still gets the L_uH and C_pF lines, but empty, while the contact inductance is
  // left out altogether.
  for (const char* part : {"\r\nL_uH=\r\nC_pF=\r\n", "\r\nKondensatorside=Begge sider\r\nEkstraCAntenne_pF=\r\n",
                           "\r\nBit1=LMR-400; 2.500\r\n", "\r\nLavesteFrekvens_MHz=3.5\r\n"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(lw.contains(QString::fromUtf8(part)));
  }
  EXPECT_TRUE(lw.contains(QString::fromUtf8("\r\nBit2=Stige 450 Ω (WM-551); 10.000\r\n")));
  EXPECT_FALSE(lw.contains("Kontaktinduktans_nH"));
}

// The program's keys are rewritten where they stand; every other line of the file (a
// top comment, other sections, comments and unknown keys inside [Tuner], LF line ends,
// bytes that are not UTF-8) stays byte for byte, and keys the tuner no longer has go.
TEST(TunerFile, WritingKeepsEverythingTheProgramDoesNotOwn) {
  TTunerDef d;
  d.Navn = "Ny";
  d.Type = "Frittstående";
  d.Kobling = "L";
  d.L = {1e-6};
  d.C = {1e-11};
  d.Sikkerhet = "Ukjent";
  // In the first case existing keys keep their place and their LF, while missing ones go in after
  // their predecessor with CR LF. The second Navn goes as a duplicate and Bit3 goes because a
  // relay tuner has no bits, but Bit17 stays, being above the sixteen the program uses. In the
  // second case the unfinished last line is ended first, then a blank line and a new [Tuner]
  // section follow.
  const struct {
    const char* name;
    QByteArray existing;
    QByteArray expected;
  } cases[] = {
      {"in place",
       "; Min gamle tuner\n[tuner]\nnavn = Gammel\n; serienummer fra lokket\nSerienummer=ABC-123\nL_uH=5\nC_pF=7\n"
       "Bit3=LMR-400; 2\nBit17=x\nNavn=to ganger\n\n[Notater]\nM\xE5lt=ja\n",
       "; Min gamle tuner\n[tuner]\nNavn=Ny\nType=Frittst\xC3\xA5" "ende\r\nKobling=L\r\n"
       "; serienummer fra lokket\nSerienummer=ABC-123\nL_uH=1\nC_pF=10\nQSpole=\r\nQKondensator=\r\n"
       "Kontaktmotstand_mOhm=\r\nSeriemotstand_mOhm=\r\nInngangskapasitans_pF=\r\nMinimumL_uH=0\r\n"
       "Kontaktinduktans_nH=0\r\nKondensatorside=\r\nEkstraCAntenne_pF=\r\nQSpole_MHz=\r\nMaksEffektW=\r\n"
       "Tilpasningsomraade=\r\nKilde=\r\nSikkerhet=Ukjent\r\nMerknad=\r\nBit17=x\n\n[Notater]\nM\xE5lt=ja\n"},
      {"no [Tuner] yet", "[Egen]\r\nA=1", "[Egen]\r\nA=1\r\n\r\n[Tuner]\r\nNavn=Ny\r\n"},
      {"byte-order mark", "\xEF\xBB\xBF[Tuner]\r\nNavn=x\r\n", "\xEF\xBB\xBF[Tuner]\r\nNavn=Ny\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray written = TunerDefToData(d, c.existing);
    // Compares only the beginning, since the last two cases spell out just the first lines of the
    // result.
    EXPECT_TRUE(written.startsWith(c.expected)) << written.constData();
    TTunerDef back;
    QString error;
    ASSERT_TRUE(LoadTunerDefFromData(written, "x.tuner", back, error)) << error.toStdString();
    EXPECT_EQ(back.Navn, "Ny");
    EXPECT_EQ(back.L, d.L);
  }
}

// Every value is written so that the reader takes back exactly that value, also at the
// ends of the range of a double, and a store whose text the reader would refuse or read
// otherwise writes nothing.
TEST(TunerFile, ValuesReadBackExactly) {
  TTunerDef pi;
  pi.Navn = "Pi";
  pi.Kobling = "Pi";
  pi.Variant = "Lavpass";
  pi.ElementKind = {kElementC, kElementL, kElementC};
  // The last element in farads is subnormal, yet above zero.
  pi.ElementMin = {1.7976931348623157e308 * 1e-12, 0.1 * 1e-6, 1e-310};
  // Dividing by 1e-12 for the file brings the first element's number of picofarads close to the
  // largest double, so a careless conversion would overflow to infinity.
  pi.ElementMax = {1.7976931348623157e308 * 1e-12, 1e300 * 1e-6, 1e-300};
  // This sum is not the same double as 0.3 and needs 17 significant digits to be read back
  // exactly.
  pi.QSpole = 0.1 + 0.2;
  pi.MinimumL_uH = 1.0 / 3.0;
  pi.MaksEffektW = 1.7976931348623157e308;
  pi.QSpoleFreqs_MHz = {1.8, 7.0000000000000009};
  pi.QSpoleValues = {120.00000000000001, 5e-324};
  EXPECT_EQ(ReadBackError(pi, TunerDefToData(pi, {})), QString());

  TTunerDef relay;
  relay.Navn = "L";
  relay.Kobling = "L";
  relay.L = {0.1 * 1e-6, 1.0 / 3.0 * 1e-6, 1.7976931348623157e308 * 1e-6};
  relay.C = {1e-300, 4.7e-11};
  relay.EkstraCAntenneList = {1.0 / 7.0 * 1e-12};
  relay.Kontaktinduktans_nH = 20.000000000000004;
  EXPECT_EQ(ReadBackError(relay, TunerDefToData(relay, {})), QString());

  // What the reader refuses, or would read as another value, is named.
  TTunerDef zero = pi;
  // Both ends are set to zero so that the range itself stays in order and only the rule of being
  // above zero is broken. The index counts from 0 but the error text from 1, so element 0 is
  // reported as Element1.
  zero.ElementMin[0] = zero.ElementMax[0] = 0.0;
  EXPECT_EQ(ReadBackError(zero, TunerDefToData(zero, {})), ElementErrorText(1));
  TTunerDef nan = relay;
  nan.QSpole = std::nan("");
  EXPECT_EQ(ReadBackError(nan, TunerDefToData(nan, {})), QString::fromUtf8("QSpole ville bli lest inn igjen med en annen verdi"));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  zero.FileName = dir.filePath("a.tuner");
  // A valid earlier file must already be there to show that a refused save neither empties nor
  // replaces it.
  ASSERT_TRUE(WriteAll(zero.FileName, "[Tuner]\r\nNavn=Forrige\r\nL_uH=1\r\nC_pF=1\r\n"));
  QString error;
  EXPECT_FALSE(SaveTunerDef(zero, error));
  EXPECT_TRUE(error.endsWith(ElementErrorText(1))) << error.toStdString();
  EXPECT_EQ(ReadAll(zero.FileName), QByteArray("[Tuner]\r\nNavn=Forrige\r\nL_uH=1\r\nC_pF=1\r\n"));
}

// Whatever is read and written again reads back the same.
TEST(TunerFile, SaveThenLoadRoundTrip) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir shipped(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"));
  const QStringList files = shipped.entryList({"*.tuner"}, QDir::Files);
  // Without this check an empty folder would let the loop below pass without testing anything.
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    TTunerDef a, b;
    QString error;
    ASSERT_TRUE(LoadTunerDef(shipped.filePath(file), a, error)) << error.toStdString();
    // A key has one line in the file, so the writer replaces the CR and the LF with a space each,
    // which gives the two blanks expected between "og" and "ny". Quotes and outer blanks must
    // survive.
    a.Merknad = QString::fromUtf8("  \"sitert\" og\r\nny linje  ");
    // Neither folder exists at first, so the save has to create both, with letters outside ASCII
    // in the path.
    a.FileName = dir.filePath(QString::fromUtf8("undermappe æøå/dir/") + file);
    ASSERT_TRUE(SaveTunerDef(a, error)) << error.toStdString();
    ASSERT_TRUE(LoadTunerDef(a.FileName, b, error)) << error.toStdString();
    EXPECT_EQ(b.Navn, a.Navn);
    EXPECT_EQ(b.Kobling, a.Kobling);
    EXPECT_EQ(b.Variant, a.Variant);
    ExpectSameList(b.L, a.L);
    ExpectSameList(b.C, a.C);
    ExpectSameList(b.EkstraCAntenneList, a.EkstraCAntenneList);
    EXPECT_EQ(b.ElementKind, a.ElementKind);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.ElementMin[k], a.ElementMin[k], 1e-9 * a.ElementMin[k]);
    ASSERT_EQ(b.Bits.size(), a.Bits.size());
    for (size_t i = 0; i < a.Bits.size(); ++i) EXPECT_NEAR(b.Bits[i].Length_m, a.Bits[i].Length_m, 5e-4);
    EXPECT_EQ(b.QSpoleFreqs_MHz, a.QSpoleFreqs_MHz);
    EXPECT_EQ(b.MinimumL_uH, a.MinimumL_uH);
    EXPECT_EQ(b.MaksEffektW, a.MaksEffektW);
    EXPECT_EQ(b.Sikkerhet, a.Sikkerhet);
    EXPECT_EQ(b.Merknad, QString::fromUtf8("  \"sitert\" og  ny linje  "));
    // Each round adds one file, so after the file at index n there must be n + 1. Hidden files are
    // counted too, since a temporary file may be hidden.
    EXPECT_EQ(QDir(dir.filePath(QString::fromUtf8("undermappe æøå/dir"))).entryList(QDir::Files | QDir::Hidden).size(),
              files.indexOf(file) + 1);  // no temporary file left behind
  }
}

TEST(TunerFile, SaveFailuresReachTheCaller) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TTunerDef d;
  d.Navn = "A";
  d.Kobling = "L";
  d.L = {1e-6};
  d.C = {1e-11};
  QString error;

  ASSERT_TRUE(WriteAll(dir.filePath("fil"), "x"));
  d.FileName = dir.filePath("fil/a.tuner");  // a file stands where the folder should be
  EXPECT_FALSE(SaveTunerDef(d, error));
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("mappen kan ikke lages ("))) << error.toStdString();

  // A write that fails half-way (the file-size limit stands in for a full disk)
  // leaves the previous file as it was.
  d.FileName = dir.filePath("a.tuner");
  const QByteArray previous = "[Tuner]\r\nNavn=Forrige\r\nL_uH=1\r\nC_pF=1\r\n";
  ASSERT_TRUE(WriteAll(d.FileName, previous));
  // With 4000 characters in Merknad, the text cannot fit within the 1024 bytes allowed below.
  d.Merknad = QString(4000, 'x');
  // Still holds the message from the folder case, which could otherwise be mistaken for this
  // one's.
  error.clear();
  const bool saved = WithFileSizeLimit(1024, [&] { return SaveTunerDef(d, error); });
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, QString::fromUtf8("filen blir større enn systemet tillater"));
  EXPECT_EQ(ReadAll(d.FileName), previous);
  // The pattern also catches leftovers whose names begin with a.tuner, hidden ones included, so
  // the count of one means that only the previous file remains.
  EXPECT_EQ(QDir(dir.path()).entryList({"a.tuner*"}, QDir::Files | QDir::Hidden).size(), 1);
}

// Forbikobling: read in the file's forms, written only when the tuner has a bypass, so
// a file without it (and every older file) reads as before and an older version keeps
// the key as one it does not know.
TEST(TunerFile, BypassKeyReadWrittenAndKept) {
  // Only 1, ja and true switch the bypass on, whatever the case. Any other value, such as 2, reads
  // as off and does not fail the file.
  const struct {
    const char* line;
    bool bypass;
  } cases[] = {{"", false},  {"Forbikobling=1\n", true},  {"forbikobling = Ja\n", true},
               {"Forbikobling=true\n", true}, {"Forbikobling=0\n", false}, {"Forbikobling=nei\n", false},
               {"Forbikobling=\n", false}, {"Forbikobling=2\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = std::string("[Tuner]\nKobling=L\nL_uH=1\nC_pF=10\n") + c.line;
    const TRead r = Read(text.c_str());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.def.Forbikobling, c.bypass);
  }

  TTunerDef d = Read("[Tuner]\nNavn=Med\nKobling=L\nL_uH=1\nC_pF=10\n").def;
  EXPECT_FALSE(QString::fromUtf8(TunerDefToData(d, {})).contains("Forbikobling"));
  d.Forbikobling = true;
  const QByteArray written = TunerDefToData(d, {});
  // Fixes the key's place as well as its form, between MaksEffektW and Tilpasningsomraade.
  EXPECT_TRUE(written.contains("\r\nMaksEffektW=\r\nForbikobling=1\r\nTilpasningsomraade=\r\n")) << written.constData();
  EXPECT_TRUE(ReadBackError(d, written).isEmpty());
  TTunerDef back;
  QString error;
  ASSERT_TRUE(LoadTunerDefFromData(written, "x.tuner", back, error)) << error.toStdString();
  EXPECT_TRUE(back.Forbikobling);

  // Switched off again: the key goes, a key of a later version stays where it stands.
  const QByteArray existing = "[Tuner]\nNavn=Med\nForbikobling=1\nSenereNokkel=7\nKobling=L\n";
  back.Forbikobling = false;
  const QByteArray again = TunerDefToData(back, existing);
  EXPECT_FALSE(again.contains("Forbikobling")) << again.constData();
  EXPECT_TRUE(again.contains("\nSenereNokkel=7\n")) << again.constData();
  // The existing text has no L_uH or C_pF, so loading succeeds only because the writer added them
  // from the definition.
  ASSERT_TRUE(LoadTunerDefFromData(again, "x.tuner", back, error)) << error.toStdString();
  EXPECT_FALSE(back.Forbikobling);
}
