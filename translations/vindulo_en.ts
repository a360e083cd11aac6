<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nb_NO">
<context>
    <name>AsdMeasurement</name>
    <message numerus="yes">
        <source>%n punkter uten verdi hoppet over</source>
        <translation>
            <numerusform>%n point without a value skipped</numerusform>
            <numerusform>%n points without a value skipped</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliArgs</name>
    <message>
        <source>%1 må ligge mellom %2 og %3.</source>
        <translation>%1 must lie between %2 and %3.</translation>
    </message>
    <message>
        <source>Mangler kommando (point, map, table, sweep, rank, freq, report, s1p eller tuners).</source>
        <translation>No command given (point, map, table, sweep, rank, freq, report, s1p or tuners).</translation>
    </message>
    <message>
        <source>Ukjent kommando «%1».</source>
        <translation>Unknown command “%1”.</translation>
    </message>
    <message>
        <source>Valget --%1 mangler en verdi.</source>
        <translation>The option --%1 needs a value.</translation>
    </message>
    <message>
        <source>Valget --%1 er gitt to ganger.</source>
        <translation>The option --%1 is given twice.</translation>
    </message>
    <message>
        <source>Valget --%1 tar ingen verdi.</source>
        <translation>The option --%1 takes no value.</translation>
    </message>
    <message>
        <source>Ukjent valg --%1 for kommandoen %2.</source>
        <translation>Unknown option --%1 for the command %2.</translation>
    </message>
    <message>
        <source>Uventet argument «%1».</source>
        <translation>Unexpected argument “%1”.</translation>
    </message>
    <message>
        <source>Kommandoen %1 tar nøyaktig én fil.</source>
        <translation>The command %1 takes exactly one file.</translation>
    </message>
    <message>
        <source>%1: «%2» er ikke et tall (bruk punktum som desimaltegn).</source>
        <translation>%1: “%2” is not a number (use a point as the decimal separator).</translation>
    </message>
    <message>
        <source>%1: «%2» er et for stort tall. %3</source>
        <translation>%1: “%2” is too large a number. %3</translation>
    </message>
    <message>
        <source>%1: «%2» er ikke et heltall.</source>
        <translation>%1: “%2” is not a whole number.</translation>
    </message>
    <message>
        <source>%1: «%2» skal være to tall skilt med komma, f.eks. 50,-25.</source>
        <translation>%1: “%2” must be two numbers separated by a comma, e.g. 50,-25.</translation>
    </message>
    <message>
        <source>Bruk: vindulo-cli KOMMANDO [valg]

Kommandoer:
  point [valg] --z R,X | --gamma RE,IM [--json]
      Avlesning for én antenneimpedans (ved antennen), som i vinduet.
  map [valg] [--size N] [--threads K] [--view swr|coupling|loss]
      [--png FIL] [--csv FIL] [--s1p FIL]
      Regner ut hele kartet; --png lagrer diagrammet, --csv én linje per punkt
      (--csv - skriver punktene til standard utdata).
  table [valg] --s1p FIL [--s1p-at antenna|shack] [--csv FIL]
      Resultattabellen over en antennemåling, som CSV (tekstene og råverdiene),
      til standard utdata eller til --csv FIL.
  sweep [valg] --s1p FIL [--s1p-at antenna|shack] [--threads K]
      [--csv FIL] [--png FIL]
      Dårligste beste SWR per bånd mot kabellengden; --csv verdiene, --png diagrammet.
  rank [valg] --s1p FIL [--s1p-at antenna|shack] [--threads K] [--csv FIL]
      Alle tunerne i lista rangert mot antennemålingen, bånd for bånd (uten --tuner og --freq).
  freq [valg] --s1p FIL [--s1p-at antenna|shack] [--compare TUNER]…
      [--fixed-at MHz] [--threads K] [--csv FIL] [--png FIL]
      SWR og samlet tap mot frekvens: antennen alene, tuneren og høyst to --compare
      ved hvert målte punkt; --fixed-at også tuneren låst på innstillingen fra den
      frekvensen. Én CSV-linje per brukbart punkt, --png plottet (uten --freq).
  report [valg] [--s1p FIL [--s1p-at antenna|shack] | --z R,X] [--threads K] --pdf FIL
      Rapporten som PDF (A4, høyst to sider): tuner, antenne, kabel, tap, kartet,
      tuneren bånd for bånd, kabellengde-diagrammet og de fem beste i tunervalget.
  s1p FIL [--csv]  (eller: measurement FIL [--csv])
      Leser en antennemåling og skriver sammendraget (eller punktene som CSV).
  tuners
      Viser tunerlista slik vinduet viser den.

--csv - (map, table, sweep, rank, freq) skriver CSV-en til standard utdata; det kommandoen
ellers skriver der, går da til standard feil.

--measurement FIL er det samme som --s1p FIL. En måling kan være Touchstone (.s1p, .s2p,
flere porter, versjon 2), CSV fra analysatoren (AntScope2, NanoVNA-App, vna/J, LibreVNA,
AIM4170) eller AntScope2-filen .asd.

Tuner (standard: egendefinert binær tuner fra feltene):
  --tuner NAVN        tuner fra lista (predefinerte først; --own foretrekker egne)
  --tuner-file FIL    tuner fra en .tuner-fil
  --freq MHz (3.5)  --z0 Ω (50)  --lstep nH (100)  --lbits (7)
  --cstep pF (10)  --cbits (7)  --minl µH (0.2)  --lrelay nH (20)
  --cant pF (0)  --cin pF (0)
  --bypass on|off     forbikoblingen: antennen rett igjennom når den alene er like god
                      som tunerens beste eller har SWR ≤ 1.2 (standard: tunerens egen,
                      på for den egendefinerte)
Fødekabel (av uten --cable):
  --cable NR|NAVN  --length m (20)  --balun none|1:1|4:1  --balun-loss dB (0.1)
Tap og effekt:
  --ql (150)  --qc (1000)  --rk mΩ (50)  --rs mΩ (20)  --power W (100)
Relésøk (relé-L-tunere):
  --relay-search exact|neighbours  exact (standard): laveste SWR med tap over alle
      innstillinger; neighbours: tapsfri tilpasning og de åtte naboene, som før
Språk:
  --lang nb|en  tekstene på norsk bokmål (standard) eller engelsk; CSV og JSON
      er de samme i begge språk

Tall skrives med punktum. Avslutningskode: 0 ferdig, 1 en fil kunne ikke leses
eller skrives (også standard utdata), 2 feil i kommandolinjen.
</source>
        <translation>Usage: vindulo-cli COMMAND [options]

Commands:
  point [options] --z R,X | --gamma RE,IM [--json]
      Readout for one antenna impedance (at the antenna), as in the window.
  map [options] [--size N] [--threads K] [--view swr|coupling|loss]
      [--png FILE] [--csv FILE] [--s1p FILE]
      Computes the whole map; --png saves the chart, --csv one line per point
      (--csv - writes the points to standard output).
  table [options] --s1p FILE [--s1p-at antenna|shack] [--csv FILE]
      The result table over an antenna measurement, as CSV (the texts and the raw
      values), to standard output or to --csv FILE.
  sweep [options] --s1p FILE [--s1p-at antenna|shack] [--threads K]
      [--csv FILE] [--png FILE]
      Worst best SWR per band against the cable length; --csv the values, --png the diagram.
  rank [options] --s1p FILE [--s1p-at antenna|shack] [--threads K] [--csv FILE]
      Every tuner of the list ranked against the antenna measurement, band by band (without --tuner and --freq).
  freq [options] --s1p FILE [--s1p-at antenna|shack] [--compare TUNER]…
      [--fixed-at MHz] [--threads K] [--csv FILE] [--png FILE]
      SWR and total loss against frequency: the antenna alone, the tuner and at most two
      --compare at every measured point; --fixed-at also the tuner held at the setting
      it finds at that frequency. One CSV line per usable point, --png the plot (without --freq).
  report [options] [--s1p FILE [--s1p-at antenna|shack] | --z R,X] [--threads K] --pdf FILE
      The report as PDF (A4, at most two pages): tuner, antenna, cable, losses, the map,
      the tuner band by band, the cable-length diagram and the five best of the tuner choice.
  s1p FILE [--csv]  (or: measurement FILE [--csv])
      Reads an antenna measurement and prints its summary (or the points as CSV).
  tuners
      Shows the tuner list as the window shows it.

--csv - (map, table, sweep, rank, freq) writes the CSV to standard output; what the command
otherwise prints there then goes to standard error.

--measurement FILE is the same as --s1p FILE. A measurement may be Touchstone (.s1p, .s2p,
more ports, version 2), CSV from the analyser (AntScope2, NanoVNA-App, vna/J, LibreVNA,
AIM4170) or the AntScope2 file .asd.

Tuner (default: the custom binary tuner from the fields):
  --tuner NAME        tuner from the list (shipped ones first; --own prefers your own)
  --tuner-file FILE   tuner from a .tuner file
  --freq MHz (3.5)  --z0 Ω (50)  --lstep nH (100)  --lbits (7)
  --cstep pF (10)  --cbits (7)  --minl µH (0.2)  --lrelay nH (20)
  --cant pF (0)  --cin pF (0)
  --bypass on|off     the bypass: the antenna straight through when on its own it is as
                      good as the tuner&apos;s best or has SWR ≤ 1.2 (default: the tuner&apos;s own,
                      on for the custom tuner)
Feed line (off without --cable):
  --cable NO|NAME  --length m (20)  --balun none|1:1|4:1  --balun-loss dB (0.1)
Losses and power:
  --ql (150)  --qc (1000)  --rk mΩ (50)  --rs mΩ (20)  --power W (100)
Relay search (relay L tuners):
  --relay-search exact|neighbours  exact (default): lowest SWR with losses over all
      settings; neighbours: lossless match and its eight neighbours, as before
Language:
  --lang nb|en  the texts in Norwegian Bokmål (default) or English; CSV and JSON
      are the same in both languages

Numbers are written with a decimal point. Exit status: 0 done, 1 a file could not be read
or written (standard output too), 2 an error in the command line.
</translation>
    </message>
</context>
<context>
    <name>CliSetup</name>
    <message>
        <source>--%1 gjelder ikke for tuneren «%2» (%3).</source>
        <translation>--%1 does not apply to the tuner “%2” (%3).</translation>
    </message>
    <message>
        <source>Bruk enten --tuner eller --tuner-file, ikke begge.</source>
        <translation>Use either --tuner or --tuner-file, not both.</translation>
    </message>
    <message>
        <source>--own krever --tuner.</source>
        <translation>--own needs --tuner.</translation>
    </message>
    <message>
        <source>Kunne ikke lese tunerfilen %1:
%2</source>
        <translation>Could not read the tuner file %1:
%2</translation>
    </message>
    <message>
        <source>Fant ingen tuner med navnet «%1» (se «vindulo-cli tuners»).</source>
        <translation>No tuner is called “%1” (see “vindulo-cli tuners”).</translation>
    </message>
    <message>
        <source>--bypass er on eller off, ikke «%1».</source>
        <translation>--bypass is on or off, not “%1”.</translation>
    </message>
    <message>
        <source>--ql gjelder ikke for tuneren «%1»: tunerfilen gir Q mot frekvens (%2).</source>
        <translation>--ql does not apply to the tuner “%1”: its tuner file gives Q against frequency (%2).</translation>
    </message>
    <message>
        <source>--%1 krever --cable.</source>
        <translation>--%1 needs --cable.</translation>
    </message>
    <message>
        <source>Ukjent kabel «%1». Kablene er:%2</source>
        <translation>Unknown cable “%1”. The cables are:%2</translation>
    </message>
    <message>
        <source>Tuneren «%1» er balansert: balunen på sendersiden er alltid 1:1.</source>
        <translation>The tuner “%1” is balanced: the balun on the transmitter side is always 1:1.</translation>
    </message>
    <message>
        <source>--balun for stigeledning er 1:1 eller 4:1.</source>
        <translation>--balun for ladder line is 1:1 or 4:1.</translation>
    </message>
    <message>
        <source>--balun for koaksialkabel er none eller 1:1 (strømbalun).</source>
        <translation>--balun for coax is none or 1:1 (current balun).</translation>
    </message>
    <message>
        <source>--relay-search er exact eller neighbours.</source>
        <translation>--relay-search is exact or neighbours.</translation>
    </message>
</context>
<context>
    <name>CmdFreq</name>
    <message>
        <source>Høyst %1 --compare.</source>
        <translation>At most %1 --compare.</translation>
    </message>
    <message>
        <source>Fant ingen tuner med navnet «%1» (se «vindulo-cli tuners»).</source>
        <translation>No tuner is called “%1” (see “vindulo-cli tuners”).</translation>
    </message>
    <message>
        <source>--fixed-at %1 MHz ligger utenfor målingen (%2 – %3 MHz).</source>
        <translation>--fixed-at %1 MHz lies outside the measurement (%2 – %3 MHz).</translation>
    </message>
</context>
<context>
    <name>CmdRank</name>
    <message>
        <source>%1 (%2, egen): %3 bånd tilpasset, dårligste SWR %4, største tap %5 dB</source>
        <translation>%1 (%2, own): %3 bands matched, worst SWR %4, highest loss %5 dB</translation>
    </message>
    <message>
        <source>%1 (%2): %3 bånd tilpasset, dårligste SWR %4, største tap %5 dB</source>
        <translation>%1 (%2): %3 bands matched, worst SWR %4, highest loss %5 dB</translation>
    </message>
    <message>
        <source> · over maks %1 W</source>
        <translation> · over the rated %1 W</translation>
    </message>
    <message>
        <source>%1 SWR %2  tap %3 dB  U C %4 V topp  U L %5 V topp  %6 A</source>
        <extracomment>One band of a tuner: worst best SWR, worst total loss, the highest peak voltage on a capacitor and on a coil, the highest RMS current.</extracomment>
        <translation>%1 SWR %2  loss %3 dB  U C %4 V peak  U L %5 V peak  %6 A</translation>
    </message>
    <message numerus="yes">
        <source>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</source>
        <translation>
            <numerusform>%n tuner file could not be read and is not in the list:</numerusform>
            <numerusform>%n tuner files could not be read and are not in the list:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CmdReport</name>
    <message>
        <source>report trenger --pdf FIL.</source>
        <translation>report needs --pdf FILE.</translation>
    </message>
    <message>
        <source>--pdf skriver til en fil, ikke til standard utdata.</source>
        <translation>--pdf writes to a file, not to standard output.</translation>
    </message>
    <message>
        <source>Bruk enten --s1p FIL eller --z R,X som antenne, ikke begge.</source>
        <translation>Use either --s1p FILE or --z R,X as the antenna, not both.</translation>
    </message>
    <message>
        <source>--pdf og --%1 er samme fil (%2); velg en annen fil for --pdf.</source>
        <translation>--pdf and --%1 are the same file (%2); choose another file for --pdf.</translation>
    </message>
    <message>
        <source>--s1p-at er antenna eller shack, ikke «%1».</source>
        <translation>--s1p-at is antenna or shack, not “%1”.</translation>
    </message>
    <message>
        <source>--s1p-at krever --s1p.</source>
        <translation>--s1p-at needs --s1p.</translation>
    </message>
    <message>
        <source>--z: R må ligge mellom 0.1 og 100000 Ω, X mellom -100000 og 100000 Ω.</source>
        <translation>--z: R must lie between 0.1 and 100000 Ω, X between -100000 and 100000 Ω.</translation>
    </message>
    <message>
        <source>Kunne ikke skrive %1:
%2</source>
        <translation>Could not write %1:
%2</translation>
    </message>
    <message>
        <source>Rapporten er skrevet til %1.</source>
        <translation>The report is written to %1.</translation>
    </message>
</context>
<context>
    <name>CmdTable</name>
    <message>
        <source>%1 trenger --s1p FIL.</source>
        <translation>%1 needs --s1p FILE.</translation>
    </message>
    <message>
        <source>--s1p-at er antenna eller shack, ikke «%1».</source>
        <translation>--s1p-at is antenna or shack, not “%1”.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Se «vindulo-cli --help».</source>
        <translation>See “vindulo-cli --help”.</translation>
    </message>
    <message>
        <source>Kunne ikke skrive %1:
%2</source>
        <translation>Could not write %1:
%2</translation>
    </message>
    <message>
        <source>Kunne ikke lese S1P-filen
%1
%2</source>
        <translation>Could not read the S1P file
%1
%2</translation>
    </message>
    <message>
        <source>--%1 og --%2 er samme fil (%3); velg en annen fil for --%1.</source>
        <translation>--%1 and --%2 are the same file (%3); choose another file for --%1.</translation>
    </message>
    <message>
        <source>Kunne ikke skrive til standard utdata:
%1</source>
        <translation>Could not write to standard output:
%1</translation>
    </message>
    <message>
        <source>point trenger enten --z R,X eller --gamma RE,IM.</source>
        <translation>point needs either --z R,X or --gamma RE,IM.</translation>
    </message>
    <message>
        <source>--z: R må ligge mellom 0.1 og 100000 Ω, X mellom -100000 og 100000 Ω.</source>
        <translation>--z: R must lie between 0.1 and 100000 Ω, X between -100000 and 100000 Ω.</translation>
    </message>
    <message>
        <source>Angitt antenneimpedans (%1 MHz):</source>
        <translation>Typed antenna impedance (%1 MHz):</translation>
    </message>
    <message>
        <source>--gamma må ligge innenfor enhetssirkelen (|Γ| &lt; 1).</source>
        <translation>--gamma must lie inside the unit circle (|Γ| &lt; 1).</translation>
    </message>
    <message>
        <source>--view er swr, coupling eller loss, ikke «%1».</source>
        <translation>--view is swr, coupling or loss, not “%1”.</translation>
    </message>
    <message>
        <source>--s1p tegner antennekurven og krever --png.</source>
        <translation>--s1p draws the antenna curve and needs --png.</translation>
    </message>
    <message>
        <source>Kunne ikke lage bildet til %1.</source>
        <translation>Could not make the picture for %1.</translation>
    </message>
    <message>
        <source>Noen tunere er lest inn med en merknad:</source>
        <translation>Some tuners were read with a note:</translation>
    </message>
    <message>
        <source>Regner … %1 %</source>
        <translation>Computing … %1 %</translation>
    </message>
    <message numerus="yes">
        <source>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</source>
        <translation>
            <numerusform>%n tuner file could not be read and is not in the list:</numerusform>
            <numerusform>%n tuner files could not be read and are not in the list:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvMeasurement</name>
    <message numerus="yes">
        <source>%n linjer uten verdi hoppet over</source>
        <translation>
            <numerusform>%n line without a value skipped</numerusform>
            <numerusform>%n lines without a value skipped</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>det finnes ingen mappe for innstillingene</source>
        <translation>there is no folder for the settings</translation>
    </message>
    <message>
        <source>filen kan ikke leses (%1), så den blir ikke skrevet over</source>
        <translation>the file cannot be read (%1), so it is not overwritten</translation>
    </message>
    <message>
        <source>mappen kan ikke lages (%1)</source>
        <translation>the folder cannot be made (%1)</translation>
    </message>
</context>
</TS>
