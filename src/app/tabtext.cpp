/*
 * Sends the header and the rows through one row writer, which cleans each cell before adding it.
 */
#include "app/tabtext.h"

namespace {

// Characters are replaced singly, so "\r\n" becomes two spaces.
QString CellText(QString text) {
  for (QChar& c : text)
    if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
  return text;
}

void AppendRow(QString& out, const QStringList& cells) {
  for (qsizetype i = 0; i < cells.size(); ++i) {
    if (i > 0) out += u'\t';
    out += CellText(cells[i]);
  }
  out += u'\n';
}

}  // namespace

QString TabSeparatedText(const QStringList& header, const std::vector<QStringList>& rows) {
  QString out;
  AppendRow(out, header);
  for (const QStringList& row : rows) AppendRow(out, row);
  return out;
}
