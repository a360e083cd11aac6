// Range, decimals, step and default of every numeric field of the right column.
#include <array>

#include "app/windowfields.h"
#include "core/cabledata.h"

namespace {

// Holds the limits, precision, step and default of the numeric fields in one table, built on first
// use and looked up by field id. Sizing it by TFieldId::Count ties it to the enum.
constexpr size_t kFields = static_cast<size_t>(TFieldId::Count);

std::array<TFieldInfo, kFields> MakeFieldTable() {
  using F = TFieldId;
  // The longest cable allowed is computed from the first cable's data, so the table is filled at
  // run time.
  const double lengthMax = HalfWaveAt1_8MHz(Cables[0]);
  // Rows must follow the order of TFieldId, since the lookup goes by position and does not compare
  // the id in the row. edFreq, for example, runs from 0.1 to 75.0 with 3 decimals, step 0.1 and
  // default 3.5.
  return {{
      {F::edFreq, "edFreq", 0.1, 75.0, 3, 0.1, 3.5, false},
      {F::edLStep, "edLStep", 1.0, 100000.0, 1, 10.0, 100.0, false},
      {F::seLBits, "seLBits", 1.0, 12.0, 0, 1.0, 7.0, true},
      {F::edMinL, "edMinL", 0.0, 100.0, 3, 0.05, 0.2, false},
      {F::edLRelay, "edLRelay", 0.0, 1000.0, 1, 5.0, 20.0, false},
      {F::edCStep, "edCStep", 0.1, 100000.0, 1, 1.0, 10.0, false},
      {F::seCBits, "seCBits", 1.0, 12.0, 0, 1.0, 7.0, true},
      {F::edZ0, "edZ0", 1.0, 1000.0, 1, 1.0, 50.0, false},
      {F::edCIn, "edCIn", 0.0, 500.0, 1, 1.0, 0.0, false},
      {F::edCAnt, "edCAnt", 0.0, 10000.0, 0, 10.0, 0.0, false},
      {F::edAntR, "edAntR", 0.1, 100000.0, 1, 1.0, 50.0, false},
      {F::edAntX, "edAntX", -100000.0, 100000.0, 1, 1.0, 0.0, false},
      {F::edLength, "edLength", 0.0, lengthMax, 2, 0.5, 20.0, false},
      {F::edBalunLoss, "edBalunLoss", 0.0, 3.0, 2, 0.05, 0.1, false},
      {F::edQL, "edQL", 10.0, 2000.0, 0, 10.0, 150.0, false},
      {F::edQC, "edQC", 10.0, 20000.0, 0, 100.0, 1000.0, false},
      {F::edRk, "edRk", 0.0, 2000.0, 0, 5.0, 50.0, false},
      {F::edRs, "edRs", 0.0, 2000.0, 0, 5.0, 20.0, false},
      {F::edPower, "edPower", 1.0, 5000.0, 0, 10.0, 100.0, false},
  }};
}

}  // namespace

// The id must be below Count, as the index is not checked. The reference stays valid until the
// program ends.
const TFieldInfo& FieldInfo(TFieldId id) {
  static const std::array<TFieldInfo, kFields> table = MakeFieldTable();
  return table[static_cast<size_t>(id)];
}
