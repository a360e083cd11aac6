// The result table's rows as texts, cell for cell, for comparing tables.
#pragma once

#include <QString>
#include <vector>

#include "app/resulttable.h"

inline std::vector<std::vector<QString>> TableTexts(const TResultTable& table) {
  std::vector<std::vector<QString>> rows;
  for (const TTableRow& row : table.Rows) rows.emplace_back(row.Cells.begin(), row.Cells.end());
  return rows;
}
