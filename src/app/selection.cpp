/*
 * Translates between rows of the tuner list and indexes in the catalogue, and keeps an editable
 * copy of the selected tuner. The list mixes tuners with headings and placeholders, so a row
 * number must go through a map before it can index Defs. Negative values stand for rows without a
 * tuner.
 */
#include "app/selection.h"

#include <QCoreApplication>

#include "io/usertext.h"

int32_t TTunerSelection::TunerIndexOfRow(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= ComboMap.size()) return -1;
  const int32_t index = ComboMap[static_cast<size_t>(row)];
  if (index < 0 || static_cast<size_t>(index) >= Defs.size()) return -1;
  return index;
}

// The copy is renewed only when the selected index differs from FWorkingIndex, so overrides
// survive repeated calls but are lost on a change of tuner. If Defs changes under the same index,
// ForgetWorkingCopy must be called first or the old copy is returned.
const TTunerDef& TTunerSelection::WorkingTunerDef() {
  const int32_t index = Listed() ? Selected : -1;
  if (index < 0) {
    FWorkingIndex = -1;
    Modified = false;
    FWorkingDef = TTunerDef{};
  } else if (index != FWorkingIndex) {
    FWorkingDef = Defs[static_cast<size_t>(index)];
    FWorkingIndex = index;
    Modified = false;
  }
  return FWorkingDef;
}

int32_t FirstSmallestIndex(const TDoubleArr& list) {
  int32_t best = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (best < 0 || list[i] < list[static_cast<size_t>(best)]) best = static_cast<int32_t>(i);
  return best;
}

std::vector<TTunerListRow> TunerListRows(const TTunerDefs& defs) {
  std::vector<TTunerListRow> rows;
  rows.push_back({QCoreApplication::translate("Selection", "Egendefinert (binære releer)"), kCustomTunerRow});
  for (const bool own : {false, true}) {
    rows.push_back({own ? QCoreApplication::translate("Selection", "──────── Egne tunere ────────")
                        : QCoreApplication::translate("Selection", "──────── Predefinerte tunere ────────"),
                    kSeparatorRow});
    bool any = false;
    for (size_t i = 0; i < defs.size(); ++i) {
      const TTunerDef& d = defs[i];
      // Filtering keeps i as the position in the whole catalogue, which is what the row's Index
      // must hold.
      if (d.IsOwn != own) continue;
      any = true;
      // Control and direction characters shown escaped, so a name cannot turn the row around.
      QString caption = ReadableText(d.Navn, 4096);
      if (SameTextAscii(d.Sikkerhet, QStringLiteral("Anslått"))) caption += QCoreApplication::translate("Selection", "  (anslått)");
      if (const QString kind = KindCaption(d.Kobling, d.Variant); !kind.isEmpty())
        caption += QStringLiteral("  (") + kind + u')';
      rows.push_back({caption, static_cast<int32_t>(i)});
    }
    if (!any)
      rows.push_back({own ? QCoreApplication::translate("Selection", "   (ingen ennå – lag en med Ny tuner, Kopier eller Rediger)")
                          : QCoreApplication::translate("Selection", "   (ingen – mappen «predefinerte» mangler ved programmet)"),
                      kSeparatorRow});
  }
  return rows;
}

int32_t TunerRowByName(const TTunerDefs& defs, const std::vector<TTunerListRow>& rows, const QString& name,
                       bool preferOwn) {
  int32_t sel = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int32_t i = rows[r].Index;
    if (i < 0 || static_cast<size_t>(i) >= defs.size()) continue;
    const TTunerDef& d = defs[static_cast<size_t>(i)];
    // Row 0 is the custom tuner, so sel == 0 also means nothing found yet. A later match replaces
    // an earlier one only if its origin is the preferred one: with matches at row 2 (predefined)
    // and row 4 (own), preferOwn gives 4, otherwise 2.
    if (SameTextAscii(d.Navn, name) && (sel == 0 || d.IsOwn == preferOwn)) sel = static_cast<int32_t>(r);
  }
  return sel;
}
