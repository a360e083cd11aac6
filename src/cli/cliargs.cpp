/*
 * Turns the raw argument list into a TCliArgs, then reads typed values out of it. ParseCliArgs
 * asks CommandOptions what the command accepts, walks the arguments once and stores each option as
 * text, so a misspelt option fails before a value is read as a number. Ranges play no part at that
 * stage: the caller hands them to OptionNumber or OptionInteger afterwards, and these put the
 * limits into their messages. Functions that can fail return false with `error` filled, ready to
 * print.
 */
#include "cli/cliargs.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// Options that shape the tuner, the feed line and the losses (point and map).
const QStringList kCalcValueOptions = {"tuner", "tuner-file", "freq",  "z0",    "lstep", "lbits",      "cstep",
                                       "cbits", "minl",       "lrelay", "cant", "cin",   "cable",      "length",
                                       "balun", "balun-loss", "ql",    "qc",    "rk",    "rs",         "power",
                                       "bypass",       "relay-search"};

// What one command accepts, filled by CommandOptions and read by ParseCliArgs. Repeatable is
// looked up before the other two lists and before the check for options given twice.
struct TCommandOptions {
  QStringList Values;    // options followed by a value
  QStringList Switches;  // options without a value
  QStringList Repeatable;  // options followed by a value that may come more than once
  // With both counts at 0, the default, a single file argument is already an error.
  int MinFiles = 0;
  int MaxFiles = 0;
};

// Expects a fresh `out`, since a branch sets only what differs from the defaults. An option must
// be named here or ParseCliArgs rejects it as unknown; HelpText is separate text and has to be
// extended by hand.
bool CommandOptions(const QString& command, TCommandOptions& out) {
  if (command == "point") {
    out.Values = kCalcValueOptions + QStringList{"z", "gamma"};
    out.Switches = {"own", "json"};
  } else if (command == "map") {
    out.Values = kCalcValueOptions + QStringList{"size", "threads", "view", "png", "csv", "s1p"};
    out.Switches = {"own"};
  } else if (command == "table") {
    out.Values = kCalcValueOptions + QStringList{"s1p", "s1p-at", "csv"};
    out.Switches = {"own"};
  } else if (command == "sweep") {
    out.Values = kCalcValueOptions + QStringList{"s1p", "s1p-at", "threads", "csv", "png"};
    out.Switches = {"own"};
  } else if (command == "rank") {
    // Every tuner of the list is ranked: no tuner choice and no frequency.
    out.Values = kCalcValueOptions + QStringList{"s1p", "s1p-at", "threads", "csv"};
    // With the names gone, `rank --freq 7` is reported as an unknown option instead of being
    // accepted and ignored.
    for (const char* name : {"tuner", "tuner-file", "freq"}) out.Values.removeAll(QString::fromUtf8(name));
  } else if (command == "freq") {
    // The curves cover the whole measurement; a frequency only places the fixed setting.
    out.Values = kCalcValueOptions + QStringList{"s1p", "s1p-at", "threads", "csv", "png", "fixed-at"};
    out.Values.removeAll(QStringLiteral("freq"));
    out.Repeatable = {"compare"};
    out.Switches = {"own"};
  } else if (command == "report") {
    out.Values = kCalcValueOptions + QStringList{"s1p", "s1p-at", "z", "threads", "pdf"};
    out.Switches = {"own"};
  } else if (command == "s1p") {
    out.Switches = {"csv"};
    out.MinFiles = out.MaxFiles = 1;
  } else if (command == "tuners" || command == "help") {
  } else {
    // The empty branch above is what lets tuners and help through, with no options and no files;
    // without it they would end up here as unknown commands.
    return false;
  }
  return true;
}

QString Dashed(const char* name) { return QStringLiteral("--") + QString::fromUtf8(name); }

// A range end as printed: six significant digits, with the last one moved inwards
// when rounding took it outside the range, so that the printed limit is accepted.
QString LimitText(double limit, double min, double max) {
  // Six digits may round past the end: a max of 0.1234567 becomes 0.123457, which the range check
  // would refuse.
  const QString text = QString::number(limit, 'g', 6);
  const double v = text.toDouble();
  if (v >= min && v <= max) return text;
  const qsizetype point = text.indexOf(u'.');
  if (point >= 0 && !text.contains(u'e')) {
    const int decimals = static_cast<int>(text.size() - point - 1);
    const double step = std::pow(10.0, -decimals);
    // One unit of the last printed decimal back into the range: 0.123457 has 6 decimals, so the
    // step is 0.000001 and the text becomes 0.123456.
    QString inside = QString::number(v > max ? v - step : v + step, 'f', decimals);
    while (inside.endsWith(u'0')) inside.chop(1);
    // A max of 2.000006 prints as 2.00001, steps back to 2.00000 and loses its zeros; the point
    // left at the end goes here, giving 2.
    if (inside.endsWith(u'.')) inside.chop(1);
    const double w = inside.toDouble();
    if (w >= min && w <= max) return inside;
  }
  // Reached by whole numbers, exponent forms and ranges too narrow for the step. A max of 1234567
  // prints as 1.23457e+06, which is too large, and seven digits then give 1234567.
  for (int digits = 7; digits < 17; ++digits) {
    const QString longer = QString::number(limit, 'g', digits);
    const double w = longer.toDouble();
    if (w >= min && w <= max) return longer;
  }
  // Seventeen significant digits identify a double exactly, so this text reads back as the limit
  // itself.
  return QString::number(limit, 'g', 17);
}

// Both ends go through LimitText with the whole range, so a limit copied from the message passes
// the check that produced it.
QString RangeMessage(const char* name, double min, double max) {
  return QStringLiteral("%1 må ligge mellom %2 og %3.")
      .arg(Dashed(name), LimitText(min, min, max), LimitText(max, min, max));
}

}  // namespace

// The first argument must be the command, because it decides which options are legal; options and
// files may then come in any order. `out` is reset first, so nothing from an earlier call
// survives, but after a false return it may be partly filled.
bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error) {
  out = TCliArgs{};
  if (args.isEmpty()) {
    error = QStringLiteral("Mangler kommando (point, map, table, sweep, rank, freq, report, s1p eller tuners).");
    return false;
  }
  out.Command = args.first();
  if (out.Command == "--help" || out.Command == "-h") out.Command = "help";
  if (out.Command == "measurement") out.Command = "s1p";  // the same for every format
  TCommandOptions allowed;
  if (!CommandOptions(out.Command, allowed)) {
    error = QStringLiteral("Ukjent kommando «%1».").arg(ReadableText(out.Command));
    return false;
  }
  // Starts after the command. The index also moves inside the loop when an option takes the
  // following argument as its value.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString arg = args[i];
    // Help wins wherever it stands, but the loop goes on with the rules of the command first
    // given, so a bad option after it still fails.
    if (arg == "--help" || arg == "-h") {
      out.Command = "help";
      continue;
    }
    // One dash does not make an option: a lone `-` lands among the files, unless a preceding
    // option has taken it as its value, as in `--csv -`.
    if (!arg.startsWith("--")) {
      out.Files.append(arg);
      continue;
    }
    QString name = arg.mid(2);
    QString value;
    bool hasValue = false;
    // Only the first equals sign splits, so `--tuner-file=a=b` gives the value `a=b`. `--csv=`
    // counts as having a value, an empty one, and does not take the next argument.
    const qsizetype eq = name.indexOf('=');
    if (eq >= 0) {
      value = name.mid(eq + 1);
      name = name.left(eq);
      hasValue = true;
    }
    // Renamed before the lookups, so --measurement together with --s1p is caught as the same
    // option given twice. Where the command has no s1p, the name stays as typed and is reported
    // that way.
    if (name == "measurement" && allowed.Values.contains("s1p")) name = "s1p";
    if (allowed.Repeatable.contains(name)) {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          error = QStringLiteral("Valget --%1 mangler en verdi.").arg(name);
          return false;
        }
        // The next argument is the value whatever it looks like, even when it starts with dashes.
        value = args[++i];
      }
      // Lists keeps every value in the order given, while Values holds the last one, so that Has()
      // answers for repeatable options too.
      out.Lists[name].append(value);
      out.Values.insert(name, value);
      continue;
    }
    // Names get into Values only after they were found legal, so a hit here is a true repetition,
    // of a switch as well as of an option with a value.
    if (out.Values.contains(name)) {
      error = QStringLiteral("Valget --%1 er gitt to ganger.").arg(ReadableText(name));
      return false;
    }
    if (allowed.Switches.contains(name)) {
      if (hasValue) {
        error = QStringLiteral("Valget --%1 tar ingen verdi.").arg(name);
        return false;
      }
      out.Values.insert(name, QString());
    } else if (allowed.Values.contains(name)) {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          error = QStringLiteral("Valget --%1 mangler en verdi.").arg(name);
          return false;
        }
        // Taken unseen, so that a value such as `-5,10` after --z is not mistaken for an option or
        // a file.
        value = args[++i];
      }
      out.Values.insert(name, value);
    } else {
      error = QStringLiteral("Ukjent valg --%1 for kommandoen %2.").arg(ReadableText(name), out.Command);
      return false;
    }
  }
  // Help needs no files, so the count is not checked.
  if (out.Command == "help") return true;
  if (out.Files.size() < allowed.MinFiles || out.Files.size() > allowed.MaxFiles) {
    // With MaxFiles 0 there is at least one file at this point, and the first is named. Otherwise
    // the count is wrong in either direction: s1p with no file and with two gives the same
    // message.
    error = allowed.MaxFiles == 0 ? QStringLiteral("Uventet argument «%1».").arg(ReadableText(out.Files.value(0)))
                                  : QStringLiteral("Kommandoen %1 tar nøyaktig én fil.").arg(out.Command);
    return false;
  }
  return true;
}

// `value` is written only after all checks have passed, so the caller can put its default there
// first. Both limits are themselves allowed.
bool OptionNumber(const TCliArgs& args, const char* name, double min, double max, double& value, QString& error) {
  const QString key = QString::fromUtf8(name);
  if (!args.Has(key)) return true;
  double v = 0.0;
  const TNumberRead read = ReadNumber(args.Value(key), v);
  if (read == TNumberRead::NotANumber) {
    error = QStringLiteral("%1: «%2» er ikke et tall (bruk punktum som desimaltegn).")
                .arg(Dashed(name), ReadableText(args.Value(key)));
    return false;
  }
  if (read == TNumberRead::TooLarge) {
    error = QStringLiteral("%1: «%2» er et for stort tall. ").arg(Dashed(name), ReadableText(args.Value(key))) +
            RangeMessage(name, min, max);
    return false;
  }
  if (v < min || v > max) {
    error = RangeMessage(name, min, max);
    return false;
  }
  value = v;
  return true;
}

// As OptionNumber, but for whole numbers. toInt fails alike on text and on overflow, so a pattern
// tells the two apart for the message.
bool OptionInteger(const TCliArgs& args, const char* name, int min, int max, int& value, QString& error) {
  const QString key = QString::fromUtf8(name);
  if (!args.Has(key)) return true;
  bool ok = false;
  const QString text = args.Value(key);
  const int v = text.toInt(&ok);
  static const QRegularExpression kDigits(QStringLiteral("^[+-]?[0-9]+$"));
  // 99999999999 is all digits yet does not fit an int, so it is called too large; 7x falls through
  // to the message below.
  if (!ok && kDigits.match(text).hasMatch()) {
    error = QStringLiteral("%1: «%2» er et for stort tall. ").arg(Dashed(name), ReadableText(text)) +
            QStringLiteral("%1 må ligge mellom %2 og %3.").arg(Dashed(name)).arg(min).arg(max);
    return false;
  }
  // Blanks around the digits are refused even where toInt accepts them.
  if (!ok || text.trimmed() != text) {
    error = QStringLiteral("%1: «%2» er ikke et heltall.").arg(Dashed(name), ReadableText(text));
    return false;
  }
  if (v < min || v > max) {
    error = QStringLiteral("%1 må ligge mellom %2 og %3.").arg(Dashed(name)).arg(min).arg(max);
    return false;
  }
  value = v;
  return true;
}

// Unlike the two readers above, it does not accept an absent option: the empty text splits into
// one part and fails, so ask Has() first. The comma only separates, so `50,5,-25` makes three
// parts and is refused. After false, do not rely on `a` or `b`, since the first is read before the
// second is checked.
bool OptionPair(const TCliArgs& args, const char* name, double& a, double& b, QString& error) {
  const QString text = args.Value(QString::fromUtf8(name));
  const QStringList parts = text.split(',');
  if (parts.size() != 2 || !ParseNumber(parts[0], a) || !ParseNumber(parts[1], b)) {
    error = QStringLiteral("%1: «%2» skal være to tall skilt med komma, f.eks. 50,-25.")
                .arg(Dashed(name), ReadableText(text));
    return false;
  }
  return true;
}

// One fixed text: the defaults in parentheses are written out here and do not follow the fields if
// those change.
QString HelpText() {
  return QStringLiteral(
      "Bruk: vindulo-cli KOMMANDO [valg]\n"
      "\n"
      "Kommandoer:\n"
      "  point [valg] --z R,X | --gamma RE,IM [--json]\n"
      "      Avlesning for én antenneimpedans (ved antennen), som i vinduet.\n"
      "  map [valg] [--size N] [--threads K] [--view swr|coupling|loss]\n"
      "      [--png FIL] [--csv FIL] [--s1p FIL]\n"
      "      Regner ut hele kartet; --png lagrer diagrammet, --csv én linje per punkt\n"
      "      (--csv - skriver punktene til standard utdata).\n"
      "  table [valg] --s1p FIL [--s1p-at antenna|shack] [--csv FIL]\n"
      "      Resultattabellen over en antennemåling, som CSV (tekstene og råverdiene),\n"
      "      til standard utdata eller til --csv FIL.\n"
      "  sweep [valg] --s1p FIL [--s1p-at antenna|shack] [--threads K]\n"
      "      [--csv FIL] [--png FIL]\n"
      "      Dårligste beste SWR per bånd mot kabellengden; --csv verdiene, --png diagrammet.\n"
      "  rank [valg] --s1p FIL [--s1p-at antenna|shack] [--threads K] [--csv FIL]\n"
      "      Alle tunerne i lista rangert mot antennemålingen, bånd for bånd (uten --tuner og --freq).\n"
      "  freq [valg] --s1p FIL [--s1p-at antenna|shack] [--compare TUNER]…\n"
      "      [--fixed-at MHz] [--threads K] [--csv FIL] [--png FIL]\n"
      "      SWR og samlet tap mot frekvens: antennen alene, tuneren og høyst to --compare\n"
      "      ved hvert målte punkt; --fixed-at også tuneren låst på innstillingen fra den\n"
      "      frekvensen. Én CSV-linje per brukbart punkt, --png plottet (uten --freq).\n"
      "  report [valg] [--s1p FIL [--s1p-at antenna|shack] | --z R,X] [--threads K] --pdf FIL\n"
      "      Rapporten som PDF (A4, høyst to sider): tuner, antenne, kabel, tap, kartet,\n"
      "      tuneren bånd for bånd, kabellengde-diagrammet og de fem beste i tunervalget.\n"
      "  s1p FIL [--csv]  (eller: measurement FIL [--csv])\n"
      "      Leser en antennemåling og skriver sammendraget (eller punktene som CSV).\n"
      "  tuners\n"
      "      Viser tunerlista slik vinduet viser den.\n"
      "\n"
      "--csv - (map, table, sweep, rank, freq) skriver CSV-en til standard utdata; det kommandoen\n"
      "ellers skriver der, går da til standard feil.\n"
      "\n"
      "--measurement FIL er det samme som --s1p FIL. En måling kan være Touchstone (.s1p, .s2p,\n"
      "flere porter, versjon 2), CSV fra analysatoren (AntScope2, NanoVNA-App, vna/J, LibreVNA,\n"
      "AIM4170) eller AntScope2-filen .asd.\n"
      "\n"
      "Tuner (standard: egendefinert binær tuner fra feltene):\n"
      "  --tuner NAVN        tuner fra lista (predefinerte først; --own foretrekker egne)\n"
      "  --tuner-file FIL    tuner fra en .tuner-fil\n"
      "  --freq MHz (3.5)  --z0 Ω (50)  --lstep nH (100)  --lbits (7)\n"
      "  --cstep pF (10)  --cbits (7)  --minl µH (0.2)  --lrelay nH (20)\n"
      "  --cant pF (0)  --cin pF (0)\n"
      "  --bypass on|off     forbikoblingen: antennen rett igjennom når den alene er like god\n"
      "                      som tunerens beste eller har SWR ≤ 1.2 (standard: tunerens egen,\n"
      "                      på for den egendefinerte)\n"
      "Fødekabel (av uten --cable):\n"
      "  --cable NR|NAVN  --length m (20)  --balun none|1:1|4:1  --balun-loss dB (0.1)\n"
      "Tap og effekt:\n"
      "  --ql (150)  --qc (1000)  --rk mΩ (50)  --rs mΩ (20)  --power W (100)\n"
      "Relésøk (relé-L-tunere):\n"
      "  --relay-search exact|neighbours  exact (standard): laveste SWR med tap over alle\n"
      "      innstillinger; neighbours: tapsfri tilpasning og de åtte naboene, som før\n"
      "\n"
      "Tall skrives med punktum. Avslutningskode: 0 ferdig, 1 en fil kunne ikke leses\n"
      "eller skrives (også standard utdata), 2 feil i kommandolinjen.\n");
}
