#include "app/selection.h"

int32_t TTunerSelection::SelectedTunerIndex(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= ComboMap.size()) return -1;
  const int32_t index = ComboMap[static_cast<size_t>(row)];
  if (index < 0 || static_cast<size_t>(index) >= Defs.size()) return -1;
  return index;
}

const TTunerDef& TTunerSelection::WorkingTunerDef(int32_t row) {
  const int32_t index = SelectedTunerIndex(row);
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
