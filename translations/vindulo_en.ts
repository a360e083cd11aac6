<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nb_NO">
<context>
    <name>AntennaTexts</name>
    <message>
        <source>målt mot %1 Ω</source>
        <translation>measured against %1 Ω</translation>
    </message>
    <message>
        <source>Z normalisert til %1 Ω</source>
        <translation>Z normalised to %1 Ω</translation>
    </message>
    <message>
        <source>Y normalisert til %1 Ω</source>
        <translation>Y normalised to %1 Ω</translation>
    </message>
    <message>
        <source>impedans i Ω</source>
        <translation>impedance in Ω</translation>
    </message>
    <message>
        <source>admittans i S</source>
        <translation>admittance in S</translation>
    </message>
    <message>
        <source>: %1 punkter, %2 – %3 MHz (%4)</source>
        <translation>: %1 points, %2 – %3 MHz (%4)</translation>
    </message>
    <message>
        <source>Leser %1 … %2 %</source>
        <translation>Reading %1 … %2 %</translation>
    </message>
    <message>
        <source>Ingen antennemåling lastet.</source>
        <translation>No antenna measurement loaded.</translation>
    </message>
    <message>
        <source>ikke i bruk (antenne fra angitt impedans)</source>
        <translation>not in use (antenna from the typed impedance)</translation>
    </message>
    <message>
        <source>gjelder ikke %1 MHz</source>
        <translation>does not cover %1 MHz</translation>
    </message>
    <message numerus="yes">
        <source>%n punkter med |Γ| &gt; 1 brukes ikke (målingen er trolig ikke kalibrert)</source>
        <translation>
            <numerusform>%n point with |Γ| &gt; 1 is not used (the measurement is probably not calibrated)</numerusform>
            <numerusform>%n points with |Γ| &gt; 1 are not used (the measurement is probably not calibrated)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n punkter med R &lt; 0 ved antennen brukes ikke (mer tap enn kabelen har: stemmer kabel og lengde?)</source>
        <translation>
            <numerusform>%n point with R &lt; 0 at the antenna is not used (more loss than the cable has: are cable and length right?)</numerusform>
            <numerusform>%n points with R &lt; 0 at the antenna are not used (more loss than the cable has: are cable and length right?)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n punkter ved 0 Hz eller lavere brukes ikke</source>
        <translation>
            <numerusform>%n point at 0 Hz or below is not used</numerusform>
            <numerusform>%n points at 0 Hz or below are not used</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AsdMeasurement</name>
    <message numerus="yes">
        <source>%n punkter uten verdi hoppet over</source>
        <translation>
            <numerusform>%n point without a value skipped</numerusform>
            <numerusform>%n points without a value skipped</numerusform>
        </translation>
    </message>
    <message>
        <source>Linje %1: AntScope2-filen er ikke gyldig JSON (%2).</source>
        <translation>Line %1: the AntScope2 file is not valid JSON (%2).</translation>
    </message>
    <message>
        <source>venter «%1»</source>
        <translation>expected “%1”</translation>
    </message>
    <message>
        <source>tekst over flere linjer</source>
        <translation>text over several lines</translation>
    </message>
    <message>
        <source>teksten slutter ikke</source>
        <translation>the text does not end</translation>
    </message>
    <message>
        <source>venter et tall</source>
        <translation>expected a number</translation>
    </message>
    <message>
        <source>for dypt nøstet</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>filen slutter midt i en verdi</source>
        <translation>the file ends in the middle of a value</translation>
    </message>
    <message>
        <source>venter en verdi</source>
        <translation>expected a value</translation>
    </message>
    <message>
        <source>mer tekst etter slutten</source>
        <translation>more text after the end</translation>
    </message>
    <message>
        <source>AntScope2-filen har ingen målinger («Measurements» mangler).</source>
        <translation>The AntScope2 file holds no measurements (“Measurements” is missing).</translation>
    </message>
</context>
<context>
    <name>ChartCaption</name>
    <message>
        <source>Egendefinert binær tuner</source>
        <translation>Custom binary tuner</translation>
    </message>
    <message>
        <source>Kart for %1 MHz  ·  %2</source>
        <translation>Map for %1 MHz  ·  %2</translation>
    </message>
    <message>
        <source>S1P-kurven (grå): %1 – %2 MHz, ikke kartets frekvens</source>
        <translation>S1P curve (grey): %1 – %2 MHz, not the map’s frequency</translation>
    </message>
    <message>
        <source>Regner … %1 %</source>
        <translation>Computing … %1 %</translation>
    </message>
    <message>
        <source> (ca. %1 s igjen)</source>
        <translation> (about %1 s left)</translation>
    </message>
    <message>
        <source> (ca. %1 min igjen)</source>
        <translation> (about %1 min left)</translation>
    </message>
    <message>
        <source>Ferdig: %1 × %2 punkter på %3 (%4 MHz)</source>
        <translation>Done: %1 × %2 points in %3 (%4 MHz)</translation>
    </message>
    <message>
        <source>Ikke nok minne til kartbildet (%1 × %2).</source>
        <translation>Not enough memory for the map picture (%1 × %2).</translation>
    </message>
    <message>
        <source>Ikke nok minne til bildet av kabellengde-diagrammet (%1 × %2).</source>
        <translation>Not enough memory for the picture of the cable-length diagram (%1 × %2).</translation>
    </message>
    <message>
        <source> (endret)</source>
        <translation> (changed)</translation>
    </message>
    <message>
        <source>  ·  under SWR 2: mest effekt, ikke lavest SWR</source>
        <translation>  ·  below SWR 2: most power, not the lowest SWR</translation>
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
    <message>
        <source>Linje %1: kjenner ikke igjen kolonnene i CSV-filen (fant %2). Kjente oppsett: frekvens med R og X, med reell og imaginær del av S11, med returtap eller |S11| og fase, eller med |Z| og vinkel; uten overskrift tre kolonner: frekvens, R, X eller frekvens, Re S11, Im S11.</source>
        <translation>Line %1: the columns of the CSV file are not recognised (found %2). Known layouts: frequency with R and X, with the real and imaginary part of S11, with return loss or |S11| and phase, or with |Z| and angle; without a header three columns: frequency, R, X or frequency, Re S11, Im S11.</translation>
    </message>
    <message>
        <source>Linje %1: en CSV-fil uten overskrift må ha tre kolonner (frekvens, R, X eller frekvens, Re S11, Im S11); linjen har %2.</source>
        <translation>Line %1: a CSV file without a header must have three columns (frequency, R, X or frequency, Re S11, Im S11); the line has %2.</translation>
    </message>
    <message>
        <source>Linje %1: filen har ingen overskrift, og tallene passer verken som frekvens, R, X (R er negativ her) eller som frekvens, Re S11, Im S11 (|Γ| er større enn 1 på linje %2).</source>
        <translation>Line %1: the file has no header, and the numbers fit neither as frequency, R, X (R is negative here) nor as frequency, Re S11, Im S11 (|Γ| is greater than 1 on line %2).</translation>
    </message>
    <message>
        <source>En frekvens i filen er for stor.</source>
        <translation>A frequency in the file is too large.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Filen %1 finnes allerede. Vil du erstatte den?</source>
        <translation>The file %1 already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Erstatt</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Exports</name>
    <message>
        <source>Egendefinert binær tuner</source>
        <translation>Custom binary tuner</translation>
    </message>
    <message>
        <source> (endret)</source>
        <translation> (changed)</translation>
    </message>
    <message>
        <source>målt i shacken</source>
        <translation>measured in the shack</translation>
    </message>
    <message>
        <source>målt ved antennen</source>
        <translation>measured at the antenna</translation>
    </message>
    <message>
        <source>egendefinert</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>
Tuner: </source>
        <translation>
Tuner: </translation>
    </message>
    <message>
        <source>  ·  Måling: </source>
        <translation>  ·  Measurement: </translation>
    </message>
    <message>
        <source>Frekvens: %1 MHz</source>
        <translation>Frequency: %1 MHz</translation>
    </message>
    <message>
        <source>Tuner: </source>
        <translation>Tuner: </translation>
    </message>
    <message>
        <source>Antenne: angitt impedans </source>
        <translation>Antenna: typed impedance </translation>
    </message>
    <message>
        <source>Antenne: ingen måling lastet</source>
        <translation>Antenna: no measurement loaded</translation>
    </message>
    <message>
        <source>Antenne: måling </source>
        <translation>Antenna: measurement </translation>
    </message>
    <message>
        <source>punktet ved %1 MHz: Z = </source>
        <translation>the point at %1 MHz: Z = </translation>
    </message>
    <message>
        <source>%1 MHz ligger utenfor målingen (%2 – %3 MHz)</source>
        <translation>%1 MHz lies outside the measurement (%2 – %3 MHz)</translation>
    </message>
    <message>
        <source>Fødekabel: %1 m </source>
        <translation>Feed line: %1 m </translation>
    </message>
    <message>
        <source>, %1:1 balun ved tuneren (tap %2 dB)</source>
        <translation>, %1:1 balun at the tuner (loss %2 dB)</translation>
    </message>
    <message>
        <source>Fødekabel: ingen</source>
        <translation>Feed line: none</translation>
    </message>
    <message>
        <source>Tap og effekt: Q for spolen %1, Q for kondensatoren %2, kontaktmotstand %3 mΩ per rele, seriemotstand %4 mΩ, effekt %5 W</source>
        <translation>Loss and power: coil Q %1, capacitor Q %2, contact resistance %3 mΩ per relay, series resistance %4 mΩ, power %5 W</translation>
    </message>
    <message>
        <source>Lengde (m)</source>
        <translation>Length (m)</translation>
    </message>
</context>
<context>
    <name>FieldRules</name>
    <message>
        <source>spoler</source>
        <translation>coils</translation>
    </message>
    <message>
        <source>kondensatorer</source>
        <translation>capacitors</translation>
    </message>
    <message>
        <source>ekstra C</source>
        <translation>extra C</translation>
    </message>
    <message>
        <source>minimum L</source>
        <translation>minimum L</translation>
    </message>
    <message>
        <source>kontaktinduktans</source>
        <translation>contact inductance</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Endret, ikke lagret: %1</source>
        <translation>Changed, not saved: %1</translation>
    </message>
    <message>
        <source>Som i tunerfilen</source>
        <translation>As in the tuner file</translation>
    </message>
    <message>
        <source>Ikke relevant for denne tunertypen</source>
        <translation>Not relevant for this kind of tuner</translation>
    </message>
    <message>
        <source>Kondensator som kan kobles inn på antennesiden (Pi), 0 = ingen</source>
        <translation>Capacitor that can be switched in on the antenna side (Pi), 0 = none</translation>
    </message>
    <message>
        <source>Ekstra C på antennesiden</source>
        <translation>Extra C on the antenna side</translation>
    </message>
    <message>
        <source>Skriv verdiene i pF skilt med semikolon, f.eks. «100; 6», eller 0 for ingen.</source>
        <translation>Write the values in pF separated by semicolons, e.g. “100; 6”, or 0 for none.</translation>
    </message>
    <message>
        <source>Fra tunerfilen: Q mot frekvens </source>
        <translation>From the tuner file: Q against frequency </translation>
    </message>
    <message>
        <source>Fra tunerfilen (kan overstyres her; egen verdi brukes for tunere uten verdi)</source>
        <translation>From the tuner file (can be overridden here; your own value is used for tuners without one)</translation>
    </message>
    <message>
        <source>Balun på sendersiden</source>
        <translation>Balun on the transmitter side</translation>
    </message>
    <message>
        <source>1:1 balun</source>
        <translation>1:1 balun</translation>
    </message>
    <message>
        <source>Balun ved tuneren</source>
        <translation>Balun at the tuner</translation>
    </message>
    <message>
        <source>4:1 balun</source>
        <translation>4:1 balun</translation>
    </message>
    <message>
        <source>Ingen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>1:1 strømbalun (choke)</source>
        <translation>1:1 current balun (choke)</translation>
    </message>
    <message>
        <source>Egen tuner: </source>
        <translation>Own tuner: </translation>
    </message>
    <message>
        <source>Predefinert tuner (endres ikke): </source>
        <translation>Predefined tuner (not changed): </translation>
    </message>
    <message>
        <source>Binære releer fra feltene under</source>
        <translation>Binary relays from the fields below</translation>
    </message>
    <message>
        <source>Ekstra kondensatorer på antennesiden (Pi), hver med sitt rele, i pF, f.eks. «100; 6». 0 = ingen.</source>
        <translation>Extra capacitors on the antenna side (Pi), each with its own relay, in pF, e.g. “100; 6”. 0 = none.</translation>
    </message>
    <message>
        <source>Trykk Enter eller gå ut av feltet for å bruke verdien.</source>
        <translation>Press Enter or leave the field to use the value.</translation>
    </message>
    <message>
        <source>Kunne ikke lese «%1».</source>
        <translation>Could not read “%1”.</translation>
    </message>
    <message>
        <source>Elektrisk lengde på %1 MHz: %2 λ (%3°). Tilpasset tap %4 dB (%5 dB/100 m).</source>
        <translation>Electrical length at %1 MHz: %2 λ (%3°). Matched loss %4 dB (%5 dB/100 m).</translation>
    </message>
    <message>
        <source>Maks %1 m = λ/2 ved %2 MHz. Data: %3</source>
        <translation>Max %1 m = λ/2 at %2 MHz. Data: %3</translation>
    </message>
    <message>
        <source>Z0 med tap: </source>
        <translation>Z0 with loss: </translation>
    </message>
    <message>
        <source>4:1 balun: tuneren ser Z/4 fra linjen.</source>
        <translation>4:1 balun: the tuner sees Z/4 from the line.</translation>
    </message>
    <message>
        <source>Fra tunerfilen «%1». Endringer gjelder her til du lagrer dem som egen tuner eller tilbakestiller.</source>
        <translation>From the tuner file “%1”. Changes apply here until you save them as an own tuner or reset them.</translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>ingen leser i den andre enden</source>
        <translation>nobody is reading at the other end</translation>
    </message>
    <message>
        <source>mappen finnes ikke</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>det er ikke mer plass på disken</source>
        <translation>there is no more space on the disk</translation>
    </message>
    <message>
        <source>diskkvoten er brukt opp</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>filen blir større enn systemet tillater</source>
        <translation>the file would be larger than the system allows</translation>
    </message>
    <message>
        <source>ingen tilgang</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>filsystemet er skrivebeskyttet</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>filen finnes ikke</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>en del av stien er ikke en mappe</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>det er en mappe</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>navnet er for langt</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>for mange lenker etter hverandre</source>
        <translation>too many links in a row</translation>
    </message>
    <message>
        <source>lese- eller skrivefeil på disken</source>
        <translation>read or write error on the disk</translation>
    </message>
    <message>
        <source>for mange åpne filer</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>filen er i bruk</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>for lite minne</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>mottakeren har lukket forbindelsen</source>
        <translation>the receiver has closed the connection</translation>
    </message>
    <message>
        <source>enheten finnes ikke</source>
        <translation>the device does not exist</translation>
    </message>
    <message>
        <source>filen ligger på et annet filsystem</source>
        <translation>the file is on another file system</translation>
    </message>
    <message>
        <source>filen er ikke åpen</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>systemfeil nr. %1</source>
        <translation>system error no. %1</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>mangler filnavn</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>det er en mappe, ikke en fil</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>det er ikke en vanlig fil (men en enhet, FIFO eller sokkel)</source>
        <translation>it is not a regular file (but a device, FIFO or socket)</translation>
    </message>
    <message>
        <source>filen er større enn %1</source>
        <translation>the file is larger than %1</translation>
    </message>
    <message>
        <source>det er en lenke som peker på noe som ikke finnes, og gjennom den lages ingen ny fil</source>
        <translation>it is a link to something that does not exist, and no new file is made through it</translation>
    </message>
    <message>
        <source>innholdet kunne ikke lages</source>
        <translation>the contents could not be made</translation>
    </message>
    <message>
        <source>mangler mappe</source>
        <translation>no folder</translation>
    </message>
    <message>
        <source>navnet kan ikke brukes på Windows</source>
        <translation>the name cannot be used on Windows</translation>
    </message>
</context>
<context>
    <name>FreqChart</name>
    <message>
        <source>Tap (dB)</source>
        <translation>Loss (dB)</translation>
    </message>
    <message>
        <source>Ikke nok minne til bildet av frekvensplottet (%1 × %2).</source>
        <translation>Not enough memory for the picture of the frequency plot (%1 × %2).</translation>
    </message>
</context>
<context>
    <name>FreqCurves</name>
    <message>
        <source>Egendefinert (binære releer)</source>
        <translation>Custom (binary relays)</translation>
    </message>
    <message>
        <source>Antenne alene</source>
        <translation>Antenna alone</translation>
    </message>
    <message>
        <source>Fast innstilling</source>
        <translation>Fixed setting</translation>
    </message>
    <message>
        <source> · tap %1 dB</source>
        <translation> · loss %1 dB</translation>
    </message>
    <message>
        <source>Antennen er hentet fra angitt impedans; frekvensplottet bruker bare S1P-filen.</source>
        <translation>The antenna comes from the typed impedance; the frequency plot uses only the S1P file.</translation>
    </message>
    <message>
        <source>Last inn en S1P-fil for å se SWR og tap mot frekvens.</source>
        <translation>Load an S1P file to see SWR and loss against frequency.</translation>
    </message>
    <message>
        <source> (endret)</source>
        <translation> (changed)</translation>
    </message>
    <message>
        <source>Ingen punkter i målingen kan brukes</source>
        <translation>No points of the measurement can be used</translation>
    </message>
    <message>
        <source> over minst </source>
        <translation> over at least </translation>
    </message>
    <message>
        <source> (til kanten av målingen)</source>
        <translation> (to the edge of the measurement)</translation>
    </message>
    <message>
        <source> over </source>
        <translation> over </translation>
    </message>
    <message>
        <source>SWR og samlet tap (tuner + kabel) mot frekvens, %1 punkter.</source>
        <translation>SWR and total loss (tuner + cable) against frequency, %1 points.</translation>
    </message>
    <message>
        <source> Fast innstilling: %1 MHz ligger utenfor målingen.</source>
        <translation> Fixed setting: %1 MHz lies outside the measurement.</translation>
    </message>
    <message>
        <source>Frekvens (MHz)</source>
        <translation>Frequency (MHz)</translation>
    </message>
    <message>
        <source>: tap (dB)</source>
        <translation>: loss (dB)</translation>
    </message>
    <message numerus="yes">
        <source>%n punkter gir ingen mulig antenne med fødekabelen og brukes ikke</source>
        <translation>
            <numerusform>%n point gives no possible antenna with the feed line and is not used</numerusform>
            <numerusform>%n points give no possible antenna with the feed line and are not used</numerusform>
        </translation>
    </message>
    <message>
        <source> nås ikke</source>
        <translation> is not reached</translation>
    </message>
    <message>
        <source> Fast innstilling fra %1 MHz: SWR </source>
        <translation> Fixed setting from %1 MHz: SWR </translation>
    </message>
    <message>
        <source>egendefinert</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>Måling: </source>
        <translation>Measurement: </translation>
    </message>
    <message>
        <source>, målt i shacken</source>
        <translation>, measured in the shack</translation>
    </message>
    <message>
        <source>, målt ved antennen</source>
        <translation>, measured at the antenna</translation>
    </message>
</context>
<context>
    <name>Measurement</name>
    <message>
        <source>Filen er ikke tekst i UTF-8, Latin-1 eller UTF-16.</source>
        <translation>The file is not text in UTF-8, Latin-1 or UTF-16.</translation>
    </message>
    <message>
        <source>Linje %1: «%2» er ikke et tall.</source>
        <translation>Line %1: “%2” is not a number.</translation>
    </message>
    <message>
        <source>Linje %1: «%2» er et for stort tall.</source>
        <translation>Line %1: “%2” is too large a number.</translation>
    </message>
    <message>
        <source>Lesingen ble avbrutt.</source>
        <translation>Reading was stopped.</translation>
    </message>
    <message>
        <source>Fant ingen målepunkter i filen.</source>
        <translation>No measured points found in the file.</translation>
    </message>
    <message>
        <source>Antennemålinger (%1)</source>
        <translation>Antenna measurements (%1)</translation>
    </message>
    <message>
        <source>Touchstone (%1)</source>
        <translation>Touchstone (%1)</translation>
    </message>
    <message>
        <source>CSV fra analysator (%1)</source>
        <translation>CSV from an analyser (%1)</translation>
    </message>
    <message>
        <source>AntScope2 (%1)</source>
        <translation>AntScope2 (%1)</translation>
    </message>
    <message>
        <source>Alle filer (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>NumText</name>
    <message>
        <source>&lt; 1 ms</source>
        <translation>&lt; 1 ms</translation>
    </message>
</context>
<context>
    <name>OwnTuners</name>
    <message>
        <source>Ny tuner</source>
        <translation>New tuner</translation>
    </message>
    <message>
        <source>Kopier tuner</source>
        <translation>Copy tuner</translation>
    </message>
    <message>
        <source>Kopien lagres som en egen tuner (mappen «egne»).</source>
        <translation>The copy is saved as an own tuner (the folder “egne”).</translation>
    </message>
    <message>
        <source>Rediger tuner</source>
        <translation>Edit tuner</translation>
    </message>
    <message>
        <source>Rediger tuner – lagres som egen tuner</source>
        <translation>Edit tuner – saved as an own tuner</translation>
    </message>
    <message>
        <source>Endret tunerfil</source>
        <translation>Changed tuner file</translation>
    </message>
    <message>
        <source>Lagre likevel</source>
        <translation>Save anyway</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Filen «%1» finnes ikke lenger; den er slettet eller flyttet utenfor programmet etter at tuneren ble lest inn.

Vil du likevel lagre tuneren der?</source>
        <translation>The file “%1” no longer exists; it was deleted or moved outside the program after the tuner was read.

Do you want to save the tuner there anyway?</translation>
    </message>
    <message>
        <source>Filen «%1» er endret eller byttet ut utenfor programmet etter at tuneren ble lest inn.

Vil du likevel lagre tuneren i den? Tunerens verdier i filen blir da erstattet; resten av filen blir stående.</source>
        <translation>The file “%1” was changed or replaced outside the program after the tuner was read.

Do you want to save the tuner in it anyway? The tuner’s values in the file are then replaced; the rest of the file stays.</translation>
    </message>
    <message>
        <source>«%1» er predefinert og endres ikke. Endringene lagres som en egen tuner (mappen «egne») med navnet du gir her.</source>
        <translation>“%1” is predefined and is not changed. The changes are saved as an own tuner (the folder “egne”) with the name you give here.</translation>
    </message>
    <message>
        <source>Kunne ikke lagre tuneren i %1:
%2</source>
        <translation>Could not save the tuner in %1:
%2</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source> · kabel %1 dB</source>
        <translation> · cable %1 dB</translation>
    </message>
    <message>
        <source>Samlet tap %1 dB → %2 W til antennen av %3 W</source>
        <translation>Total loss %1 dB → %2 W to the antenna of %3 W</translation>
    </message>
    <message>
        <source>Tunertap %1 dB (η %2 %, Q_L %3)</source>
        <translation>Tuner loss %1 dB (η %2 %, Q_L %3)</translation>
    </message>
    <message>
        <source>Samlet lengde inne: %1 m av %2 m</source>
        <translation>Total length switched in: %1 m of %2 m</translation>
    </message>
    <message>
        <source>Linjetap %1 dB (η %2 %)</source>
        <translation>Line loss %1 dB (η %2 %)</translation>
    </message>
    <message>
        <source>Største spenning i en bit: %1 V RMS (%2 V topp)</source>
        <translation>Highest voltage in a bit: %1 V RMS (%2 V peak)</translation>
    </message>
    <message>
        <source>Største strøm i en bit: %1 A RMS</source>
        <translation>Highest current in a bit: %1 A RMS</translation>
    </message>
    <message>
        <source> · %1 V RMS (%2 V topp), %3 A</source>
        <translation> · %1 V RMS (%2 V peak), %3 A</translation>
    </message>
    <message>
        <source>Tunertap %1 dB (forbikoblet)</source>
        <translation>Tuner loss %1 dB (bypassed)</translation>
    </message>
    <message>
        <source>L = %1 µH per side  (releer %2)</source>
        <translation>L = %1 µH per side  (relays %2)</translation>
    </message>
    <message>
        <source>C = %1 pF per side  (releer %2)</source>
        <translation>C = %1 pF per side  (relays %2)</translation>
    </message>
    <message>
        <source>L = %1 µH  (releer %2)</source>
        <translation>L = %1 µH  (relays %2)</translation>
    </message>
    <message>
        <source>C = %1 pF  (releer %2)</source>
        <translation>C = %1 pF  (relays %2)</translation>
    </message>
    <message>
        <source>C: %1 V RMS (%2 V topp), %3 A</source>
        <translation>C: %1 V RMS (%2 V peak), %3 A</translation>
    </message>
    <message>
        <source>L: %1 V RMS (%2 V topp), %3 A</source>
        <translation>L: %1 V RMS (%2 V peak), %3 A</translation>
    </message>
    <message>
        <source>Ekstra C på antennesiden: %1 V RMS (%2 V topp), %3 A</source>
        <translation>Extra C on the antenna side: %1 V RMS (%2 V peak), %3 A</translation>
    </message>
    <message>
        <source> + %1 pF på antennesiden</source>
        <translation> + %1 pF on the antenna side</translation>
    </message>
    <message>
        <source>ingen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>A (C på antennesiden)</source>
        <translation>A (C on the antenna side)</translation>
    </message>
    <message>
        <source>B (C på sendersiden)</source>
        <translation>B (C on the transmitter side)</translation>
    </message>
    <message>
        <source>A + ekstra C på antennesiden</source>
        <translation>A + extra C on the antenna side</translation>
    </message>
    <message>
        <source>Pi (B + ekstra C på antennesiden)</source>
        <translation>Pi (B + extra C on the antenna side)</translation>
    </message>
    <message>
        <source>linjetuner</source>
        <translation>line tuner</translation>
    </message>
    <message>
        <source>trinnløs T/Pi</source>
        <translation>stepless T/Pi</translation>
    </message>
    <message>
        <source>høypass (C i serie, L på antennesiden)</source>
        <translation>high-pass (C in series, L on the antenna side)</translation>
    </message>
    <message>
        <source>høypass (C i serie, L på sendersiden)</source>
        <translation>high-pass (C in series, L on the transmitter side)</translation>
    </message>
    <message>
        <source>forbikoblet (antennen rett til senderen)</source>
        <translation>bypassed (antenna straight to the transmitter)</translation>
    </message>
    <message>
        <source>L for liten</source>
        <translation>L too small</translation>
    </message>
    <message>
        <source>C for liten</source>
        <translation>C too small</translation>
    </message>
    <message>
        <source>krever en annen kobling eller komponenttype</source>
        <translation>needs another coupling or kind of component</translation>
    </message>
    <message>
        <source>trinnene er for grove</source>
        <translation>the steps are too coarse</translation>
    </message>
    <message>
        <source>minste L er for stor</source>
        <translation>smallest L is too large</translation>
    </message>
    <message>
        <source>minste C er for stor</source>
        <translation>smallest C is too large</translation>
    </message>
    <message>
        <source> i serie</source>
        <translation> in series</translation>
    </message>
    <message>
        <source> til jord</source>
        <translation> to ground</translation>
    </message>
    <message>
        <source> · per side</source>
        <translation> · per side</translation>
    </message>
    <message>
        <source>Kobling: %1</source>
        <translation>Coupling: %1</translation>
    </message>
    <message>
        <source>Begrensning: %1</source>
        <extracomment>What keeps the tuner from a better match at this point.</extracomment>
        <translation>Limited by: %1</translation>
    </message>
    <message>
        <source>Beste SWR med linjetuneren: %1</source>
        <translation>Best SWR with the line tuner: %1</translation>
    </message>
    <message>
        <source>Biter inne: %1</source>
        <translation>Bits switched in: %1</translation>
    </message>
    <message>
        <source>Beste SWR med tuneren: %1</source>
        <translation>Best SWR with the tuner: %1</translation>
    </message>
    <message>
        <source>  (sendersiden)</source>
        <translation>  (transmitter side)</translation>
    </message>
    <message>
        <source>  (antennesiden)</source>
        <translation>  (antenna side)</translation>
    </message>
    <message>
        <source>Beste SWR med tuner: %1</source>
        <translation>Best SWR with tuner: %1</translation>
    </message>
    <message>
        <source>Antenne: Z = %1</source>
        <translation>Antenna: Z = %1</translation>
    </message>
    <message>
        <source>   SWR %1  (|Γ| %2 ∠ %3°)</source>
        <extracomment>The antenna&apos;s SWR and its reflection coefficient (magnitude and angle) on the line below the impedance.</extracomment>
        <translation>   SWR %1  (|Γ| %2 ∠ %3°)</translation>
    </message>
    <message>
        <source>Ved tuneren (etter 4:1 balun): Z = %1   SWR %2</source>
        <translation>At the tuner (after the 4:1 balun): Z = %1   SWR %2</translation>
    </message>
    <message>
        <source>Ved tuneren: Z = %1   SWR %2</source>
        <translation>At the tuner: Z = %1   SWR %2</translation>
    </message>
    <message>
        <source> (releer %1)</source>
        <translation> (relays %1)</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>egen tuner</source>
        <translation>own tuner</translation>
    </message>
    <message>
        <source>predefinert tuner</source>
        <translation>predefined tuner</translation>
    </message>
    <message>
        <source>Tuner</source>
        <translation>Tuner</translation>
    </message>
    <message>
        <source>Egendefinert (binære releer)</source>
        <translation>Custom (binary relays)</translation>
    </message>
    <message>
        <source>Type: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <source>Verdier endret i vinduet, ikke lagret i tunerfilen.</source>
        <translation>Values changed in the window, not saved in the tuner file.</translation>
    </message>
    <message>
        <source>Kilde: </source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>Merknad: </source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>Oppgitt maks effekt %1 W; senderen gir %2 W</source>
        <translation>Stated maximum power %1 W; the transmitter gives %2 W</translation>
    </message>
    <message>
        <source>: over tunerens maks effekt.</source>
        <translation>: above the tuner’s maximum power.</translation>
    </message>
    <message>
        <source>Tunerfilen oppgir ingen maks effekt.</source>
        <translation>The tuner file states no maximum power.</translation>
    </message>
    <message>
        <source>Med forbikobling.</source>
        <translation>With bypass.</translation>
    </message>
    <message>
        <source>Antenne</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Ingen S1P-fil lastet inn.</source>
        <translation>No S1P file loaded.</translation>
    </message>
    <message>
        <source>Format: </source>
        <translation>Format: </translation>
    </message>
    <message>
        <source>Målt i shacken (kabelen er med).</source>
        <translation>Measured in the shack (the cable is included).</translation>
    </message>
    <message>
        <source>Målt ved antennen.</source>
        <translation>Measured at the antenna.</translation>
    </message>
    <message>
        <source>Angitt antenneimpedans: </source>
        <translation>Typed antenna impedance: </translation>
    </message>
    <message>
        <source>Fødekabel mellom antenne og tuner</source>
        <translation>Feed line between antenna and tuner</translation>
    </message>
    <message>
        <source>Ingen fødekabel: antennen er koblet rett på tuneren.</source>
        <translation>No feed line: the antenna is connected straight to the tuner.</translation>
    </message>
    <message>
        <source>, baluntap </source>
        <translation>, balun loss </translation>
    </message>
    <message>
        <source>Tap og effekt</source>
        <translation>Loss and power</translation>
    </message>
    <message>
        <source>Q for spolen fra tunerfilen (Q mot frekvens): </source>
        <translation>Coil Q from the tuner file (Q against frequency): </translation>
    </message>
    <message>
        <source>Q for spolen: </source>
        <translation>Coil Q: </translation>
    </message>
    <message>
        <source>Q for kondensatoren: </source>
        <translation>Capacitor Q: </translation>
    </message>
    <message>
        <source>Kontaktmotstand per rele: </source>
        <translation>Contact resistance per relay: </translation>
    </message>
    <message>
        <source>Fast seriemotstand: </source>
        <translation>Fixed series resistance: </translation>
    </message>
    <message>
        <source>Effekt fra senderen: </source>
        <translation>Power from the transmitter: </translation>
    </message>
    <message>
        <source>kobling</source>
        <translation>coupling</translation>
    </message>
    <message>
        <source>samlet tap</source>
        <translation>total loss</translation>
    </message>
    <message>
        <source>beste SWR</source>
        <translation>best SWR</translation>
    </message>
    <message>
        <source>Bånd</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>målte
punkter</source>
        <translation>measured
points</translation>
    </message>
    <message>
        <source>dårligste
SWR</source>
        <translation>worst
SWR</translation>
    </message>
    <message>
        <source>største
tap (dB)</source>
        <translation>largest
loss (dB)</translation>
    </message>
    <message>
        <source>U C
(V topp)</source>
        <translation>U C
(V peak)</translation>
    </message>
    <message>
        <source>U L
(V topp)</source>
        <translation>U L
(V peak)</translation>
    </message>
    <message>
        <source> · %1 W fra senderen</source>
        <translation> · %1 W from the transmitter</translation>
    </message>
    <message>
        <source>Effekt: </source>
        <translation>Power: </translation>
    </message>
    <message>
        <source> De %1 beste av %2 tunere.</source>
        <translation> The %1 best of %2 tuners.</translation>
    </message>
    <message>
        <source>Kart for %1 MHz: </source>
        <translation>Map for %1 MHz: </translation>
    </message>
    <message>
        <source> over hele Smith-diagrammet (Z0 %1 Ω)</source>
        <translation> over the whole Smith chart (Z0 %1 Ω)</translation>
    </message>
    <message>
        <source> Klikk for å velge frekvens.</source>
        <translation> Click to choose the frequency.</translation>
    </message>
    <message>
        <source>egendefinert</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>tuner fra filen %1</source>
        <translation>tuner from the file %1</translation>
    </message>
    <message>
        <source>Laget %1 kl. %2</source>
        <translation>Made %1 at %2</translation>
    </message>
</context>
<context>
    <name>ReportPdf</name>
    <message>
        <source>Antenne %1</source>
        <translation>Antenna %1</translation>
    </message>
    <message>
        <source>%1 – rapport</source>
        <translation>%1 – report</translation>
    </message>
    <message>
        <source>SWR og tap mot frekvens</source>
        <translation>SWR and loss against frequency</translation>
    </message>
    <message>
        <source>Den valgte tuneren bånd for bånd (alle målte punkter i båndet)</source>
        <translation>The chosen tuner band by band (all measured points in the band)</translation>
    </message>
    <message>
        <source>Kabellengde</source>
        <translation>Cable length</translation>
    </message>
    <message>
        <source>Tunervalg: de %1 beste</source>
        <translation>Tuner choice: the %1 best</translation>
    </message>
    <message>
        <source>Kunne ikke lage rapporten i minnet.</source>
        <translation>Could not build the report in memory.</translation>
    </message>
    <message>
        <source>Vindulo-rapport</source>
        <translation>Vindulo report</translation>
    </message>
    <message>
        <source>Kunne ikke lage PDF-filen.</source>
        <translation>Could not create the PDF file.</translation>
    </message>
</context>
<context>
    <name>ResultTable</name>
    <message>
        <source>forbikoblet</source>
        <translation>bypassed</translation>
    </message>
    <message>
        <source>%1 (bit)</source>
        <translation>%1 (bit)</translation>
    </message>
    <message>
        <source>– (trinnløs)</source>
        <translation>– (stepless)</translation>
    </message>
    <message>
        <source>Linje</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Forbi</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <source>Frekvens (MHz)</source>
        <translation>Frequency (MHz)</translation>
    </message>
    <message>
        <source>Tunertap (dB)</source>
        <translation>Tuner loss (dB)</translation>
    </message>
    <message>
        <source>Kabeltap (dB)</source>
        <translation>Cable loss (dB)</translation>
    </message>
    <message>
        <source>Samlet tap (dB)</source>
        <translation>Total loss (dB)</translation>
    </message>
    <message>
        <source>W til antenne</source>
        <translation>W to antenna</translation>
    </message>
    <message>
        <source>R ant (Ω)</source>
        <translation>R ant (Ω)</translation>
    </message>
    <message>
        <source>X ant (Ω)</source>
        <translation>X ant (Ω)</translation>
    </message>
    <message>
        <source>SWR ant</source>
        <translation>SWR ant</translation>
    </message>
    <message>
        <source>R tuner (Ω)</source>
        <translation>R tuner (Ω)</translation>
    </message>
    <message>
        <source>X tuner (Ω)</source>
        <translation>X tuner (Ω)</translation>
    </message>
    <message>
        <source>Beste SWR</source>
        <translation>Best SWR</translation>
    </message>
    <message>
        <source>Kobling</source>
        <translation>Coupling</translation>
    </message>
    <message>
        <source>L (µH)</source>
        <translation>L (µH)</translation>
    </message>
    <message>
        <source>C (pF)</source>
        <translation>C (pF)</translation>
    </message>
    <message>
        <source>Releer L / C</source>
        <translation>Relays L / C</translation>
    </message>
    <message>
        <source>U over C (V topp)</source>
        <translation>U across C (V peak)</translation>
    </message>
    <message>
        <source>U over L (V topp)</source>
        <translation>U across L (V peak)</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message>
        <source>Egendefinert (binære releer)</source>
        <translation>Custom (binary relays)</translation>
    </message>
    <message>
        <source>──────── Egne tunere ────────</source>
        <translation>──────── Own tuners ────────</translation>
    </message>
    <message>
        <source>──────── Predefinerte tunere ────────</source>
        <translation>──────── Predefined tuners ────────</translation>
    </message>
    <message>
        <source>  (anslått)</source>
        <translation>  (estimated)</translation>
    </message>
    <message>
        <source>   (ingen ennå – lag en med Ny tuner, Kopier eller Rediger)</source>
        <translation>   (none yet – make one with New tuner, Copy or Edit)</translation>
    </message>
    <message>
        <source>   (ingen – mappen «predefinerte» mangler ved programmet)</source>
        <translation>   (none – the folder “predefinerte” is missing beside the program)</translation>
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
<context>
    <name>ShownNames</name>
    <message>
        <source>Frittstående</source>
        <translation>Stand-alone</translation>
    </message>
    <message>
        <source>Innebygd i transceiver</source>
        <translation>Built into the transceiver</translation>
    </message>
    <message>
        <source>Begge sider</source>
        <translation>Both sides</translation>
    </message>
    <message>
        <source>Sendersiden</source>
        <translation>Transmitter side</translation>
    </message>
    <message>
        <source>Antennesiden</source>
        <translation>Antenna side</translation>
    </message>
    <message>
        <source>Målt</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>Skjema/fastvare</source>
        <translation>Schematic/firmware</translation>
    </message>
    <message>
        <source>Datablad</source>
        <translation>Data sheet</translation>
    </message>
    <message>
        <source>Anslått</source>
        <translation>Estimated</translation>
    </message>
    <message>
        <source>Ukjent</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>RG-58A/U</source>
        <translation>RG-58A/U</translation>
    </message>
    <message>
        <source>RG-214</source>
        <translation>RG-214</translation>
    </message>
    <message>
        <source>LMR-400</source>
        <translation>LMR-400</translation>
    </message>
    <message>
        <source>RG-59/U (75 Ω)</source>
        <translation>RG-59/U (75 Ω)</translation>
    </message>
    <message>
        <source>Stige 450 Ω (WM-551)</source>
        <translation>Ladder line 450 Ω (WM-551)</translation>
    </message>
    <message>
        <source>Stige 300 Ω (WM-561)</source>
        <translation>Ladder line 300 Ω (WM-561)</translation>
    </message>
    <message>
        <source>Stige 450 Ω (WM-551, TLLC)</source>
        <translation>Ladder line 450 Ω (WM-551, TLLC)</translation>
    </message>
    <message>
        <source>Belden 8259 (1/10/50 MHz, minste kvadrater, avvik &lt;= 4,4 %)</source>
        <translation>Belden 8259 (1/10/50 MHz, least squares, deviation &lt;= 4,4 %)</translation>
    </message>
    <message>
        <source>Belden 8268 (10 og 50 MHz)</source>
        <translation>Belden 8268 (10 and 50 MHz)</translation>
    </message>
    <message>
        <source>Times Microwave (0,12229*sqrt(F) + 0,00026*F dB/100 ft)</source>
        <translation>Times Microwave (0,12229*sqrt(F) + 0,00026*F dB/100 ft)</translation>
    </message>
    <message>
        <source>Belden 8241 (1/10/50 MHz, tabell interpolert i log-log)</source>
        <translation>Belden 8241 (1/10/50 MHz, table interpolated log-log)</translation>
    </message>
    <message>
        <source>Wireman 551 / JSC 1318, målt av Skarnol (Zo 400 Ω, VF 0,89; tørr)</source>
        <translation>Wireman 551 / JSC 1318, measured by Skarnol (Zo 400 Ω, VF 0,89; dry)</translation>
    </message>
    <message>
        <source>Wireman 561 / JSC 1320, målt av Skarnol (Zo 280 Ω, VF 0,82; tørr)</source>
        <translation>Wireman 561 / JSC 1320, measured by Skarnol (Zo 280 Ω, VF 0,82; dry)</translation>
    </message>
    <message>
        <source>Wireman 551 med data fra Dombrek TLLC / AN-SOF (Zc 400,5 Ω, VF 0,901; K1/K2 fra R og G ved 10,125 MHz)</source>
        <translation>Wireman 551 with data from Dombrek TLLC / AN-SOF (Zc 400,5 Ω, VF 0,901; K1/K2 from R and G at 10,125 MHz)</translation>
    </message>
    <message>
        <source>Endret av bruker</source>
        <translation>Changed by user</translation>
    </message>
</context>
<context>
    <name>SmithChart</name>
    <message>
        <source>SWR ≤ %1</source>
        <translation>SWR ≤ %1</translation>
    </message>
    <message>
        <source>SWR &gt; 3 (kan ikke tilpasses)</source>
        <translation>SWR &gt; 3 (cannot be matched)</translation>
    </message>
    <message>
        <source>Samlet tap ≤ %1 dB</source>
        <translation>Total loss ≤ %1 dB</translation>
    </message>
    <message>
        <source>Samlet tap &gt; 3 dB</source>
        <translation>Total loss &gt; 3 dB</translation>
    </message>
    <message>
        <source>Kobling A: C på antennesiden</source>
        <translation>Coupling A: C on the antenna side</translation>
    </message>
    <message>
        <source>Kobling B: C på sendersiden</source>
        <translation>Coupling B: C on the transmitter side</translation>
    </message>
    <message>
        <source>Med ekstra C på antennesiden (Pi)</source>
        <translation>With extra C on the antenna side (Pi)</translation>
    </message>
    <message>
        <source>Linjetuner: tilpasset</source>
        <translation>Line tuner: matched</translation>
    </message>
    <message>
        <source>T/Pi (trinnløs): tilpasset</source>
        <translation>T/Pi (stepless): matched</translation>
    </message>
    <message>
        <source>Høypass: L på antennesiden</source>
        <translation>High-pass: L on the antenna side</translation>
    </message>
    <message>
        <source>Høypass: L på sendersiden</source>
        <translation>High-pass: L on the transmitter side</translation>
    </message>
    <message>
        <source>Forbikoblet</source>
        <translation>Bypassed</translation>
    </message>
    <message>
        <source>L for liten</source>
        <translation>L too small</translation>
    </message>
    <message>
        <source>C for liten</source>
        <translation>C too small</translation>
    </message>
    <message>
        <source>Krever annen kobling/komponenttype</source>
        <translation>Needs another coupling/component type</translation>
    </message>
    <message>
        <source>Trinnene er for grove</source>
        <translation>Steps too coarse</translation>
    </message>
    <message>
        <source>Minste L eller C er for stor</source>
        <translation>Smallest L or C too large</translation>
    </message>
    <message>
        <source>Linjetuner: under SWR 2 mest effekt, ikke lavest SWR</source>
        <translation>Line tuner: most power below SWR 2, not the lowest SWR</translation>
    </message>
</context>
<context>
    <name>StartupChecks</name>
    <message>
        <source>Advarsel</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Fant ingen hjemmemappe: HOME er ikke satt, og brukerdatabasen har ingen hjemmemappe for denne brukeren.

Innstillinger og egne tunere lagres derfor ikke. Det du endrer og lager, gjelder bare til programmet lukkes.</source>
        <translation>No home folder found: HOME is not set, and the user database has no home folder for this user.

Settings and own tuners are therefore not saved. What you change and make lasts only until the program is closed.</translation>
    </message>
    <message>
        <source>Tunere kopiert</source>
        <translation>Tuners copied</translation>
    </message>
    <message>
        <source>Noen tunere er lest inn med en merknad:
</source>
        <translation>Some tuners were read with a note:
</translation>
    </message>
    <message>
        <source>Merknader til tunerfiler</source>
        <translation>Notes on tuner files</translation>
    </message>
    <message>
        <source>… og %1 til</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Tunerfiler som ikke kan leses</source>
        <translation>Tuner files that cannot be read</translation>
    </message>
    <message>
        <source>det finnes ingen mappe for innstillingene</source>
        <translation>there is no folder for the settings</translation>
    </message>
    <message>
        <source>Programmet kjøres fra en midlertidig mappe:
%1

Det skjer når programmet startes rett fra zip-filen. Pakk ut hele zip-filen (Pakk ut alle …) til en fast mappe og start programmet derfra, ellers mangler de predefinerte tunerne.</source>
        <translation>The program is running from a temporary folder:
%1

This happens when the program is started straight from the zip file. Extract the whole zip file (Extract all …) to a permanent folder and start the program from there, or the predefined tuners are missing.</translation>
    </message>
    <message>
        <source>Fant ikke mappen med predefinerte tunere:
%1

Mappen «predefinerte» skal ligge ved siden av Vindulo.exe. Pakk ut hele zip-filen på nytt.</source>
        <translation>The folder of predefined tuners was not found:
%1

The folder “predefinerte” belongs beside Vindulo.exe. Extract the whole zip file again.</translation>
    </message>
    <message>
        <source>Programmet får ikke skrive til programmappen:
%1

Innstillingene (vindulo.ini) og egne tunere (mappen «egne») lagres der. Flytt hele mappen Vindulo til et sted du kan skrive til, for eksempel Dokumenter (ikke Programfiler).</source>
        <translation>The program may not write to its program folder:
%1

The settings (vindulo.ini) and your own tuners (the folder “egne”) are saved there. Move the whole Vindulo folder to a place you can write to, for example Documents (not Program Files).</translation>
    </message>
    <message>
        <source>Innstillingene kan ikke lagres i mappen:
%1

%2

Endringer i innstillingene gjelder bare til programmet lukkes.</source>
        <translation>The settings cannot be saved in the folder:
%1

%2

Changes to the settings last only until the program is closed.</translation>
    </message>
    <message>
        <source>Tunerne dine fra den gamle mappen er kopiert til mappen for egne tunere:
%1
%2

Den gamle mappen er ikke endret og kan slettes når du har sjekket lista.</source>
        <translation>Your tuners from the old folder have been copied to the folder of your own tuners:
%1
%2

The old folder is unchanged and can be deleted once you have checked the list.</translation>
    </message>
    <message>
        <source>Innstillingene kunne ikke lagres i %1:
%2</source>
        <translation>The settings could not be saved in %1:
%2</translation>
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
    <name>Sweep</name>
    <message>
        <source>Last inn en S1P-fil som dekker minst ett amatørbånd.</source>
        <translation>Load an S1P file that covers at least one amateur band.</translation>
    </message>
    <message>
        <source>Antennen er hentet fra angitt impedans; kabellengde-diagrammet bruker bare S1P-filen.</source>
        <translation>The antenna comes from the typed impedance; the cable-length diagram uses only the S1P file.</translation>
    </message>
    <message>
        <source>Dårligste beste SWR i hvert bånd mot lengden av %1 (0 – %2 m = λ/2 ved %3 MHz). Grønt: alle bånd ≤ %4.</source>
        <translation>Worst best SWR in each band against the length of %1 (0 – %2 m = λ/2 at %3 MHz). Green: all bands ≤ %4.</translation>
    </message>
    <message>
        <source> Klikk for å velge lengde.</source>
        <translation> Click to choose the length.</translation>
    </message>
</context>
<context>
    <name>TAntennaPanel</name>
    <message>
        <source>Antenne fra</source>
        <translation>Antenna from</translation>
    </message>
    <message>
        <source>S1P-fil</source>
        <translation>S1P file</translation>
    </message>
    <message>
        <source>Angitt impedans</source>
        <translation>Typed impedance</translation>
    </message>
    <message>
        <source>Begge</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Hvilken antenne som vises i diagrammet og brukes i tabellen</source>
        <translation>Which antenna is shown in the chart and used in the table</translation>
    </message>
</context>
<context>
    <name>TBottomPanel</name>
    <message>
        <source>Tabell</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Kabellengde</source>
        <translation>Cable length</translation>
    </message>
    <message>
        <source>Tunervalg</source>
        <translation>Tuner choice</translation>
    </message>
    <message>
        <source>Frekvens</source>
        <translation>Frequency</translation>
    </message>
</context>
<context>
    <name>TCalcPanel</name>
    <message>
        <source>&amp;Regn ut</source>
        <translation>&amp;Calculate</translation>
    </message>
    <message>
        <source>Visning:</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>Beste oppnåelige SWR</source>
        <translation>Best achievable SWR</translation>
    </message>
    <message>
        <source>Beste kobling / hva som begrenser</source>
        <translation>Best coupling / what limits</translation>
    </message>
    <message>
        <source>Samlet tap (tuner + kabel)</source>
        <translation>Total loss (tuner + cable)</translation>
    </message>
</context>
<context>
    <name>TChartPanel</name>
    <message>
        <source>Tegnforklaring</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Avlesning ved musepekeren</source>
        <translation>Readout at the pointer</translation>
    </message>
    <message>
        <source>Vis alt fra «Under musepekeren» i en boks ved siden av musepekeren over kartet.
Da kan delen «Under musepekeren» i panelet til høyre legges sammen.</source>
        <translation>Show everything from “Under the pointer” in a box beside the pointer over the map.
The “Under the pointer” part of the panel on the right can then be collapsed.</translation>
    </message>
</context>
<context>
    <name>TFeedLinePanel</name>
    <message>
        <source>Med fødekabel</source>
        <translation>With feed line</translation>
    </message>
    <message>
        <source>Lengde (m)</source>
        <translation>Length (m)</translation>
    </message>
    <message>
        <source>Balun ved tuneren</source>
        <translation>Balun at the tuner</translation>
    </message>
    <message>
        <source>Baluntap (dB)</source>
        <translation>Balun loss (dB)</translation>
    </message>
    <message>
        <source>Fast tap i balunen. Anslag: i virkeligheten øker tapet ved høy SWR og ekstreme impedanser.</source>
        <translation>Fixed loss in the balun. An estimate: in reality the loss rises at high SWR and extreme impedances.</translation>
    </message>
</context>
<context>
    <name>TFreqPage</name>
    <message>
        <source>Klikk i plottet for å velge frekvens. Høyreklikk for å kopiere verdiene, lagre bildet eller sammenligne med andre tunere.</source>
        <translation>Click in the plot to choose the frequency. Right-click to copy the values, save the picture or compare with other tuners.</translation>
    </message>
    <message>
        <source>Sammenlign</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Vis opptil to andre tunere ved siden av den valgte</source>
        <translation>Show up to two other tuners beside the chosen one</translation>
    </message>
    <message>
        <source>Kopier verdiene</source>
        <translation>Copy the values</translation>
    </message>
    <message>
        <source>Lagre bildet …</source>
        <translation>Save the picture …</translation>
    </message>
    <message>
        <source>Sammenlign med</source>
        <translation>Compare with</translation>
    </message>
</context>
<context>
    <name>THeaderBar</name>
    <message>
        <source>Klikk for å vise eller skjule</source>
        <translation>Click to show or hide</translation>
    </message>
</context>
<context>
    <name>TLossPanel</name>
    <message>
        <source>Q for spolen</source>
        <translation>Q of the coil</translation>
    </message>
    <message>
        <source>Q for kondensatoren</source>
        <translation>Q of the capacitor</translation>
    </message>
    <message>
        <source>Kontaktmotstand per rele (mΩ)</source>
        <translation>Contact resistance per relay (mΩ)</translation>
    </message>
    <message>
        <source>Fast seriemotstand (mΩ)</source>
        <translation>Fixed series resistance (mΩ)</translation>
    </message>
    <message>
        <source>Kretskortbaner, kontakter og koblinger i hovedveien (anslag)</source>
        <translation>PCB traces, connectors and wiring in the main path (estimate)</translation>
    </message>
    <message>
        <source>Effekt fra senderen (W)</source>
        <translation>Transmitter power (W)</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Åpne antennemåling (Touchstone S1P)</source>
        <translation>Open antenna measurement (Touchstone S1P)</translation>
    </message>
    <message>
        <source>Kunne ikke lese S1P-filen</source>
        <translation>Could not read the S1P file</translation>
    </message>
    <message>
        <source>Regner …</source>
        <translation>Calculating …</translation>
    </message>
    <message>
        <source>Antenne %1</source>
        <translation>Antenna %1</translation>
    </message>
    <message>
        <source>Beveg musepekeren over diagrammet.</source>
        <translation>Move the pointer over the chart.</translation>
    </message>
    <message>
        <source>Angitt antenneimpedans (%1 MHz):</source>
        <translation>Typed antenna impedance (%1 MHz):</translation>
    </message>
    <message>
        <source>Lagre kartet som bilde …</source>
        <translation>Save the map as a picture …</translation>
    </message>
    <message>
        <source>Kopier avlesningen</source>
        <translation>Copy the readout</translation>
    </message>
    <message>
        <source>Kart</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Lagre kartet som bilde</source>
        <translation>Save the map as a picture</translation>
    </message>
    <message>
        <source>Lagre diagrammet som bilde</source>
        <translation>Save the diagram as a picture</translation>
    </message>
    <message>
        <source>Under musepekeren:
</source>
        <translation>Under the pointer:
</translation>
    </message>
    <message>
        <source>Lagre bildet</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>PNG-bilde (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Kunne ikke lagre bildet %1:
%2</source>
        <translation>Could not save the picture %1:
%2</translation>
    </message>
    <message>
        <source>Åpne mappen med egne tunere eller predefinerte tunere i filbehandleren
Egne: %1
Predefinerte: %2</source>
        <translation>Open the folder of your own tuners or of the predefined tuners in the file manager
Own: %1
Predefined: %2</translation>
    </message>
    <message>
        <source>&amp;Fil</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Åpne S1P …</source>
        <translation>&amp;Open S1P …</translation>
    </message>
    <message>
        <source>&amp;Lagre kartet som bilde …</source>
        <translation>&amp;Save the map as a picture …</translation>
    </message>
    <message>
        <source>Lag &amp;rapport …</source>
        <translation>Make &amp;report …</translation>
    </message>
    <message>
        <source>&amp;Avslutt</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Tuner</source>
        <translation>&amp;Tuner</translation>
    </message>
    <message>
        <source>&amp;Ny tuner …</source>
        <translation>&amp;New tuner …</translation>
    </message>
    <message>
        <source>Kop&amp;ier …</source>
        <translation>Co&amp;py …</translation>
    </message>
    <message>
        <source>R&amp;ediger …</source>
        <translation>&amp;Edit …</translation>
    </message>
    <message>
        <source>&amp;Kart</source>
        <translation>&amp;Map</translation>
    </message>
    <message>
        <source>Regn ut kartet nå</source>
        <translation>Calculate the map now</translation>
    </message>
    <message>
        <source>&amp;Regn ut</source>
        <translation>&amp;Calculate</translation>
    </message>
    <message>
        <source>&amp;Kopier avlesningen</source>
        <translation>&amp;Copy the readout</translation>
    </message>
    <message>
        <source>Åpne mappen med egne tunere</source>
        <translation>Open the folder of own tuners</translation>
    </message>
    <message>
        <source>Åpne mappen med predefinerte tunere (bare lesing)</source>
        <translation>Open the folder of predefined tuners (read only)</translation>
    </message>
    <message>
        <source>Fant ingen filbehandler som kunne åpne mappen. Den ligger her og kan åpnes for hånd:
%1</source>
        <translation>Found no file manager that could open the folder. It is here and can be opened by hand:
%1</translation>
    </message>
    <message>
        <source>Mappen med predefinerte tunere finnes ikke:
%1</source>
        <translation>The folder of predefined tuners does not exist:
%1</translation>
    </message>
    <message>
        <source>Lag rapport</source>
        <translation>Make report</translation>
    </message>
    <message>
        <source>PDF-dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Lager rapport …</source>
        <translation>Making report …</translation>
    </message>
    <message>
        <source>Lager rapport … %1 %</source>
        <translation>Making report … %1 %</translation>
    </message>
    <message>
        <source>Rapporten ble ikke lagret.</source>
        <translation>The report was not saved.</translation>
    </message>
    <message>
        <source>Kunne ikke lagre rapporten %1:
%2</source>
        <translation>Could not save the report %1:
%2</translation>
    </message>
    <message>
        <source>Rapporten er lagret: %1</source>
        <translation>The report is saved: %1</translation>
    </message>
    <message>
        <source>Kunne ikke lagre tuneren:
%1</source>
        <translation>Could not save the tuner:
%1</translation>
    </message>
    <message>
        <source>%1 (endret)</source>
        <translation>%1 (changed)</translation>
    </message>
    <message>
        <source>Lagre som ny tuner</source>
        <translation>Save as new tuner</translation>
    </message>
    <message>
        <source>Navn på den nye tuneren (lagres i mappen «egne»):</source>
        <translation>Name of the new tuner (saved in the folder “egne”):</translation>
    </message>
    <message>
        <source>Kunne ikke lagre tuneren i %1:
%2</source>
        <translation>Could not save the tuner in %1:
%2</translation>
    </message>
    <message>
        <source>Tuner &amp;og frekvens</source>
        <translation>Tuner &amp;and frequency</translation>
    </message>
    <message>
        <source>&amp;Bånd</source>
        <translation>&amp;Bands</translation>
    </message>
    <message>
        <source>Tuner&amp;data (L, C, releer og minimum L)</source>
        <translation>Tuner &amp;data (L, C, relays and minimum L)</translation>
    </message>
    <message>
        <source>&amp;Antenne</source>
        <translation>A&amp;ntenna</translation>
    </message>
    <message>
        <source>Fødekabe&amp;l mellom antenne og tuner</source>
        <translation>Feed &amp;line between antenna and tuner</translation>
    </message>
    <message>
        <source>Ta&amp;p og effekt</source>
        <translation>Lo&amp;ss and power</translation>
    </message>
    <message>
        <source>&amp;Under musepekeren</source>
        <translation>&amp;Under the pointer</translation>
    </message>
    <message>
        <source>Kunne ikke laste språket.</source>
        <translation>Could not load the language.</translation>
    </message>
</context>
<context>
    <name>TMeasurementBar</name>
    <message>
        <source>&amp;Åpne S1P …</source>
        <translation>&amp;Open S1P …</translation>
    </message>
    <message>
        <source>Vis antennekurven</source>
        <translation>Show the antenna curve</translation>
    </message>
    <message>
        <source>målt ved antennen</source>
        <translation>measured at the antenna</translation>
    </message>
    <message>
        <source>målt i shacken (kabelen er med)</source>
        <translation>measured in the shack (cable included)</translation>
    </message>
    <message>
        <source>Ingen antennemåling lastet.</source>
        <translation>No antenna measurement loaded.</translation>
    </message>
</context>
<context>
    <name>TRankPage</name>
    <message>
        <source>Sammenlign</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Regner …</source>
        <translation>Calculating …</translation>
    </message>
    <message>
        <source>Valgt i tunerlista</source>
        <translation>Chosen in the tuner list</translation>
    </message>
</context>
<context>
    <name>TSweepPage</name>
    <message>
        <source>Kopier verdiene</source>
        <translation>Copy the values</translation>
    </message>
    <message>
        <source>Lagre diagrammet som bilde …</source>
        <translation>Save the diagram as a picture …</translation>
    </message>
</context>
<context>
    <name>TTunerDataPanel</name>
    <message>
        <source>L-trinn, minste rele (nH)</source>
        <translation>L step, smallest relay (nH)</translation>
    </message>
    <message>
        <source>Antall L-releer</source>
        <translation>Number of L relays</translation>
    </message>
    <message>
        <source>Minimum L (µH)</source>
        <translation>Minimum L (µH)</translation>
    </message>
    <message>
        <source>Det som er igjen med alle spolereleer av (ledninger, releer). Alltid med i serie.</source>
        <translation>What remains with all coil relays off (wiring, relays). Always in series.</translation>
    </message>
    <message>
        <source>Kontaktinduktans (nH/rele)</source>
        <translation>Contact inductance (nH/relay)</translation>
    </message>
    <message>
        <source>Induktansen i kontaktene på et rele som kortslutter spolen sin. Kommer i tillegg for hver kortsluttet spole.</source>
        <translation>The inductance of the contacts of a relay that shorts its coil. Added for every shorted coil.</translation>
    </message>
    <message>
        <source>C-trinn, minste rele (pF)</source>
        <translation>C step, smallest relay (pF)</translation>
    </message>
    <message>
        <source>Antall C-releer</source>
        <translation>Number of C relays</translation>
    </message>
    <message>
        <source>Strøkapasitans inngang (pF)</source>
        <translation>Stray capacitance at input (pF)</translation>
    </message>
    <message>
        <source>Fast kapasitans på inngangen (sendersiden): printbaner, kontakter og koblinger. Alltid med, i begge koblinger.</source>
        <translation>Fixed capacitance at the input (transmitter side): PCB traces, connectors and wiring. Always there, in both couplings.</translation>
    </message>
    <message>
        <source>Ekstra C ved antennen (pF)</source>
        <translation>Extra C at the antenna (pF)</translation>
    </message>
    <message>
        <source>Kondensator som kan kobles inn på antennesiden (Pi), 0 = ingen</source>
        <translation>Capacitor that can be switched in on the antenna side (Pi), 0 = none</translation>
    </message>
    <message>
        <source>Forbikobling (antennen rett igjennom)</source>
        <translation>Bypass (antenna straight through)</translation>
    </message>
    <message>
        <source>Hva som skjer når du endrer L-trinn eller C-trinn for en tuner fra lista:
skaler hele rekken = alle verdiene ganges med samme faktor (forholdet mellom dem beholdes)
bare minste verdi = bare den minste spolen/kondensatoren endres</source>
        <translation>What happens when you change the L step or C step of a tuner from the list:
scale the whole series = all values are multiplied by the same factor (their ratios are kept)
smallest value only = only the smallest coil/capacitor changes</translation>
    </message>
    <message>
        <source>Endring av minste trinn</source>
        <translation>Change of the smallest step</translation>
    </message>
    <message>
        <source>skaler hele rekken</source>
        <translation>scale the whole series</translation>
    </message>
    <message>
        <source>bare minste verdi</source>
        <translation>smallest value only</translation>
    </message>
    <message>
        <source>Tilbake&amp;still</source>
        <translation>Re&amp;vert</translation>
    </message>
    <message>
        <source>Hent verdiene fra tunerfilen igjen (endringene forkastes)</source>
        <translation>Read the values from the tuner file again (the changes are discarded)</translation>
    </message>
    <message>
        <source>&amp;Ny tuner …</source>
        <translation>&amp;New tuner …</translation>
    </message>
    <message>
        <source>Legg til en ny egen tuner, med alle felt tomme</source>
        <translation>Add a new tuner of your own, with all fields empty</translation>
    </message>
    <message>
        <source>Kop&amp;ier …</source>
        <translation>Co&amp;py …</translation>
    </message>
    <message>
        <source>Lagre valgt tuner (eller de binære verdiene) som en ny egen tuner</source>
        <translation>Save the chosen tuner (or the binary values) as a new tuner of your own</translation>
    </message>
    <message>
        <source>R&amp;ediger …</source>
        <translation>&amp;Edit …</translation>
    </message>
    <message>
        <source>Endre valgt tuner. En predefinert tuner endres ikke: det lages en egen utgave med eget navn</source>
        <translation>Change the chosen tuner. A predefined tuner is not changed: a copy of your own with its own name is made</translation>
    </message>
    <message>
        <source>&amp;Mapper …</source>
        <translation>Folde&amp;rs …</translation>
    </message>
    <message>
        <source>Fra tunerfilen; endres med «Rediger …»</source>
        <translation>From the tuner file; changed with “Edit …”</translation>
    </message>
    <message>
        <source>Tuneren kobler antennen rett til senderen når den alene har SWR ≤ %1 eller tuneren ikke gjør den bedre</source>
        <translation>The tuner connects the antenna straight to the transmitter when it alone has SWR ≤ %1 or the tuner does not make it better</translation>
    </message>
</context>
<context>
    <name>TTunerPanel</name>
    <message>
        <source>Tuner</source>
        <translation>Tuner</translation>
    </message>
    <message>
        <source>Frekvens (MHz)</source>
        <translation>Frequency (MHz)</translation>
    </message>
</context>
<context>
    <name>TableCopy</name>
    <message>
        <source>Kopier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Merk alt</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>Touchstone</name>
    <message>
        <source>Linje %1: referansemotstanden «%2» må være større enn 0 Ω.</source>
        <translation>Line %1: the reference resistance “%2” must be greater than 0 Ω.</translation>
    </message>
    <message>
        <source>Linje %1: «%2» har desimalkomma; Touchstone-filer skriver tall med punktum.</source>
        <translation>Line %1: “%2” has a decimal comma; Touchstone files write numbers with a point.</translation>
    </message>
    <message>
        <source>Linje %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Linje %1: opsjonslinjen er lengre enn %2 tegn.</source>
        <translation>Line %1: the option line is longer than %2 characters.</translation>
    </message>
    <message>
        <source>Linje %1: bare S-, Y- og Z-parametre støttes (filen har %2).</source>
        <translation>Line %1: only S, Y and Z parameters are supported (the file has %2).</translation>
    </message>
    <message>
        <source>nøkkelordet mangler «]».</source>
        <translation>the keyword lacks “]”.</translation>
    </message>
    <message>
        <source>Linje %1: «%2» er ikke et antall porter.</source>
        <translation>Line %1: “%2” is not a number of ports.</translation>
    </message>
    <message>
        <source>filer med blandet modus ([Mixed-Mode Order]) støttes ikke.</source>
        <translation>mixed-mode files ([Mixed-Mode Order]) are not supported.</translation>
    </message>
    <message>
        <source>Linje %1: Z- og Y-parametre leses bare fra filer med én eller to porter (filen har %2).</source>
        <translation>Line %1: Z and Y parameters are read only from files with one or two ports (the file has %2).</translation>
    </message>
    <message>
        <source>forventet frekvens og to verdier.</source>
        <translation>expected a frequency and two values.</translation>
    </message>
    <message>
        <source>Linje %1: frekvensen har for få verdier for en fil med %2 porter.</source>
        <translation>Line %1: the frequency has too few values for a file with %2 ports.</translation>
    </message>
    <message>
        <source>filen sier %1 frekvenser, men har %2</source>
        <translation>the file says %1 frequencies but has %2</translation>
    </message>
    <message>
        <source>S11 fra en toportsfil</source>
        <translation>S11 from a two-port file</translation>
    </message>
    <message>
        <source>S11 fra en fil med %1 porter</source>
        <translation>S11 from a file with %1 ports</translation>
    </message>
</context>
<context>
    <name>TunerEditor</name>
    <message>
        <source>Navn (unikt i lista)</source>
        <translation>Name (unique in the list)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Kobling</source>
        <translation>Coupling</translation>
    </message>
    <message>
        <source>Trinnløs T/Pi, fra senderen:  minste – største</source>
        <translation>Stepless T/Pi, from the transmitter:  smallest – largest</translation>
    </message>
    <message>
        <source>Spoler, µH per rele (BalansertL: per side)</source>
        <translation>Coils, µH per relay (Balanced L: per side)</translation>
    </message>
    <message>
        <source>Kondensatorer, pF per rele (BalansertL: per side)</source>
        <translation>Capacitors, pF per relay (Balanced L: per side)</translation>
    </message>
    <message>
        <source>Binært: antall L / minste µH</source>
        <translation>Binary: number of L / smallest µH</translation>
    </message>
    <message>
        <source>Binært: antall C / minste pF</source>
        <translation>Binary: number of C / smallest pF</translation>
    </message>
    <message>
        <source>Fyll binært</source>
        <translation>Fill binary</translation>
    </message>
    <message>
        <source>Fyller listene over: minste verdi, så ×2 for hvert rele</source>
        <translation>Fills the lists above: the smallest value, then ×2 for every relay</translation>
    </message>
    <message>
        <source>Kondensatorbank/parallellgren sitter på</source>
        <translation>Capacitor bank/shunt branch sits on</translation>
    </message>
    <message>
        <source>Ekstra C på antennesiden (pF per rele, skill med ;), Pi</source>
        <translation>Extra C, antenna side (pF per relay, separate with ;), Pi</translation>
    </message>
    <message>
        <source>Minimum L (µH), alltid med; 0 = ingen</source>
        <translation>Minimum L (µH), always there; 0 = none</translation>
    </message>
    <message>
        <source>Kontaktinduktans (nH per rele), L/BalansertL</source>
        <translation>Contact inductance (nH per relay), L/Balanced L</translation>
    </message>
    <message>
        <source>Største effekt (W), valgfritt</source>
        <translation>Maximum power (W), optional</translation>
    </message>
    <message>
        <source>Forbikobling: kobler antennen rett til senderen når den er god nok</source>
        <translation>Bypass: connects the antenna straight to the transmitter when it is good enough</translation>
    </message>
    <message>
        <source>Tuneren har et forbikoblingsrelé og lar en antenne være i fred som alene har SWR ≤ %1 eller ikke blir bedre med tuneren</source>
        <translation>The tuner has a bypass relay and leaves alone an antenna that on its own has SWR ≤ %1 or is not improved by the tuner</translation>
    </message>
    <message>
        <source>Q for spolen, valgfritt</source>
        <translation>Q of the coil, optional</translation>
    </message>
    <message>
        <source>Q for spolen mot frekvens (MHz:Q; …)</source>
        <translation>Q of the coil against frequency (MHz:Q; …)</translation>
    </message>
    <message>
        <source>Q for kondensatoren, valgfritt</source>
        <translation>Q of the capacitor, optional</translation>
    </message>
    <message>
        <source>Kontaktmotstand per rele (mΩ), valgfritt</source>
        <translation>Contact resistance per relay (mΩ), optional</translation>
    </message>
    <message>
        <source>Fast seriemotstand (mΩ), valgfritt</source>
        <translation>Fixed series resistance (mΩ), optional</translation>
    </message>
    <message>
        <source>Strøkapasitans på inngangen (pF)</source>
        <translation>Stray capacitance at the input (pF)</translation>
    </message>
    <message>
        <source>Oppgitt tilpasningsområde</source>
        <translation>Stated matching range</translation>
    </message>
    <message>
        <source>Sikkerhet for verdiene</source>
        <translation>Confidence in the values</translation>
    </message>
    <message>
        <source>Kilde (hvor verdiene er hentet)</source>
        <translation>Source (where the values come from)</translation>
    </message>
    <message>
        <source>Merknad</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Linjetuner (Kobling = Linje): beregn biter</source>
        <translation>Line tuner (Coupling = Line tuner): compute the pieces</translation>
    </message>
    <message>
        <source>Kabel</source>
        <translation>Cable</translation>
    </message>
    <message>
        <source>Antall bit</source>
        <translation>Number of pieces</translation>
    </message>
    <message>
        <source>Seksjon 1 (antennen)</source>
        <translation>Section 1 (antenna)</translation>
    </message>
    <message>
        <source>Seksjon 2 (senderen)</source>
        <translation>Section 2 (transmitter)</translation>
    </message>
    <message>
        <source>Laveste frekvens (MHz)</source>
        <translation>Lowest frequency (MHz)</translation>
    </message>
    <message>
        <source>Den lengste biten i hver seksjon blir λ/4 på denne frekvensen</source>
        <translation>The longest piece in each section becomes λ/4 at this frequency</translation>
    </message>
    <message>
        <source>Beregn biter</source>
        <translation>Compute pieces</translation>
    </message>
    <message>
        <source>Binære lengder i hver seksjon: lengste bit λ/4 ved laveste frekvens, de andre λ/8, λ/16 …
Erstatter listen under.</source>
        <translation>Binary lengths in each section: the longest piece λ/4 at the lowest frequency, the others λ/8, λ/16 …
Replaces the list below.</translation>
    </message>
    <message>
        <source>Bitene, én per linje fra antennen (kan rettes):
kabeltype; lengde i meter</source>
        <translation>The pieces, one per line from the antenna (can be edited):
cable type; length in metres</translation>
    </message>
    <message>
        <source>Lagre</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TunerEditorRules</name>
    <message>
        <source>Element %1 (bare T og Pi)</source>
        <translation>Element %1 (T and Pi only)</translation>
    </message>
    <message>
        <source> i serie</source>
        <translation> in series</translation>
    </message>
    <message>
        <source> til jord</source>
        <translation> to ground</translation>
    </message>
    <message>
        <source> (sender)</source>
        <translation> (transmitter)</translation>
    </message>
    <message>
        <source> (antenne)</source>
        <translation> (antenna)</translation>
    </message>
    <message>
        <source>Skriv minste spole (µH) og minste kondensator (pF) som positive tall.</source>
        <translation>Write the smallest coil (µH) and the smallest capacitor (pF) as positive numbers.</translation>
    </message>
    <message>
        <source>Skriv laveste frekvens tuneren skal brukes på, i MHz (f.eks. 3.5).</source>
        <translation>Write the lowest frequency the tuner is to be used on, in MHz (e.g. 3.5).</translation>
    </message>
    <message>
        <source>Velg forskjellig kabeltype i de to seksjonene (med samme kabel blir det én seksjon).</source>
        <translation>Choose different cable types for the two sections (with the same cable it is one section).</translation>
    </message>
    <message>
        <source>Skriv 1–%1 biter.</source>
        <translation>Write 1–%1 bits.</translation>
    </message>
    <message>
        <source>Feil på linje %1.</source>
        <translation>Error on line %1.</translation>
    </message>
    <message>
        <source>Feil på linje %1: </source>
        <translation>Error on line %1: </translation>
    </message>
    <message>
        <source>%1 biter, %2 kombinasjoner, samlet %3 m</source>
        <translation>%1 bits, %2 combinations, %3 m in all</translation>
    </message>
    <message>
        <source>Seksjon %1: %2 × %3, lengste = λ/4 ved %4 MHz</source>
        <translation>Section %1: %2 × %3, longest = λ/4 at %4 MHz</translation>
    </message>
    <message>
        <source>Linjetuner: en fast spole i serie ved antennen (ledninger, releer), alltid med. 0 = ingen; en ny linjetuner har 0.</source>
        <translation>Line tuner: a fixed coil in series at the antenna (wires, relays), always in circuit. 0 = none; a new line tuner has 0.</translation>
    </message>
    <message>
        <source>Trinnløs T/Pi: nedre grense for spolene. En spole stilles aldri lavere, selv om elementets minste verdi er lavere. 0 = ingen grense.</source>
        <translation>Stepless T/Pi: lower limit of the coils. A coil is never set lower, even if the element’s smallest value is lower. 0 = no limit.</translation>
    </message>
    <message>
        <source>Nedre grense for spolen: det som er igjen med alle spolereleer av (ledninger, releer), alltid med i serie. 0 = ingen.</source>
        <translation>Lower limit of the coil: what remains with all coil relays off (wires, relays), always in series. 0 = none.</translation>
    </message>
    <message>
        <source>element %1: </source>
        <translation>element %1: </translation>
    </message>
    <message>
        <source> → fast </source>
        <translation> → fixed </translation>
    </message>
    <message>
        <source>Tuneren må ha et navn.</source>
        <translation>The tuner must have a name.</translation>
    </message>
    <message>
        <source>Element %1: skriv minste og største verdi som positive tall (største ≥ minste).</source>
        <translation>Element %1: write the smallest and largest value as positive numbers (largest ≥ smallest).</translation>
    </message>
    <message>
        <source>Linjetuneren må ha 1–%1 biter.</source>
        <translation>The line tuner must have 1–%1 bits.</translation>
    </message>
    <message>
        <source>Linjebit på linje %1: skriv «kabeltype; lengde i m» med en kabeltype fra listen.</source>
        <translation>Line bit on line %1: write “cable type; length in m” with a cable type from the list.</translation>
    </message>
    <message>
        <source>Linjebit på linje %1: </source>
        <translation>Line bit on line %1: </translation>
    </message>
    <message>
        <source>Spolene: skriv 1–12 positive verdier i µH, skilt med semikolon (f.eks. 0.05; 0.11; 0.22).</source>
        <translation>Coils: write 1–12 positive values in µH, separated by semicolons (e.g. 0.05; 0.11; 0.22).</translation>
    </message>
    <message>
        <source>Kondensatorene: skriv 1–12 positive verdier i pF, skilt med semikolon (f.eks. 10; 22; 47).</source>
        <translation>Capacitors: write 1–12 positive values in pF, separated by semicolons (e.g. 10; 22; 47).</translation>
    </message>
    <message>
        <source>Ekstra C på antennesiden: skriv positive verdier i pF, skilt med semikolon (f.eks. 100; 6), eller la feltet stå tomt.</source>
        <translation>Extra C on the antenna side: write positive values in pF, separated by semicolons (e.g. 100; 6), or leave the field empty.</translation>
    </message>
    <message>
        <source>Minimum L: skriv et tall i µH, f.eks. 0.35, 0,35 eller 0,35 µH (0 = ingen, tomt felt = 0,2).</source>
        <translation>Minimum L: write a number in µH, e.g. 0.35, 0,35 or 0,35 µH (0 = none, empty field = 0,2).</translation>
    </message>
    <message>
        <source>Kontaktinduktans: skriv et tall i nH, f.eks. 20 eller 20 nH (0 = ingen, tomt felt = 20).</source>
        <translation>Contact inductance: write a number in nH, e.g. 20 or 20 nH (0 = none, empty field = 20).</translation>
    </message>
    <message>
        <source>Q mot frekvens: skriv par MHz:Q skilt med semikolon (f.eks. 1.8:120; 7:180; 28:150), eller la feltet stå tomt.</source>
        <translation>Q against frequency: write pairs MHz:Q separated by semicolons (e.g. 1.8:120; 7:180; 28:150), or leave the field empty.</translation>
    </message>
    <message>
        <source>Kabeltyper (skriv navnet som her):
</source>
        <translation>Cable types (write the name as here):
</translation>
    </message>
    <message>
        <source>
Mellom balansert stige og koaks forutsettes balun.</source>
        <translation>
A balun is assumed between balanced ladder line and coax.</translation>
    </message>
    <message>
        <source>Minimum L %1 µH hever minste L:</source>
        <translation>Minimum L %1 µH raises the smallest L:</translation>
    </message>
    <message>
        <source>Navnet «%1» er allerede i bruk av en annen tuner. Velg et annet navn.</source>
        <translation>The name “%1” is already used by another tuner. Choose another name.</translation>
    </message>
</context>
<context>
    <name>TunerKinds</name>
    <message>
        <source>L (releer)</source>
        <translation>L (relays)</translation>
    </message>
    <message>
        <source>balansert L</source>
        <translation>balanced L</translation>
    </message>
    <message>
        <source>linjetuner</source>
        <translation>line tuner</translation>
    </message>
    <message>
        <source>T (trinnløs)</source>
        <translation>T (stepless)</translation>
    </message>
    <message>
        <source>Pi (trinnløs)</source>
        <translation>Pi (stepless)</translation>
    </message>
    <message>
        <source>L</source>
        <extracomment>the tuner editor&apos;s choice of kind: a relay L network</extracomment>
        <translation>L</translation>
    </message>
    <message>
        <source>BalansertL</source>
        <extracomment>the tuner editor&apos;s choice of kind: a balanced relay L network</extracomment>
        <translation>Balanced L</translation>
    </message>
    <message>
        <source>Linje</source>
        <extracomment>the tuner editor&apos;s choice of kind: a tuner of switched pieces of line</extracomment>
        <translation>Line tuner</translation>
    </message>
    <message>
        <source>T høypass</source>
        <translation>T high-pass</translation>
    </message>
    <message>
        <source>T lavpass</source>
        <translation>T low-pass</translation>
    </message>
    <message>
        <source>Pi lavpass</source>
        <translation>Pi low-pass</translation>
    </message>
    <message>
        <source>Pi høypass</source>
        <translation>Pi high-pass</translation>
    </message>
</context>
<context>
    <name>TunerLib</name>
    <message>
        <source>Element%1: skriv «C; minste pF; største pF» eller «L; minste µH; største µH» (minste &gt; 0, største ≥ minste)</source>
        <translation>Element%1: write “C; smallest pF; largest pF” or “L; smallest µH; largest µH” (smallest &gt; 0, largest ≥ smallest)</translation>
    </message>
    <message>
        <source>lengden «%1» er for lang; en linjebit kan være høyst %2 m</source>
        <translation>the length “%1” is too long; a line bit can be at most %2 m</translation>
    </message>
    <message>
        <source>er ikke tekst i UTF-8</source>
        <translation>is not text in UTF-8</translation>
    </message>
    <message>
        <source>mangler linjen [Tuner]</source>
        <translation>lacks the line [Tuner]</translation>
    </message>
    <message>
        <source>L_uH: skriv 1–12 positive tall skilt med semikolon (f.eks. 0.05; 0.11; 0.22)</source>
        <translation>L_uH: write 1–12 positive numbers separated by semicolons (e.g. 0.05; 0.11; 0.22)</translation>
    </message>
    <message>
        <source>C_pF: skriv 1–12 positive tall skilt med semikolon (f.eks. 10; 22; 47)</source>
        <translation>C_pF: write 1–12 positive numbers separated by semicolons (e.g. 10; 22; 47)</translation>
    </message>
    <message>
        <source>Bit%1: skriv «kabeltype; lengde i m» med en kjent kabeltype</source>
        <translation>Bit%1: write “cable type; length in m” with a known cable type</translation>
    </message>
    <message>
        <source>linjetuner uten Bit1=…</source>
        <translation>line tuner without Bit1=…</translation>
    </message>
    <message>
        <source>EkstraCAntenne_pF har mer enn 12 verdier; ekstra C på antennesiden er ikke brukt</source>
        <translation>EkstraCAntenne_pF has more than 12 values; the extra C on the antenna side is not used</translation>
    </message>
    <message>
        <source>kan ikke åpnes (%1)</source>
        <translation>cannot be opened (%1)</translation>
    </message>
    <message>
        <source>%1 ville bli lest inn igjen med en annen verdi</source>
        <translation>%1 would be read back with another value</translation>
    </message>
    <message>
        <source>Element%1 ville bli lest inn igjen med en annen verdi</source>
        <translation>Element%1 would be read back with another value</translation>
    </message>
    <message>
        <source>Bit%1 ville bli lest inn igjen med en annen verdi</source>
        <translation>Bit%1 would be read back with another value</translation>
    </message>
    <message>
        <source>mangler filnavn</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>tuneren ville ikke bli lest inn igjen slik den er, så ingenting er lagret:
%1</source>
        <translation>the tuner would not be read back as it is, so nothing is saved:
%1</translation>
    </message>
    <message>
        <source>mappen kan ikke lages (%1)</source>
        <translation>the folder cannot be made (%1)</translation>
    </message>
    <message>
        <source>filen «%1» er skrivebeskyttet og blir ikke erstattet; tuneren kan lagres under et nytt navn med «Kopier …» eller «Lagre som ny …»</source>
        <translation>the file “%1” is write-protected and is not replaced; the tuner can be saved under a new name with “Copy …” or “Save as new …”</translation>
    </message>
    <message>
        <source>Navnet «%1» er allerede i bruk av en annen tuner (%2), lagret etter at lista ble lest inn, kanskje fra et annet Vindulo-vindu. Velg et annet navn.</source>
        <translation>The name “%1” is already used by another tuner (%2), saved after the list was read, perhaps from another Vindulo window. Choose another name.</translation>
    </message>
    <message>
        <source>filen «%1» er skrivebeskyttet, så tuneren flyttes ikke til «%2»; den kan lagres under et nytt navn med «Kopier …»</source>
        <translation>the file “%1” is write-protected, so the tuner is not moved to “%2”; it can be saved under a new name with “Copy …”</translation>
    </message>
    <message>
        <source>den gamle filen «%1» kunne ikke slettes (%2), så tuneren er ikke flyttet til «%3»</source>
        <translation>the old file “%1” could not be deleted (%2), so the tuner is not moved to “%3”</translation>
    </message>
    <message>
        <source>den gamle filen «%1» kunne ikke slettes (%2), og den nye filen «%3» kunne heller ikke fjernes igjen (%4)</source>
        <translation>the old file “%1” could not be deleted (%2), and the new file “%3” could not be removed again either (%4)</translation>
    </message>
    <message>
        <source>Tuneren er lagret i «%1». Den gamle filen «%2» er ikke slettet, fordi den er endret eller byttet ut utenfor programmet etter at tuneren ble lest inn.</source>
        <translation>The tuner is saved in “%1”. The old file “%2” is not deleted, because it was changed or replaced outside the program after the tuner was read.</translation>
    </message>
    <message>
        <source>Bit%1: %2</source>
        <translation>Bit%1: %2</translation>
    </message>
    <message>
        <source>Element%1 skal være %2 i %3</source>
        <extracomment>%3 is the tuner&apos;s kind as the editor&apos;s list shows it, e.g. &quot;T høypass&quot;.</extracomment>
        <translation>Element%1 must be %2 in %3</translation>
    </message>
</context>
<context>
    <name>TunerRank</name>
    <message>
        <source>Egendefinert (binære releer)</source>
        <translation>Custom (binary relays)</translation>
    </message>
    <message>
        <source>Forbikoblet på %1 av %2 målte punkter</source>
        <translation>Bypassed at %1 of %2 measured points</translation>
    </message>
    <message>
        <source>Antennen er hentet fra angitt impedans; tunervalget bruker bare S1P-filen.</source>
        <translation>The antenna comes from the typed impedance; the tuner choice uses only the S1P file.</translation>
    </message>
    <message>
        <source>Last inn en S1P-fil som dekker minst ett amatørbånd.</source>
        <translation>Load an S1P file that covers at least one amateur band.</translation>
    </message>
    <message>
        <source>Målingen (%1 – %2 MHz) har ingen punkter i noe amatørbånd. Last inn en S1P-fil som dekker minst ett amatørbånd for å sammenligne tunerne.</source>
        <translation>The measurement (%1 – %2 MHz) has no points in any amateur band. Load an S1P file that covers at least one amateur band to compare the tuners.</translation>
    </message>
    <message>
        <source>Ingen tunere å sammenligne.</source>
        <translation>No tuners to compare.</translation>
    </message>
    <message>
        <source>). Rekkefølge: innenfor maks effekt før over; tilpasset i alle bånd (dårligste beste SWR ≤ %1) etter minst største tap; så flest bånd tilpasset, så lavest dårligste SWR.</source>
        <translation>). Order: within maximum power before above it; matched in all bands (worst best SWR ≤ %1) by least largest loss; then most bands matched, then lowest worst SWR.</translation>
    </message>
    <message>
        <source>%1 av %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Plass i rangeringen</source>
        <translation>Place in the ranking</translation>
    </message>
    <message>
        <source>Tuner</source>
        <translation>Tuner</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>bånd
tilpasset</source>
        <translation>bands
matched</translation>
    </message>
    <message>
        <source>Bånd der dårligste beste SWR er %1 eller bedre i hele båndet</source>
        <translation>Bands where the worst best SWR is %1 or better across the whole band</translation>
    </message>
    <message>
        <source>dårligste
SWR</source>
        <translation>worst
SWR</translation>
    </message>
    <message>
        <source>Dårligste beste SWR over alle bånd</source>
        <translation>Worst best SWR over all bands</translation>
    </message>
    <message>
        <source>største
tap (dB)</source>
        <translation>largest
loss (dB)</translation>
    </message>
    <message>
        <source>Største samlede tap (tuner og kabel) over alle bånd</source>
        <translation>Largest total loss (tuner and cable) over all bands</translation>
    </message>
    <message>
        <source>
tap (dB)</source>
        <translation>
loss (dB)</translation>
    </message>
    <message>
        <source> U C
(V topp)</source>
        <translation> U C
(V peak)</translation>
    </message>
    <message>
        <source> U L
(V topp)</source>
        <translation> U L
(V peak)</translation>
    </message>
    <message>
        <source>Effekt</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Effekten fra senderen mot tunerens oppgitte maks effekt</source>
        <translation>The transmitter’s power against the tuner’s stated maximum power</translation>
    </message>
    <message>
        <source>Over tunerens maks effekt (%1 W): rangert etter tunerne som tåler %2 W</source>
        <translation>Above the tuner’s maximum power (%1 W): ranked after the tuners that take %2 W</translation>
    </message>
    <message>
        <source>, egen</source>
        <translation>, own</translation>
    </message>
    <message>
        <source>Med forbikobling</source>
        <translation>With bypass</translation>
    </message>
    <message>
        <source>En linjetuner har ingen spole</source>
        <translation>A line tuner has no coil</translation>
    </message>
    <message>
        <source>Tunerfilen oppgir ingen maks effekt</source>
        <translation>The tuner file states no maximum power</translation>
    </message>
    <message>
        <source>over maks %1 W</source>
        <translation>above max %1 W</translation>
    </message>
    <message>
        <source>Effekten fra senderen (%1 W) er større enn tunerens maks effekt (%2 W).</source>
        <translation>The transmitter’s power (%1 W) is greater than the tuner’s maximum power (%2 W).</translation>
    </message>
    <message>
        <source>maks %1 W</source>
        <translation>max %1 W</translation>
    </message>
    <message>
        <source> (endret)</source>
        <translation> (changed)</translation>
    </message>
    <message numerus="yes">
        <source>%n tunere sammenlignet med %1 W</source>
        <translation>
            <numerusform>%n tuner compared at %1 W</numerusform>
            <numerusform>%n tuners compared at %1 W</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> på %n målepunkter (</source>
        <translation>
            <numerusform> on %n measured point (</numerusform>
            <numerusform> on %n measured points (</numerusform>
        </translation>
    </message>
    <message>
        <source>Dårligste beste SWR i %1</source>
        <translation>Worst best SWR in %1</translation>
    </message>
    <message>
        <source>Største samlede tap (tuner og kabel) i %1</source>
        <translation>Largest total loss (tuner and cable) in %1</translation>
    </message>
    <message>
        <source>Største toppspenning over en kondensator (eller linjebit) i %1</source>
        <translation>Highest peak voltage across a capacitor (or line bit) in %1</translation>
    </message>
    <message>
        <source>Største toppspenning over en spole i %1</source>
        <translation>Highest peak voltage across a coil in %1</translation>
    </message>
    <message>
        <source>Største strøm (RMS) i en spole (eller linjebit) i %1</source>
        <translation>Highest current (RMS) in a coil (or line bit) in %1</translation>
    </message>
</context>
<context>
    <name>TunerSpec</name>
    <message>
        <source> · beregnet for %1 MHz og høyere</source>
        <translation> · designed for %1 MHz and up</translation>
    </message>
    <message>
        <source>(frekvensen er under det tuneren er beregnet for)</source>
        <translation>(the frequency is below what the tuner is designed for)</translation>
    </message>
    <message>
        <source>Minimum L %1 µH i serie mot antennen</source>
        <translation>Minimum L %1 µH in series towards the antenna</translation>
    </message>
    <message>
        <source>Sikkerhet: </source>
        <translation>Confidence: </translation>
    </message>
    <message>
        <source>, trinnløs, fra senderen:</source>
        <translation>, stepless, from the transmitter:</translation>
    </message>
    <message>
        <source> · maks %1 W</source>
        <translation> · max %1 W</translation>
    </message>
    <message>
        <source>Tilpasningsområde: </source>
        <translation>Matching range: </translation>
    </message>
    <message>
        <source>Linjetuner, %1 biter (%2 kombinasjoner), fra antennen:</source>
        <translation>Line tuner, %1 bits (%2 combinations), from the antenna:</translation>
    </message>
    <message>
        <source>Samlet %1 m</source>
        <translation>Total %1 m</translation>
    </message>
    <message>
        <source>L %1 – %2 µH (maks X_L %3 Ω), C 0 – %4 pF (X_C ved maks C %5 Ω)</source>
        <translation>L %1 – %2 µH (max X_L %3 Ω), C 0 – %4 pF (X_C at max C %5 Ω)</translation>
    </message>
    <message>
        <source>Minimum L %1 µH + kontakter %2 nH per kortsluttet spole</source>
        <translation>Minimum L %1 µH + contacts %2 nH per shorted coil</translation>
    </message>
    <message>
        <source>Balansert L, per side: L %1 – %2 µH, C 0 – %3 pF</source>
        <translation>Balanced L, per side: L %1 – %2 µH, C 0 – %3 pF</translation>
    </message>
    <message>
        <source>Sidene alltid likt; fra linja 2 × L og C / 2</source>
        <translation>Both sides always alike; from the line 2 × L and C / 2</translation>
    </message>
    <message>
        <source>Per side: min. L %1 µH + %2 nH per kortsluttet spole</source>
        <translation>Per side: min. L %1 µH + %2 nH per shorted coil</translation>
    </message>
    <message>
        <source>Releer L: </source>
        <translation>Relays L: </translation>
    </message>
    <message>
        <source>Releer C: </source>
        <translation>Relays C: </translation>
    </message>
    <message>
        <source>Parallellgrenen: </source>
        <translation>Shunt branch: </translation>
    </message>
    <message>
        <source>C-banken: </source>
        <translation>C bank: </translation>
    </message>
    <message>
        <source> · ekstra </source>
        <translation> · extra </translation>
    </message>
    <message>
        <source> pF på antennesiden (Pi, hver for seg)</source>
        <translation> pF on the antenna side (Pi, each on its own)</translation>
    </message>
    <message>
        <source> · ekstra %1 pF på antennesiden (Pi)</source>
        <translation> · extra %1 pF on the antenna side (Pi)</translation>
    </message>
    <message>
        <source>Maks %1 W</source>
        <translation>Max %1 W</translation>
    </message>
    <message>
        <source>kontaktmotstand %1 mΩ per rele</source>
        <translation>contact resistance %1 mΩ per relay</translation>
    </message>
    <message>
        <source>Oppgitt tilpasningsområde: </source>
        <translation>Stated matching range: </translation>
    </message>
    <message>
        <source>Binære releer: X_L per trinn %1 Ω, minste C %2 pF</source>
        <translation>Binary relays: X_L per step %1 Ω, smallest C %2 pF</translation>
    </message>
</context>
<context>
    <name>UnsavedChanges</name>
    <message>
        <source>Endret tuner</source>
        <translation>Changed tuner</translation>
    </message>
    <message>
        <source>Du har endret tunerdata for «%1» (%2), og endringene er ikke lagret.

Vil du lagre endringene?</source>
        <translation>You have changed the tuner data of “%1” (%2), and the changes are not saved.

Do you want to save the changes?</translation>
    </message>
    <message>
        <source>Lagre i «%1»</source>
        <translation>Save in “%1”</translation>
    </message>
    <message>
        <source>Du har endret tunerdata for «%1» (%2), og endringene er ikke lagret.

«%1» er predefinert og endres ikke. Vil du lagre endringene som en egen tuner?</source>
        <translation>You have changed the tuner data of “%1” (%2), and the changes are not saved.

“%1” is predefined and is not changed. Do you want to save the changes as an own tuner?</translation>
    </message>
    <message>
        <source>Lagre som ny …</source>
        <translation>Save as new …</translation>
    </message>
    <message>
        <source>Forkast</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Navnet kan ikke være tomt.</source>
        <translation>The name cannot be empty.</translation>
    </message>
    <message>
        <source>Det finnes allerede en tuner som heter «%1». Velg et annet navn.</source>
        <translation>There is already a tuner called “%1”. Choose another name.</translation>
    </message>
</context>
</TS>
