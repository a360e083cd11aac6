/*
 * Checks the path from the tuner list to what the user reads. A chosen row gives a working copy of
 * a catalogue entry, field edits change that copy, BuildTunerSpec turns it and the window's fields
 * into SI values, and the text functions print the result. Each test makes its own selection, so
 * none depends on another. Within a test the order of calls matters, because the working copy and
 * its edits live on in the selection.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <numbers>

#include "app/tunerspec.h"
#include "support/locale_guard.h"
#include "support/scaled.h"

namespace {

const QLocale kComma(QLocale::NorwegianBokmal, QLocale::Norway);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// Bank values and the extra capacitors are in henry and farad, the scalar fields in the unit their
// suffix names. The banks add up to 0.7 µH and 150 pF, the sums the later range checks build on.
TTunerDef RelayDef() {
  TTunerDef d;
  d.Navn = "Relé";
  d.Kobling = "L";
  d.L = Scaled({0.1, 0.2, 0.4}, 1e-6);
  d.C = Scaled({10, 20, 40, 80}, 1e-12);
  d.MinimumL_uH = 0.3;
  d.Kontaktinduktans_nH = 15;
  d.Kondensatorside = "sendersiden";
  d.EkstraCAntenneList = Scaled({100, 220}, 1e-12);
  d.EkstraCAntenne_pF = 320;
  d.Sikkerhet = QString::fromUtf8("Målt");
  d.Kilde = "Kilde";
  d.Merknad = "Merknad";
  return d;
}

TTunerDef BalancedDef() {
  TTunerDef d = RelayDef();
  d.Navn = "Balansert";
  d.Kobling = "BalansertL";
  d.Kondensatorside = "Begge sider";
  return d;
}

// The coil's own lower end, 0.1 µH, lies under the minimum L of 0.2 µH, so the spec has to raise
// it. The uneven limits 28.1234 µH and 25.25 pF exercise the rounding of the element text.
TTunerDef SteplessDef() {
  TTunerDef d;
  d.Navn = "T";
  d.Kobling = "T";
  d.Variant = QString::fromUtf8("Høypass");
  d.ElementKind = {kElementC, kElementL, kElementC};
  d.ElementMin = {25e-12, 0.1e-6, 25.25e-12};
  d.ElementMax = {250e-12, 28.1234e-6, 250e-12};
  d.MinimumL_uH = 0.2;
  d.Kontaktinduktans_nH = 20;
  d.MaksEffektW = 300;
  d.Tilpasningsomraade = "10:1";
  d.Sikkerhet = QString::fromUtf8("Anslått");
  return d;
}

TTunerDef LineDef() {
  TTunerDef d;
  d.Navn = "Linje";
  d.Kobling = "Linje";
  // Each bit pairs a cable index with a length in metres. The lengths add up to 23.501 m, printed
  // as 23.50.
  d.Bits = {{2, 2.275}, {2, 4.55}, {4, 2.382}, {4, 4.765}, {4, 9.529}};
  d.LavesteFrekvens_MHz = 3.5;
  d.MinimumL_uH = 0.25;
  d.Kontaktinduktans_nH = 20;
  d.Sikkerhet = QString::fromUtf8("Anslått");
  d.Kilde = "K";
  return d;
}

// Rows of the tuner list: custom, heading, the five tuners, a placeholder.
TTunerSelection MakeSelection() {
  TTunerSelection s;
  s.Defs = {RelayDef(), BalancedDef(), SteplessDef(), LineDef()};
  // Maps list rows to catalogue indices: rows 2 to 5 are entries 0 to 3. The last row holds 9,
  // past the end of the definitions, and must count as no tuner. The row constants below have to
  // follow this order.
  s.ComboMap = {kCustomTunerRow, kSeparatorRow, 0, 1, 2, 3, kSeparatorRow, 9};
  return s;
}
constexpr int32_t kRowCustom = 0, kRowRelay = 2, kRowBalanced = 3, kRowStepless = 4, kRowLine = 5;

// The fields of the window with list row `row` chosen in `sel`.
TTunerFields Fields(TTunerSelection& sel, int32_t row) {
  // Choosing the row changes `sel` too, so a call inside an argument list also decides which tuner
  // the test works on.
  sel.SelectRow(row);
  TTunerFields f;
  // None of the tuner values here equals the relay tuner's own, so a spec shows which source it
  // read: minimum L 0.1 against 0.3 µH, contacts 10 against 15 nH, antenna capacitor 33 against
  // 320 pF.
  f.edFreq = 7.1;
  f.edLStep = 50;
  f.edCStep = 5;
  f.seLBits = 6;
  f.seCBits = 5;
  f.edCIn = 12;
  f.edMinL = 0.1;
  f.edLRelay = 10;
  f.edCAnt = 33;
  f.edZ0 = 75;
  return f;
}

}  // namespace

// The working copy belongs to one catalogue index: it survives choosing the same tuner again and
// is made anew when the index changes or after ForgetWorkingCopy.
TEST(TunerSelection, RowsAndWorkingCopy) {
  TTunerSelection s = MakeSelection();
  const struct {
    int32_t row;
    int32_t index;
  } rows[] = {{-1, -1}, {0, -1}, {1, -1}, {2, 0}, {5, 3}, {6, -1}, {7, -1}, {8, -1}};
  for (const auto& r : rows) EXPECT_EQ(s.TunerIndexOfRow(r.row), r.index) << r.row;

  (s.SelectRow(kRowRelay), s.WorkingTunerDef());
  s.WorkingCopy().MinimumL_uH = 9;
  s.Modified = true;
  EXPECT_EQ((s.SelectRow(kRowRelay), s.WorkingTunerDef()).MinimumL_uH, 9);  // same tuner: the copy stays
  EXPECT_TRUE(s.Modified);
  EXPECT_EQ(s.Defs[0].MinimumL_uH, 0.3);                    // never the catalogue entry
  EXPECT_EQ((s.SelectRow(kRowLine), s.WorkingTunerDef()).Navn, "Linje");     // another tuner: a fresh copy
  EXPECT_FALSE(s.Modified);
  EXPECT_EQ(s.WorkingIndex(), 3);
  (s.SelectRow(kRowCustom), s.WorkingTunerDef());
  EXPECT_EQ(s.WorkingIndex(), -1);
  EXPECT_TRUE((s.SelectRow(kRowCustom), s.WorkingTunerDef()).Navn.isEmpty());
  (s.SelectRow(kRowRelay), s.WorkingTunerDef());
  s.WorkingCopy().MinimumL_uH = 9;
  s.ForgetWorkingCopy();
  EXPECT_EQ((s.SelectRow(kRowRelay), s.WorkingTunerDef()).MinimumL_uH, 0.3);
  EXPECT_EQ(FirstSmallestIndex({3, 1, 2, 1}), 1);
  EXPECT_EQ(FirstSmallestIndex({}), -1);
}

// The custom tuner takes its values from the fields, converted to SI units. Relay i has the step
// times 2^i: with 6 bits of 50 nH the last coil is 1600 nH, and the bank sums to 63 × 50 = 3150
// nH.
TEST(BuildTunerSpec, CustomBinaryTunerFromTheFields) {
  TTunerSelection sel = MakeSelection();
  const TTunerSpec s = BuildTunerSpec(sel, Fields(sel, kRowCustom));
  EXPECT_EQ(s.FreqHz, 7.1e6);
  EXPECT_EQ(s.Z0, 75);
  EXPECT_NEAR(s.CIn, 12e-12, 1e-24);
  EXPECT_NEAR(s.MinL, 0.1e-6, 1e-18);
  EXPECT_NEAR(s.ContactL, 10e-9, 1e-21);
  EXPECT_NEAR(s.CAnt, 33e-12, 1e-24);
  EXPECT_FALSE(s.Balanced || s.IsStepless || s.IsLineTuner || s.OnlyTxSide);
  ASSERT_EQ(s.LValues.size(), 6u);
  EXPECT_NEAR(s.LValues[5], 32 * 50e-9, 1e-18);
  ASSERT_EQ(s.CValues.size(), 5u);
  EXPECT_NEAR(s.CValues[4], 16 * 5e-12, 1e-24);
  // All coils in circuit: minimum L plus the whole bank.
  EXPECT_NEAR(s.LTotals.back(), 0.1e-6 + 63 * 50e-9, 1e-15);
  EXPECT_NEAR(s.CTotals.back(), 31 * 5e-12, 1e-21);
}

TEST(BuildTunerSpec, ListedTunersKeepTheirOwnValues) {
  TTunerSelection sel = MakeSelection();
  {
    SCOPED_TRACE("relay L");
    // Frequency, input capacitor and Z0 come from the fields even for a listed tuner; the banks,
    // minimum L and contacts come from its definition.
    const TTunerSpec s = BuildTunerSpec(sel, Fields(sel, kRowRelay));
    EXPECT_TRUE(s.OnlyTxSide);  // "sendersiden" in lower case
    EXPECT_FALSE(s.OnlyAntSide);
    EXPECT_NEAR(s.MinL, 0.3e-6, 1e-18);
    EXPECT_NEAR(s.ContactL, 15e-9, 1e-21);
    EXPECT_EQ(s.LValues, sel.Defs[0].L);
    EXPECT_EQ(s.CAntValues, sel.Defs[0].EkstraCAntenneList);
    EXPECT_NEAR(s.CAnt, 320e-12, 1e-21);
    EXPECT_EQ(s.LBits, 3);
    EXPECT_EQ(s.FreqHz, 7.1e6);
    EXPECT_NEAR(s.CIn, 12e-12, 1e-24);
    EXPECT_EQ(s.Z0, 75);
  }
  {
    SCOPED_TRACE("balanced");
    const TTunerSpec s = BuildTunerSpec(sel, Fields(sel, kRowBalanced));
    EXPECT_TRUE(s.Balanced);
    EXPECT_TRUE(s.CAntValues.empty());
    EXPECT_EQ(s.CAnt, 0);
    // The two sides together double the inductance: 2 × (0.3 + 0.7) = 2.0 µH with all coils in
    // circuit.
    EXPECT_NEAR(s.LTotals.back(), 2 * (0.3e-6 + 0.7e-6), 1e-15);
  }
  {
    SCOPED_TRACE("stepless");
    const TTunerSpec s = BuildTunerSpec(sel, Fields(sel, kRowStepless));
    EXPECT_TRUE(s.IsStepless);
    EXPECT_FALSE(s.IsPi);
    // The definition states 20 nH, yet a stepless tuner gets no contact inductance in the spec;
    // the line tuner below is treated the same.
    EXPECT_EQ(s.ContactL, 0);
    EXPECT_NEAR(s.MinL, 0.2e-6, 1e-18);
    EXPECT_EQ(s.ElemIsL, (std::array<bool, 3>{false, true, false}));
    EXPECT_NEAR(s.ElemMin[1], 0.2e-6, 1e-18);  // raised to the minimum L
    EXPECT_EQ(s.CAnt, 0);
    EXPECT_EQ(s.LValues.size(), 6u);  // the window's binary bank, unused by this kind
  }
  {
    SCOPED_TRACE("line");
    const TTunerSpec s = BuildTunerSpec(sel, Fields(sel, kRowLine));
    EXPECT_TRUE(s.IsLineTuner);
    EXPECT_EQ(s.LineCable, (TIntArr{2, 2, 4, 4, 4}));
    EXPECT_EQ(s.LineLength[4], 9.529);
    EXPECT_TRUE(s.LineSumsReady);
    EXPECT_EQ(s.ContactL, 0);
  }
}

// The override rules change the working copy, never the catalogue, and only where they apply.
TEST(WorkingCopyRules, StepAndBankChanges) {
  // Scaling multiplies the whole list by new over old smallest, so 0.05 to 0.06 gives a factor of
  // 1.2. Otherwise one entry is replaced: the one at the remembered index if that lies inside the
  // list, even when another is smaller, else the first smallest.
  const struct {
    const char* name;
    bool scaleAll;
    int32_t remembered;
    double newSmallest;
    TDoubleArr before, after;
  } steps[] = {
      {"scale all", true, 0, 0.06, {0.05, 0.1, 0.2}, {0.06, 0.12, 0.24}},
      {"only the smallest", false, 0, 0.06, {0.05, 0.1, 0.2}, {0.06, 0.1, 0.2}},
      {"tiny change ignored when scaling", true, 0, 0.05 * (1 + 1e-10), {0.05, 0.1}, {0.05, 0.1}},
      {"remembered index wins", false, 2, 0.5, {0.3, 0.1, 0.2}, {0.3, 0.1, 0.5}},
      {"remembered outside: the smallest", false, 7, 0.05, {0.3, 0.1, 0.1}, {0.3, 0.05, 0.1}},
      {"new value not positive", true, 0, 0, {0.05, 0.1}, {0.05, 0.1}},
      {"empty", true, 0, 1, {}, {}},
  };
  for (const auto& c : steps) {
    SCOPED_TRACE(c.name);
    TDoubleArr list = c.before;
    ApplyStepChange(list, c.scaleAll, c.remembered, c.newSmallest);
    ASSERT_EQ(list.size(), c.after.size());
    // The tolerance can still tell the tiny change: scaling 0.05 by 1 + 1e-10 would move it 5e-12,
    // five times what is allowed.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_NEAR(list[i], c.after[i], 1e-12);
  }

  // Growing appends twice the largest value, so {0.3, 0.1} goes on with 0.6, 1.2 and 2.4.
  // Shrinking drops the largest values but leaves at least one relay, and an empty bank stays
  // empty, having nothing to double.
  const struct {
    int32_t n;
    TDoubleArr before, after;
  } banks[] = {
      {4, {0.05, 0.1, 0.2}, {0.05, 0.1, 0.2, 0.4}}, {1, {0.05, 0.1, 0.2}, {0.05}},
      {0, {0.05, 0.1, 0.2}, {0.05}},                {2, {0.2, 0.05, 0.2}, {0.05, 0.2}},
      {5, {0.3, 0.1}, {0.3, 0.1, 0.6, 1.2, 2.4}},   {3, {}, {}},
  };
  for (const auto& c : banks) {
    TDoubleArr list = c.before;
    ResizeBank(list, c.n);
    EXPECT_EQ(list, c.after) << c.n;
  }

  // Fewer relays and back gives the file's own values again, in the order they come
  // back; a bank that is no longer the file's grows as a binary series.
  const TDoubleArr eSeries = {10, 22, 47, 100, 220, 470, 1000};
  // The file's values come back only while the list still holds values from it. Past the file's
  // last value, 1000, the series doubles to 2000, and the scaled {20, 44, 94} goes on with 188 and
  // 376 instead of 100 and 220.
  const struct {
    const char* name;
    TDoubleArr before;
    int32_t n;
    TDoubleArr after;
  } fileBanks[] = {
      {"one down, one up", {10, 22, 47, 100, 220, 470}, 7, eSeries},
      {"four down, back", {10, 22, 47}, 7, eSeries},
      {"back and beyond", {10, 22, 47, 100, 220}, 8, {10, 22, 47, 100, 220, 470, 1000, 2000}},
      {"the whole file, more", eSeries, 8, {10, 22, 47, 100, 220, 470, 1000, 2000}},
      {"scaled: not the file's", {20, 44, 94}, 5, {20, 44, 94, 188, 376}},
  };
  for (const auto& c : fileBanks) {
    SCOPED_TRACE(c.name);
    TDoubleArr list = c.before;
    ResizeBank(list, c.n, eSeries);
    EXPECT_EQ(list, c.after);
  }

  TTunerSelection sel = MakeSelection();
  TTunerFields f = Fields(sel, kRowRelay);
  sel.MinIndexL = FirstSmallestIndex(sel.Defs[0].L);
  // The step field is in nH: 200 against the smallest coil's 100 doubles the whole bank, to 0.2,
  // 0.4 and 0.8 µH.
  f.edLStep = 200;
  ASSERT_TRUE(ApplyTunerFieldRule(sel, TTunerField::edLStep, f));
  EXPECT_NEAR(sel.WorkingCopy().L[2], 0.8e-6, 1e-15);
  // Mode 1 replaces only the remembered coil, so the last one keeps the 0.8 µH from the scaling
  // before.
  f.cbStepMode = 1;
  f.edLStep = 100;
  ASSERT_TRUE(ApplyTunerFieldRule(sel, TTunerField::edLStep, f));
  EXPECT_NEAR(sel.WorkingCopy().L[0], 0.1e-6, 1e-15);
  EXPECT_NEAR(sel.WorkingCopy().L[2], 0.8e-6, 1e-15);
  ASSERT_TRUE(ApplyTunerFieldRule(sel, TTunerField::seCBits, f));
  EXPECT_EQ(sel.WorkingCopy().C.size(), 5u);
  ASSERT_TRUE(ApplyTunerFieldRule(sel, TTunerField::edLRelay, f));
  EXPECT_EQ(sel.WorkingCopy().Kontaktinduktans_nH, 10);
  EXPECT_EQ(sel.Defs[0].L[2], 0.4e-6);

  f = Fields(sel, kRowLine);
  // False means the rule does not apply: a line tuner has no coil steps but does have a minimum L,
  // and the custom tuner takes no overrides.
  EXPECT_FALSE(ApplyTunerFieldRule(sel, TTunerField::edLStep, f));
  EXPECT_TRUE(ApplyTunerFieldRule(sel, TTunerField::edMinL, f));
  EXPECT_EQ(sel.WorkingCopy().MinimumL_uH, 0.1);
  EXPECT_FALSE(ApplyTunerFieldRule(sel, TTunerField::edMinL, Fields(sel, kRowCustom)));
  // Without a step mode to choose, the whole bank is scaled whatever the mode field holds; with
  // one, -1 does not count as scaling all.
  f.HasStepMode = false;
  f.cbStepMode = -1;
  EXPECT_TRUE(ScaleAllSteps(f));
  f.HasStepMode = true;
  EXPECT_FALSE(ScaleAllSteps(f));
}

TEST(TunerTexts, LineAndElementTexts) {
  TTunerSelection sel = MakeSelection();
  const TTunerSpec s = BuildTunerSpec(sel, Fields(sel, kRowLine));
  {
    LocaleGuard g(kComma);
    // Bits on the same cable share a line with their shortest and longest length, and five bits
    // give 2^5 = 32 combinations. The 2.275 prints as 2,27 because its nearest double lies just
    // under it.
    EXPECT_EQ(LineTunerText(s), QString::fromUtf8("Linjetuner, 5 biter (32 kombinasjoner), fra antennen:\r\n"
                                                  "  2 × LMR-400: 2,27 – 4,55 m\r\n"
                                                  "  3 × Stige 450 Ω (WM-551): 2,38 – 9,53 m\r\n"
                                                  "Samlet 23,50 m"));
    EXPECT_EQ(ElementRangeText(SteplessDef()), QString::fromUtf8("C 25–250 pF · L 0,2–28,123 µH · C 25,2–250 pF"));
  }
  {
    LocaleGuard g(kPoint);
    EXPECT_TRUE(LineTunerText(s).endsWith("Samlet 23.50 m"));
    EXPECT_EQ(ElementRangeText(SteplessDef()), QString::fromUtf8("C 25–250 pF · L 0.2–28.123 µH · C 25.2–250 pF"));
  }
}

TEST(RangeLabel, CustomTuner) {
  TTunerSelection sel = MakeSelection();
  TTunerFields f = Fields(sel, kRowCustom);
  const TTunerSpec s = BuildTunerSpec(sel, f);
  const double w = 2 * std::numbers::pi * 7.1e6;
  LocaleGuard g(kComma);
  const TRangeLabel label = UpdateRangeLabel(sel, f);
  // Putting a coil in circuit opens the contact across it, so one step gains 50 − 10 = 40 nH,
  // about 1.78 Ω at 7.1 MHz. The 155 pF are 31 × 5 pF.
  const QString expected =
      QString::fromUtf8("L %1 – %2 µH (maks X_L %3 Ω), C 0 – 155 pF (X_C ved maks C %4 Ω)\r\n"
                        "Minimum L 0,1 µH + kontakter 10 nH per kortsluttet spole\r\n"
                        "Binære releer: X_L per trinn %5 Ω, minste C 5 pF")
          .arg(QLocale().toString(s.LTotals.front() * 1e6, 'f', 2), QLocale().toString(s.LTotals.back() * 1e6, 'f', 2),
               QLocale().toString(w * s.LTotals.back(), 'f', 0), QLocale().toString(1 / (w * 155e-12), 'f', 1),
               QLocale().toString(40e-9 * w, 'f', 2));
  EXPECT_EQ(label.Caption, expected);
  EXPECT_TRUE(label.Hint.isEmpty());
  EXPECT_FALSE(label.ShowHint);
}

TEST(RangeLabel, ListedRelayTuners) {
  TTunerSelection sel = MakeSelection();
  TTunerDef& relay = sel.Defs[0];
  relay.MaksEffektW = 100;
  relay.Kontaktmotstand_mOhm = 20;
  relay.Tilpasningsomraade = "16:1";
  for (const QLocale& locale : {kComma, kPoint}) {
    LocaleGuard g(locale);
    // A # in the expected lines marks a decimal separator that follows the locale; the relay lists
    // keep a point in both locales.
    const QString sep = QLocale().decimalPoint();
    sel.ForgetWorkingCopy();
    const TRangeLabel label = UpdateRangeLabel(sel, Fields(sel, kRowRelay));
    const QStringList lines = label.Caption.split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    // 0.3 µH minimum + 3 × 15 nH contacts, up to 0.3 + 0.7 µH; X_L and X_C at 7.1 MHz.
    EXPECT_EQ(lines[0], QString::fromUtf8("L 0#34 – 1#00 µH (maks X_L 45 Ω), C 0 – 150 pF (X_C ved maks C 149#4 Ω)")
                            .replace(u'#', sep));
    EXPECT_EQ(lines[1], QString::fromUtf8("Minimum L 0#3 µH + kontakter 15 nH per kortsluttet spole").replace(u'#', sep));
    EXPECT_EQ(lines[2], QString::fromUtf8("Releer L: 0.1; 0.2; 0.4 µH"));
    EXPECT_EQ(lines[3], QString::fromUtf8("Releer C: 10; 20; 40; 80 pF"));
    EXPECT_EQ(lines[4], QString::fromUtf8("C-banken: sendersiden · ekstra 100; 220 pF på antennesiden (Pi, hver for seg)"));
    EXPECT_EQ(lines[5], QString::fromUtf8("Sikkerhet: Målt"));
    EXPECT_EQ(lines[6], QString::fromUtf8("Maks 100 W · kontaktmotstand 20 mΩ per rele"));
    EXPECT_EQ(lines[7], QString::fromUtf8("Oppgitt tilpasningsområde: 16:1"));
    EXPECT_EQ(label.Hint, "Kilde\r\nMerknad");
    EXPECT_TRUE(label.ShowHint);
  }

  LocaleGuard g(kComma);
  TTunerDef& balanced = sel.Defs[1];
  balanced.EkstraCAntenneList = {47e-12};
  balanced.EkstraCAntenne_pF = 47;
  const QStringList lines = UpdateRangeLabel(sel, Fields(sel, kRowBalanced)).Caption.split("\r\n");
  ASSERT_EQ(lines.size(), 9);
  // The banks are printed per side here, not doubled: from 0.3 µH plus 3 × 15 nH up to 0.3 + 0.7
  // µH. The spec's own inductance totals are twice that.
  EXPECT_EQ(lines[2], QString::fromUtf8("Balansert L, per side: L 0,34 – 1,00 µH, C 0 – 150 pF"));
  EXPECT_EQ(lines[3], QString::fromUtf8("Sidene alltid likt; fra linja 2 × L og C / 2"));
  EXPECT_EQ(lines[4], QString::fromUtf8("Per side: min. L 0,3 µH + 15 nH per kortsluttet spole"));
  EXPECT_EQ(lines[7], QString::fromUtf8("Parallellgrenen: begge sider · ekstra 47 pF på antennesiden (Pi)"));
}

TEST(RangeLabel, SteplessAndLineTuners) {
  TTunerSelection sel = MakeSelection();
  {
    LocaleGuard g(kComma);
    const TRangeLabel label = UpdateRangeLabel(sel, Fields(sel, kRowStepless));
    EXPECT_EQ(label.Caption, QString::fromUtf8("T høypass, trinnløs, fra senderen:\r\n"
                                               "C 25–250 pF · L 0,2–28,123 µH · C 25,2–250 pF\r\n"
                                               "Sikkerhet: Anslått · maks 300 W\r\n"
                                               "Tilpasningsområde: 10:1"));
    // Kilde and Merknad are both empty in this definition, so the hint is just the line break
    // between them.
    EXPECT_EQ(label.Hint, "\r\n");
    EXPECT_TRUE(label.ShowHint);
  }
  // The remark appears only more than 500 Hz below the lowest frequency.
  const struct {
    double freqMHz;
    bool remark;
  } freqs[] = {{3.5, false}, {3.4995, false}, {3.499499, true}, {1.8, true}, {28, false}};
  for (const auto& c : freqs) {
    SCOPED_TRACE(c.freqMHz);
    LocaleGuard g(kPoint);
    TTunerFields f = Fields(sel, kRowLine);
    f.edFreq = c.freqMHz;
    const TRangeLabel label = UpdateRangeLabel(sel, f);
    const QStringList lines = label.Caption.split("\r\n");
    EXPECT_EQ(lines[3], QString::fromUtf8("Samlet 23.50 m · beregnet for 3.500 MHz og høyere"));
    EXPECT_EQ(lines.contains(QString::fromUtf8("(frekvensen er under det tuneren er beregnet for)")), c.remark);
    // The remark, when present, comes between the total and the last two lines, so these are
    // counted from the end.
    EXPECT_EQ(lines[lines.size() - 2], QString::fromUtf8("Minimum L 0.25 µH i serie mot antennen"));
    EXPECT_EQ(lines.last(), QString::fromUtf8("Sikkerhet: Anslått"));
    EXPECT_EQ(label.Hint, "K\r\n");
  }
}
