<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb" sourcelanguage="nb_NO">
<context>
    <name>AntennaTexts</name>
    <message numerus="yes">
        <source>%n punkter med |Γ| &gt; 1 brukes ikke (målingen er trolig ikke kalibrert)</source>
        <translation>
            <numerusform>%n punkt med |Γ| &gt; 1 brukes ikke (målingen er trolig ikke kalibrert)</numerusform>
            <numerusform>%n punkter med |Γ| &gt; 1 brukes ikke (målingen er trolig ikke kalibrert)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n punkter med R &lt; 0 ved antennen brukes ikke (mer tap enn kabelen har: stemmer kabel og lengde?)</source>
        <translation>
            <numerusform>%n punkt med R &lt; 0 ved antennen brukes ikke (mer tap enn kabelen har: stemmer kabel og lengde?)</numerusform>
            <numerusform>%n punkter med R &lt; 0 ved antennen brukes ikke (mer tap enn kabelen har: stemmer kabel og lengde?)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n punkter ved 0 Hz eller lavere brukes ikke</source>
        <translation>
            <numerusform>%n punkt ved 0 Hz eller lavere brukes ikke</numerusform>
            <numerusform>%n punkter ved 0 Hz eller lavere brukes ikke</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AsdMeasurement</name>
    <message numerus="yes">
        <source>%n punkter uten verdi hoppet over</source>
        <translation>
            <numerusform>%n punkt uten verdi hoppet over</numerusform>
            <numerusform>%n punkter uten verdi hoppet over</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CmdRank</name>
    <message numerus="yes">
        <source>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</source>
        <translation>
            <numerusform>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</numerusform>
            <numerusform>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message numerus="yes">
        <source>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</source>
        <translation>
            <numerusform>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</numerusform>
            <numerusform>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvMeasurement</name>
    <message numerus="yes">
        <source>%n linjer uten verdi hoppet over</source>
        <translation>
            <numerusform>%n linje uten verdi hoppet over</numerusform>
            <numerusform>%n linjer uten verdi hoppet over</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FreqCurves</name>
    <message numerus="yes">
        <source>%n punkter gir ingen mulig antenne med fødekabelen og brukes ikke</source>
        <translation>
            <numerusform>%n punkt gir ingen mulig antenne med fødekabelen og brukes ikke</numerusform>
            <numerusform>%n punkter gir ingen mulig antenne med fødekabelen og brukes ikke</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartupChecks</name>
    <message numerus="yes">
        <source>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</source>
        <translation>
            <numerusform>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</numerusform>
            <numerusform>%n tunerfil(er) kunne ikke leses og er ikke med i lista:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TunerRank</name>
    <message numerus="yes">
        <source>%n tunere sammenlignet med %1 W</source>
        <translation>
            <numerusform>%n tuner sammenlignet med %1 W</numerusform>
            <numerusform>%n tunere sammenlignet med %1 W</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> på %n målepunkter (</source>
        <translation>
            <numerusform> på %n målepunkt (</numerusform>
            <numerusform> på %n målepunkter (</numerusform>
        </translation>
    </message>
</context>
</TS>
