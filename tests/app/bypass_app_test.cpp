/*
 * Checks where a tuner's bypass setting comes from and how a bypassed point is shown.
 * BuildTunerSpec turns a selection and the window fields into a spec: an override in the fields
 * wins, then a listed tuner's own definition counts, and the field's checkbox only matters for the
 * custom tuner. The editor tests carry the same setting from a definition to the fields and back.
 * The last test passes such a spec on to the readout and the table row and compares the wording.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/resulttable.h"
#include "app/tunereditor_rules.h"
#include "app/tunerspec.h"
#include "io/numtext.h"
#include "support/locale_guard.h"
#include "support/shipped_tuner.h"

namespace {

const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// Which shipped tuners have a bypass: the relay and line tuners model automatic tuners;
// the stepless T and Pi tuners are turned by hand.
TEST(BypassSource, ShippedCustomAndCommandLine) {
  const struct {
    const char* file;
    bool bypass;
  } shipped[] = {{"balansert_rele_l_7x7.tuner", true},  {"linjetuner_2x4_3_5mhz.tuner", true},
                 {"rele_l_7x7_binaer.tuner", true},     {"rele_l_7x7_e_rekke.tuner", true},
                 {"rele_l_8x8_1kw.tuner", true},        {"rele_l_c_sendersiden.tuner", true},
                 {"rele_l_ekstra_c_pi.tuner", true},    {"pi_hoypass_trinnlos.tuner", false},
                 {"pi_lavpass_trinnlos.tuner", false},  {"t_hoypass_trinnlos.tuner", false},
                 {"t_lavpass_trinnlos.tuner", false}};
  for (const auto& t : shipped) {
    SCOPED_TRACE(t.file);
    TWindowState w;
    SelectShipped(w, t.file);
    EXPECT_EQ(w.Selection.WorkingTunerDef().Forbikobling, t.bypass);
    EXPECT_EQ(BuildTunerSpec(w.Selection, w.Fields).Bypass, t.bypass);
    // The custom tuner's own choice does not reach a listed tuner; an override does.
    w.Fields.cbBypass = !t.bypass;
    EXPECT_EQ(BuildTunerSpec(w.Selection, w.Fields).Bypass, t.bypass);
    // Both values are tried because an override of false must also win, for instance over a tuner
    // whose file says true; it is not the same as having no override. The window state is new for
    // each tuner, so an override does not reach the next one.
    for (const bool forced : {false, true}) {
      w.Fields.BypassOverride = forced;
      EXPECT_EQ(BuildTunerSpec(w.Selection, w.Fields).Bypass, forced);
    }
  }
  // A selection left as constructed stands for the custom tuner, so here the checkbox decides
  // until an override is set.
  TTunerSelection custom;
  TWindowFields f;
  EXPECT_TRUE(BuildTunerSpec(custom, f).Bypass);  // on by default
  f.cbBypass = false;
  EXPECT_FALSE(BuildTunerSpec(custom, f).Bypass);
  f.BypassOverride = true;
  EXPECT_TRUE(BuildTunerSpec(custom, f).Bypass);
  // The tuner data show a listed tuner's bypass, read-only.
  TWindowState w;
  SelectShipped(w, "rele_l_8x8_1kw.tuner");
  EXPECT_TRUE(LoadTunerIntoFields(w.Selection, w.Fields).FileBypass);
  SelectShipped(w, "t_lavpass_trinnlos.tuner");
  EXPECT_FALSE(LoadTunerIntoFields(w.Selection, w.Fields).FileBypass);
}

TEST(BypassSource, EditorKeepsTheTunersChoice) {
  for (const bool bypass : {false, true}) {
    SCOPED_TRACE(bypass);
    TTunerDef d = ShippedTuner("rele_l_7x7_binaer.tuner");
    d.Forbikobling = bypass;
    TEditorFields fields = EditorFieldsFromDef(d);
    EXPECT_EQ(fields.Forbikobling, bypass);
    TTunerDef saved;
    TEditorProblem problem;
    // Stops the test on refusal, since the saved definition compared next would not hold an
    // accepted result.
    ASSERT_TRUE(AcceptEditorFields(fields, {}, saved, problem)) << problem.Message.toStdString();
    EXPECT_EQ(saved.Forbikobling, bypass);
    // Changing the field after loading shows that the saved value is taken from the fields and not
    // from the definition they were filled from.
    fields.Forbikobling = !bypass;
    ASSERT_TRUE(AcceptEditorFields(fields, {}, saved, problem));
    EXPECT_EQ(saved.Forbikobling, !bypass);
  }
}

// The readout and the table name the bypass and show no relay setting.
TEST(BypassTexts, ReadoutAndTableRow) {
  LocaleGuard point(kPoint);
  TTunerSelection custom;
  TWindowFields f;
  f.edFreq = 28.5;
  const TTunerSpec spec = BuildTunerSpec(custom, f);
  const TFeedSpec feed;
  const TLossSpec loss;
  const complex z{55.0, 5.0};
  // 55 + j5 Ω gives |Γ| = 7.07 / 105.1 = 0.067 and so SWR 1.14. The 0.5 W missing at zero loss is
  // reflected power: 100 · (1 − 0.0045) = 99.5 W.
  EXPECT_EQ(BuildPointReadout(spec, feed, loss, ZToGamma(z, 50.0)),
            "Antenne: Z = 55.0 + j5.0 Ω\n"
            "   SWR 1.14  (|Γ| 0.067 ∠ 42°)\n"
            "Beste SWR med tuner: 1.14\n"
            "Kobling: forbikoblet (antennen rett til senderen)\n"
            "Begrensning: –\n"
            "Tunertap 0.00 dB (forbikoblet)\n"
            "Samlet tap 0.00 dB → 99.5 W til antennen av 100 W");
  // Without the bypass the best relay setting reaches only 2.23, worse than the 1.14 of the bare
  // antenna, which is why the bypass was chosen above.
  f.cbBypass = false;
  const QString tuned = BuildPointReadout(BuildTunerSpec(custom, f), feed, loss, ZToGamma(z, 50.0));
  EXPECT_TRUE(tuned.contains("Beste SWR med tuner: 2.23\nKobling: A (C på antennesiden)")) << tuned.toStdString();

  // Both points have the same frequency, so only the impedance makes the choice differ: the first
  // is close to 50 Ω, the second, 5 + j80 Ω, is far from it. The last argument of BuildTableRow
  // picks the point.
  const TS1PData data = {{28.5e6, z}, {28.5e6, {5.0, 80.0}}};
  const TTableRow bypassed = BuildTableRow(spec, loss, feed, 0, data, 0);
  EXPECT_EQ(bypassed.Match.Coupling, cplBypass);
  const auto& c = bypassed.Cells;
  EXPECT_EQ(c[1], "0.00");
  EXPECT_EQ(c[10], "1.14");
  EXPECT_EQ(c[11], "Forbi");
  EXPECT_EQ(c[12], "–");
  EXPECT_EQ(c[13], "–");
  EXPECT_EQ(c[14], "forbikoblet");
  EXPECT_EQ(c[15], "–");
  EXPECT_EQ(c[16], "–");
  // Where the tuner does better, it is used as before.
  const TTableRow tunedRow = BuildTableRow(spec, loss, feed, 0, data, 1);
  EXPECT_NE(tunedRow.Match.Coupling, cplBypass);
  EXPECT_NE(tunedRow.Cells[14], "forbikoblet");
}

}  // namespace
