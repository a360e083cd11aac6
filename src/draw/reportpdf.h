// The report as a PDF: A4, at most two pages, the fonts embedded. The first page says
// what was compared and shows the map; the second SWR and loss against frequency, the
// chosen tuner band by band, the cable-length diagram and the best tuners of the ranking. Texts wrap (long names too,
// also inside a word) and the text shrinks until everything fits on the two pages.
#pragma once

#include <QByteArray>
#include <QString>

#include "app/report.h"

// Empty, with the reason in `error`, when the PDF cannot be made.
QByteArray RenderReportPdf(const TReportData& report, QString& error);
// Through the checked atomic writer: a failed write leaves an earlier file as it was.
bool WriteReportPdf(const QString& path, const TReportData& report, QString& error);
