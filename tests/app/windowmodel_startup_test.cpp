// The model at start-up: the settings file's values in the fields, as the fields show
// them, and the selected tuner applied over the user's own values.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/windowmodel.h"
#include "io/ini.h"
#include "io/tunerlib.h"

namespace {

TTunerDef ShippedDef(const char* file) {
  TTunerDef def;
  QString error;
  EXPECT_TRUE(LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/") + file, def, error)) << error.toStdString();
  return def;
}

}  // namespace

// A hand-edited file may hold more decimals than a field shows, or values outside its
// range: the model keeps what the field shows, so the first map uses what the user sees.
TEST(WindowModelStartUp, SettingsValuesAreKeptAsTheFieldsShowThem) {
  const struct {
    const char* Section;
    const char* Key;
    double Written;
    double (*Read)(const TWindowFields&);
    double Kept;
  } cases[] = {
      {"Tuner", "FrekvensMHz", 7.12345, [](const TWindowFields& f) { return f.edFreq; }, 7.123},
      {"Tuner", "FrekvensMHz", 0.01, [](const TWindowFields& f) { return f.edFreq; }, 0.1},
      {"Tap", "EffektW", 99999.0, [](const TWindowFields& f) { return f.edPower; }, 5000.0},
      {"Tap", "QSpole", 123.4, [](const TWindowFields& f) { return f.edQL; }, 123.0},
      {"Antenne", "ImpedansX", -12.349, [](const TWindowFields& f) { return f.edAntX; }, -12.3},
      {"Kabel", "LengdeM", 17.255, [](const TWindowFields& f) { return f.edLength; }, 17.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " " + std::to_string(c.Written));
    TIniFile ini;
    ini.WriteFloat(QString::fromLatin1(c.Section), QString::fromLatin1(c.Key), c.Written);
    TWindowModel m;
    TWindowState state;
    m.ReadSettings(ini, state);
    EXPECT_NEAR(c.Read(m.Fields()), c.Kept, 1e-12);
  }
}

// At start-up the fields from the settings are the user's own loss values; the tuner the
// settings name is chosen over them, and everything is renewed.
TEST(WindowModelStartUp, TheSelectedTunerIsAppliedOverTheUsersOwnValues) {
  TIniFile ini;
  ini.WriteFloat(QStringLiteral("Tap"), QStringLiteral("QSpole"), 222.0);
  ini.WriteFloat(QStringLiteral("Tap"), QStringLiteral("QKondensator"), 1800.0);
  TWindowModel m;
  TWindowState state;
  m.ReadSettings(ini, state);
  const TTunerDef shipped = ShippedDef("rele_l_8x8_1kw.tuner");
  m.UseCatalogue({shipped}, shipped.Navn, false);
  TSelectedTunerView view;
  const TRenewSet renew = m.StartUp(view);
  EXPECT_EQ(renew, RenewsFor(TUserAction::StartUp, m.Fields()));
  ASSERT_TRUE(m.Selection().Listed());
  EXPECT_EQ(m.SelectedTunerName(), shipped.Navn);
  EXPECT_DOUBLE_EQ(m.Fields().FUserLossValues[kLossQL], 222.0);
  EXPECT_DOUBLE_EQ(m.Fields().FUserLossValues[kLossQC], 1800.0);
  // The tuner's file supplies its capacitor Q; the user's own value comes back with the custom tuner.
  ASSERT_TRUE(m.Fields().FLossFromFile[kLossQC]);
  m.ChooseTuner(0, view);
  EXPECT_DOUBLE_EQ(m.Fields().edQC, 1800.0);
}
