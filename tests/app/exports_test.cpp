/*
 * Checks what leaves the program as a file name, a picture caption or copied text: proposed
 * picture names, the start path of the save dialog, the sweep caption, the context of a readout
 * and the table of sweep values. File names must be the same in each locale, while captions and
 * copied numbers follow the locale's decimal separator. The tests therefore set a locale before
 * they build text, and some repeat the work under both a point and a comma locale.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include "app/exports.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "io/numtext.h"
#include "support/even_points.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"

namespace {

const QLocale kComma(QLocale::NorwegianBokmal, QLocale::Norway);

// Refuses an empty name, characters above 0x7e, the characters Windows reserves in file names, and
// blanks, which Windows itself would allow.
bool SafeOnWindows(const QString& name) {
  for (const QChar c : name)
    if (c.unicode() > 0x7e || QStringLiteral("<>:\"/\\|?* ").contains(c)) return false;
  return !name.isEmpty();
}

}  // namespace

// A proposed name says what is saved, with the numbers of a name kept apart, in ASCII
// that every system takes, and the frequency with "." whatever the locale.
TEST(Exports, ProposedNamesSayWhatIsSaved) {
  // Letters are lowered and reduced to ASCII: é becomes e, µ becomes u, × becomes x and a long
  // dash a hyphen. A run of other characters becomes one underscore, so " / " gives "_", but a
  // double underscore already in the measurement's name is kept. The measurement gives only its
  // base name, without folder or extension, and an empty tuner name stands for the custom tuner.
  const struct {
    const char* Name;
    QString Got;
    QString Expected;
  } cases[] = {
      {"map of a listed tuner", MapPictureName("Relé-L 8×8 for 1 kW", false, 7.1e6),
       "kart_rele-l_8x8_for_1_kw_7.100MHz.png"},
      {"map of the custom tuner", MapPictureName(QString(), false, 3.5e6), "kart_egendefinert_3.500MHz.png"},
      {"map of a changed tuner", MapPictureName("Relé-L 7×7, 0,1–10 µH / 10–1000 pF", true, 14.2005e6),
       "kart_rele-l_7x7_0_1-10_uh_10-1000_pf_endret_14.200MHz.png"},
      {"sweep over a measurement",
       SweepPictureName("Balansert relé-L 7×7", false, "/hjem/ola/målinger/magloop_20m_cal__20m310322.s1p"),
       "kabellengde_balansert_rele-l_7x7_magloop_20m_cal__20m310322.png"},
      {"sweep of a file with odd characters", SweepPictureName(QString(), false, "C:/x/Dipol: 40m? <ny>.S1P"),
       "kabellengde_egendefinert_dipol_40m_ny.png"},
  };
  for (const QLocale& locale : {QLocale::c(), kComma}) {
    LocaleGuard guard(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Name);
      EXPECT_EQ(c.Got, c.Expected);
      EXPECT_TRUE(SafeOnWindows(c.Got)) << c.Got.toStdString();
    }
    // The names in the table were made once, before the guard was set, so one is made again here
    // under each locale to show that the frequency keeps its point.
    EXPECT_EQ(MapPictureName("Relé-L 8×8 for 1 kW", false, 7.1e6), "kart_rele-l_8x8_for_1_kw_7.100MHz.png");
  }
  // Long names are cut, so the whole name stays far within what a file name may have.
  const QString longName(500, u'a');
  // The tuner and the measurement parts are both cut, not the joined name: with 500 and 400
  // letters the end of the name still shows the measurement and the extension.
  const QString name = SweepPictureName(longName, true, "/m/" + QString(400, u'b') + ".s1p");
  EXPECT_LT(name.size(), 200);
  EXPECT_TRUE(name.startsWith("kabellengde_aaa") && name.endsWith("bbb.png")) << name.toStdString();
}

TEST(Exports, PictureGetsItsExtensionAndDialogStartsInTheLastFolder) {
  // An extension already there is recognised in upper or lower case and kept as typed. A dot at
  // the end is used for the new extension and not doubled, and a dot in a folder's name does not
  // count.
  const struct {
    QString Path;
    QString Expected;
  } extensions[] = {
      {"/b/kart", "/b/kart.png"},
      {"/b/kart.png", "/b/kart.png"},
      {"/b/kart.PNG", "/b/kart.PNG"},
      {"/b/kart_rele-l_7.100MHz", "/b/kart_rele-l_7.100MHz.png"},  // a dot in the name is no extension
      {"/b/kart.", "/b/kart.png"},
      {"/b.png/kart", "/b.png/kart.png"},
      {"", ""},  // cancelled
  };
  for (const auto& c : extensions) {
    SCOPED_TRACE(c.Path.toStdString());
    EXPECT_EQ(WithExtension(c.Path, "png"), c.Expected);
  }

  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString last = root.filePath("bilder");
  const QString fallback = root.filePath("program");
  ASSERT_TRUE(QDir().mkpath(last) && QDir().mkpath(fallback));
  // The last folder is used if it still exists, then the fallback, and with neither the bare file
  // name is returned. Two separate folders are created so that the result shows which one was
  // taken.
  EXPECT_EQ(ExportStartPath(last, fallback, "kart.png"), QDir(last).filePath("kart.png"));
  EXPECT_EQ(ExportStartPath(QString(), fallback, "kart.png"), QDir(fallback).filePath("kart.png"));
  // A folder removed since, or a file where it was, is no place to start.
  EXPECT_EQ(ExportStartPath(root.filePath("borte"), fallback, "kart.png"), QDir(fallback).filePath("kart.png"));
  EXPECT_EQ(ExportStartPath(last, QString(), "kart.png"), QDir(last).filePath("kart.png"));
  EXPECT_EQ(ExportStartPath(QString(), QString(), "kart.png"), "kart.png");
}

// The saved picture stands on its own: it names the tuner, the measurement, the cable
// and where the measurement was made, and asks for no click.
TEST(Exports, SweepPictureCaptionNamesWhatTheDiagramShows) {
  LocaleGuard guard(kComma);
  TSweepResult sweep;
  sweep.Bands = {5};
  // Worst holds one row for each band in Bands, with kSweepLengths values in each row.
  sweep.Worst = {TDoubleArr(kSweepLengths, 1.2)};
  sweep.MaxLen = 54.9;
  TWindowFields fields;
  fields.cbCableType = 2;
  // 0 means measured at the antenna and 1 in the shack; the caption must end with the matching
  // words.
  for (const int32_t where : {0, 1}) {
    SCOPED_TRACE(where);
    fields.cbS1PRef = where;
    const QString caption =
        SweepPictureCaption(sweep, fields, "Relé-L 8×8 for 1 kW", true, "/m/magloop_20m_cal__20m310322.s1p");
    EXPECT_FALSE(caption.contains("Klikk")) << caption.toStdString();
    // The picture's caption builds on the window's caption, asked for with false, and adds the
    // line on tuner and measurement after it.
    EXPECT_TRUE(caption.startsWith(SweepCaption(sweep, fields, false))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QString::fromStdString(std::string(SelectedCable(fields).Name))));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("\nTuner: Relé-L 8×8 for 1 kW (endret)  ·  Måling: "
                                                "magloop_20m_cal__20m310322.s1p, ") +
                                 (where == 1 ? "målt i shacken" : "målt ved antennen")))
        << caption.toStdString();
  }
  EXPECT_TRUE(SweepPictureCaption(sweep, fields, QString(), false, "/m/a.s1p")
                  .contains("\nTuner: Egendefinert binær tuner  ·  Måling: a.s1p"));
}

TEST(Exports, CopiedReadoutSaysWhatItWasComputedWith) {
  LocaleGuard guard(kComma);
  // Three points at 7.0, 7.1 and 7.2 MHz with a resistance of ten times the frequency in MHz, so
  // the 71,0 Ω in the expected text shows that the point at 7.1 was taken.
  const TS1PData data = EvenPoints(3, 7.0, 7.2, [](double f) { return complex{10.0 * f, -5.0}; });
  TReadoutContext base;
  base.FreqHz = 7.1e6;
  base.TunerName = "Relé-L 8×8 for 1 kW";
  base.TypedZ = {50.0, -12.5};
  base.MeasurementPath = "/m/dipol.s1p";
  // The context keeps only a pointer, and the copies below share it, so the points must outlive
  // them all.
  base.Measurement = &data;
  const QString frequencyAndTuner = "Frekvens: 7,100 MHz\nTuner: Relé-L 8×8 for 1 kW\n";
  const QString noFeed = "Fødekabel: ingen\n";
  const QString losses = "Tap og effekt: Q for spolen 150, Q for kondensatoren 1000, kontaktmotstand 50 mΩ per "
                         "rele, seriemotstand 20 mΩ, effekt 100 W";
  const QString typed = QStringLiteral("Antenne: angitt impedans 50,0 − j12,5 Ω\n");
  const QString measured = QStringLiteral("Antenne: måling dipol.s1p (målt ved antennen), punktet ved 7,100 MHz: Z = "
                                          "71,0 − j5,0 Ω\n");

  // Each context is a copy of an earlier one with a few fields changed, so the order of these
  // blocks matters: those based on measuredOnly need its measurement flag to be set first.
  TReadoutContext typedOnly = base;
  typedOnly.UsesTypedImpedance = true;
  TReadoutContext measuredOnly = base;
  measuredOnly.UsesMeasurement = true;
  TReadoutContext both = measuredOnly;
  both.UsesTypedImpedance = true;
  TReadoutContext inShack = measuredOnly;
  inShack.MeasuredInShack = true;
  inShack.Feed.UseCable = true;
  inShack.Feed.CableIndex = 0;
  inShack.Feed.LengthM = 12.25;
  inShack.Feed.BalunRatio = 4.0;
  inShack.Feed.BalunLossDB = 0.2;
  inShack.Loss.PowerW = 400.0;
  TReadoutContext outside = measuredOnly;
  // 14.2 MHz is outside the 7.0 to 7.2 MHz measured, so the text gives the range in place of an
  // impedance. The cleared name makes it the custom tuner.
  outside.FreqHz = 14.2e6;
  outside.Modified = true;
  outside.TunerName.clear();
  TReadoutContext nothingLoaded = measuredOnly;
  // The pointer to the points is still set; the empty path alone is enough for the text to say
  // that no measurement is loaded.
  nothingLoaded.MeasurementPath.clear();

  // The cable's name is looked up rather than written out, so the test does not depend on the
  // cable list. The UTF-8 bytes behind constData live until the end of this statement, long enough
  // for the formatting.
  const QString cable = FormatLocal("Fødekabel: 12,25 m %s, 4:1 balun ved tuneren (tap 0,20 dB)\n",
                                    CableName(0).toUtf8().constData());
  const struct {
    const char* Name;
    const TReadoutContext& Context;
    QString Expected;
  } cases[] = {
      {"typed impedance", typedOnly, frequencyAndTuner + typed + noFeed + losses},
      {"measurement", measuredOnly, frequencyAndTuner + measured + noFeed + losses},
      {"both", both, frequencyAndTuner + typed + measured + noFeed + losses},
      {"measured in the shack through a cable",
       inShack,
       frequencyAndTuner + QString(measured).replace("målt ved antennen", "målt i shacken") + cable +
           QString(losses).replace("100 W", "400 W")},
      {"frequency outside the measurement", outside,
       "Frekvens: 14,200 MHz\nTuner: Egendefinert binær tuner (endret)\nAntenne: måling dipol.s1p (målt ved "
       "antennen), 14,200 MHz ligger utenfor målingen (7,000 – 7,200 MHz)\n" +
           noFeed + losses},
      {"no measurement loaded", nothingLoaded, frequencyAndTuner + "Antenne: ingen måling lastet\n" + noFeed + losses},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReadoutContextText(c.Context), c.Expected);
  }
  // A coil Q that follows the frequency is given at the readout's frequency.
  TReadoutContext byFrequency = typedOnly;
  // Q is interpolated over the logarithm of the frequency: 7 MHz is one octave above 3.5 and one
  // below 14, halfway, which gives 150. Interpolating over the frequency itself would give 133.
  byFrequency.Loss.QFreqMHz = {3.5, 14.0};
  byFrequency.Loss.QValues = {100.0, 200.0};
  byFrequency.FreqHz = 7.0e6;
  EXPECT_TRUE(ReadoutContextText(byFrequency).contains("Q for spolen 150,")) << ReadoutContextText(byFrequency).toStdString();
}

// "Kopier verdiene": a Norwegian header and the numbers as the window shows them.
TEST(Exports, SweepValuesAreCopiedAsTheWindowShowsThem) {
  TSweepResult sweep;
  sweep.Bands = {3, 9};
  sweep.MaxLen = 56.123456;
  sweep.Worst = {TDoubleArr(kSweepLengths, 1.23456), TDoubleArr(kSweepLengths, 2.0)};
  sweep.Worst[1][1] = 1e6;    // no match at all
  sweep.Worst[1][2] = 150.0;  // beyond what the window shows
  for (const QLocale& locale : {QLocale::c(), kComma}) {
    LocaleGuard guard(locale);
    const QString text = SweepCopyText(sweep);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + kSweepLengths);
    EXPECT_EQ(lines[0], "Lengde (m)\t40 m\t10 m");
    // Takes its text by value, since replace changes the string it is called on. The expected
    // values can then be written once with a point and used in both locales.
    const auto shown = [&locale](QString dotted) { return dotted.replace(u'.', locale.decimalPoint()); };
    EXPECT_EQ(lines[1], shown("0.00\t1.23\t2.00"));
    // The lengths run evenly from 0 to MaxLen, so the second row is one step, 0.19 m, and the last
    // is 56.12. Values above 100 show as "> 100", for 150 as well as for 1e6.
    EXPECT_EQ(lines[2], shown("0.19\t1.23\t> 100"));
    EXPECT_EQ(lines[3], shown("0.37\t1.23\t> 100"));
    EXPECT_EQ(lines.back(), shown("56.12\t1.23\t2.00"));
  }
  // A sweep without bands gives no text at all, not even the header.
  EXPECT_TRUE(SweepCopyText(TSweepResult{}).isEmpty());
}
