// What the user reads for values that files store as words: the editor's choices of
// kind, type, capacitor side and safety, and the cable table's names and sources. The
// stored word never changes with the language (a .tuner file written by the English
// program is the Norwegian program's file); these give the name shown for it in the
// installed language, and the stored word back for a shown or typed text.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The editor's topology entry ("L", "BalansertL", "Linje", "T høypass", …).
QString ShownKoblingName(const QString& stored);
// Type ("Frittstående", "Innebygd i transceiver"); any other text as it is.
QString ShownTypeName(const QString& stored);
// Kondensatorside ("Begge sider", "Sendersiden", "Antennesiden").
QString ShownSideName(const QString& stored);
// Sikkerhet ("Målt", "Skjema/fastvare", "Datablad", "Anslått", "Ukjent"); any other text
// as it is.
QString ShownSikkerhetName(const QString& stored);

// The stored word of one of `entries` (stored words) whose shown name, or stored word, is
// `text` (trimmed, any letter case); `text` as it is when none is. The editable choices
// (type, safety) take what the user typed so.
QString StoredEntry(const QStringList& entries, QString (*shown)(const QString&), const QString& text);

// The cable table's name and source of cable `index`, shown; an index outside the table
// gives empty texts.
QString ShownCableName(int32_t index);
QString ShownCableSource(int32_t index);
// The cable table's names as shown, in table order.
QStringList ShownCableNames();
