// Rows of cell texts as tab-separated text for the clipboard, so a paste into a
// spreadsheet gives one cell per value.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The header row, then each row, cells joined by tabs and rows ended by "\n". A tab or
// line break inside a cell becomes a space: it would split the cell in a spreadsheet.
QString TabSeparatedText(const QStringList& header, const std::vector<QStringList>& rows);
