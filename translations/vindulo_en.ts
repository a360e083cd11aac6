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
        <translation>Coils, µH per relay (BalansertL: per side)</translation>
    </message>
    <message>
        <source>Kondensatorer, pF per rele (BalansertL: per side)</source>
        <translation>Capacitors, pF per relay (BalansertL: per side)</translation>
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
        <translation>Contact inductance (nH per relay), L/BalansertL</translation>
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
        <translation>Line tuner (Coupling = Linje): compute the pieces</translation>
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
</TS>
