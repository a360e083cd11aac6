/*
 * Exercises the rules that move values between the tuner selection and the window's fields, using
 * plain records. Five tuner definitions feed a Window fixture, whose Select moves the selection
 * and then lets ApplySelectedTuner fill the fields and return what to show. The tests next write a
 * field and call its handler, in that order, because the handlers read the new value from the
 * field record. Two kinds of state outlive a call: the selection's working copy with the
 * overrides, and the user's own values, which come back when a file no longer supplies them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/fieldrules.h"
#include "io/numtext.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/scaled.h"

namespace {

TTunerDef RelayDef() {
  TTunerDef d;
  d.Navn = "Relé";
  d.FileName = "/p/predefinerte/rele.tuner";
  d.Kobling = "L";
  d.L = Scaled({0.2, 0.1, 0.4}, 1e-6);  // the smallest is not first: remembered index 1
  d.C = Scaled({10, 20, 40, 80}, 1e-12);
  d.MinimumL_uH = 0.3;
  d.Kontaktinduktans_nH = 15;
  // The list and the sum on the next line go together: 100 + 6 = 106 pF. The text field shows the
  // list, edCAnt the sum.
  d.EkstraCAntenneList = Scaled({100, 6}, 1e-12);
  d.EkstraCAntenne_pF = 106;
  d.Kontaktmotstand_mOhm = 30;
  d.QSpole = 5;  // below edQL's range
  return d;
}

// Goes beyond the custom tuner's limits at both ends. The smallest coil of 0.5 nH is under its
// minimum step of 1 nH, and 0.05 pF is under its 0.1 pF, so showing this tuner has to widen the
// limits.
TTunerDef SmallCoilDef() {
  TTunerDef d;
  d.Navn = "Liten";
  d.FileName = "/p/egne/liten.tuner";
  d.IsOwn = true;
  d.Kobling = "L";
  d.L = Scaled({0.5, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096}, 1e-9);  // 14 coils
  d.C = Scaled({0.05, 1}, 1e-12);
  d.MinimumL_uH = 150;  // above edMinL's maximum
  d.Kontaktinduktans_nH = 20;
  d.EkstraCAntenne_pF = 12000;  // no list, a single value above edCAnt's maximum
  return d;
}

// Inherits the relay tuner's coils, capacitors and 106 pF of extra C, but with this Kobling the
// extra C text is read-only. QSpole is cleared so that the table is the source of coil Q; its two
// lists pair by index, 100 at 1.8 MHz and 200 at 30 MHz.
TTunerDef BalancedDef() {
  TTunerDef d = RelayDef();
  d.Navn = "Balansert";
  d.Kobling = "BalansertL";
  d.QSpole = 0;
  d.QSpoleFreqs_MHz = {1.8, 30};
  d.QSpoleValues = {100, 200};
  return d;
}

TTunerDef LineDef() {
  TTunerDef d;
  d.Navn = "Linje";
  d.Kobling = "Linje";
  d.Bits = {{2, 2.275}, {2, 4.55}};
  d.MinimumL_uH = 0.25;
  // This 20 nH does not reach the window: with this row selected, edLRelay still shows the custom
  // tuner's 10.
  d.Kontaktinduktans_nH = 20;
  d.Inngangskapasitans_pF = 800;  // above edCIn's range
  return d;
}

TTunerDef SteplessDef() {
  TTunerDef d;
  d.Navn = "T";
  d.Kobling = "T";
  d.Variant = "Lavpass";
  // The three element lists run in parallel: entry 0 is an L from 0.1 to 20 µH, entry 1 a C from
  // 20 to 500 pF, entry 2 an L again. Their limits are in henry and farad, unlike MinimumL_uH.
  d.ElementKind = {kElementL, kElementC, kElementL};
  d.ElementMin = {0.1e-6, 20e-12, 0.1e-6};
  d.ElementMax = {20e-6, 500e-12, 20e-6};
  d.MinimumL_uH = 0.2;
  d.Seriemotstand_mOhm = 7;
  return d;
}

// These are positions in ComboMap, not indexes into Defs. Row 1 is the separator, so definitions
// start at row 2: kRowLine = 5 finds ComboMap[5] = 3, which is LineDef. A new definition or a new
// order in MakeSelection must be matched here.
constexpr int32_t kRowCustom = 0, kRowRelay = 2, kRowSmall = 3, kRowBalanced = 4, kRowLine = 5, kRowStepless = 6;

TTunerSelection MakeSelection() {
  TTunerSelection s;
  s.Defs = {RelayDef(), SmallCoilDef(), BalancedDef(), LineDef(), SteplessDef()};
  s.ComboMap = {kCustomTunerRow, kSeparatorRow, 0, 1, 2, 3, 4};
  return s;
}

// The window with its custom tuner shown and some values of the user's own.
struct Window {
  TTunerSelection Sel = MakeSelection();
  TWindowFields F;
  // The values are written before ApplySelectedTuner shows the custom row, so they are what gets
  // saved when a listed tuner takes over the fields and what returns afterwards. Other tests
  // repeat these numbers.
  Window() {
    Sel.SelectRow(kRowCustom);
    F.edLStep = 50;
    F.seLBits = 6;
    F.edCStep = 5;
    F.seCBits = 5;
    F.edCAnt = 33;
    F.edMinL = 0.1;
    F.edLRelay = 10;
    ApplySelectedTuner(Sel, F);
  }
  TSelectedTunerView Select(int32_t row) {
    // The row has to move first, since ApplySelectedTuner fills the fields from whatever the
    // selection points at.
    Sel.SelectRow(row);
    return ApplySelectedTuner(Sel, F);
  }
};

}  // namespace

TEST(WindowFields, TableAgreesWithTheRecordAndItsLimits) {
  const TWindowFields f;
  const TFieldLimitsArr limits = DefaultFieldLimits();
  for (size_t i = 0; i < kFieldCount; ++i) {
    // The loop index serves as the field id, as the place in the limits array and as the key into
    // the table. The enum, the table and the limits must therefore keep the same order.
    const TFieldId id = static_cast<TFieldId>(i);
    const TFieldInfo& info = FieldInfo(id);
    SCOPED_TRACE(info.Name);
    EXPECT_EQ(info.Id, id);
    EXPECT_EQ(FieldValue(f, id), info.Default);  // the record starts from the window's defaults
    EXPECT_LE(info.Min, info.Default);
    EXPECT_LE(info.Default, info.Max);
    EXPECT_EQ(limits[i].Min, info.Min);
    EXPECT_EQ(limits[i].Max, info.Max);
    // Zero decimals alone does not make a field an integer one: a field other than the two relay
    // counts may show no decimals and must still report false.
    EXPECT_EQ(info.IsInteger, info.Decimals == 0 && (id == TFieldId::seLBits || id == TFieldId::seCBits));
    // A fresh record for each field: the maximum written through the setter must come back through
    // the getter, which fails if the two map an id to different members.
    TWindowFields g;
    SetFieldValue(g, id, info.Max);
    EXPECT_EQ(FieldValue(g, id), info.Max);
  }
  EXPECT_EQ(FieldInfo(TFieldId::edFreq).Decimals, 3);
  EXPECT_EQ(FieldInfo(TFieldId::edFreq).Step, 0.1);
  // The table's maximum is that of the first cable. CableTypeChanged later replaces the limit in
  // the field record with the half wave of the selected cable.
  EXPECT_NEAR(FieldInfo(TFieldId::edLength).Max, HalfWaveAt1_8MHz(Cables[0]), 1e-12);
}

TEST(FieldRules, SameValues) {
  // The tolerance is relative, so coils in the µH range are told apart as finely as larger values:
  // 1e-6 may be off by about 1e-15. Two zeros need their own row because a relative tolerance is
  // itself zero there.
  const struct {
    const char* name;
    TDoubleArr a, b;
    bool same;
  } cases[] = {
      {"both empty", {}, {}, true},
      {"lengths differ", {1e-6}, {1e-6, 2e-6}, false},
      {"within a billionth", {1e-6, 2e-6}, {1e-6 * (1 + 0.9e-9), 2e-6}, true},
      {"beyond a billionth", {1e-6, 2e-6}, {1e-6 * (1 + 1.1e-9), 2e-6}, false},
      {"zeros", {0.0}, {0.0}, true},
      {"NaN is never the same", {std::nan("")}, {std::nan("")}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SameValues(c.a, c.b), c.same);
    // Swapped as well, so the result may not depend on which list the tolerance is taken from.
    EXPECT_EQ(SameValues(c.b, c.a), c.same);
  }
}

TEST(FieldRules, ListedTunersPutTheirValuesIntoTheFields) {
  const QString h = QString::fromUtf8("Fra tunerfilen «%1». Endringer gjelder her til du lagrer dem som egen tuner eller "
                                      "tilbakestiller.");
  // The step fields show the smallest value and the count fields the length of the list. For the
  // relay tuner that is 0.1 µH = 100 nH with 3 coils and 10 pF with 4 capacitors; for the small
  // coil tuner 0.5 nH with 14 coils.
  const struct {
    const char* name;
    int32_t row;
    double lStep, cStep;
    int32_t lBits, cBits;
    double lRelay, minL, cAnt;
    bool relayFields, notRelevant, cAntEditable, stepMode;
    const char* cAntText;
    QString hint;
  } cases[] = {
      {"custom", kRowCustom, 50, 5, 6, 5, 10, 0.1, 33, true, false, false, false, "–", ""},
      {"relay L", kRowRelay, 100, 10, 3, 4, 15, 0.3, 106, true, false, true, true, "100; 6", h.arg("Relé")},
      {"small coil", kRowSmall, 0.5, 0.05, 14, 2, 20, 150, 12000, true, false, true, true, "12000", h.arg("Liten")},
      {"balanced", kRowBalanced, 100, 10, 3, 4, 15, 0.3, 106, true, false, false, true, "–", h.arg("Balansert")},
      // A line or stepless tuner leaves the relay fields as they were and shows only minimum L.
      {"line", kRowLine, 50, 5, 6, 5, 10, 0.25, 0, false, true, false, false, "–", h.arg("Linje")},
      {"stepless", kRowStepless, 50, 5, 6, 5, 10, 0.2, 0, false, true, false, false, "–", h.arg("T")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row, so the fields a line or stepless tuner leaves alone hold the
    // custom values and not those of the row before.
    Window w;
    const TTunerDataView v = w.Select(c.row).TunerData;
    // Compared with a tolerance because the steps are converted from henry and farad to nH and pF,
    // which can leave a rounding error.
    EXPECT_NEAR(w.F.edLStep, c.lStep, 1e-9);
    EXPECT_NEAR(w.F.edCStep, c.cStep, 1e-9);
    EXPECT_EQ(w.F.seLBits, c.lBits);
    EXPECT_EQ(w.F.seCBits, c.cBits);
    EXPECT_NEAR(w.F.edLRelay, c.lRelay, 1e-9);
    EXPECT_NEAR(w.F.edMinL, c.minL, 1e-9);
    // Unlike the relay fields, edCAnt does not keep the custom 33 under a line or stepless tuner;
    // it goes to 0.
    EXPECT_NEAR(w.F.edCAnt, c.cAnt, 1e-9);
    EXPECT_EQ(v.ShowRelayFields, c.relayFields);
    EXPECT_EQ(v.ShowNotRelevant, c.notRelevant);
    if (c.notRelevant) {
      EXPECT_EQ(v.NotRelevantText, "–");
      EXPECT_EQ(v.NotRelevantHint, "Ikke relevant for denne tunertypen");
    }
    // The number field and the text field exclude each other: the custom tuner has a single extra
    // capacitor to enter, a listed one may have several.
    EXPECT_EQ(v.ShowCAnt, c.row == kRowCustom);
    EXPECT_EQ(v.ShowCAntText, c.row != kRowCustom);
    EXPECT_EQ(v.CAntTextEditable, c.cAntEditable);
    // The text field is hidden for the custom tuner, so its content is left open and the dash in
    // that row is not compared.
    if (c.row != kRowCustom) {
      EXPECT_EQ(w.F.edCAntText, QString::fromUtf8(c.cAntText));
    }
    EXPECT_EQ(v.CAntTextHint.startsWith(QString::fromUtf8("Ekstra kondensatorer på antennesiden")), c.cAntEditable);
    EXPECT_EQ(v.FieldHint, c.hint);
    EXPECT_EQ(v.ShowFieldHints, c.row != kRowCustom);
    EXPECT_EQ(v.CAntHint, c.row == kRowCustom
                              ? QString::fromUtf8("Kondensator som kan kobles inn på antennesiden (Pi), 0 = ingen")
                              : c.hint);
    EXPECT_EQ(v.ShowStepMode, c.stepMode);
    EXPECT_EQ(v.ShowOverrideControls, c.row != kRowCustom);
    EXPECT_FALSE(v.Override.Modified);
    EXPECT_EQ(v.Override.StateText, "Som i tunerfilen");
    // Every value shows unchanged: the field's limits take it in.
    for (const TFieldId id : {TFieldId::edLStep, TFieldId::seLBits, TFieldId::edCStep, TFieldId::seCBits,
                              TFieldId::edLRelay, TFieldId::edMinL, TFieldId::edCAnt}) {
      // For the small coil tuner this holds because the limits were widened when it was shown; 0.5
      // nH would fail against the custom minimum of 1.
      EXPECT_LE(w.F.LimitsOf(id).Min, FieldValue(w.F, id)) << FieldInfo(id).Name;
      EXPECT_GE(w.F.LimitsOf(id).Max, FieldValue(w.F, id)) << FieldInfo(id).Name;
    }
  }
}

TEST(FieldRules, ReturningToTheCustomTunerRestoresItsValuesAndMinima) {
  Window w;
  // The numbers from Window's constructor in the record's own order: L step and count, C step and
  // count, extra C, minimum L, contact inductance. A change there has to be repeated here.
  const TCustomBinaryValues custom{50, 6, 5, 5, 33, 0.1, 10};
  w.Select(kRowSmall);
  EXPECT_EQ(w.Sel.MinIndexL, 0);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::edLStep).Min, 0.5);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::seLBits).Max, 14);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::edCStep).Min, 0.05);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::edMinL).Max, 150);
  w.Select(kRowRelay);  // one listed tuner after another keeps the saved custom values
  EXPECT_EQ(w.Sel.MinIndexL, 1);
  // With a listed tuner shown, CustomBinaryValues answers from the values saved on leaving the
  // custom row. Saving again on the way from one listed tuner to the next would have put the small
  // coil tuner's 0.5 nH over the user's 50.
  EXPECT_EQ(CustomBinaryValues(w.F).LTrinn_nH, custom.LTrinn_nH);  // not the listed tuner's 100
  EXPECT_EQ(CustomBinaryValues(w.F).MinimumL_uH, custom.MinimumL_uH);
  const TTunerDataView v = w.Select(kRowCustom).TunerData;
  EXPECT_FALSE(w.F.FTunerFromList);
  // The limits must return along with the values; with the small coil tuner's 0.5 left in place,
  // the custom step could be set below 1 nH.
  EXPECT_EQ(w.F.LimitsOf(TFieldId::edLStep).Min, 1);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::seLBits).Min, 1);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::edCStep).Min, 0.1);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::seCBits).Min, 1);
  EXPECT_EQ(w.F.edLStep, custom.LTrinn_nH);
  EXPECT_EQ(w.F.seLBits, custom.LReleer);
  EXPECT_EQ(w.F.edCStep, custom.CTrinn_pF);
  EXPECT_EQ(w.F.seCBits, custom.CReleer);
  EXPECT_EQ(w.F.edCAnt, custom.EkstraCAntenne_pF);
  EXPECT_EQ(w.F.edMinL, custom.MinimumL_uH);
  EXPECT_EQ(w.F.edLRelay, custom.Kontaktinduktans_nH);
  EXPECT_TRUE(v.FieldHint.isEmpty());
  EXPECT_FALSE(v.ShowOverrideControls);
  w.F.edLStep = 70;  // shown again, the custom tuner lives in the fields
  EXPECT_EQ(CustomBinaryValues(w.F).LTrinn_nH, 70);
}

TEST(FieldRules, TunerFieldChangesAlterTheWorkingCopyAndMarkTheFields) {
  // Bit values, so one number in a row states which marks are expected and 0 means none.
  enum Mark { LStep = 1, LBits = 2, CStep = 4, CBits = 8, MinL = 16, LRelay = 32 };
  const struct {
    const char* name;
    int32_t row;
    TTunerField field;
    double value;
    const char* changeList;
    int marks;
  } cases[] = {
      {"minimum L of a relay tuner", kRowRelay, TTunerField::edMinL, 0.5, "minimum L", MinL},
      {"minimum L of a line tuner", kRowLine, TTunerField::edMinL, 0.5, "minimum L", MinL},
      {"step of a line tuner does nothing", kRowLine, TTunerField::edLStep, 50, "", 0},
      {"scaled coils", kRowRelay, TTunerField::edLStep, 120, "spoler", LStep},
      {"one coil more", kRowRelay, TTunerField::seLBits, 4, "spoler", LBits},
      {"one capacitor less", kRowRelay, TTunerField::seCBits, 3, "kondensatorer", CBits},
      {"scaled capacitors", kRowBalanced, TTunerField::edCStep, 12, "kondensatorer", CStep},
      {"contact inductance", kRowRelay, TTunerField::edLRelay, 25, "kontaktinduktans", LRelay},
      {"the file's own value", kRowRelay, TTunerField::edMinL, 0.3, "", 0},
      {"the custom tuner has no working copy", kRowCustom, TTunerField::edMinL, 0.5, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.Select(c.row);
    // TTunerField and TFieldId are separate enums with the same names. The two arrays pair them by
    // position, so that the value lands in the window field that the handler is told about; a new
    // entry must go into both, and into the loop's bound.
    const TTunerField fields[] = {TTunerField::edMinL, TTunerField::edLStep, TTunerField::edCStep,
                                  TTunerField::seLBits, TTunerField::seCBits, TTunerField::edLRelay};
    const TFieldId ids[] = {TFieldId::edMinL, TFieldId::edLStep, TFieldId::edCStep,
                            TFieldId::seLBits, TFieldId::seCBits, TFieldId::edLRelay};
    for (size_t i = 0; i < 6; ++i)
      if (fields[i] == c.field) SetFieldValue(w.F, ids[i], c.value);
    const TOverrideStatus st = TunerFieldChanged(w.Sel, c.field, w.F);
    const bool modified = *c.changeList != 0;
    EXPECT_EQ(st.FChangeList, QString::fromUtf8(c.changeList));
    EXPECT_EQ(st.Modified, modified);
    EXPECT_EQ(w.Sel.Modified, modified);
    // This reports the change of state, not the state. It equals Modified here because each row
    // starts from an unmodified tuner; the next test shows it false on a later edit.
    EXPECT_EQ(st.ModifiedChanged, modified);
    EXPECT_EQ(st.ResetEnabled, modified);
    EXPECT_EQ(st.StateText, modified ? QString::fromUtf8("Endret, ikke lagret: ") + c.changeList
                                     : QString::fromUtf8("Som i tunerfilen"));
    EXPECT_EQ(st.MarkLStep, (c.marks & LStep) != 0);
    EXPECT_EQ(st.MarkLBits, (c.marks & LBits) != 0);
    EXPECT_EQ(st.MarkCStep, (c.marks & CStep) != 0);
    EXPECT_EQ(st.MarkCBits, (c.marks & CBits) != 0);
    EXPECT_EQ(st.MarkMinL, (c.marks & MinL) != 0);
    EXPECT_EQ(st.MarkLRelay, (c.marks & LRelay) != 0);
    EXPECT_FALSE(st.MarkCAntText);
  }
}

TEST(FieldRules, OverridesAccumulateInOrderAndResetRestoresTheFile) {
  Window w;
  w.Select(kRowRelay);
  // The edits run in the reverse of the order they are listed in: contact inductance, minimum L,
  // extra C, coils. The expected text still starts with the coils, so it follows a fixed order and
  // not the order of editing.
  w.F.edLRelay = 30;
  TunerFieldChanged(w.Sel, TTunerField::edLRelay, w.F);
  w.F.edMinL = 0.5;
  TunerFieldChanged(w.Sel, TTunerField::edMinL, w.F);
  w.F.edCAntText = "47";
  ASSERT_EQ(ExtraCTextDone(w.Sel, w.F).Outcome, TExtraCOutcome::Changed);
  w.F.edLStep = 50;  // "bare minste verdi": only the remembered smallest coil
  w.F.cbStepMode = 1;
  const TOverrideStatus st = TunerFieldChanged(w.Sel, TTunerField::edLStep, w.F);
  EXPECT_EQ(st.FChangeList, "spoler, ekstra C, minimum L, kontaktinduktans");
  // The tuner was already modified by the first edit, so this one brings no change of state.
  EXPECT_FALSE(st.ModifiedChanged);
  EXPECT_TRUE(st.MarkCAntText);
  EXPECT_TRUE(st.MarkLStep);
  EXPECT_FALSE(st.MarkLBits);
  const TTunerDef& copy = w.Sel.WorkingCopy();
  // Index 1 held the smallest coil, 0.1 µH, and takes the new 50 nH. Scaling the whole list by
  // 50/100 would have brought index 0 down to 0.1 µH; it stays at 0.2.
  EXPECT_NEAR(copy.L[1], 50e-9, 1e-20);
  EXPECT_NEAR(copy.L[0], 0.2e-6, 1e-20);
  EXPECT_EQ(w.Sel.Defs[0].MinimumL_uH, 0.3);  // the catalogue stays as the file

  // "Tilbakestill": a fresh working copy shown again.
  const TTunerDataView v = ResetTunerOverrides(w.Sel, w.F);
  EXPECT_FALSE(v.Override.Modified);
  EXPECT_FALSE(w.Sel.Modified);
  EXPECT_FALSE(v.Override.ResetEnabled);
  EXPECT_EQ(v.Override.StateText, "Som i tunerfilen");
  EXPECT_EQ(w.F.edMinL, 0.3);
  EXPECT_EQ(w.F.edCAntText, "100; 6");
  // The step is back at 100 nH because the fresh copy has its 0.1 µH coil again.
  EXPECT_NEAR(w.F.edLStep, 100, 1e-9);
}

TEST(FieldRules, ExtraCText) {
  const QString refusedText = QString::fromUtf8(
      "Kunne ikke lese «%1».\r\nSkriv verdiene i pF skilt med semikolon, f.eks. «100; 6», eller 0 for ingen.");
  const struct {
    const char* name;
    int32_t row;
    const char* text;
    TExtraCOutcome outcome;
    TDoubleArr list;  // the working copy's list afterwards
    double sumPF;
    const char* fieldAfter;
  } cases[] = {
      {"two capacitors", kRowRelay, " 220; 10 ", TExtraCOutcome::Changed, Scaled({220, 10}, 1e-12), 230, " 220; 10 "},
      {"decimal comma", kRowRelay, "4,7", TExtraCOutcome::Changed, Scaled({4.7}, 1e-12), 4.7, "4,7"},
      {"zero clears", kRowRelay, " 0 ", TExtraCOutcome::Changed, {}, 0, " 0 "},
      {"dash clears", kRowRelay, "–", TExtraCOutcome::Changed, {}, 0, "–"},
      {"empty clears", kRowRelay, "", TExtraCOutcome::Changed, {}, 0, ""},
      {"the file's list", kRowRelay, "100;6", TExtraCOutcome::Unchanged, Scaled({100, 6}, 1e-12), 106, "100;6"},
      {"unreadable", kRowRelay, "100; x", TExtraCOutcome::Refused, Scaled({100, 6}, 1e-12), 106, "100; 6"},
      {"negative", kRowRelay, "-5", TExtraCOutcome::Refused, Scaled({100, 6}, 1e-12), 106, "100; 6"},
      {"single value without a list", kRowSmall, "12000", TExtraCOutcome::Changed, Scaled({12000}, 1e-12), 12000,
       "12000"},
      {"unreadable without a list", kRowSmall, "abc", TExtraCOutcome::Refused, {}, 12000, "12000"},
      {"balanced tuner: read-only", kRowBalanced, "47", TExtraCOutcome::Unchanged, Scaled({100, 6}, 1e-12), 106, "47"},
      {"custom tuner", kRowCustom, "47", TExtraCOutcome::Unchanged, {}, 0, "47"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.Select(c.row);
    w.F.edCAntText = QString::fromUtf8(c.text);
    // Accepted or ignored text stays as typed, spaces included. Refused text is replaced by what
    // the working copy holds: "100; x" turns back into "100; 6", and "abc" on the small coil tuner
    // into "12000".
    const TExtraCResult r = ExtraCTextDone(w.Sel, w.F);
    // Typing 12000 on the small coil tuner counts as a change although the sum is the same, since
    // the file gives a single value and no list, and the copy now has a list of one.
    EXPECT_EQ(r.Outcome, c.outcome);
    // This may also be called with the custom tuner selected; the copy then has an empty list and
    // a sum of 0.
    const TTunerDef& copy = w.Sel.WorkingCopy();
    // Stops the row on a wrong size, because the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(copy.EkstraCAntenneList.size(), c.list.size());
    for (size_t i = 0; i < c.list.size(); ++i) EXPECT_NEAR(copy.EkstraCAntenneList[i], c.list[i], 1e-24);
    EXPECT_NEAR(copy.EkstraCAntenne_pF, c.sumPF, 1e-9);
    EXPECT_EQ(w.F.edCAntText, QString::fromUtf8(c.fieldAfter));
    if (c.outcome == TExtraCOutcome::Refused) {
      EXPECT_EQ(r.WarningTitle, QString::fromUtf8("Ekstra C på antennesiden"));
      // The warning quotes the text without its outer spaces.
      EXPECT_EQ(r.WarningText, refusedText.arg(QString::fromUtf8(c.text).trimmed()));
    }
    if (c.outcome == TExtraCOutcome::Changed) {
      EXPECT_TRUE(r.Override.Modified);
      EXPECT_EQ(r.Override.FChangeList, "ekstra C");
      EXPECT_TRUE(r.Override.MarkCAntText);
    }
  }
}

TEST(FieldRules, LossValuesFromTheFileKeepTheUsersOwn) {
  Window w;
  w.F.edRk = 70;
  // Entered while the custom tuner is shown, so the values are stored as the user's own. The same
  // call on a field filled from a file leaves the stored value alone, which is why 70 survives the
  // 40 typed further down.
  LossFieldChanged(w.F, kLossRk);
  w.F.edQL = 300;
  LossFieldChanged(w.F, kLossQL);

  // The relay file supplies Q of the coil (5, held to edQL's range) and the contact resistance.
  TSelectedTunerView v = w.Select(kRowRelay);
  const QString fromFile =
      QString::fromUtf8("Fra tunerfilen (kan overstyres her; egen verdi brukes for tunere uten verdi)");
  EXPECT_EQ(w.F.edQL, 10);
  EXPECT_EQ(w.F.edRk, 30);
  // The relay file has no value for edQC and the user has typed none, so the starting value of
  // 1000 remains.
  EXPECT_EQ(w.F.edQC, 1000);
  EXPECT_TRUE(w.F.FLossFromFile[kLossRk]);
  EXPECT_FALSE(w.F.FLossFromFile[kLossQC]);
  EXPECT_EQ(v.Loss.Hint[kLossRk], fromFile);
  EXPECT_TRUE(v.Loss.ShowHint[kLossRk]);
  EXPECT_FALSE(v.Loss.ShowHint[kLossQC]);
  EXPECT_TRUE(v.Loss.QLEnabled);

  // Typed over a file value: the calculation takes it, the user's own value stays.
  w.F.edRk = 40;
  LossFieldChanged(w.F, kLossRk);
  EXPECT_EQ(w.F.FUserLossValues[kLossRk], 70);
  // The field counts in milliohm and the loss record in ohm: 40 becomes 0.04.
  EXPECT_EQ(LossSpecFromWindow(w.Sel, w.F).RContact, 0.04);
  // This field did not come from the file, so typing here does replace the user's own value even
  // with a listed tuner shown.
  w.F.edQC = 800;
  LossFieldChanged(w.F, kLossQC);
  EXPECT_EQ(w.F.FUserLossValues[kLossQC], 800);

  // The line tuner's input capacitance of 800 pF is held to edCIn's 500.
  w.Select(kRowLine);
  // The line tuner's file has no contact resistance, so the stored 70 returns. The 40 typed over
  // the relay file's value is gone.
  EXPECT_EQ(w.F.edRk, 70);
  EXPECT_EQ(w.F.edQL, 300);
  EXPECT_EQ(w.F.edQC, 800);
  EXPECT_EQ(w.F.edCIn, 500);
  EXPECT_TRUE(w.F.FLossFromFile[kLossCIn]);

  // A coil-Q table locks edQL and names the table in its hint; the loss record carries it.
  v = w.Select(kRowBalanced);
  EXPECT_FALSE(v.Loss.QLEnabled);
  EXPECT_EQ(v.Loss.Hint[kLossQL], "Fra tunerfilen: Q mot frekvens " + FormatQPairs({1.8, 30}, {100, 200}));
  EXPECT_TRUE(v.Loss.ShowHint[kLossQL]);
  // The definition has no single coil Q, so the locked field falls back to the user's 300 while
  // the table travels in the loss record.
  EXPECT_EQ(w.F.edQL, 300);
  const TLossSpec loss = LossSpecFromWindow(w.Sel, w.F);
  EXPECT_EQ(loss.QFreqMHz, (TDoubleArr{1.8, 30}));
  EXPECT_EQ(loss.QValues, (TDoubleArr{100, 200}));

  w.Select(kRowCustom);
  // The line tuner's 500 does not linger: the user never entered an input capacitance.
  EXPECT_EQ(w.F.edCIn, 0);
  EXPECT_TRUE(LossSpecFromWindow(w.Sel, w.F).QFreqMHz.empty());
  // Empty braces give an array of false, so this checks all the flags in one comparison.
  EXPECT_EQ(w.F.FLossFromFile, (std::array<bool, kLossFieldCount>{}));
}

TEST(FieldRules, SelectionHintsAndEditButton) {
  // The wording follows IsOwn, which only the small coil tuner sets. Editing is open for both
  // listed tuners, also the predefined one that the hint says stays unchanged.
  const struct {
    int32_t row;
    const char* hint;
    bool edit;
  } cases[] = {
      {kRowCustom, "Binære releer fra feltene under", false},
      {kRowRelay, "Predefinert tuner (endres ikke): /p/predefinerte/rele.tuner", true},
      {kRowSmall, "Egen tuner: /p/egne/liten.tuner", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    Window w;
    const TSelectedTunerView v = w.Select(c.row);
    EXPECT_EQ(v.TunerHint, QString::fromUtf8(c.hint));
    EXPECT_EQ(v.EditEnabled, c.edit);
  }
  // Selecting a tuner again drops its overrides.
  Window w;
  w.Select(kRowRelay);
  // Differs from the file's 0.3, so there is an override to lose when the row is selected again.
  w.F.edMinL = 1;
  TunerFieldChanged(w.Sel, TTunerField::edMinL, w.F);
  const TSelectedTunerView v = w.Select(kRowRelay);
  EXPECT_FALSE(v.TunerData.Override.Modified);
  EXPECT_EQ(w.F.edMinL, 0.3);
}

TEST(FieldRules, BalunChoicesAndFeed) {
  constexpr int32_t kCoax = 1, kLadder = 4;
  const struct {
    const char* name;
    int32_t row;
    int32_t cable;
    bool useCable;
    int32_t stige, koaks;
    const char* label;
    QStringList items;
    int32_t selected;
    bool balunEnabled;
    double ratio;
    bool lossEnabled;
  } cases[] = {
      {"coax without balun", kRowCustom, kCoax, true, 1, 0, "Balun ved tuneren", {"Ingen", "1:1 strømbalun (choke)"}, 0,
       true, 0, false},
      {"coax with choke", kRowRelay, kCoax, true, 0, 1, "Balun ved tuneren", {"Ingen", "1:1 strømbalun (choke)"}, 1,
       true, 1, true},
      {"ladder 4:1", kRowCustom, kLadder, true, 1, 1, "Balun ved tuneren", {"1:1 balun", "4:1 balun"}, 1, true, 4, true},
      {"ladder 1:1", kRowLine, kLadder, true, 0, 1, "Balun ved tuneren", {"1:1 balun", "4:1 balun"}, 0, true, 1, true},
      {"balanced tuner on ladder", kRowBalanced, kLadder, true, 1, 0, "Balun på sendersiden", {"1:1 balun"}, 0, false,
       1, true},
      {"balanced tuner on coax", kRowBalanced, kCoax, true, 1, 0, "Balun på sendersiden", {"1:1 balun"}, 0, false, 1,
       true},
      {"no cable", kRowCustom, kLadder, false, 1, 0, "Balun ved tuneren", {"1:1 balun", "4:1 balun"}, 1, false, 4,
       false},
      {"choice out of range", kRowCustom, kLadder, true, 7, 0, "Balun ved tuneren", {"1:1 balun", "4:1 balun"}, 0,
       true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.Select(c.row);
    w.F.cbCable = c.useCable;
    w.F.cbCableType = c.cable;
    w.F.FBalunStige = c.stige;
    w.F.FStroembalunKoaks = c.koaks;
    const TBalunList b = FillBalunList(w.Sel, w.F);
    EXPECT_EQ(b.Label, QString::fromUtf8(c.label));
    EXPECT_EQ(b.Items, c.items);
    EXPECT_EQ(b.Selected, c.selected);
    EXPECT_EQ(b.Enabled, c.balunEnabled);
    const TFeedSpec feed = FeedSpecFromWindow(w.Sel, w.F);
    // The ratio does not tell whether the cable counts: the row without cable still gives 4, with
    // UseCable false.
    EXPECT_EQ(feed.BalunRatio, c.ratio);
    EXPECT_EQ(feed.UseCable, c.useCable);
    EXPECT_EQ(feed.CableIndex, c.cable);
    const TCableControls e = CableControlsEnabled(w.Sel, w.F);
    EXPECT_EQ(e.CableTypeEnabled, c.useCable);
    // The same expectation as for the list above, so the two functions must agree on when the
    // balun can be chosen.
    EXPECT_EQ(e.BalunEnabled, c.balunEnabled);
    // Independent of the choice being open: a balanced tuner has no choice but still a balun with
    // loss, while coax without a balun has a choice and no loss to enter.
    EXPECT_EQ(e.BalunLossEnabled, c.lossEnabled);
  }
}

TEST(FieldRules, EachCableKindKeepsItsBalunAndLength) {
  Window w;
  w.F.cbCable = true;
  w.F.cbCableType = 5;  // ladder line
  CableTypeChanged(w.F);
  // The choice is stored for the kind of cable selected at that moment, so the cable type has to
  // be set first.
  BalunChanged(w.F, 1);
  w.F.cbCableType = 0;  // coax
  CableTypeChanged(w.F);
  // The ladder line's choice of 1 must not carry over to coax, which still has its own 0.
  EXPECT_EQ(FillBalunList(w.Sel, w.F).Selected, 0);
  BalunChanged(w.F, 1);
  w.F.cbCableType = 4;
  CableTypeChanged(w.F);
  EXPECT_EQ(FillBalunList(w.Sel, w.F).Selected, 1);
  EXPECT_EQ(FeedSpecFromWindow(w.Sel, w.F).BalunRatio, 4);
  w.F.cbCableType = 1;
  // The coax choice of 1 was kept and means 1:1 here. CableTypeChanged is not called, so the ratio
  // has to come straight from the cable type in the fields.
  EXPECT_EQ(FeedSpecFromWindow(w.Sel, w.F).BalunRatio, 1);

  // A cable whose half wave is shorter than the length brings the length down to it.
  const size_t shortest = static_cast<size_t>(std::min_element(Cables.begin(), Cables.end(),
                                                               [](const TCable& a, const TCable& b) {
                                                                 return HalfWaveAt1_8MHz(a) < HalfWaveAt1_8MHz(b);
                                                               }) -
                                              Cables.begin());
  // Found by searching the table, so the test follows along when cables are added or reordered.
  const double halfWave = HalfWaveAt1_8MHz(Cables[shortest]);
  w.F.edLength = halfWave + 5;
  w.F.cbCableType = static_cast<int32_t>(shortest);
  CableTypeChanged(w.F);
  EXPECT_EQ(w.F.edLength, halfWave);
  EXPECT_EQ(w.F.LimitsOf(TFieldId::edLength).Max, halfWave);
  w.F.edLength = 10;
  // A length within the limit is left alone; a cable change cuts a length that is too long but
  // does not stretch a short one.
  CableTypeChanged(w.F);
  EXPECT_EQ(w.F.edLength, 10);
  const TFeedSpec feed = FeedSpecFromWindow(w.Sel, w.F);
  EXPECT_EQ(feed.LengthM, 10);
  EXPECT_EQ(feed.BalunLossDB, w.F.edBalunLoss);
}

TEST(FieldRules, CableInfoText) {
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  const struct {
    const char* name;
    int32_t cable;
    double freqMHz, lengthM;
    bool useCable;
    bool fourToOne;
  } cases[] = {
      {"ladder line with 4:1 balun", 4, 3.5, 20, true, true},
      {"coax, several wavelengths", 0, 14.2, 60, true, false},
      {"no cable in use", 1, 7.1, 10, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    // The text is expected also with the cable switched off, so the user can read the data before
    // taking the cable into use.
    w.F.cbCable = c.useCable;
    w.F.cbCableType = c.cable;
    w.F.edFreq = c.freqMHz;
    w.F.edLength = c.lengthM;
    // Set for each row but meant for ladder line alone: the coax rows must ignore it and therefore
    // lack the fourth line.
    w.F.FBalunStige = 1;
    const TCable& cable = Cables[static_cast<size_t>(c.cable)];
    // Length divided by the wavelength in the cable, which VF shortens. At 3.5 MHz, 20 m is about
    // 0.2335 / VF wavelengths. The angle below drops whole turns, so 2.25 wavelengths would read
    // as 90°.
    const double lambda = c.freqMHz * 1e6 * c.lengthM / (cable.VF * kSpeedOfLight);
    const QStringList lines = CableInfoText(w.Sel, w.F).split(QStringLiteral("\r\n"));
    // Stops the row on a wrong count, since the lines are indexed below.
    ASSERT_EQ(lines.size(), c.fourToOne ? 4 : 3);
    // Compares just the start, because the loss figures that follow are not worked out again here;
    // the same goes for the Z0 line.
    EXPECT_TRUE(lines[0].startsWith(FormatLocal("Elektrisk lengde på %.3f MHz: %.3f λ (%.0f°). Tilpasset tap ",
                                                c.freqMHz, lambda, std::fmod(lambda, 1.0) * 360.0)))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], FormatLocal("Maks %.1f m = λ/2 ved 1,8 MHz. Data: %s", HalfWaveAt1_8MHz(cable),
                                    std::string(cable.Source).c_str()));
    EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("Z0 med tap: ")));
    if (c.fourToOne) {
      EXPECT_EQ(lines[3], "4:1 balun: tuneren ser Z/4 fra linjen.");
    }
  }
}

TEST(FieldRules, LengthTrackBarFollowsTheLength) {
  // The bar has 1000 steps over the field's range: 27.48 / 54.96 gives 500. Half a step is about
  // 0.027 m, so 0.02 m rounds to position 0.
  const struct {
    double max, length;
    int32_t position;
    double lengthFromPosition;
  } cases[] = {
      {54.96, 27.48, 500, 27.48},
      {54.96, 54.96, 1000, 54.96},
      {54.96, 0, 0, 0},
      {54.96, 0.02, 0, 0},  // below half a step of the bar
      {0, 5, 0, 0},          // a field without range cannot divide by zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    TWindowFields f;
    f.LimitsOf(TFieldId::edLength).Max = c.max;
    f.edLength = c.length;
    EXPECT_EQ(LengthTrackPosition(f), c.position);
    // The way back starts from the position, so what rounding removed is lost: 0.02 m returns as
    // 0, and so does 5 m in a field whose maximum is 0.
    EXPECT_NEAR(LengthFromTrackPosition(f, c.position), c.lengthFromPosition, 1e-12);
  }
}
