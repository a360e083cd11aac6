<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb" sourcelanguage="nb_NO">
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
    <name>CsvMeasurement</name>
    <message numerus="yes">
        <source>%n linjer uten verdi hoppet over</source>
        <translation>
            <numerusform>%n linje uten verdi hoppet over</numerusform>
            <numerusform>%n linjer uten verdi hoppet over</numerusform>
        </translation>
    </message>
</context>
</TS>
