/*
 * Gives numeric fields one description and one way in by identity. A table built on first use
 * holds range, decimals, step and default per field; FieldInfo and DefaultFieldLimits read it.
 * FieldValue and SetFieldValue turn a TFieldId into the record's member, with the two whole-number
 * counts handled apart from the doubles. FitValuesToFields joins these: it takes decimals from the
 * table but limits from the record itself, since a record's limits may differ from the table's.
 */
#include "app/windowfields.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "core/cabledata.h"

namespace {

// Rows must stand in the order of TFieldId, because FieldInfo uses the enumerator's value as index
// and does not look at Id. A new field needs its row at the same position as its enumerator.
std::array<TFieldInfo, kFieldCount> MakeFieldTable() {
  using F = TFieldId;
  // The length's upper bound is computed from the first cable's data, so this row follows the
  // cable table instead of holding a number of its own.
  const double lengthMax = HalfWaveAt1_8MHz(Cables[0]);
  // clang-format off
  std::array<TFieldInfo, kFieldCount> t{{
      {F::edFreq,      "edFreq",      0.1,       75.0,     3, 0.1,  3.5,    false},
      {F::edLStep,     "edLStep",     1.0,       100000.0, 1, 10.0, 100.0,  false},
      {F::seLBits,     "seLBits",     1.0,       12.0,     0, 1.0,  7.0,    true},
      {F::edMinL,      "edMinL",      0.0,       100.0,    3, 0.05, 0.2,    false},
      {F::edLRelay,    "edLRelay",    0.0,       1000.0,   1, 5.0,  20.0,   false},
      {F::edCStep,     "edCStep",     0.1,       100000.0, 1, 1.0,  10.0,   false},
      {F::seCBits,     "seCBits",     1.0,       12.0,     0, 1.0,  7.0,    true},
      {F::edZ0,        "edZ0",        1.0,       1000.0,   1, 1.0,  50.0,   false},
      {F::edCIn,       "edCIn",       0.0,       500.0,    1, 1.0,  0.0,    false},
      {F::edCAnt,      "edCAnt",      0.0,       10000.0,  0, 10.0, 0.0,    false},
      {F::edAntR,      "edAntR",      0.1,       100000.0, 1, 1.0,  50.0,   false},
      {F::edAntX,      "edAntX",      -100000.0, 100000.0, 1, 1.0,  0.0,    false},
      {F::edLength,    "edLength",    0.0,       lengthMax, 2, 0.5, 20.0,   false},
      {F::edBalunLoss, "edBalunLoss", 0.0,       3.0,      2, 0.05, 0.1,    false},
      {F::edQL,        "edQL",        10.0,      2000.0,   0, 10.0, 150.0,  false},
      {F::edQC,        "edQC",        10.0,      20000.0,  0, 100.0, 1000.0, false},
      {F::edRk,        "edRk",        0.0,       2000.0,   0, 5.0,  50.0,   false},
      {F::edRs,        "edRs",        0.0,       2000.0,   0, 5.0,  20.0,   false},
      {F::edPower,     "edPower",     1.0,       5000.0,   0, 10.0, 100.0,  false},
  }};
  // clang-format on
  return t;
}

// A function-local static is built on the first call and just once, even with several threads. A
// TWindowFields constructed early therefore finds a complete table when its Limits initialiser
// asks for it.
const std::array<TFieldInfo, kFieldCount>& FieldTable() {
  static const std::array<TFieldInfo, kFieldCount> table = MakeFieldTable();
  return table;
}

}  // namespace

// The id must name a real field: Count would index one past the last row.
const TFieldInfo& FieldInfo(TFieldId id) { return FieldTable()[static_cast<size_t>(id)]; }

TFieldLimitsArr DefaultFieldLimits() {
  TFieldLimitsArr limits;
  for (size_t i = 0; i < kFieldCount; ++i) limits[i] = {FieldTable()[i].Min, FieldTable()[i].Max};
  return limits;
}

namespace {

// The record's member for a field; counts are handled by the callers.
template <typename Fields>
auto* DoubleMember(Fields& f, TFieldId id) {
  // The auto return type needs the same pointer type from each return, so the default casts its
  // null to the type of &f.edFreq. For a const record that is const double*, otherwise double*.
  // The counts and Count end in the default.
  switch (id) {
    case TFieldId::edFreq: return &f.edFreq;
    case TFieldId::edLStep: return &f.edLStep;
    case TFieldId::edMinL: return &f.edMinL;
    case TFieldId::edLRelay: return &f.edLRelay;
    case TFieldId::edCStep: return &f.edCStep;
    case TFieldId::edZ0: return &f.edZ0;
    case TFieldId::edCIn: return &f.edCIn;
    case TFieldId::edCAnt: return &f.edCAnt;
    case TFieldId::edAntR: return &f.edAntR;
    case TFieldId::edAntX: return &f.edAntX;
    case TFieldId::edLength: return &f.edLength;
    case TFieldId::edBalunLoss: return &f.edBalunLoss;
    case TFieldId::edQL: return &f.edQL;
    case TFieldId::edQC: return &f.edQC;
    case TFieldId::edRk: return &f.edRk;
    case TFieldId::edRs: return &f.edRs;
    case TFieldId::edPower: return &f.edPower;
    default: return static_cast<decltype(&f.edFreq)>(nullptr);
  }
}

}  // namespace

double FieldValue(const TWindowFields& fields, TFieldId id) {
  if (id == TFieldId::seLBits) return fields.seLBits;
  if (id == TFieldId::seCBits) return fields.seCBits;
  const double* member = DoubleMember(fields, id);
  // Zero stands for an id without a member, such as Count.
  return member ? *member : 0.0;
}

void SetFieldValue(TWindowFields& fields, TFieldId id, double value) {
  // lround takes halves away from zero, so 6.5 is stored as 7.
  if (id == TFieldId::seLBits) fields.seLBits = static_cast<int32_t>(std::lround(value));
  else if (id == TFieldId::seCBits) fields.seCBits = static_cast<int32_t>(std::lround(value));
  else if (double* member = DoubleMember(fields, id)) *member = value;
}

// With the table's limits, edFreq 3.50049 becomes 3.5 (three decimals) and 200 becomes 75. Fitting
// a second time changes nothing, which lets callers compare a fitted value with an earlier fitted
// one by ==.
void FitValuesToFields(TWindowFields& fields) {
  // The rounding of a spin edit: the value written with the field's decimals and read back.
  const auto rounded = [](double value, int32_t decimals) {
    return QString::number(value, 'f', decimals).toDouble();
  };
  for (size_t i = 0; i < kFieldCount; ++i) {
    const auto id = static_cast<TFieldId>(i);
    const TFieldInfo& info = FieldInfo(id);
    const TFieldLimits& limits = fields.LimitsOf(id);
    const double value = FieldValue(fields, id);
    double fitted;
    if (info.IsInteger) {
      fitted = std::clamp(std::trunc(value), std::trunc(limits.Min), std::trunc(limits.Max));
    } else {
      // std::clamp is undefined when the lower bound exceeds the upper one, so hi is raised to lo
      // if the limits come in crossed.
      const double lo = rounded(limits.Min, info.Decimals), hi = std::max(lo, rounded(limits.Max, info.Decimals));
      // The value is rounded before it is clamped, and the bounds are rounded alike, so the result
      // is a number the field can show whichever of the three wins.
      fitted = std::clamp(rounded(value, info.Decimals), lo, hi);
    }
    if (!(fitted == value)) SetFieldValue(fields, id, fitted);
  }
}
