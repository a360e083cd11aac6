/*
 * Checks TIniFile both as a reader of loosely written INI text and as a writer that disturbs as
 * little as possible. Text comes in through LoadData or LoadFile, is looked up and changed by
 * section and key regardless of case, and goes out through ToData or SaveFile. Most tests compare
 * the exact bytes that come out, or load them into a second object to see that the values
 * survived. Numbers are written with the decimal separator of the current locale, so those tests
 * hold a LocaleGuard while they write and read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "io/ini.h"
#include "support/files.h"
#include "support/locale_guard.h"

TEST(IniFile, ReadingRules) {
  TIniFile ini;
  // The text opens with a UTF-8 byte order mark and mixes CR LF with bare LF. Neither may end up
  // in a name or a value.
  ini.LoadData(
      "\xEF\xBB\xBF; comment line\r\n"
      "[Tuner]\r\n"
      "  Navn  =  Min tuner  \r\n"
      "# another comment\n"
      "kilde=\"  quoted, with blanks  \"\n"
      "Empty=\n"
      "no equals sign here\n"
      "Formel=a=b\n"
      "[ Andre ]\n"
      "x=1\n");
  EXPECT_TRUE(ini.SectionExists("tuner"));
  EXPECT_TRUE(ini.SectionExists("TUNER"));
  // Navn, kilde, Empty and Formel. The comment and the line without an equals sign do not count as
  // keys.
  EXPECT_EQ(ini.SectionKeyCount("Tuner"), 4);
  EXPECT_EQ(ini.ReadString("TUNER", "navn", "d"), QString("Min tuner"));
  // Blanks around an unquoted value are trimmed, as for Navn; quotes are what preserves them.
  EXPECT_EQ(ini.ReadString("Tuner", "Kilde", "d"), QString("  quoted, with blanks  "));
  // A key with nothing after the equals sign exists and has an empty value, so the default "d" is
  // not used.
  EXPECT_EQ(ini.ReadString("Tuner", "Empty", "d"), QString(""));
  EXPECT_TRUE(ini.KeyExists("Tuner", "Empty"));
  // The line is split at its first equals sign, and later ones belong to the value.
  EXPECT_EQ(ini.ReadString("Tuner", "Formel", "d"), QString("a=b"));
  EXPECT_EQ(ini.ReadString("Tuner", "Missing", "d"), QString("d"));
  EXPECT_FALSE(ini.KeyExists("Tuner", "# another comment"));
  // Blanks inside the brackets are trimmed as well, so "[ Andre ]" is found as "andre".
  EXPECT_EQ(ini.ReadString("andre", "X", "d"), QString("1"));
  EXPECT_EQ(ini.SectionKeyCount("Missing"), 0);
}

// Unknown sections and keys survive a rewrite; every line ends in CR LF.
TEST(IniFile, WriteKeepsUnknownContentAndUsesCrLf) {
  TIniFile ini;
  ini.LoadData("[Ukjent]\nA=1\n[Tuner]\nFrekvensMHz=3.5\nAnnet=behold\n");
  // The key is found despite the different case, and the line keeps the spelling from the file:
  // FrekvensMHz=7, not frekvensmhz=7.
  ini.WriteString("tuner", "frekvensmhz", "7");
  ini.WriteString("Ny", "B", "2");
  const QByteArray data = ini.ToData();
  // Changed lines stay in their place, a new section goes last, and one blank line is put between
  // sections even though the input had none.
  EXPECT_EQ(data, QByteArray("[Ukjent]\r\nA=1\r\n\r\n[Tuner]\r\nFrekvensMHz=7\r\nAnnet=behold\r\n\r\n[Ny]\r\nB=2\r\n"));
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] == '\n') {
      // The test for i > 0 comes first so that a line feed at the very start fails the check
      // instead of reading before the data.
      ASSERT_TRUE(i > 0 && data[i - 1] == '\r') << i;
    }
  }
}

// A value can never open a new line (and with it a key or section of its own), and
// quoted values come back as they were written.
TEST(IniFile, ValuesRoundTripAsWritten) {
  const QString values[] = {
      "plain", "  leading and trailing  ", "\"quoted\"", "a \"b\" c", "line1\r\n[Hack]\nNavn=ond", "", "æøå Ω µ",
  };
  TIniFile ini;
  for (int i = 0; i < int(std::size(values)); ++i) ini.WriteString("S", QString("K%1").arg(i), values[i]);
  TIniFile back;
  back.LoadData(ini.ToData());
  // If the line breaks in the fifth value had been written as they are, "Hack" would appear here
  // as a second section.
  EXPECT_EQ(back.Sections(), QStringList{"S"});
  EXPECT_EQ(back.SectionKeyCount("S"), int(std::size(values)));
  for (int i = 0; i < int(std::size(values)); ++i) {
    SCOPED_TRACE(i);
    QString expected = values[i];
    // CR and LF each turn into one blank, so "line1\r\n[Hack]" comes back as "line1  [Hack]" with
    // two blanks.
    expected.replace('\r', ' ').replace('\n', ' ');
    EXPECT_EQ(back.ReadString("S", QString("K%1").arg(i), "?"), expected);
  }
}

// A file written under one locale is read under another without losing a value:
// "," and "." both mark the decimals, since no value has thousands separators.
TEST(IniFile, NumbersReadWithEitherSeparatorUnderEveryLocale) {
  // One separator is accepted, with digits on at least one side of it. Two are refused whether
  // alike or mixed: "1.000,5" is neither 1000.5 nor 1.0005 but gives the default.
  const struct {
    const char* text;
    double expected;  // NaN: not a number, the default comes back
  } cases[] = {
      {"7.1", 7.1},     {"7,1", 7.1},       {"3,9", 3.9},      {"-0,25", -0.25}, {",5", 0.5},
      {"5,", 5.0},      {"1,5E-3", 1.5e-3}, {"1.5e+2", 150.0}, {"20", 20.0},     {" 3,9 ", 3.9},
      {"1.000,5", NAN}, {"1,000.5", NAN},   {"1,2,3", NAN},    {"1.2.3", NAN},   {",", NAN},
      {"7 ,1", NAN},    {"", NAN},
  };
  const struct {
    const char* name;
    QLocale locale;
  } locales[] = {
      {"nb_NO", QLocale(QLocale::NorwegianBokmal, QLocale::Norway)},
      {"C", QLocale::c()},
  };
  for (const auto& l : locales) {
    // Lives for one pass of the outer loop, so each locale gets the whole list of texts.
    const LocaleGuard g(l.locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(l.name) + " \"" + c.text + "\"");
      TIniFile ini;
      // Stored as a string, so the text reaches ReadFloat as it stands in the table and not as
      // WriteFloat would format it.
      ini.WriteString("Tuner", "Verdi", QString::fromUtf8(c.text));
      // 99 is not among the expected values, so getting it back can only mean that the text was
      // refused. NaN cannot be compared directly, since it is not equal to itself.
      const double fallback = 99.0;
      EXPECT_EQ(ini.ReadFloat("Tuner", "Verdi", fallback), std::isnan(c.expected) ? fallback : c.expected);
    }
  }
}

TEST(IniFile, TypedValuesFollowTheRegionalSeparator) {
  {
    // The braces end the guard's life before the next locale is set.
    LocaleGuard g(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    TIniFile ini;
    ini.WriteFloat("Tuner", "FrekvensMHz", 3.5);
    ini.WriteFloat("Tuner", "Liten", 1e-7);
    EXPECT_EQ(ini.ReadString("Tuner", "FrekvensMHz", ""), QString("3,5"));
    // Small numbers are written in exponent form with the shortest digits, "1E-7", and are not
    // rounded to zero.
    EXPECT_EQ(ini.ReadString("Tuner", "Liten", ""), QString("1E-7"));
    EXPECT_EQ(ini.ReadFloat("Tuner", "FrekvensMHz", 0), 3.5);
    ini.WriteString("Tuner", "Punkt", "3.5");
    EXPECT_EQ(ini.ReadFloat("Tuner", "Punkt", 9), 3.5);  // written under another locale
  }
  {
    LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
    TIniFile ini;
    ini.LoadData("[Tuner]\nFrekvensMHz=3,5\nZ0=75\nBad=1e\n");
    EXPECT_EQ(ini.ReadFloat("Tuner", "FrekvensMHz", 9), 3.5);  // written under another locale
    EXPECT_EQ(ini.ReadFloat("Tuner", "Z0", 50), 75);
    // "1e" starts like a number, but its exponent is missing. The whole value is refused and the
    // default 2 returned, not the 1 in front.
    EXPECT_EQ(ini.ReadFloat("Tuner", "Bad", 2), 2);
    ini.WriteFloat("Tuner", "FrekvensMHz", 3.5);
    EXPECT_EQ(ini.ReadString("Tuner", "FrekvensMHz", ""), QString("3.5"));
  }
  // Truth values and integers are checked outside both guards, as their text has no decimal
  // separator.
  TIniFile ini;
  ini.LoadData("[P]\nA=1\nB=0\nC=ja\nD=\nE=17\nF=x7\nG= -3 \n");
  EXPECT_TRUE(ini.ReadBool("P", "A", false));
  EXPECT_FALSE(ini.ReadBool("P", "B", true));
  // A text that is present but is not a recognised true value reads as false, even when the
  // default is true.
  EXPECT_FALSE(ini.ReadBool("P", "C", true));
  // For a truth value, empty counts as missing and gives the default, unlike ReadString, which
  // returns the empty text.
  EXPECT_TRUE(ini.ReadBool("P", "D", true));
  EXPECT_TRUE(ini.ReadBool("P", "Missing", true));
  EXPECT_EQ(ini.ReadInteger("P", "E", 0), 17);
  // Text that is not a number as a whole gives the default: "x7" becomes 5, not 7.
  EXPECT_EQ(ini.ReadInteger("P", "F", 5), 5);
  EXPECT_EQ(ini.ReadInteger("P", "G", 5), -3);
  ini.WriteBool("P", "A", false);
  ini.WriteInteger("P", "E", -4);
  EXPECT_EQ(ini.ReadString("P", "A", ""), QString("0"));
  EXPECT_EQ(ini.ReadString("P", "E", ""), QString("-4"));
}

TEST(IniFile, EraseAndDelete) {
  TIniFile ini;
  ini.LoadData("[A]\nx=1\ny=2\n[tuner]\nNavn=n\n");
  ini.EraseSection("TUNER");
  ini.DeleteKey("a", "X");
  // Erasing a section takes its header and its keys, while deleting a key leaves the section and
  // the other keys. Both ignore case.
  EXPECT_EQ(ini.ToData(), QByteArray("[A]\r\ny=2\r\n"));
}

TEST(IniFile, FilesOnDisk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("a.ini");
  TIniFile ini;
  QString error;
  EXPECT_FALSE(ini.LoadFile(path, error));
  EXPECT_FALSE(error.isEmpty());

  ini.WriteString("S", "K", "v");
  ASSERT_TRUE(ini.SaveFile(path, error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\nK=v\r\n"));
  TIniFile back;
  ASSERT_TRUE(back.LoadFile(path, error));
  EXPECT_EQ(back.ReadString("S", "K", ""), QString("v"));

  // The message must come from the failing SaveFile, so nothing from the earlier calls may be left
  // in it.
  error.clear();
  EXPECT_FALSE(ini.SaveFile(dir.filePath("missing/a.ini"), error));
  EXPECT_EQ(error, QString::fromUtf8("mappen finnes ikke"));
  EXPECT_FALSE(ini.LoadFile(dir.path(), error));
  EXPECT_EQ(error, QString::fromUtf8("det er en mappe, ikke en fil"));
#ifndef _WIN32  // devices under /dev
  // An endless device has to be refused for its kind before any attempt to read it to the end.
  EXPECT_FALSE(ini.LoadFile("/dev/zero", error));
  EXPECT_EQ(error, QString::fromUtf8("det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)"));
#endif
}

// Sections are found by name in constant time: 200 000 sections (2 MB) read in about
// a second, where a search through the sections read so far takes minutes (past the
// test's time-out).
TEST(IniFile, ManySectionsReadInLinearTime) {
  constexpr int kSections = 200000;
  QByteArray data;
  data.reserve(kSections * 12);
  for (int i = 0; i < kSections; ++i) data += "[s" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
  // Written with a capital S, so it must be joined with s17 regardless of case; the number of
  // sections stays at 200000.
  data += "[S17]\nk=again\n";  // a repeated section is one section
  TIniFile ini;
  ini.LoadData(data);
  EXPECT_EQ(ini.Sections().size(), kSections);
  EXPECT_EQ(ini.ReadString("S199999", "K", ""), QString("199999"));
  // Both lines named k are counted, the original and the repeated one, so the count is of lines
  // and not of distinct names.
  EXPECT_EQ(ini.SectionKeyCount("s17"), 2);
  // Removing the first section moves all the others up. The lookup of s1 afterwards shows that
  // names still lead to the right section.
  ini.EraseSection("S0");
  EXPECT_FALSE(ini.SectionExists("s0"));
  EXPECT_EQ(ini.ReadString("s1", "k", ""), QString("1"));
}

// Lines the program does not write go back byte for byte whatever their encoding,
// quotes and spacing; a line that is not valid UTF-8 is read as Latin-1.
TEST(IniFile, LinesNotWrittenKeepTheirBytes) {
  const QByteArray latin1Comment = "; M\xE5lt p\xE5 hytta";
  const QByteArray latin1Section = "[Mine notater]";
  // E5 and E6 are å and æ in Latin-1, but the sequence is not valid UTF-8, so the line falls back
  // to Latin-1.
  const QByteArray latin1Key = "Sted=Bl\xE5\xE6rtoppen";
  const QByteArray quoted = "Hilsen = \"  73 de LA1XYZ  \"";
  // C3 B8 is ø in UTF-8. It stands in the same section as a Latin-1 line, so the encoding has to
  // be decided line by line and not for the file.
  const QByteArray utf8Key = "Merknad=\xC3\xB8st for hytta";
  TIniFile ini;
  ini.LoadData(latin1Comment + "\r\n[Tuner]\r\nValgt=Rel\xE9-L\r\nFrekvensMHz=3.5\r\n" + quoted + "\r\n\r\n" +
               latin1Section + "\r\n" + latin1Key + "\r\n" + utf8Key + "\r\n");
  EXPECT_EQ(ini.ReadString("Tuner", "Valgt", "?"), QString::fromUtf8("Relé-L"));
  EXPECT_EQ(ini.ReadString("Mine notater", "Sted", "?"), QString::fromUtf8("Blåærtoppen"));
  EXPECT_EQ(ini.ReadString("Mine notater", "Merknad", "?"), QString::fromUtf8("øst for hytta"));
  EXPECT_EQ(ini.ReadString("Tuner", "Hilsen", "?"), QString("  73 de LA1XYZ  "));

  // Only this line gets new text. Its neighbours must come out with their old bytes, including the
  // blanks around the equals sign in the quoted line.
  ini.WriteString("Tuner", "FrekvensMHz", "7.1");
  ini.WriteString("Tuner", "Valgt", QString::fromUtf8("Relé-L"));  // the same value: the line stays as it was
  ini.WriteString("Tuner", "Ny", QString::fromUtf8("Blå"));
  // The new key goes after the last key of its section, ahead of the blank line, and is written in
  // UTF-8: å becomes C3 A5. The untouched Valgt line still has its single Latin-1 byte E9.
  EXPECT_EQ(ini.ToData(), latin1Comment + "\r\n\r\n[Tuner]\r\nValgt=Rel\xE9-L\r\nFrekvensMHz=7.1\r\n" + quoted +
                              "\r\nNy=Bl\xC3\xA5\r\n\r\n" + latin1Section + "\r\n" + latin1Key + "\r\n" + utf8Key +
                              "\r\n");

  // Written once more, nothing moves.
  TIniFile again;
  // The first output already has its blank lines between the sections, so a second pass must not
  // add more.
  again.LoadData(ini.ToData());
  EXPECT_EQ(again.ToData(), ini.ToData());
}
