// The English program: what it shows is English, and what it writes or hands on as an
// interface (CSV headers, the notes saved into a tuner file) is what the Norwegian one writes.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include "app/chartcaption.h"
#include "app/fieldrules.h"
#include "app/owntuners.h"
#include "app/readout.h"
#include "app/resulttable.h"
#include "app/startupchecks.h"
#include "app/unsavedchanges.h"
#include "io/tunerlib.h"
#include "support/default_tuner.h"
#include "support/language_guard.h"
#include "support/locale_guard.h"
#include "support/norwegian_texts.h"

// What the user sees changes with the language, but the note stored in the tuner must not, so that
// a saved tuner reads the same whichever language the program ran in.
TEST(EnglishTexts, TheQuestionOnUnsavedChangesIsEnglishAndTheSavedNoteStaysNorwegian) {
  TTunerDef file;
  file.Navn = QStringLiteral("Relé-L 7×7");
  file.IsOwn = true;
  // The list of changes is handed over in Norwegian in both languages; the question translates it
  // when it is shown, and the saved note keeps it.
  const QString changes = QStringLiteral("spoler, minimum L");
  // The Norwegian results have to be made before the EnglishTexts object exists, because texts
  // built after it come out in English.
  const TTunerDef norwegian = SavedInPlace(file, file, changes, QDate(2026, 12, 24));
  const TUnsavedQuestion nb = UnsavedChangesQuestion(file, changes);
  EnglishTexts english;
  const TUnsavedQuestion en = UnsavedChangesQuestion(file, changes);
  EXPECT_EQ(en.Text, QString::fromUtf8("You have changed the tuner data of “Relé-L 7×7” (coils, minimum L), and the "
                                       "changes are not saved.\n\nDo you want to save the changes?"));
  EXPECT_EQ(en.Buttons, QStringList({QString::fromUtf8("Save in “Relé-L 7×7”"), QString::fromUtf8("Save as new …"),
                                     QStringLiteral("Discard"), QStringLiteral("Cancel")}));
  // The captions of the buttons are translated, but the answers behind them must be equal in
  // value, number and order in both languages.
  EXPECT_EQ(en.Answers, nb.Answers);
  // The same fixed date is used as in the Norwegian call, so a difference in the note could only
  // come from the language.
  EXPECT_EQ(SavedInPlace(file, file, changes, QDate(2026, 12, 24)).Merknad, norwegian.Merknad);
  EXPECT_EQ(ShownChangeList(QStringLiteral("kondensatorer, ekstra C, kontaktinduktans")),
            QStringLiteral("capacitors, extra C, contact inductance"));
}

// Two functions give a column's header: TableHeader the fixed one for CSV, ShownTableHeader the
// one on screen. They agree in Norwegian, and in English only the shown one may change.
TEST(EnglishTexts, TheTableShowsEnglishHeadersAndItsCsvHeadersStay) {
  QStringList norwegian;
  for (int32_t c = 0; c < kTableColumnCount; ++c) {
    norwegian << TableHeader(c);
    EXPECT_EQ(ShownTableHeader(c), TableHeader(c));
  }
  EnglishTexts english;
  for (int32_t c = 0; c < kTableColumnCount; ++c) EXPECT_EQ(TableHeader(c), norwegian[c]);
  EXPECT_EQ(ShownTableHeader(0), QStringLiteral("Frequency (MHz)"));
  EXPECT_EQ(ShownTableHeader(11), QStringLiteral("Coupling"));
}

namespace {

// Words of the Norwegian readout that an English readout must not show.
const char* const kNorwegianReadoutWords[] = {
    "Antenne",  "Ved tuneren", "Beste SWR med", "Kobling", "Begrensning", "Tunertap",  "Linjetap",
    "Samlet",   "Biter",       "Største",       "Ekstra",  "releer",      "topp",      "sendersiden",
    "antennesiden", "i serie", "til jord",      "kabel ",  "forbikoblet", "ingen",     "til antennen",
};

// The search is for parts of words and minds upper and lower case, so a word also counts inside a
// longer one. The failure message gives the word and the whole readout.
void ExpectNoNorwegianWord(const QString& readout) {
  for (const char* word : kNorwegianReadoutWords)
    EXPECT_FALSE(readout.contains(QString::fromUtf8(word))) << word << " in\n" << readout.toStdString();
}

}  // namespace

// The evaluation is filled in by hand rather than computed, so each expected line can be traced to
// one stored value and the calculation can change without touching this test.
TEST(EnglishTexts, TheLineTunerReadoutReadsInEnglish) {
  LocaleGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
  TTunerSpec spec = DefaultBinaryTuner();
  spec.IsLineTuner = true;
  spec.LineCable = {0, 0, 0, 0};
  spec.LineLength = {1.0, 2.0, 4.0, 8.0};
  TLossSpec loss;
  loss.PowerW = 200.0;
  TPointEvaluation p;
  p.ZAnt = p.ZTuner = {25.0, -10.0};
  p.SwrAnt = p.SwrTuner = 2.2;
  p.Match.Coupling = cplLineTuner;
  // Bits 0, 1 and 3 are set and are shown counted from one, as 1, 2 and 4. Their lengths add up to
  // 1 + 2 + 8 = 11 m of the 15 m in all four.
  p.Match.LIndex = 0b1011;
  p.Match.SWR = 1.125;
  p.Match.Limit = 4;
  p.Loss.LossDB = 0.5;
  p.Loss.Efficiency = 0.8913;
  p.Loss.PAccepted = 200.0;
  p.Loss.VC = 100.0;
  p.Loss.IL = 1.5;
  // The total of 1 dB, not the line's own 0.5 dB, sets the power at the antenna: 200 W · 10^(−0.1)
  // = 158.9 W.
  p.TotalLossDB = 1.0;
  const QString nb = FormatPointReadout(spec, TFeedSpec{}, loss, p);
  EnglishTexts english;
  const QStringList lines = FormatPointReadout(spec, TFeedSpec{}, loss, p).split('\n');
  // The reflection coefficient is not set above and prints as 0.000 beside SWR 2.20: the formatter
  // shows the stored values and does not work one out from the other. The peak voltage is derived,
  // 100 V · √2 = 141 V.
  const QStringList expected = {
      QString::fromUtf8("Antenna: Z = 25.0 − j10.0 Ω"),
      QString::fromUtf8("   SWR 2.20  (|Γ| 0.000 ∠ 0°)"),
      "Best SWR with the line tuner: 1.12",
      "Bits switched in: 1, 2, 4",
      "Total length switched in: 11.00 m of 15.00 m",
      "Limited by: the steps are too coarse",
      QString::fromUtf8("Line loss 0.50 dB (η 89.1 %)"),
      QString::fromUtf8("Total loss 1.00 dB → 158.9 W to the antenna of 200 W"),
      "Highest voltage in a bit: 100 V RMS (141 V peak)",
      "Highest current in a bit: 1.50 A RMS",
  };
  EXPECT_EQ(lines, expected);
  // The translation must keep the line structure, so the Norwegian readout of the same point has
  // as many lines.
  EXPECT_EQ(lines.size(), nb.split('\n').size());
}

// Every kind of readout, with and without a feed line and its balun, the bypass included.
TEST(EnglishTexts, NoReadoutShowsANorwegianLabel) {
  TTunerSpec relay = DefaultBinaryTuner();
  TTunerSpec balanced = DefaultBinaryTuner();
  balanced.Balanced = true;
  PrepareSpec(balanced);
  TTunerSpec extraC = DefaultBinaryTuner();
  extraC.CAntValues = {100e-12, 200e-12};
  PrepareSpec(extraC);
  // A T of capacitor, coil and capacitor, with ranges in farad and henry: 10 to 500 pF on both
  // sides of 1 to 30 µH.
  TTunerSpec stepless = DefaultBinaryTuner();
  stepless.IsStepless = true;
  stepless.IsPi = false;
  stepless.ElemIsL = {false, true, false};
  stepless.ElemMin = {10e-12, 1e-6, 10e-12};
  stepless.ElemMax = {500e-12, 30e-6, 500e-12};
  TFeedSpec cable;
  cable.UseCable = true;
  cable.LengthM = 20.0;
  TFeedSpec balun = cable;
  balun.BalunRatio = 4.0;
  // The spec and feed are references. The named objects above must therefore outlive the table,
  // and the TFeedSpec{} temporaries bound in the braces live as long as the table does.
  const struct {
    const char* name;
    const TTunerSpec& spec;
    const TFeedSpec& feed;
    complex gamma;
  } cases[] = {
      {"relay", relay, TFeedSpec{}, {0.5, 0.1}},
      {"relay behind a cable", relay, cable, {-0.3, 0.4}},
      {"relay behind a 4:1 balun", relay, balun, {0.6, -0.2}},
      {"balanced", balanced, TFeedSpec{}, {0.5, 0.1}},
      {"extra antenna-side C", extraC, TFeedSpec{}, {-0.8, 0.1}},
      {"stepless", stepless, TFeedSpec{}, {0.3, -0.3}},
  };
  EnglishTexts english;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TPointEvaluation p = EvaluateChartPoint(c.spec, c.feed, TLossSpec{}, c.gamma);
    const QString text = FormatPointReadout(c.spec, c.feed, TLossSpec{}, p);
    EXPECT_TRUE(text.startsWith("Antenna: Z = ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Limited by: ")) << text.toStdString();
    ExpectNoNorwegianWord(text);
    // Only the coupling of a copy is changed, so the bypass wording is checked for each spec and
    // feed without finding a point where the bypass would be the best choice.
    TPointEvaluation bypassed = p;
    bypassed.Match.Coupling = cplBypass;
    const QString bypass = FormatPointReadout(c.spec, c.feed, TLossSpec{}, bypassed);
    EXPECT_TRUE(bypass.contains("Coupling: bypassed (antenna straight to the transmitter)")) << bypass.toStdString();
    ExpectNoNorwegianWord(bypass);
  }
}

TEST(EnglishTexts, StartupMessagesCountFilesAndKeepThePathInTheirSentence) {
  TFolderFacts f;
  // The folder name holds a literal %2. A path put into a sentence with QString's numbered
  // placeholders could have that part replaced by a later argument, so the messages must show it
  // unchanged.
  f.ProgramFolder = QStringLiteral("/tmp/Vindulo%2/");
  f.TempFolder = QStringLiteral("/tmp/");
  f.OwnFolder = QStringLiteral("/tmp/Vindulo%2/egne/");
  f.ProgramFolderWritable = false;
  f.MigratedNames = {QStringLiteral("Min tuner")};
  EnglishTexts english;
  // One file needs the singular and two the plural; with twelve the list is cut after ten names
  // and ends with the two left over.
  for (const int n : {1, 2, 12}) {
    SCOPED_TRACE(n);
    f.UnreadableFiles.clear();
    for (int i = 1; i <= n; ++i) f.UnreadableFiles << QStringLiteral("egne/fil%1.tuner: x").arg(i);
    const std::vector<TStartupMessage> m = FolderCheckMessages(f);
    // Each fact set above gives one message, in this order: temporary folder, folder not writable,
    // tuners copied, files not readable. The indexes below rely on it.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_TRUE(m[0].Text.startsWith("The program is running from a temporary folder:\n/tmp/Vindulo%2/\n\nThis happens"))
        << m[0].Text.toStdString();
    EXPECT_TRUE(m[1].Text.startsWith("The program may not write to its program folder:\n/tmp/Vindulo%2/\n\n"));
    EXPECT_EQ(m[2].Text,
              "Your tuners from the old folder have been copied to the folder of your own tuners:\n"
              "/tmp/Vindulo%2/egne/\n\n  Min tuner\n\nThe old folder is unchanged and can be deleted once you "
              "have checked the list.");
    const QString head = n == 1 ? QStringLiteral("1 tuner file could not be read and is not in the list:\n\n")
                                : QStringLiteral("%1 tuner files could not be read and are not in the list:\n\n").arg(n);
    EXPECT_TRUE(m[3].Text.startsWith(head)) << m[3].Text.toStdString();
    // Compared with n == 12 rather than only expected, so the closing line must also be absent
    // from the short lists.
    EXPECT_EQ(m[3].Text.endsWith(QString::fromUtf8("\n… and 2 more")), n == 12);
  }
  const TStartupMessage notSaved = SettingsNotSavedMessage(QStringLiteral("/home/x/.config/vindulo.ini"),
                                                           QStringLiteral("disken er full"));
  // The path as the system writes it (backslashes on Windows).
  EXPECT_TRUE(notSaved.Text.startsWith("The settings could not be saved in " +
                                       QDir::toNativeSeparators(QStringLiteral("/home/x/.config/vindulo.ini")) + ":\n"))
      << notSaved.Text.toStdString();
}

TEST(EnglishTexts, ASteplessElementOfTheWrongKindIsNamedAsTheListShowsTheKind) {
  EnglishTexts english;
  // The keys in the file stay Norwegian while the message is English. In the first text Element1
  // is a valid capacitor, so the error has to name Element2. The second gives no Variant and is
  // reported as low-pass.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[Tuner]\nKobling=T\nVariant=h\nElement1=C;10;100\nElement2=C; 10; 100\n",
       "Element2 must be L (µH) in T high-pass"},
      {"[Tuner]\nKobling=pi\nElement1=L;1;2\n", "Element1 must be C (pF) in Pi low-pass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TTunerDef def;
    QString error;
    EXPECT_FALSE(LoadTunerDefFromData(QByteArray(c.text), QStringLiteral("/x/t.tuner"), def, error));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

TEST(EnglishTexts, TheMapCaptionOfAChangedLineTunerIsEnglish) {
  LocaleGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
  // Made before the switch to English, to show that the same arguments give the Norwegian caption,
  // including the mark for a changed tuner.
  const QString nb = MapCaptionText(7.1e6, QStringLiteral("Linje 4"), true, TFeedSpec{}, true);
  EXPECT_TRUE(nb.endsWith(QString::fromUtf8("Linje 4 (endret)  ·  under SWR 2: mest effekt, ikke lavest SWR")));
  EnglishTexts english;
  EXPECT_EQ(MapCaptionText(7.1e6, QStringLiteral("Linje 4"), true, TFeedSpec{}, true),
            QString::fromUtf8("Map for 7.100 MHz  ·  Linje 4 (changed)  ·  below SWR 2: most power, not the lowest SWR"));
}
