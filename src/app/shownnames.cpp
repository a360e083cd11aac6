/*
 * Gives stored Norwegian words and cable table texts their names in the installed language, and
 * finds the stored word again for shown or typed text. Each table entry is both the word compared
 * with and the key of its translation, so a changed entry no longer matches what files already
 * hold. The named functions only choose a table for the common lookup; the cable ones first fetch
 * the text from the cable table by index.
 */
#include "app/shownnames.h"

#include <QCoreApplication>
#include <array>

#include "core/cabledata.h"
#include "io/tunerkinds.h"

namespace {

// Must equal the context written in every QT_TRANSLATE_NOOP here: the macro only marks a text for
// extraction, and the lookup at run time goes by this name. If they differ, the Norwegian text is
// shown in every language.
constexpr char kContext[] = "ShownNames";

// Stored words and the texts that name them, marked for translation: the stored word
// is the Norwegian program's shown name.
constexpr std::array kTypeNames = {
    QT_TRANSLATE_NOOP("ShownNames", "Frittstående"),
    QT_TRANSLATE_NOOP("ShownNames", "Innebygd i transceiver"),
};
constexpr std::array kSideNames = {
    QT_TRANSLATE_NOOP("ShownNames", "Begge sider"),
    QT_TRANSLATE_NOOP("ShownNames", "Sendersiden"),
    QT_TRANSLATE_NOOP("ShownNames", "Antennesiden"),
};
constexpr std::array kSikkerhetNames = {
    QT_TRANSLATE_NOOP("ShownNames", "Målt"),     QT_TRANSLATE_NOOP("ShownNames", "Skjema/fastvare"),
    QT_TRANSLATE_NOOP("ShownNames", "Datablad"), QT_TRANSLATE_NOOP("ShownNames", "Anslått"),
    QT_TRANSLATE_NOOP("ShownNames", "Ukjent"),
    // Not offered in the editor's list: the program writes it when a tuner is stored with changes.
    QT_TRANSLATE_NOOP("ShownNames", "Endret av bruker"),
};
// The cable table's names and sources as core/cabledata holds them, in table order.
constexpr std::array<const char*, kCableCount> kCableNames = {
    QT_TRANSLATE_NOOP("ShownNames", "RG-58A/U"),
    QT_TRANSLATE_NOOP("ShownNames", "RG-214"),
    QT_TRANSLATE_NOOP("ShownNames", "LMR-400"),
    QT_TRANSLATE_NOOP("ShownNames", "RG-59/U (75 Ω)"),
    QT_TRANSLATE_NOOP("ShownNames", "Stige 450 Ω (WM-551)"),
    QT_TRANSLATE_NOOP("ShownNames", "Stige 300 Ω (WM-561)"),
    QT_TRANSLATE_NOOP("ShownNames", "Stige 450 Ω (WM-551, TLLC)"),
};
// Matched by the whole text, not by position, so an entry has to repeat the cable table's source
// exactly; one differing character leaves that source untranslated.
constexpr std::array<const char*, kCableCount> kCableSources = {
    QT_TRANSLATE_NOOP("ShownNames", "Belden 8259 (1/10/50 MHz, minste kvadrater, avvik <= 4,4 %)"),
    QT_TRANSLATE_NOOP("ShownNames", "Belden 8268 (10 og 50 MHz)"),
    QT_TRANSLATE_NOOP("ShownNames", "Times Microwave (0,12229*sqrt(F) + 0,00026*F dB/100 ft)"),
    QT_TRANSLATE_NOOP("ShownNames", "Belden 8241 (1/10/50 MHz, tabell interpolert i log-log)"),
    QT_TRANSLATE_NOOP("ShownNames", "Wireman 551 / JSC 1318, målt av Skarnol (Zo 400 Ω, VF 0,89; tørr)"),
    QT_TRANSLATE_NOOP("ShownNames", "Wireman 561 / JSC 1320, målt av Skarnol (Zo 280 Ω, VF 0,82; tørr)"),
    QT_TRANSLATE_NOOP("ShownNames",
                      "Wireman 551 med data fra Dombrek TLLC / AN-SOF (Zc 400,5 Ω, VF 0,901; K1/K2 fra R og G ved "
                      "10,125 MHz)"),
};

template <size_t N>
QString Shown(const std::array<const char*, N>& names, const QString& stored) {
  // The comparison is exact, letter case included. The entries are UTF-8, which letters such as å
  // and Ω need to compare equal.
  for (const char* name : names)
    if (stored == QString::fromUtf8(name)) return QCoreApplication::translate(kContext, name);
  return stored;
}

// Checked before the index is cast to size_t, where a negative one would become a huge position.
bool ValidCable(int32_t index) { return index >= 0 && index < kCableCount; }

}  // namespace

QString ShownKoblingName(const QString& stored) { return ShownKindChoice(stored); }
QString ShownTypeName(const QString& stored) { return Shown(kTypeNames, stored); }
QString ShownSideName(const QString& stored) { return Shown(kSideNames, stored); }
QString ShownSikkerhetName(const QString& stored) { return Shown(kSikkerhetNames, stored); }

QString StoredEntry(const QStringList& entries, QString (*shown)(const QString&), const QString& text) {
  const QString t = text.trimmed();
  // The first entry that fits wins. With "Målt" among the entries, " målt " gives "Målt", and so
  // does its translated name in any letter case.
  for (const QString& entry : entries)
    if (t.compare(entry, Qt::CaseInsensitive) == 0 || t.compare(shown(entry), Qt::CaseInsensitive) == 0) return entry;
  return text;
}

QString ShownCableName(int32_t index) {
  if (!ValidCable(index)) return {};
  // A string_view need not end in a zero byte, so its length goes along in the conversion.
  const std::string_view name = Cables[static_cast<size_t>(index)].Name;
  return Shown(kCableNames, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QString ShownCableSource(int32_t index) {
  if (!ValidCable(index)) return {};
  const std::string_view source = Cables[static_cast<size_t>(index)].Source;
  return Shown(kCableSources, QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())));
}

QStringList ShownCableNames() {
  QStringList names;
  for (int32_t i = 0; i < kCableCount; ++i) names.append(ShownCableName(i));
  return names;
}
