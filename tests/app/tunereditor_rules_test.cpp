/*
 * Exercises the rules behind the tuner editor directly on plain structs, with no window involved.
 * EditorFieldsFromDef turns a definition into the texts of a TEditorFields, the action functions
 * rewrite some of those texts, and AcceptEditorFields checks them and fills a TTunerDef. The last
 * step either succeeds or returns false with one message and the field to focus, leaving the
 * definition as it was. Several tests close the circle by going from definition to fields and
 * back, so the number formatting and the parsing must stay in step. Message texts are compared
 * whole, so a changed wording in the rules needs the same change here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <cmath>
#include <functional>

#include "app/tunereditor_rules.h"
#include "core/cabledata.h"
#include "io/numtext.h"
#include "support/locale_guard.h"

namespace {

// The names hold characters outside ASCII, such as Ω, so they are decoded as UTF-8 before the
// lookup. Looking cables up by name keeps the tests independent of the order of the cable table.
int32_t Cable(const char* name) { return CableIndexByName(QString::fromUtf8(name)); }

// Builds the bits of a line tuner from pairs of cable name and length in metres. The order given
// is kept, which matters because neighbouring bits of the same cable are later read as one
// section.
TLineSections Bits(std::initializer_list<std::pair<const char*, double>> bits) {
  TLineSections out;
  for (const auto& [name, length] : bits) out.push_back({Cable(name), length});
  return out;
}

// Joins with a line feed between the entries and none at the end. An empty entry becomes a blank
// line, which the bit list tests use to show that blank lines still count in the line numbers of
// messages.
QString Lines(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out.append(QString::fromUtf8(l));
  return out.join(u'\n');
}

// A relay L tuner whose fields pass every check.
TEditorFields ValidLFields() {
  // The element fields and the bit list stay empty, since an L tuner is accepted without them. A
  // test that switches Kobling to T or Pi therefore starts with three empty elements, and one that
  // switches to Linje has to supply its own bits.
  TEditorFields f;
  f.Navn = QStringLiteral("Min tuner");
  f.Type = QStringLiteral("Frittstående");
  f.Kobling = QStringLiteral("L");
  f.LList = QStringLiteral("0.1; 0.2; 0.4");
  f.CList = QStringLiteral("10; 20");
  f.Kondensatorside = QStringLiteral("Begge sider");
  f.MinimumL = QStringLiteral("0.2");
  f.Kontaktinduktans = QStringLiteral("20");
  f.Sikkerhet = QStringLiteral("Ukjent");
  return f;
}

}  // namespace

TEST(EditorInitialTexts, FollowTheDefinition) {
  {
    SCOPED_TRACE("a new definition with an empty Kobling");
    // A default definition has no coils, no capacitors and no bits, so what the fields show here
    // are the editor's own start values. A list in the definition replaces them, as the next block
    // shows with two coils giving a count of 2 instead of 7.
    const TEditorFields f = EditorFieldsFromDef(TTunerDef{});
    EXPECT_EQ(f.Kobling, "L");
    EXPECT_EQ(f.BinaryLCount, 7);
    EXPECT_EQ(f.BinaryLMin, "0.1");
    EXPECT_EQ(f.BinaryCCount, 7);
    EXPECT_EQ(f.BinaryCMin, "10");
    EXPECT_EQ(f.Kondensatorside, "Begge sider");
    EXPECT_EQ(f.LList, "");
    EXPECT_EQ(f.EkstraC, "");
    EXPECT_EQ(f.MaksEffekt, "");
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(f.ElementMin[k], "");
    // With no bits there are no runs to read the sections from, so both get start values. The two
    // cables must differ, because ComputeBitsClick refuses two sections of the same cable.
    EXPECT_EQ(f.SectionCable[0], Cable("LMR-400"));
    EXPECT_EQ(f.SectionCable[1], Cable("Stige 450 Ω (WM-551)"));
    EXPECT_EQ(f.SectionBits[0], 4);
    EXPECT_EQ(f.SectionBits[1], 4);
    EXPECT_EQ(f.LavesteFrekvens, "3.500");
    EXPECT_EQ(f.BitList, "");
  }
  {
    SCOPED_TRACE("T with variant lavpass, Kondensatorside in lower case");
    TTunerDef d;
    d.Kobling = QStringLiteral("T");
    // Lower case here, as in Kondensatorside below, while the editor's entries have their own
    // spelling. The texts must come out as the entries are spelled, or nothing in the list would
    // match.
    d.Variant = QStringLiteral("lavpass");
    d.Kondensatorside = QStringLiteral("sendersiden");
    d.ElementKind = {kElementL, kElementC, kElementL};
    // Definitions hold henry and farad, the fields µH and pF. Writing the values as a product with
    // 1e-6 or 1e-12 gives the double that such a conversion produces, so the exact texts expected
    // below are a fair demand.
    d.ElementMin = {0.1234567 * 1e-6, 10.0 * 1e-12, 0.0};
    d.ElementMax = {2.5 * 1e-6, 1234.5678 * 1e-12, 3e-6};
    d.L = {0.123456e-6, 0.3e-6};
    d.C = {12.346e-12};
    d.EkstraCAntenne_pF = 33.0;
    d.MinimumL_uH = 0.35;
    d.Kontaktinduktans_nH = 12.34567;
    d.QSpole = 150.0;
    // Frequencies and Q values are two parallel lists in the definition but a single text in the
    // editor, paired by index: 1.8 with 120 and 28 with 150.
    d.QSpoleFreqs_MHz = {1.8, 28.0};
    d.QSpoleValues = {120.0, 150.0};
    const TEditorFields f = EditorFieldsFromDef(d);
    EXPECT_EQ(f.Kobling, "T lavpass");
    EXPECT_EQ(f.Kondensatorside, "Sendersiden");
    // Exact, so that saving the fields unchanged keeps every value of the file.
    EXPECT_EQ(f.ElementMin[0], "0.1234567");  // µH
    EXPECT_EQ(f.ElementMax[0], "2.5");
    EXPECT_EQ(f.ElementMin[1], "10");         // pF
    EXPECT_EQ(f.ElementMax[1], "1234.5678");
    EXPECT_EQ(f.ElementMin[2], "");          // a minimum of 0 leaves both fields empty
    EXPECT_EQ(f.ElementMax[2], "");
    EXPECT_EQ(f.BinaryLCount, 2);
    // The binary fields are only a starting point for filling the lists, so rounding is harmless
    // here: 0.123456 µH becomes 0.1235 and 12.346 pF becomes 12.35. The element fields above are
    // saved and may not be rounded.
    EXPECT_EQ(f.BinaryLMin, "0.1235");  // 4 decimals
    EXPECT_EQ(f.BinaryCCount, 1);
    EXPECT_EQ(f.BinaryCMin, "12.35");   // 2 decimals
    EXPECT_EQ(f.EkstraC, "33");         // the sum when there is no list
    EXPECT_EQ(f.MinimumL, "0.35");
    EXPECT_EQ(f.Kontaktinduktans, "12.34567");
    EXPECT_EQ(f.QSpole, "150");
    EXPECT_EQ(f.QSpoleMHz, "1.8:120; 28:150");
  }
  {
    SCOPED_TRACE("an unknown topology opens as L");
    TTunerDef d;
    d.Kobling = QStringLiteral("X");
    // The fallback is the same as for an empty Kobling, so the editor has a valid entry to show
    // whatever the definition says.
    EXPECT_EQ(EditorFieldsFromDef(d).Kobling, "L");
  }
}

TEST(EditorInitialTexts, LineTunerSections) {
  {
    SCOPED_TRACE("runs of 3 and 2 bits");
    TTunerDef d;
    d.Kobling = QStringLiteral("Linje");
    // The cable changes after the third bit, which is what ends the first section. The result is 3
    // bits in section one and 2 in section two.
    d.Bits = Bits({{"LMR-400", 2.5}, {"LMR-400", 5.0}, {"LMR-400", 20.0}, {"Stige 300 Ω (WM-561)", 1.0},
                   {"Stige 300 Ω (WM-561)", 2.0}});
    const TEditorFields f = EditorFieldsFromDef(d);
    EXPECT_EQ(f.SectionCable[0], Cable("LMR-400"));
    EXPECT_EQ(f.SectionBits[0], 3);
    EXPECT_EQ(f.SectionCable[1], Cable("Stige 300 Ω (WM-561)"));
    EXPECT_EQ(f.SectionBits[1], 2);
    // No LavesteFrekvens: the first run's longest bit is a quarter wave there.
    EXPECT_EQ(f.LavesteFrekvens, FormatFixedDot(0.85 * kSpeedOfLight / 80.0 / 1e6, 3));
    EXPECT_EQ(f.BitList, "LMR-400; 2.500\nLMR-400; 5.000\nLMR-400; 20.000\n"
                         "Stige 300 Ω (WM-561); 1.000\nStige 300 Ω (WM-561); 2.000");
  }
  {
    SCOPED_TRACE("one bit, with a given lowest frequency");
    TTunerDef d;
    d.Kobling = QStringLiteral("Linje");
    d.Bits = Bits({{"RG-214", 3.0}});
    // A given frequency wins over the quarter wave estimate. The 3 m bit alone would have led to a
    // far higher value than the 7.050 expected below.
    d.LavesteFrekvens_MHz = 7.05;
    const TEditorFields f = EditorFieldsFromDef(d);
    EXPECT_EQ(f.SectionCable[0], Cable("RG-214"));
    // A count of 1 is lifted to 2, so this field can differ from the number of bits in the
    // definition. The missing second run gets the start values, as in a new definition.
    EXPECT_EQ(f.SectionBits[0], 2);  // the spin box's lower limit
    EXPECT_EQ(f.SectionCable[1], Cable("Stige 450 Ω (WM-551)"));
    EXPECT_EQ(f.SectionBits[1], 4);
    EXPECT_EQ(f.LavesteFrekvens, "7.050");
  }
}

TEST(EditorTopology, SplitAndDisplay) {
  struct Case {
    const char* text;
    bool hasVariant;
    const char* kobling;
    const char* variant;
  } cases[] = {
      {"L", false, "L", ""},
      {"BalansertL", false, "BalansertL", ""},
      {"Linje", false, "Linje", ""},
      {"T høypass", true, "T", "Høypass"},
      {"T lavpass", true, "T", "Lavpass"},
      {"Pi lavpass", true, "Pi", "Lavpass"},
      {"Pi høypass", true, "Pi", "Høypass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString kobling, variant;
    // The return value says whether the entry has a variant. Both output strings are checked also
    // when it is false, since an entry such as Linje must give an empty variant.
    EXPECT_EQ(SplitKoblingText(QString::fromUtf8(c.text), kobling, variant), c.hasVariant);
    EXPECT_EQ(kobling, QString::fromUtf8(c.kobling));
    EXPECT_EQ(variant, QString::fromUtf8(c.variant));
    // Every entry shows a definition of its own topology.
    TTunerDef d;
    d.Kobling = kobling;
    // Upper case shows that the variant is matched without regard to letter case on the way back,
    // while the displayed text keeps the spelling of the entry.
    d.Variant = variant.toUpper();
    EXPECT_EQ(KoblingDisplayText(d), QString::fromUtf8(c.text));
  }
  // Ties the table above to the editor's list. A new entry makes this fail until the table gets a
  // row for it too.
  EXPECT_EQ(KoblingEntries().size(), 7);
}

TEST(EditorTopology, ElementLabels) {
  struct Case {
    const char* entry;
    std::array<const char*, 3> captions;
    std::array<const char*, 3> units;
    // Set for a topology without the three elements. The captions then say that they are for T and
    // Pi, and the units are empty.
    bool greyed;
  } cases[] = {
      {"T høypass", {"Element 1: C i serie (sender)", "Element 2: L til jord", "Element 3: C i serie (antenne)"},
       {"pF", "µH", "pF"}, false},
      {"T lavpass", {"Element 1: L i serie (sender)", "Element 2: C til jord", "Element 3: L i serie (antenne)"},
       {"µH", "pF", "µH"}, false},
      {"Pi lavpass", {"Element 1: C til jord (sender)", "Element 2: L i serie", "Element 3: C til jord (antenne)"},
       {"pF", "µH", "pF"}, false},
      {"Pi høypass", {"Element 1: L til jord (sender)", "Element 2: C i serie", "Element 3: L til jord (antenne)"},
       {"µH", "pF", "µH"}, false},
      {"Linje", {"Element 1 (bare T og Pi)", "Element 2 (bare T og Pi)", "Element 3 (bare T og Pi)"},
       {"", "", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The expected units follow from the captions: a coil is given in µH and a capacitor in pF. A
    // T and a Pi with the same variant name have them the opposite way round, so the unit can't be
    // chosen from the variant alone.
    const TElementLabels labels = KoblingChanged(QString::fromUtf8(c.entry));
    EXPECT_EQ(labels.Greyed, c.greyed);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(labels.Caption[k], QString::fromUtf8(c.captions[k]));
      EXPECT_EQ(labels.Unit[k], QString::fromUtf8(c.units[k]));
    }
  }
}

TEST(EditorActions, FillBinary) {
  TEditorFields f;
  // Surrounding blanks and a decimal comma are accepted, and the list is written with a point.
  // Each value is twice the one before: four coils from 0.05 give 0.05, 0.1, 0.2 and 0.4.
  f.BinaryLMin = QStringLiteral(" 0,05 ");
  f.BinaryLCount = 4;
  f.BinaryCMin = QStringLiteral("10");
  f.BinaryCCount = 3;
  QString message;
  ASSERT_TRUE(FillBinaryClick(f, message));
  EXPECT_EQ(f.LList, "0.05; 0.1; 0.2; 0.4");
  EXPECT_EQ(f.CList, "10; 20; 40");

  // The coil minimum is still valid in this copy and only the capacitor minimum is bad. Both lists
  // must stay as they were, so the two inputs have to be checked before either list is written.
  TEditorFields refused = f;
  refused.LList = QStringLiteral("1; 2");
  refused.BinaryCMin = QStringLiteral("0");
  EXPECT_FALSE(FillBinaryClick(refused, message));
  EXPECT_EQ(message, "Skriv minste spole (µH) og minste kondensator (pF) som positive tall.");
  EXPECT_EQ(refused.LList, "1; 2");
  EXPECT_EQ(refused.CList, f.CList);
}

TEST(EditorActions, ComputeBits) {
  TEditorFields f;
  f.LavesteFrekvens = QStringLiteral("3.5");
  f.SectionCable = {Cable("LMR-400"), Cable("Stige 450 Ω (WM-551)")};
  f.SectionBits = {4, 3};
  QString message;
  ASSERT_TRUE(ComputeBitsClick(f, message));
  TLineSections bits;
  int32_t failing = -1;
  // The list is read back with the editor's own parser, so the test also shows that the text
  // ComputeBitsClick writes is text the editor accepts.
  ASSERT_TRUE(ParseBitLines(f.BitList, bits, failing));
  ASSERT_EQ(bits.size(), 7u);
  // About 85.65 m at 3.5 MHz. The longest bit of a section is a quarter of this times the velocity
  // factor, and each shorter bit is half the next: four bits start at λ/32, three at λ/16.
  const double lambda = kSpeedOfLight / 3.5e6;
  const double v1 = Cables[static_cast<size_t>(f.SectionCable[0])].VF;
  const double v2 = Cables[static_cast<size_t>(f.SectionCable[1])].VF;
  struct Expected {
    // Index in the parsed list. The first section takes 0 to 3 and the second 4 to 6, so the rows
    // test the shortest and the longest bit of both.
    size_t line;
    int32_t cable;
    double length;
  } expected[] = {
      {0, f.SectionCable[0], lambda / 32 * v1}, {3, f.SectionCable[0], lambda / 4 * v1},
      {4, f.SectionCable[1], lambda / 16 * v2}, {6, f.SectionCable[1], lambda / 4 * v2},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.line);
    EXPECT_EQ(bits[e.line].Cable, e.cable);
    // The text has three decimals, so a length can be off by half a millimetre after rounding.
    EXPECT_NEAR(bits[e.line].Length_m, e.length, 0.0005);
  }
  // The parsed length can't show how the number was written, so the text is checked for its three
  // decimals and decimal point.
  EXPECT_TRUE(f.BitList.split(u'\n').first().endsWith(FormatFixedDot(lambda / 32 * v1, 3)));

  struct Refusal {
    const char* name;
    const char* freq;
    bool sameCable;
    const char* message;
  } refusals[] = {
      {"no frequency", "", false, "Skriv laveste frekvens tuneren skal brukes på, i MHz (f.eks. 3.5)."},
      {"zero", "0", false, "Skriv laveste frekvens tuneren skal brukes på, i MHz (f.eks. 3.5)."},
      {"same cable", "3.5", true,
       "Velg forskjellig kabeltype i de to seksjonene (med samme kabel blir det én seksjon)."},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // Starts from fields that were just accepted, so the one thing changed is what causes the
    // refusal. The marker text in BitList shows that a refused click leaves the user's list alone.
    TEditorFields g = f;
    g.BitList = QStringLiteral("as it was");
    g.LavesteFrekvens = QString::fromUtf8(r.freq);
    if (r.sameCable) g.SectionCable[1] = g.SectionCable[0];
    EXPECT_FALSE(ComputeBitsClick(g, message));
    EXPECT_EQ(message, QString::fromUtf8(r.message));
    EXPECT_EQ(g.BitList, "as it was");
  }
}

TEST(EditorActions, BitStatus) {
  // One more than the 16 bits allowed. Every line is valid by itself, so it is the count that
  // fails.
  QStringList seventeen;
  for (int i = 0; i < 17; ++i) seventeen.append(QStringLiteral("LMR-400; 1"));
  struct Case {
    const char* name;
    QString list;
    bool error;
    QString text;
  } cases[] = {
      {"empty list", QString(), true, QStringLiteral("Skriv 1–16 biter.")},
      {"17 bits", seventeen.join(u'\n'), true, QStringLiteral("Skriv 1–16 biter.")},
      {"bad third line after an empty second", Lines({"LMR-400; 1", "", "Koaks; 2"}), true,
       QStringLiteral("Feil på linje 3.")},
      {"CR LF lines", QStringLiteral("LMR-400; 1\r\nLMR-400; x"), true, QStringLiteral("Feil på linje 2.")},
      {"a bit too long", Lines({"LMR-400; 1", "LMR-400; 1500"}), true,
       QStringLiteral("Feil på linje 2: lengden «1500» er for lang; en linjebit kan være høyst 1000 m.")},
      {"the longest bit there may be", Lines({"LMR-400; 1000"}), false,
       QStringLiteral("1 biter, 2 kombinasjoner, samlet 1000,00 m\n"
                      "Seksjon 1: 1 × LMR-400, lengste = λ/4 ved %1 MHz")
           .arg(QString::number(0.85 * kSpeedOfLight / 4000.0 / 1e6, 'f', 3).replace(u'.', u','))},
      {"two runs, comma locale", Lines({"LMR-400; 1.25", "lmr-400; 2,5", "Stige 450 Ω (WM-551); 0.5"}), false,
       QStringLiteral("3 biter, 8 kombinasjoner, samlet 4,25 m\n"
                      "Seksjon 1: 2 × LMR-400, lengste = λ/4 ved %1 MHz\n"
                      "Seksjon 2: 1 × Stige 450 Ω (WM-551), lengste = λ/4 ved %2 MHz")
           .arg(QString::number(0.85 * kSpeedOfLight / 10.0 / 1e6, 'f', 3).replace(u'.', u','),
                QString::number(0.89 * kSpeedOfLight / 2.0 / 1e6, 'f', 3).replace(u'.', u','))},
  };
  // Numbers in the status follow the locale, hence 1000,00 and 4,25 in the expected texts. The
  // guard is made before BitsChanged is called, while the numbers in the table get their comma by
  // an explicit replace and don't depend on it.
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the list with two runs, three bits give 2³ = 8 combinations and 1.25 + 2.5 + 0.5 = 4.25
    // m. The longest bit of the first run is 2.5 m, so its quarter wave frequency is 0.85 · 299.79
    // / 10, about 25.482 MHz. The cable name in lower case must join the run before it.
    const TBitStatus status = BitsChanged(c.list);
    EXPECT_EQ(status.IsError, c.error);
    EXPECT_EQ(status.Text, c.text);
  }
}

TEST(EditorValidation, FirstFailingCheckOnly) {
  // The names of the other tuners. The second is stored with blanks around it, so the comparison
  // has to trim both sides.
  const QStringList others{QStringLiteral("Annen tuner"), QStringLiteral(" Tredje ")};
  QStringList seventeen;
  for (int i = 0; i < 17; ++i) seventeen.append(QStringLiteral("LMR-400; 1"));
  struct Case {
    const char* name;
    // Applied to a fresh copy of the valid fields. Several cases break two fields at once, and the
    // expected focus then fixes the order of the checks.
    std::function<void(TEditorFields&)> change;
    TEditorField focus;
    QString message;
  } cases[] = {
      {"blank name", [](TEditorFields& f) { f.Navn = QStringLiteral("   "); f.LList.clear(); },
       TEditorField::Navn, QStringLiteral("Tuneren må ha et navn.")},
      {"name taken in other letter case, with blanks", [](TEditorFields& f) {
         // The comparison ignores letter case and outer blanks, but the message quotes the name as
         // typed, only trimmed. The emptied coil list is a second error that must not be reported
         // yet.
         f.Navn = QStringLiteral("  annen TUNER ");
         f.LList.clear();
       },
       TEditorField::Navn,
       QStringLiteral("Navnet «annen TUNER» er allerede i bruk av en annen tuner. Velg et annet navn.")},
      {"name taken by a name stored with blanks", [](TEditorFields& f) { f.Navn = QStringLiteral("tredje"); },
       TEditorField::Navn,
       QStringLiteral("Navnet «tredje» er allerede i bruk av en annen tuner. Velg et annet navn.")},
      {"element 1 empty", [](TEditorFields& f) { f.Kobling = QStringLiteral("T høypass"); },
       TEditorField::Element1,
       QStringLiteral("Element 1: skriv minste og største verdi som positive tall (største ≥ minste).")},
      {"element 2 min above max stops before element 3", [](TEditorFields& f) {
         // Element 1 is valid at 10 to 250 and element 2 runs from 100 down to 50. Element 3 is
         // still empty and would also fail, so the focus shows that the check stops at the first
         // bad element.
         f.Kobling = QStringLiteral("T høypass");
         f.ElementMin[0] = QStringLiteral("10");
         f.ElementMax[0] = QStringLiteral("250");
         f.ElementMin[1] = QStringLiteral("100");
         f.ElementMax[1] = QStringLiteral("50");
       },
       TEditorField::Element2,
       QStringLiteral("Element 2: skriv minste og største verdi som positive tall (største ≥ minste).")},
      {"element 3 zero", [](TEditorFields& f) {
         // Elements 1 and 2 have minimum equal to maximum, which is allowed: the range is then a
         // fixed value. Element 3 fails because its minimum of 0 is not positive.
         f.Kobling = QStringLiteral("Pi lavpass");
         for (size_t k = 0; k < 2; ++k) f.ElementMin[k] = f.ElementMax[k] = QStringLiteral("1");
         f.ElementMin[2] = QStringLiteral("0");
         f.ElementMax[2] = QStringLiteral("5");
       },
       TEditorField::Element3,
       QStringLiteral("Element 3: skriv minste og største verdi som positive tall (største ≥ minste).")},
      {"L with empty coils", [](TEditorFields& f) { f.LList.clear(); f.CList.clear(); }, TEditorField::LList,
       QStringLiteral("Spolene: skriv 1–12 positive verdier i µH, skilt med semikolon (f.eks. 0.05; 0.11; 0.22).")},
      {"BalansertL with a negative capacitor", [](TEditorFields& f) {
         // The coils are valid here, so the check gets as far as the capacitors. It also shows
         // that BalansertL uses the same two lists as L.
         f.Kobling = QStringLiteral("BalansertL");
         f.CList = QStringLiteral("10; -5");
       },
       TEditorField::CList,
       QStringLiteral("Kondensatorene: skriv 1–12 positive verdier i pF, skilt med semikolon (f.eks. 10; 22; 47).")},
      {"line bit 3 wrong, line 2 empty", [](TEditorFields& f) {
         // The blank second line holds no bit but is counted, so the message points at the line
         // the user sees. The empty coil list is no error for a line tuner.
         f.Kobling = QStringLiteral("Linje");
         f.BitList = Lines({"LMR-400; 1", "", "Koaks; 2"});
         f.LList.clear();
       },
       TEditorField::BitList,
       QStringLiteral("Linjebit på linje 3: skriv «kabeltype; lengde i m» med en kabeltype fra listen.")},
      {"line bit 2 longer than a bit may be", [](TEditorFields& f) {
         // The first bit is exactly at the limit of 1000 m and passes. The second is a readable
         // number that is too large, so it gets the message about length, ahead of the unreadable
         // third line.
         f.Kobling = QStringLiteral("Linje");
         f.BitList = Lines({"LMR-400; 1000", "Stige 450 Ω (WM-551); 1e300", "LMR-400; x"});
       },
       TEditorField::BitList,
       QStringLiteral("Linjebit på linje 2: lengden «1e300» er for lang; en linjebit kan være høyst 1000 m.")},
      {"line bit just over the limit, with a decimal comma", [](TEditorFields& f) {
         // One millimetre too much is enough. The message quotes the length as typed, with the
         // comma, rather than a number formatted again.
         f.Kobling = QStringLiteral("Linje");
         f.BitList = Lines({"LMR-400; 1000,001"});
       },
       TEditorField::BitList,
       QStringLiteral("Linjebit på linje 1: lengden «1000,001» er for lang; en linjebit kan være høyst 1000 m.")},
      {"17 line bits", [&seventeen](TEditorFields& f) {
         // Too many bits gets a message without a line number, since no single line is wrong.
         f.Kobling = QStringLiteral("Linje");
         f.BitList = seventeen.join(u'\n');
       },
       TEditorField::BitList, QStringLiteral("Linjetuneren må ha 1–16 biter.")},
      {"extra C 0; 5", [](TEditorFields& f) {
         // A lone 0 means no extra capacitance and is accepted further down, but a 0 inside a list
         // is refused. The bad Minimum L shows that this field is checked first.
         f.EkstraC = QStringLiteral("0; 5");
         f.MinimumL = QStringLiteral("abc");
       },
       TEditorField::EkstraC,
       QStringLiteral("Ekstra C på antennesiden: skriv positive verdier i pF, skilt med semikolon (f.eks. 100; 6), "
                      "eller la feltet stå tomt.")},
      {"minimum L", [](TEditorFields& f) {
         // Both fields are unreadable, and Minimum L is the one reported.
         f.MinimumL = QStringLiteral("abc");
         f.Kontaktinduktans = QStringLiteral("abc");
       },
       TEditorField::MinimumL,
       QStringLiteral("Minimum L: skriv et tall i µH, f.eks. 0.35, 0,35 eller 0,35 µH (0 = ingen, tomt felt = 0,2).")},
      {"contact inductance", [](TEditorFields& f) {
         // The unit after the number is accepted in this field, so it is the negative sign that
         // fails. The Q text lacks its colon and would be the next error.
         f.Kontaktinduktans = QStringLiteral("-1 nH");
         f.QSpoleMHz = QStringLiteral("7-180");
       },
       TEditorField::Kontaktinduktans,
       QStringLiteral("Kontaktinduktans: skriv et tall i nH, f.eks. 20 eller 20 nH (0 = ingen, tomt felt = 20).")},
      {"Q pairs", [](TEditorFields& f) { f.QSpoleMHz = QStringLiteral("7:180; 7:200"); }, TEditorField::QSpoleMHz,
       QStringLiteral("Q mot frekvens: skriv par MHz:Q skilt med semikolon (f.eks. 1.8:120; 7:180; 28:150), eller la "
                      "feltet stå tomt.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFields f = ValidLFields();
    c.change(f);
    TTunerDef def;
    // A marker that must survive the refusal: AcceptEditorFields may not write a part of the
    // fields before all checks have passed.
    def.Navn = QStringLiteral("untouched");
    TEditorProblem problem;
    EXPECT_FALSE(AcceptEditorFields(f, others, def, problem));
    EXPECT_EQ(problem.Message, c.message);
    EXPECT_EQ(problem.Focus, c.focus);
    EXPECT_EQ(def.Navn, "untouched");
  }
  // Unvalidated fields do not stop a save; "0" and an empty extra C are no list.
  for (const char* extra : {"", "0", " 0 "}) {
    // Blanks around the 0 make no difference. All three texts give an empty list and a sum of 0.
    // The power field holds letters and is stored as 0 without stopping the save.
    SCOPED_TRACE(extra);
    TEditorFields f = ValidLFields();
    f.EkstraC = QString::fromUtf8(extra);
    f.MaksEffekt = QStringLiteral("abc");
    TTunerDef def;
    TEditorProblem problem;
    ASSERT_TRUE(AcceptEditorFields(f, others, def, problem)) << problem.Message.toStdString();
    EXPECT_TRUE(def.EkstraCAntenneList.empty());
    EXPECT_EQ(def.EkstraCAntenne_pF, 0.0);
    EXPECT_EQ(def.MaksEffektW, 0.0);
  }
}

TEST(EditorValidation, WritesTheFieldsBack) {
  {
    SCOPED_TRACE("Pi lavpass with every field");
    TEditorFields f = ValidLFields();
    f.Navn = QStringLiteral("  Ny Pi  ");
    f.Type = QStringLiteral(" Innebygd i transceiver ");
    f.Kobling = QStringLiteral("Pi lavpass");
    // The middle element of a Pi lavpass is a coil, so 0,1 to 10 is in µH while the two others are
    // in pF. Decimal comma and point may be mixed between fields.
    f.ElementMin = {QStringLiteral("10"), QStringLiteral("0,1"), QStringLiteral("20")};
    f.ElementMax = {QStringLiteral("500"), QStringLiteral("10"), QStringLiteral("1000")};
    f.LList = QStringLiteral("0.1; x");  // not reported for T and Pi
    f.EkstraC = QStringLiteral("100; 6,5");
    f.MinimumL = QStringLiteral("350 nH");
    // An empty field is not zero here: it gives the default of 20 nH that is checked below. To get
    // none, the user has to type 0.
    f.Kontaktinduktans = QString();
    f.MaksEffekt = QStringLiteral("1,5E3");
    f.QSpole = QStringLiteral(" 120,5 ");
    f.QKondensator = QStringLiteral("-");
    f.Kontaktmotstand = QStringLiteral("5");
    f.Seriemotstand = QStringLiteral("7.5");
    f.Inngangskapasitans = QStringLiteral("12");
    // Given with the highest frequency first. The definition must hold the pairs in rising order,
    // so the expected list is 1.8, 28.
    f.QSpoleMHz = QStringLiteral("28:150; 1,8:120");
    f.Kondensatorside = QStringLiteral("Antennesiden");
    f.Tilpasningsomraade = QStringLiteral("  10–1000 Ω ");
    f.Sikkerhet = QStringLiteral(" Datablad ");
    // The line break and the blanks at the ends go away: CR LF becomes one space, not two, and the
    // source is stored as a single line.
    f.Kilde = QStringLiteral("  håndbok\r\nside 4 ");
    f.Merknad = QStringLiteral("linje en\nlinje to");
    f.BitList = QStringLiteral("LMR-400; 1");  // only a line tuner keeps its bits
    f.LavesteFrekvens = QStringLiteral("3.5");
    TTunerDef def;
    // Neither of these two is a field in the editor, so AcceptEditorFields has to leave them as
    // the caller set them.
    def.FileName = QStringLiteral("/x/y.tuner");
    def.IsOwn = true;
    TEditorProblem problem;
    ASSERT_TRUE(AcceptEditorFields(f, {}, def, problem)) << problem.Message.toStdString();
    EXPECT_EQ(def.Navn, "Ny Pi");
    EXPECT_EQ(def.Type, "Innebygd i transceiver");
    EXPECT_EQ(def.Kobling, "Pi");
    EXPECT_EQ(def.Variant, "Lavpass");
    // The kinds are not typed by the user but follow from the topology and variant: capacitor,
    // coil, capacitor for Pi lavpass.
    EXPECT_EQ(def.ElementKind, (std::array<uint8_t, 3>{kElementC, kElementL, kElementC}));
    EXPECT_DOUBLE_EQ(def.ElementMin[0], 10e-12);
    EXPECT_DOUBLE_EQ(def.ElementMin[1], 0.1e-6);
    EXPECT_DOUBLE_EQ(def.ElementMax[1], 10e-6);
    EXPECT_DOUBLE_EQ(def.ElementMax[2], 1000e-12);
    EXPECT_TRUE(def.L.empty());
    EXPECT_TRUE(def.Bits.empty());
    // The frequency field was filled in, but it belongs to line tuners and is stored as 0 for a
    // Pi, like the dropped bit list.
    EXPECT_EQ(def.LavesteFrekvens_MHz, 0.0);
    ASSERT_EQ(def.EkstraCAntenneList.size(), 2u);
    // The sum of the list, 100 + 6.5. The list and its sum are both kept in the definition, so
    // they have to be written together.
    EXPECT_NEAR(def.EkstraCAntenne_pF, 106.5, 1e-9);
    // Typed as 350 nH but stored in µH, so the unit in the text decides the scale.
    EXPECT_DOUBLE_EQ(def.MinimumL_uH, 0.35);
    EXPECT_DOUBLE_EQ(def.Kontaktinduktans_nH, 20.0);
    EXPECT_DOUBLE_EQ(def.MaksEffektW, 1500.0);
    EXPECT_DOUBLE_EQ(def.QSpole, 120.5);
    EXPECT_EQ(def.QKondensator, 0.0);
    EXPECT_DOUBLE_EQ(def.Seriemotstand_mOhm, 7.5);
    EXPECT_EQ(def.QSpoleFreqs_MHz, (TDoubleArr{1.8, 28.0}));
    EXPECT_EQ(def.Kondensatorside, "Antennesiden");
    EXPECT_EQ(def.Tilpasningsomraade, "10–1000 Ω");
    EXPECT_EQ(def.Sikkerhet, "Datablad");
    EXPECT_EQ(def.Kilde, "håndbok side 4");
    EXPECT_EQ(def.Merknad, "linje en linje to");
    EXPECT_EQ(def.FileName, "/x/y.tuner");
    EXPECT_TRUE(def.IsOwn);
  }
  {
    SCOPED_TRACE("a line tuner with an empty coil field");
    TEditorFields f = ValidLFields();
    f.Kobling = QStringLiteral("Linje");
    f.LList.clear();
    // The blank first line is skipped and the blanks around the last are trimmed, which leaves two
    // bits.
    f.BitList = Lines({"", "LMR-400; 2,5", "  RG-214; 1  "});
    f.LavesteFrekvens = QStringLiteral("7,1");
    TTunerDef def;
    // Values left from an earlier topology. A line tuner has no elements, so saving must clear
    // them and not just leave them unwritten.
    def.ElementKind = {1, 1, 1};
    def.ElementMin = {1, 1, 1};
    TEditorProblem problem;
    ASSERT_TRUE(AcceptEditorFields(f, {}, def, problem)) << problem.Message.toStdString();
    EXPECT_EQ(def.Kobling, "Linje");
    EXPECT_EQ(def.Variant, "");
    EXPECT_TRUE(def.L.empty());
    // The valid capacitor list is kept although a line tuner does not need it, while the empty
    // coil list gives no coils and no error.
    EXPECT_EQ(def.C.size(), 2u);
    ASSERT_EQ(def.Bits.size(), 2u);
    EXPECT_EQ(def.Bits[1].Cable, Cable("RG-214"));
    EXPECT_DOUBLE_EQ(def.LavesteFrekvens_MHz, 7.1);
    EXPECT_EQ(def.ElementKind, (std::array<uint8_t, 3>{}));
    EXPECT_EQ(def.ElementMin, (std::array<double, 3>{}));
  }
}

// The editor takes only what the reader takes back: an element that is zero in farads
// gets the reader's message, and the largest number a field can hold is stored so that
// it reads back as itself.
TEST(EditorValidation, WhatTheReaderRefusesIsNeverAccepted) {
  TEditorFields f = EditorFieldsFromDef(TTunerDef{});
  f.Navn = QStringLiteral("Ny");
  f.Kobling = QStringLiteral("Pi lavpass");
  // Above zero as a number of pF, but times 1e-12 it is 1e-332, below the smallest double, and
  // becomes 0 F. The test for a positive value must therefore be made after the conversion too.
  // The largest maximum below sits at the top of the double range, where rounding up in a
  // conversion would overflow.
  f.ElementMin = {QStringLiteral("1e-320"), QStringLiteral("1"), QStringLiteral("1")};
  f.ElementMax = {QStringLiteral("1e-320"), QStringLiteral("1"), QStringLiteral("1.7976931348623157e308")};
  TTunerDef def;
  TEditorProblem problem;
  EXPECT_FALSE(AcceptEditorFields(f, {}, def, problem));
  // ElementErrorText counts the elements from 1, while the arrays count from 0.
  EXPECT_EQ(problem.Message, ElementErrorText(1));
  EXPECT_EQ(problem.Focus, TEditorField::Element1);
  EXPECT_EQ(def.Navn, QString());

  // In farads this is 1e-312, which a double can still hold with reduced precision, so it is not
  // zero and is accepted.
  f.ElementMin[0] = f.ElementMax[0] = QStringLiteral("1e-300");
  ASSERT_TRUE(AcceptEditorFields(f, {}, def, problem)) << problem.Message.toStdString();
  // An empty text means that the written data reads back without error. The load below then
  // repeats the trip by hand to compare the value itself.
  EXPECT_EQ(ReadBackError(def, TunerDefToData(def, {})), QString());
  TTunerDef back;
  QString error;
  ASSERT_TRUE(LoadTunerDefFromData(TunerDefToData(def, {}), "ny.tuner", back, error)) << error.toStdString();
  EXPECT_EQ(back.ElementMax[2], def.ElementMax[2]);
  // Opened again and saved unchanged, it is still the same value.
  TTunerDef again;
  ASSERT_TRUE(AcceptEditorFields(EditorFieldsFromDef(back), {}, again, problem)) << problem.Message.toStdString();
  // The value has now been through farads, pF text and farads again, and two scalings can move the
  // last digits. Equality is therefore asked for within what a unit conversion may change, unlike
  // the exact comparison after the file alone.
  EXPECT_TRUE(SameAfterUnitConversion(again.ElementMax[2], def.ElementMax[2]));
}

// Opening and saving a shipped tuner without touching a field gives the tuner back.
TEST(EditorValidation, ShippedTunersSurviveTheEditor) {
  const QDir dir(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"));
  const QStringList files = dir.entryList({QStringLiteral("*.tuner")}, QDir::Files);
  // Without this, a wrong data directory would give an empty list and the test would pass having
  // checked nothing.
  ASSERT_FALSE(files.isEmpty());
  // Lists match when they have the same length and each value is within a relative 1e-9. A
  // reference value of 0 leaves no slack, so it must be met exactly.
  const auto same = [](const TDoubleArr& a, const TDoubleArr& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 1e-9 * std::fabs(b[i])) return false;
    return true;
  };
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    TTunerDef loaded;
    QString error;
    ASSERT_TRUE(LoadTunerDef(dir.filePath(file), loaded, error)) << error.toStdString();
    // Saving starts from a copy, as with an existing tuner. What AcceptEditorFields does not write
    // stays equal by itself, so the comparisons below say something about the fields it does
    // write.
    TTunerDef saved = loaded;
    TEditorProblem problem;
    ASSERT_TRUE(AcceptEditorFields(EditorFieldsFromDef(loaded), {}, saved, problem))
        << problem.Message.toStdString();
    EXPECT_EQ(saved.Navn, loaded.Navn);
    EXPECT_EQ(saved.Kobling, loaded.Kobling);
    // A variant has meaning for T and Pi alone, so for the other topologies the saved one is empty
    // whatever the file had.
    EXPECT_EQ(saved.Variant, IsSteplessKobling(loaded.Kobling) ? loaded.Variant : QString());
    EXPECT_EQ(saved.ElementKind, loaded.ElementKind);
    for (size_t k = 0; k < 3; ++k) {
      // The slack scales with the value, so an element that is 0 in the file must come back as
      // exactly 0.
      EXPECT_NEAR(saved.ElementMin[k], loaded.ElementMin[k], 1e-9 * loaded.ElementMin[k]);
      EXPECT_NEAR(saved.ElementMax[k], loaded.ElementMax[k], 1e-9 * loaded.ElementMax[k]);
    }
    // Coil and capacitor lists are compared for relay tuners only. The earlier tests show that
    // saving a Pi drops its coil list, so equality is not promised for the other topologies.
    if (loaded.Kobling != u"Linje" && !IsSteplessKobling(loaded.Kobling)) {
      EXPECT_TRUE(same(saved.L, loaded.L));
      EXPECT_TRUE(same(saved.C, loaded.C));
    }
    ASSERT_EQ(saved.Bits.size(), loaded.Bits.size());
    for (size_t i = 0; i < saved.Bits.size(); ++i) {
      EXPECT_EQ(saved.Bits[i].Cable, loaded.Bits[i].Cable);
      // The bit list shows three decimals, so a length with more than that is rounded to the
      // nearest millimetre by a save.
      EXPECT_NEAR(saved.Bits[i].Length_m, loaded.Bits[i].Length_m, 0.0005);
    }
    EXPECT_TRUE(same(saved.EkstraCAntenneList, loaded.EkstraCAntenneList));
    EXPECT_NEAR(saved.MinimumL_uH, loaded.MinimumL_uH, 1e-9);
    EXPECT_NEAR(saved.Kontaktinduktans_nH, loaded.Kontaktinduktans_nH, 1e-9);
    EXPECT_EQ(saved.QSpole, loaded.QSpole);
    EXPECT_EQ(saved.QKondensator, loaded.QKondensator);
    EXPECT_EQ(saved.MaksEffektW, loaded.MaksEffektW);
    EXPECT_TRUE(same(saved.QSpoleFreqs_MHz, loaded.QSpoleFreqs_MHz));
    EXPECT_TRUE(same(saved.QSpoleValues, loaded.QSpoleValues));
    // The editor replaces the file's spelling with that of its own entry, for example a capital
    // first letter, so letter case is left out.
    EXPECT_EQ(saved.Kondensatorside.toLower(), loaded.Kondensatorside.toLower());
    EXPECT_EQ(saved.Sikkerhet, loaded.Sikkerhet);
    EXPECT_EQ(saved.Kilde, loaded.Kilde);
    EXPECT_EQ(saved.Merknad, loaded.Merknad);
  }
}

// Minimum L of a new tuner follows the topology until the user types one; what it raises
// in a stepless tuner is said, and nothing is said where nothing is raised.
TEST(EditorTopology, MinimumLOfANewTunerAndWhatItRaises) {
  // As a new tuner looks: no name, no coils and Minimum L at the start value. A name or a coil
  // list is enough to count as an existing tuner, and its Minimum L is then left alone when the
  // topology changes.
  TTunerDef blank;
  blank.Kobling = QStringLiteral("L");
  blank.MinimumL_uH = 0.2;
  TEditorFields f = EditorFieldsFromDef(blank);
  EXPECT_TRUE(f.MinimumLFollowsKind);
  TTunerDef named = blank;
  named.Navn = QStringLiteral("Finnes");
  EXPECT_FALSE(EditorFieldsFromDef(named).MinimumLFollowsKind);
  TTunerDef withCoils = blank;
  withCoils.L = {1e-7};
  EXPECT_FALSE(EditorFieldsFromDef(withCoils).MinimumLFollowsKind);

  // One continuous walk, where each step starts in the topology the last one ended in. A line
  // tuner has start value 0 and the others 0.2, so the text changes on the way in and out of Linje
  // and stays from T to Pi.
  const struct {
    const char* from;
    const char* to;
    const char* before;
    const char* after;
  } steps[] = {{"L", "Linje", "0.2", "0"},       {"Linje", "T høypass", "0", "0.2"},
               {"T høypass", "Pi lavpass", "0.2", "0.2"}, {"Pi lavpass", "Linje", "0.2", "0"},
               {"Linje", "BalansertL", "0", "0.2"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.to);
    f.MinimumL = QString::fromUtf8(s.before);
    f.Kobling = QString::fromUtf8(s.to);
    // Kobling already holds the new entry at this point. The old one is passed along because the
    // text has to be compared with the start value of the topology being left.
    KoblingChosen(f, QString::fromUtf8(s.from));
    EXPECT_EQ(f.MinimumL, QString::fromUtf8(s.after));
    EXPECT_TRUE(f.MinimumLFollowsKind);
  }
  // A value that is not the start value is the user's own from then on.
  f.MinimumL = QStringLiteral("0.15");
  f.Kobling = QStringLiteral("Linje");
  KoblingChosen(f, QStringLiteral("BalansertL"));
  EXPECT_EQ(f.MinimumL, "0.15");
  EXPECT_FALSE(f.MinimumLFollowsKind);
  // Back at the start value, but the flag was cleared by the 0.15 above and stays so. If the text
  // alone decided, the step to Linje would turn this into 0.
  f.MinimumL = QStringLiteral("0.2");
  f.Kobling = QStringLiteral("Linje");
  KoblingChosen(f, QStringLiteral("L"));
  EXPECT_EQ(f.MinimumL, "0.2");

  // Only coils below the limit are named. In the Pi høypass case the limit is 0.35 µH: element 1
  // has both ends below it and becomes fixed, while element 3 starts at 0.4 and is left out.
  // Capacitors are not compared, and neither an unreadable limit nor an unreadable element gives a
  // text.
  const struct {
    const char* name;
    const char* kobling;
    const char* minimumL;
    std::array<const char*, 3> min, max;
    const char* text;
  } cases[] = {
      {"T høypass: its coil is element 2", "T høypass", "0.2", {"5", "0.1", "5"}, {"500", "30", "500"},
       "Minimum L 0.2 µH hever minste L:\nelement 2: 0.1 → 0.2 µH"},
      {"Pi høypass: coils at both ends", "Pi høypass", "350 nH", {"0.3", "10", "0.4"}, {"0.32", "2000", "50"},
       "Minimum L 0.35 µH hever minste L:\nelement 1: 0.3–0.32 → fast 0.35 µH"},
      {"at the limit is not raised", "T lavpass", "0.2", {"0.2", "10", "0.2"}, {"10", "500", "10"}, ""},
      {"no Minimum L", "T lavpass", "0", {"0.01", "10", "0.01"}, {"10", "500", "10"}, ""},
      {"unreadable Minimum L", "T lavpass", "abc", {"0.01", "10", "0.01"}, {"10", "500", "10"}, ""},
      {"unreadable element", "T lavpass", "0.2", {"x", "10", ""}, {"10", "500", ""}, ""},
      {"a relay L has no elements", "L", "0.2", {"0.01", "0.01", "0.01"}, {"1", "1", "1"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFields e;
    e.Kobling = QString::fromUtf8(c.kobling);
    e.MinimumL = QString::fromUtf8(c.minimumL);
    for (size_t k = 0; k < 3; ++k) {
      e.ElementMin[k] = QString::fromUtf8(c.min[k]);
      e.ElementMax[k] = QString::fromUtf8(c.max[k]);
    }
    EXPECT_EQ(MinimumLRaisesText(e), QString::fromUtf8(c.text));
  }

  // The hint names what Minimum L is for each topology, and the bit status speaks only
  // to a line tuner.
  EXPECT_NE(MinimumLHint("Linje"), MinimumLHint("L"));
  EXPECT_NE(MinimumLHint("T lavpass"), MinimumLHint("L"));
  EXPECT_EQ(MinimumLHint("Pi høypass"), MinimumLHint("T lavpass"));
  EXPECT_EQ(MinimumLHint("BalansertL"), MinimumLHint("L"));
  EXPECT_EQ(BitsChanged(QString(), QStringLiteral("Linje")).Text, "Skriv 1–16 biter.");
  EXPECT_TRUE(BitsChanged(QString(), QStringLiteral("Linje")).IsError);
  // The same empty list that is an error for Linje gives no text here, and even an unknown cable
  // is not reported. The call without a topology, used in the bit status test, judges the list as
  // a line tuner's.
  for (const char* kobling : {"L", "BalansertL", "T høypass", "Pi lavpass"}) {
    EXPECT_EQ(BitsChanged(QString(), QString::fromUtf8(kobling)).Text, "") << kobling;
    EXPECT_FALSE(BitsChanged(QStringLiteral("ukjent; 1"), QString::fromUtf8(kobling)).IsError) << kobling;
  }
}
