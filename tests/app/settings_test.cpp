/*
 * Checks that the window's settings survive the trip to an ini file and back. The bytes are parsed
 * by TIniFile, ReadSettings turns the keys into fields and window state, and WriteSettings puts
 * them back into an ini object that may already hold other content. SaveSettingsFile adds a merge
 * on top: it compares the window with a snapshot taken at loading, so that only changed keys
 * replace what the file holds by then. The tests also fix the exact text of the file, since users
 * edit it by hand and may run the program under other locales and languages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "app/settings.h"
#include "core/cabledata.h"
#include "support/files.h"
#include "support/language_guard.h"
#include "support/locale_guard.h"
#include "support/norwegian_texts.h"
#include "support/qt_print.h"

namespace {

// Every key away from its default.
void ChangeEverything(TWindowFields& f, TWindowState& st) {
  f.edFreq = 14.2;
  f.edLStep = 55.5;
  f.seLBits = 9;
  f.edCStep = 4.7;
  f.seCBits = 8;
  f.edCAnt = 120.0;
  f.edMinL = 0.35;
  f.edLRelay = 12.5;
  // These five are QL, QC, Rk, Rs and CIn, with the same numbers as the matching fields get here.
  // The saved text is therefore the same whether it is taken from the fields or from this copy.
  f.FUserLossValues = {210.0, 1500.0, 35.0, 15.0, 7.5};
  f.edCIn = 7.5;
  f.edZ0 = 75.0;
  f.cbStepMode = 1;
  f.cbBypass = false;
  f.rgView = 2;
  f.cbPointerBox = true;
  f.cbShowCurve = false;
  f.cbS1PRef = 1;
  f.cbAntSrc = 1;
  f.edAntR = 12.5;
  f.edAntX = -33.25;
  f.cbCableType = 3;
  f.edLength = 17.25;
  f.cbCable = true;
  f.FBalunStige = 1;
  f.FStroembalunKoaks = 1;
  f.edBalunLoss = 0.35;
  f.edQL = 210.0;
  f.edQC = 1500.0;
  f.edRk = 35.0;
  f.edRs = 15.0;
  f.edPower = 400.0;
  // The é and the × are there on purpose: they lie outside ASCII and show whether the text
  // encoding holds both ways.
  st.Valgt = QStringLiteral("Relé-L 8×8 for 1 kW");
  st.ValgtEgen = true;
  st.NedreFane = 1;
  st.S1P = QStringLiteral("/data/målinger/dipol.s1p");
  // One flag for each panel, in the order of the keys in [Paneler], from Tuner to Musepeker. Two
  // flags that changed places would show wherever their values differ.
  st.Expanded = {false, true, true, false, true, false, true};
  st.Bounds = QRect(40, 30, 1111, 777);
  st.EksportMappe = QStringLiteral("/data/bilder fra tuneren");
  st.Spraak = TLanguage::English;
}

}  // namespace

TEST(Settings, RoundTripRestoresEveryKeyAndKeepsUnknownOnes) {
  TWindowFields written;
  TWindowState writtenState;
  ChangeEverything(written, writtenState);
  TIniFile ini;
  // The object already holds a comment, a key and a section that the program does not use, and
  // writing must go around them.
  ini.LoadData("; egen kommentar\r\n[Tuner]\r\nGamleMapperKopiert=1\r\nUkjent=behold\r\n[Egen seksjon]\r\nx=1\r\n");
  WriteSettings(ini, written, writtenState);

  TIniFile reread;
  // The text is parsed anew into a second object, so the values have to pass through the bytes of
  // the file and not just through memory.
  reread.LoadData(ini.ToData());
  // Fresh fields start at their defaults, and the values written all differ from those. A key that
  // is missed in writing or in reading therefore shows up as a default below.
  TWindowFields f;
  TWindowState st;
  ReadSettings(reread, f, st);

  EXPECT_DOUBLE_EQ(f.edFreq, 14.2);
  EXPECT_DOUBLE_EQ(f.edLStep, 55.5);
  EXPECT_EQ(f.seLBits, 9);
  EXPECT_DOUBLE_EQ(f.edCStep, 4.7);
  EXPECT_EQ(f.seCBits, 8);
  EXPECT_DOUBLE_EQ(f.edCAnt, 120.0);
  EXPECT_DOUBLE_EQ(f.edMinL, 0.35);
  EXPECT_DOUBLE_EQ(f.edLRelay, 12.5);
  EXPECT_FALSE(f.cbBypass);
  EXPECT_DOUBLE_EQ(f.edCIn, 7.5);
  EXPECT_DOUBLE_EQ(f.edZ0, 75.0);
  EXPECT_EQ(f.cbStepMode, 1);
  EXPECT_EQ(f.rgView, 2);
  EXPECT_TRUE(f.cbPointerBox);
  EXPECT_FALSE(f.cbShowCurve);
  EXPECT_EQ(f.cbS1PRef, 1);
  EXPECT_EQ(f.cbAntSrc, 1);
  EXPECT_DOUBLE_EQ(f.edAntR, 12.5);
  EXPECT_DOUBLE_EQ(f.edAntX, -33.25);
  EXPECT_EQ(f.cbCableType, 3);
  EXPECT_DOUBLE_EQ(f.edLength, 17.25);
  EXPECT_TRUE(f.cbCable);
  EXPECT_EQ(f.FBalunStige, 1);
  EXPECT_EQ(f.FStroembalunKoaks, 1);
  EXPECT_DOUBLE_EQ(f.edBalunLoss, 0.35);
  EXPECT_DOUBLE_EQ(f.edQL, 210.0);
  EXPECT_DOUBLE_EQ(f.edQC, 1500.0);
  EXPECT_DOUBLE_EQ(f.edRk, 35.0);
  EXPECT_DOUBLE_EQ(f.edRs, 15.0);
  EXPECT_DOUBLE_EQ(f.edPower, 400.0);
  EXPECT_EQ(st.Valgt, writtenState.Valgt);
  EXPECT_TRUE(st.ValgtEgen);
  EXPECT_EQ(st.NedreFane, 1);
  EXPECT_EQ(st.S1P, writtenState.S1P);
  EXPECT_EQ(st.Expanded, writtenState.Expanded);
  EXPECT_FALSE(st.Maksimert);
  // Nobody sets this flag in the test. Reading sets it, because WriteSettings stored the bounds
  // together with the current layout number and the window is not maximised.
  EXPECT_TRUE(st.HasBounds);
  EXPECT_EQ(st.Bounds, writtenState.Bounds);
  EXPECT_EQ(st.EksportMappe, writtenState.EksportMappe);
  EXPECT_EQ(st.Spraak, TLanguage::English);

  EXPECT_EQ(reread.ReadString("Tuner", "GamleMapperKopiert", ""), "1");
  EXPECT_EQ(reread.ReadString("Tuner", "Ukjent", ""), "behold");
  EXPECT_EQ(reread.ReadString("Egen seksjon", "x", ""), "1");
  EXPECT_TRUE(ini.ToData().startsWith("; egen kommentar"));
}

TEST(Settings, TheFileHoldsTheUsersOwnTunerAndLossValues) {
  // A listed tuner is shown: its values fill the fields, the custom tuner waits in its copy.
  TWindowFields f;
  // With a listed tuner on show, the fields hold that tuner's values and must not be saved as the
  // user's own. Every field set here differs from the stored copy, so a value taken from the wrong
  // place is seen: LTrinn_nH must be 80 and not 33.
  f.FTunerFromList = true;
  f.edLStep = 33.0;
  f.seLBits = 3;
  f.edMinL = 1.5;
  f.edQL = 400.0;
  f.edCIn = 22.0;
  // The order is coil step, coil relays, capacitor step, capacitor relays, extra C at the antenna,
  // minimum L and contact inductance. The input capacitance is not among them: it is the fifth of
  // the loss values below, so 3 is saved and not the 22 in the field.
  f.FCustomBinaryValues = {80.0, 6, 12.0, 5, 47.0, 0.25, 15.0};
  f.FUserLossValues = {160.0, 900.0, 45.0, 25.0, 3.0};
  TIniFile ini;
  WriteSettings(ini, f, TWindowState{});
  const struct {
    const char* section;
    const char* key;
    double expected;
  } cases[] = {
      {"Tuner", "LTrinn_nH", 80.0},  {"Tuner", "LReleer", 6},        {"Tuner", "CTrinn_pF", 12.0},
      {"Tuner", "CReleer", 5},       {"Tuner", "EkstraCAntenne_pF", 47.0}, {"Tuner", "MinimumL_uH", 0.25},
      {"Tuner", "Kontaktinduktans_nH", 15.0}, {"Tuner", "Inngangskapasitans_pF", 3.0},
      {"Tap", "QSpole", 160.0},      {"Tap", "QKondensator", 900.0}, {"Tap", "Kontakt_mOhm", 45.0},
      {"Tap", "Serie_mOhm", 25.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The fallback -1 equals none of the expected values, so a missing key fails the check and
    // cannot pass for a number.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(c.section, c.key, -1.0), c.expected);
  }
}

// A start under another decimal separator keeps the saved values; what is written
// back uses the separator of the locale it runs under.
TEST(Settings, ValuesSurviveAChangeOfDecimalSeparator) {
  const struct {
    const char* name;
    QLocale locale;
    const char* file;
    double freq, length;
    const char *freqWritten, *lengthWritten;
  } cases[] = {
      {"point file, comma locale", QLocale(QLocale::NorwegianBokmal, QLocale::Norway),
       "[Tuner]\r\nFrekvensMHz=7.1\r\n[Kabel]\r\nLengdeM=3.9\r\n", 7.1, 3.9, "7,1", "3,9"},
      {"comma file, C locale", QLocale::c(), "[Tuner]\r\nFrekvensMHz=7,1\r\n[Kabel]\r\nLengdeM=3,9\r\n", 7.1,
       3.9, "7.1", "3.9"},
      {"comma file, comma locale", QLocale(QLocale::NorwegianBokmal, QLocale::Norway),
       "[Tuner]\r\nFrekvensMHz=14,25\r\n[Kabel]\r\nLengdeM=0,5\r\n", 14.25, 0.5, "14,25", "0,5"},
      {"point file, C locale", QLocale::c(), "[Tuner]\r\nFrekvensMHz=14.25\r\n[Kabel]\r\nLengdeM=0.5\r\n", 14.25,
       0.5, "14.25", "0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The guard has to stand before both the reading and the writing, as each of them is tested
    // under this locale.
    const LocaleGuard locale(c.locale);
    TIniFile ini;
    ini.LoadData(c.file);
    TWindowFields f;
    TWindowState st;
    ReadSettings(ini, f, st);
    EXPECT_DOUBLE_EQ(f.edFreq, c.freq);
    EXPECT_DOUBLE_EQ(f.edLength, c.length);
    // Writing goes to an empty object, so the texts compared below were made by WriteSettings and
    // are not left over from the loaded file.
    TIniFile written;
    WriteSettings(written, f, st);
    EXPECT_EQ(written.ReadString("Tuner", "FrekvensMHz", ""), QString(c.freqWritten));
    EXPECT_EQ(written.ReadString("Kabel", "LengdeM", ""), QString(c.lengthWritten));
  }
}

// A settings file from before the bypass gives the custom tuner one, as a new file does.
TEST(Settings, TheCustomTunersBypassIsOnUnlessTheFileSaysOff) {
  for (const auto& [file, on] : {std::pair{"[Tuner]\r\nZ0=50\r\n", true},
                                 std::pair{"[Tuner]\r\nForbikobling=0\r\n", false},
                                 std::pair{"[Tuner]\r\nForbikobling=1\r\n", true}}) {
    SCOPED_TRACE(file);
    TIniFile ini;
    ini.LoadData(file);
    TWindowFields f;
    // The field starts as the opposite of what is expected. Reading must therefore set it in every
    // case, also when the key is missing, and cannot get by with leaving it as it was.
    f.cbBypass = !on;
    TWindowState st;
    ReadSettings(ini, f, st);
    EXPECT_EQ(f.cbBypass, on);
  }
}

// Numbers outside their range are moved to the nearest limit: Kilde -3 becomes 0, BalunStige 7
// becomes 1 and EndreMinsteTrinn 5 becomes 1. An unknown cable type is treated differently: 9 is
// ignored and the choice stays at 0, as the nearest cable in a list would be an arbitrary one. The
// longest length depends on the cable, so 500 m is cut to the limit for type 2 from the same file,
// not for the type the fields began with.
TEST(Settings, OldAndOutOfRangeValuesAreMadeSense) {
  const struct {
    const char* name;
    const char* file;
    int32_t antSrc, balunStige, stepMode, cableType;
    double length;
  } cases[] = {
      {"no Kilde, ImpedansVis ticked: both antennas", "[Antenne]\r\nImpedansVis=1\r\n", 2, 0, 0, 0, 20.0},
      {"no Kilde, ImpedansVis not ticked", "[Antenne]\r\nImpedansVis=0\r\n", 0, 0, 0, 0, 20.0},
      {"Kilde wins over ImpedansVis", "[Antenne]\r\nKilde=1\r\nImpedansVis=1\r\n", 1, 0, 0, 0, 20.0},
      {"limited values", "[Antenne]\r\nKilde=-3\r\n[Kabel]\r\nBalunStige=7\r\n[Tuner]\r\nEndreMinsteTrinn=5\r\n", 0,
       1, 1, 0, 20.0},
      {"unknown cable keeps the choice", "[Kabel]\r\nType=9\r\n", 0, 0, 0, 0, 20.0},
      {"length above the cable's half wave", "[Kabel]\r\nType=2\r\nLengdeM=500\r\n", 0, 0, 0, 2,
       HalfWaveAt1_8MHz(Cables[2])},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile ini;
    ini.LoadData(c.file);
    TWindowFields f;
    TWindowState st;
    ReadSettings(ini, f, st);
    EXPECT_EQ(f.cbAntSrc, c.antSrc);
    EXPECT_EQ(f.FBalunStige, c.balunStige);
    EXPECT_EQ(f.cbStepMode, c.stepMode);
    EXPECT_EQ(f.cbCableType, c.cableType);
    EXPECT_DOUBLE_EQ(f.edLength, c.length);
  }

  // Reading and writing the same object moves an old file to the new keys: ImpedansVis=1 becomes
  // Kilde=2 and the two outdated keys disappear. ImpedansR is still in use and keeps its 75.
  TIniFile old;
  old.LoadData("[Antenne]\r\nImpedansVis=1\r\nImpedansMHz=7\r\nImpedansR=75\r\n");
  TWindowFields f;
  TWindowState st;
  ReadSettings(old, f, st);
  WriteSettings(old, f, st);
  EXPECT_EQ(old.ReadInteger("Antenne", "Kilde", -1), 2);
  EXPECT_FALSE(old.KeyExists("Antenne", "ImpedansVis"));
  EXPECT_FALSE(old.KeyExists("Antenne", "ImpedansMHz"));
  EXPECT_DOUBLE_EQ(old.ReadFloat("Antenne", "ImpedansR", 0.0), 75.0);
}

TEST(Settings, NumbersFollowTheRegionalSeparator) {
  // The ini object lives outside the inner block, so that what was written under the comma locale
  // can be read under the other one below.
  TIniFile ini;
  {
    LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    TWindowFields f;
    f.edFreq = 3.5;
    WriteSettings(ini, f, TWindowState{});
    EXPECT_EQ(ini.ReadString("Tuner", "FrekvensMHz", ""), "3,5");
    TWindowFields back;
    // Set to something other than 3.5, so that the value checked below can only have come from the
    // file.
    back.edFreq = 7.1;
    TWindowState backState;
    ReadSettings(ini, back, backState);
    EXPECT_DOUBLE_EQ(back.edFreq, 3.5);
  }
  // In this locale the comma separates thousands. The stored "3,5" must be neither rejected nor
  // read as 35.
  LocaleGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
  TWindowFields f;
  f.edFreq = 7.1;
  TWindowState st;
  ReadSettings(ini, f, st);
  EXPECT_DOUBLE_EQ(f.edFreq, 3.5);  // "3,5" written under the comma locale is still 3.5 here
}

// Stored bounds are used only when Oppsett is 2 and the window is not maximised. Bounds from an
// older layout, or with no layout number, are passed over, and the last case shows that being
// maximised counts for more than a current layout.
TEST(Settings, WindowBoundsApplyOnlyFromThisLayoutAndNotWhenMaximised) {
  const struct {
    const char* name;
    const char* file;
    bool maximised, bounds;
  } cases[] = {
      {"current layout", "[Vindu]\r\nOppsett=2\r\nVenstre=5\r\nTopp=6\r\nBredde=1000\r\nHoyde=700\r\n", false, true},
      {"older layout", "[Vindu]\r\nOppsett=1\r\nVenstre=5\r\nTopp=6\r\nBredde=1000\r\nHoyde=700\r\n", false, false},
      {"no layout", "[Vindu]\r\nBredde=1000\r\n", false, false},
      {"maximised", "[Vindu]\r\nMaksimert=1\r\nOppsett=2\r\nBredde=1000\r\nHoyde=700\r\n", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile ini;
    ini.LoadData(c.file);
    TWindowFields f;
    TWindowState st;
    st.Bounds = QRect(1, 2, 3, 4);
    ReadSettings(ini, f, st);
    EXPECT_EQ(st.Maksimert, c.maximised);
    EXPECT_EQ(st.HasBounds, c.bounds);
    // The rectangle is compared only when the flag says that it holds something read from the
    // file.
    if (c.bounds) {
      EXPECT_EQ(st.Bounds, QRect(5, 6, 1000, 700));
    }
  }
  // A maximised window keeps its stored normal bounds and still says which layout it is.
  TIniFile ini;
  ini.LoadData("[Vindu]\r\nVenstre=5\r\nTopp=6\r\nBredde=1000\r\nHoyde=700\r\n");
  TWindowState st;
  st.Maksimert = true;
  // A maximised window fills the screen, and its size is no use as the normal size. With this flag
  // off the 1920 × 1080 is not written, and the stored width of 1000 stays, while the layout
  // number and the maximised state are written all the same.
  st.BoundsWritable = false;
  st.Bounds = QRect(0, 0, 1920, 1080);
  WriteSettings(ini, TWindowFields{}, st);
  EXPECT_EQ(ini.ReadInteger("Vindu", "Bredde", 0), 1000);
  EXPECT_EQ(ini.ReadInteger("Vindu", "Oppsett", 0), 2);
  EXPECT_TRUE(ini.ReadBool("Vindu", "Maksimert", false));
}

// A settings file written in Latin-1 by hand: the program's keys read as Latin-1, and
// everything it does not own survives a start and a close byte for byte.
TEST(Settings, AHandWrittenLatin1FileKeepsItsBytes) {
  // The bytes E5, E6 and F8 are å, æ and ø in Latin-1. Followed by a plain letter they are not
  // valid UTF-8, which is what tells the two encodings apart. The last string is split after \xE5
  // because the b that follows is a hexadecimal digit and would be taken as part of the escape.
  const QByteArray file =
      "; M\xE5lt p\xE5 hytta\r\n"
      "[Antenne]\r\n"
      "S1P=/data/m\xE5linger/dipol.s1p\r\n"
      "Notat=\"  beholdes i anf\xF8rselstegn  \"\r\n"
      "\r\n"
      "[Mine notater]\r\n"
      "Sted=Bl\xE5" "b\xE6rtoppen\r\n";
  TIniFile ini;
  ini.LoadData(file);
  TWindowFields f;
  TWindowState st;
  ReadSettings(ini, f, st);
  EXPECT_EQ(st.S1P, QString::fromUtf8("/data/målinger/dipol.s1p"));
  WriteSettings(ini, f, st);
  const QByteArray out = ini.ToData();
  // The comment, the quoted value with its spaces and the foreign section are looked for as raw
  // bytes. A round trip through decoded text would turn å into two bytes, and these would no
  // longer be found.
  for (const char* kept : {"; M\xE5lt p\xE5 hytta\r\n", "Notat=\"  beholdes i anf\xF8rselstegn  \"\r\n",
                           "[Mine notater]\r\nSted=Bl\xE5" "b\xE6rtoppen\r\n"}) {
    SCOPED_TRACE(kept);
    EXPECT_TRUE(out.contains(kept));
  }
  EXPECT_FALSE(out.contains("\xEF\xBF\xBD"));  // no replacement character anywhere
  // The path the program owns reads back the same after the close.
  TIniFile back;
  back.LoadData(out);
  EXPECT_EQ(back.ReadString("Antenne", "S1P", "?"), QString::fromUtf8("/data/målinger/dipol.s1p"));
}

// The keys stand in a fixed order within their sections: a new file lists them in that
// order, and a file written by hand keeps its own order with new keys added at the end.
TEST(Settings, TheFileListsItsKeysInTheirOrder) {
  // A fixed locale is needed because the numbers are part of the exact text compared below.
  LocaleGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
  TWindowFields f;
  TWindowState st;
  ChangeEverything(f, st);
  TIniFile fresh;
  WriteSettings(fresh, f, st);
  // The whole text is compared, so this also fixes the CRLF line ends, one blank line between
  // sections and none after the last, and whole numbers without decimals, as in 120. A new key has
  // to be added here in its place.
  EXPECT_EQ(fresh.ToData().toStdString(),
      "[Tuner]\r\nFrekvensMHz=14.2\r\nLTrinn_nH=55.5\r\nLReleer=9\r\nCTrinn_pF=4.7\r\nCReleer=8\r\n"
      "EkstraCAntenne_pF=120\r\nMinimumL_uH=0.35\r\nKontaktinduktans_nH=12.5\r\nInngangskapasitans_pF=7.5\r\n"
      "Valgt=Relé-L 8×8 for 1 kW\r\nValgtEgen=1\r\nZ0=75\r\nEndreMinsteTrinn=1\r\nForbikobling=0\r\n\r\n"
      "[Visning]\r\nModus=2\r\nNedreFane=1\r\nAvlesningVedPeker=1\r\n\r\n"
      "[Antenne]\r\nS1P=/data/målinger/dipol.s1p\r\nVisKurve=0\r\nS1PMaltI=1\r\nKilde=1\r\nImpedansR=12.5\r\nImpedansX=-33.25\r\n\r\n"
      "[Kabel]\r\nType=3\r\nLengdeM=17.25\r\nMed=1\r\nBalunStige=1\r\nStroembalunKoaks=1\r\nBaluntapDb=0.35\r\n\r\n"
      "[Tap]\r\nQSpole=210\r\nQKondensator=1500\r\nKontakt_mOhm=35\r\nSerie_mOhm=15\r\nEffektW=400\r\n\r\n"
      "[Eksport]\r\nMappe=/data/bilder fra tuneren\r\n\r\n"
      "[Paneler]\r\nTuner=0\r\nBaand=1\r\nTunerdata=1\r\nAntenne=0\r\nKabel=1\r\nTap=0\r\nMusepeker=1\r\n\r\n"
      "[Vindu]\r\nMaksimert=0\r\nOppsett=2\r\nVenstre=40\r\nTopp=30\r\nBredde=1111\r\nHoyde=777\r\nSpraak=en\r\n");

  TIniFile old;
  old.LoadData(
      "[Vindu]\r\nHoyde=5\r\n\r\n[Antenne]\r\nImpedansR=1\r\nImpedansVis=1\r\nS1PMaltI=0\r\n; gammel\r\n"
      "ImpedansMHz=7\r\n\r\n[Tuner]\r\nZ0=60\r\n");
  // With the bounds locked, Hoyde keeps its 5, and Venstre, Topp and Bredde are not added to the
  // old file.
  st.BoundsWritable = false;
  WriteSettings(old, f, st);
  // A key that exists gets its new value where it stands, as Z0 does first in [Tuner]. Keys that
  // are missing follow at the end of their section, and missing sections after the last one. The
  // comment keeps its place even though the outdated keys on either side of it are removed.
  EXPECT_EQ(old.ToData().toStdString(),
      "[Vindu]\r\nHoyde=5\r\nMaksimert=0\r\nOppsett=2\r\nSpraak=en\r\n\r\n"
      "[Antenne]\r\nImpedansR=12.5\r\nS1PMaltI=1\r\n; gammel\r\n"
      "S1P=/data/målinger/dipol.s1p\r\nVisKurve=0\r\nKilde=1\r\nImpedansX=-33.25\r\n\r\n"
      "[Tuner]\r\nZ0=75\r\nFrekvensMHz=14.2\r\nLTrinn_nH=55.5\r\nLReleer=9\r\nCTrinn_pF=4.7\r\nCReleer=8\r\n"
      "EkstraCAntenne_pF=120\r\nMinimumL_uH=0.35\r\nKontaktinduktans_nH=12.5\r\nInngangskapasitans_pF=7.5\r\n"
      "Valgt=Relé-L 8×8 for 1 kW\r\nValgtEgen=1\r\nEndreMinsteTrinn=1\r\nForbikobling=0\r\n\r\n"
      "[Visning]\r\nModus=2\r\nNedreFane=1\r\nAvlesningVedPeker=1\r\n\r\n"
      "[Kabel]\r\nType=3\r\nLengdeM=17.25\r\nMed=1\r\nBalunStige=1\r\nStroembalunKoaks=1\r\nBaluntapDb=0.35\r\n\r\n"
      "[Tap]\r\nQSpole=210\r\nQKondensator=1500\r\nKontakt_mOhm=35\r\nSerie_mOhm=15\r\nEffektW=400\r\n\r\n"
      "[Eksport]\r\nMappe=/data/bilder fra tuneren\r\n\r\n"
      "[Paneler]\r\nTuner=0\r\nBaand=1\r\nTunerdata=1\r\nAntenne=0\r\nKabel=1\r\nTap=0\r\nMusepeker=1\r\n");
}

namespace {

// One window's run: it reads the file, the user changes something, and it writes back.
struct TWindowRun {
  TWindowFields Fields;
  TWindowState State;
  TSettingsSnapshot AtLoad;
  // The ASSERT macros work only in functions that return nothing, which is why Open and Close give
  // no result. A failure ends the method, not the test that called it. A file that does not exist
  // is no failure: the empty ini object gives a window with default values.
  void Open(const QString& path) {
    TIniFile ini;
    QString error;
    if (QFile::exists(path)) {
      ASSERT_TRUE(ini.LoadFile(path, error)) << error.toStdString();
    }
    ReadSettings(ini, Fields, State);
    // Two sets of values are kept: what the file really held and what the window made of it. The
    // second has to be taken right after reading, before the user changes anything, since a later
    // difference from it is what counts as a change. The first shows which keys were missing or
    // were corrected, like a BalunStige of 7.
    AtLoad = {FileSettingsValues(ini), SettingsValues(Fields, State)};
  }
  void Close(const QString& path) {
    QString error;
    ASSERT_TRUE(SaveSettingsFile(path, AtLoad, Fields, State, error)) << error.toStdString();
  }
};

// Returns the caller's own object, which must outlive the pointer. EXPECT is used because an
// ASSERT cannot stand in a function that returns a value.
TIniFile* Loaded(const QString& path, TIniFile& ini) {
  QString error;
  EXPECT_TRUE(ini.LoadFile(path, error)) << error.toStdString();
  return &ini;
}

}  // namespace

// Two windows over one settings file: each writes back only what it changed, over what
// the file holds when it closes; where both changed one key, the one closed last wins.
TEST(Settings, TwoWindowsKeepEachOthersChanges) {
  const LocaleGuard locale(QLocale::c());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("vindulo/vindulo.ini");
  WriteFile(path,
            "; min kommentar\r\n[Tuner]\r\nFrekvensMHz=3.5\r\nGamleMapperKopiert=1\r\n[Antenne]\r\nImpedansVis=1\r\n"
            "[Kabel]\r\nBalunStige=7\r\n");

  TWindowRun first, second;
  first.Open(path);
  // Both windows must open before either closes, so that both snapshots show the file as it was at
  // the start. The second window does not know what the first one saves later.
  second.Open(path);
  first.Fields.edFreq = 7.1;
  first.State.Expanded[2] = true;
  second.Fields.edPower = 400.0;
  second.State.Expanded[2] = false;  // as read: not changed by this window
  second.Fields.edZ0 = 75.0;
  first.Fields.edZ0 = 60.0;
  first.Close(path);
  // At this moment the second window still has 3.5 as its frequency. It equals its own snapshot
  // and is not written, so the 7.1 saved by the first window is kept.
  second.Close(path);

  TIniFile ini;
  Loaded(path, ini);
  EXPECT_EQ(ini.ReadString("Tuner", "FrekvensMHz", ""), "7.1");     // the first window's change stays
  EXPECT_EQ(ini.ReadString("Tap", "EffektW", ""), "400");           // beside the second's
  EXPECT_EQ(ini.ReadString("Paneler", "Tunerdata", ""), "1");       // only the first changed it
  EXPECT_EQ(ini.ReadString("Tuner", "Z0", ""), "75");               // both changed it: the last to close wins
  EXPECT_EQ(ini.ReadString("Tuner", "GamleMapperKopiert", ""), "1");
  EXPECT_EQ(ini.ReadString("Antenne", "Kilde", ""), "2");           // keys the file lacked are written
  EXPECT_FALSE(ini.KeyExists("Antenne", "ImpedansVis"));
  EXPECT_EQ(ini.ReadString("Kabel", "BalunStige", ""), "1");        // put right when read
  EXPECT_TRUE(ReadAll(path).startsWith("; min kommentar\r\n"));

  // A file that has gone since is written whole; one that cannot be read is left alone.
  ASSERT_TRUE(QFile::remove(path));
  // With the file gone there is nothing to merge with, so the second window writes all its values,
  // and the frequency becomes its own 3.5 and not the first window's 7.1.
  second.Close(path);
  TIniFile again;
  Loaded(path, again);
  EXPECT_EQ(again.ReadString("Tuner", "FrekvensMHz", ""), "3.5");
  ASSERT_TRUE(QFile::remove(path));
  // A folder with the name of the file is something that exists but cannot be read as a file.
  // Saving must then fail with a reason and not start over with an empty file, as it does when
  // nothing is there.
  ASSERT_TRUE(QDir().mkpath(path));
  QString error;
  EXPECT_FALSE(SaveSettingsFile(path, second.AtLoad, second.Fields, second.State, error));
  EXPECT_EQ(error, QString::fromUtf8("filen kan ikke leses (det er en mappe, ikke en fil), så den blir ikke skrevet over"));
  // An empty path means there is nowhere to save, and it has its own message.
  EXPECT_FALSE(SaveSettingsFile(QString(), second.AtLoad, second.Fields, second.State, error));
  EXPECT_EQ(error, "det finnes ingen mappe for innstillingene");
}

// The language is the program's own, Norwegian, unless the file names English.
TEST(Settings, TheLanguageIsNorwegianUnlessTheFileSaysEnglish) {
  struct TCase {
    const char* File;
    TLanguage Language;
  };
  for (const TCase& c : {TCase{"", TLanguage::Norsk}, TCase{"[Vindu]\r\nSpraak=en\r\n", TLanguage::English},
                         TCase{"[Vindu]\r\nSpraak=nb\r\n", TLanguage::Norsk},
                         TCase{"[Vindu]\r\nSpraak=klingon\r\n", TLanguage::Norsk}}) {
    SCOPED_TRACE(c.File);
    TIniFile ini;
    ini.LoadData(c.File);
    TWindowFields f;
    TWindowState st;
    // Starting from English shows that reading actively sets Norwegian, both when the key is
    // missing and when it names a language the program does not have.
    st.Spraak = TLanguage::English;
    ReadSettings(ini, f, st);
    EXPECT_EQ(st.Spraak, c.Language);
  }
}

// What the file holds never depends on the language the program shows: the same
// settings saved by the English program and the Norwegian one give the same bytes.
TEST(Settings, TheFileIsTheSameInEveryLanguage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TWindowFields f;
  TWindowState st;
  ChangeEverything(f, st);
  const auto save = [&](const QString& name) {
    QString error;
    // Each name is a new file and the snapshot is empty, so neither save can pick up anything from
    // an earlier one.
    EXPECT_TRUE(SaveSettingsFile(dir.filePath(name), TSettingsSnapshot{}, f, st, error)) << error.toStdString();
    QFile file(dir.filePath(name));
    // The file is opened without text mode, so the line ends are compared exactly as they lie on
    // disk.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  };
  const QByteArray norwegian = save("nb.ini");
  QByteArray english;
  {
    // The English texts apply only inside this block, to the second save. The settings are the
    // same in both, with English as the stored language, so the only thing that differs is the
    // language being shown.
    EnglishTexts inEnglish;
    english = save("en.ini");
  }
  // Two empty results would also be equal, so the first one has to hold something before the
  // comparison means anything.
  EXPECT_FALSE(norwegian.isEmpty());
  EXPECT_EQ(english, norwegian);
}
