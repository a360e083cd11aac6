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
