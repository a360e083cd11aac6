// "Lag rapport …": the report of the window's settings as a PDF. It is gathered on the
// map job's workers and the shared task pool, so the window stays responsive; a timer
// on the window's thread writes it once done.
#include <QDateTime>
#include <QDir>

#include "app/report.h"
#include "draw/reportpdf.h"
#include "io/folders.h"
#include "io/numtext.h"
#include "io/usertext.h"
#include "ui/calcpanel.h"
#include "ui/dialogs.h"
#include "ui/mainunit.h"

namespace {
constexpr int kReportWatchMs = 100;
}

void TMainForm::btnReportClick() {
  const QString path = AskExportFile(
      tr("Lag rapport"),
      ReportFileName(FModel.SelectedTunerName(), FModel.Selection().Modified, FModel.Fields().edFreq * 1e6),
      tr("PDF-dokument (*.pdf)"), QStringLiteral("pdf"));
  if (path.isEmpty()) return;
  FReportPath = path;
  TReportMeasurement measurement;
  measurement.Data = FModel.Measurement();
  measurement.Info = FModel.MeasurementInfo();
  // A report asked for again replaces the one still being gathered.
  FReportJob.reset();
  FReportJob = std::make_unique<TReportJob>(PrepareReport(QStringLiteral("Vindulo " VINDULO_VERSION),
                                                          QDateTime::currentDateTime(), FModel.Selection(),
                                                          FModel.Fields(), measurement, FModel.FreqComparisons()));
  FReportJob->Start();
  if (!tmrReport.parent()) {
    tmrReport.setParent(this);
    tmrReport.setObjectName(QStringLiteral("tmrReport"));
    tmrReport.setInterval(kReportWatchMs);
    connect(&tmrReport, &QTimer::timeout, this, &TMainForm::ReportWatch);
  }
  tmrReport.start();
  pnlCalc->SetStatus(tr("Lager rapport …"));
}

void TMainForm::ReportWatch() {
  if (!FReportJob) {
    tmrReport.stop();
    return;
  }
  if (!FReportJob->IsFinished()) {
    pnlCalc->SetStatus(tr("Lager rapport … %1 %").arg(FormatLocal("%.0f", FReportJob->Progress() * 100.0)));
    return;
  }
  tmrReport.stop();
  TReportData report;
  FReportJob->TakeResult(report);
  FReportJob.reset();
  QString error;
  if (!WriteReportPdf(FReportPath, report, error)) {
    pnlCalc->SetStatus(tr("Rapporten ble ikke lagret."));
    FDialogs.Error(this, QStringLiteral("Vindulo"),
                   tr("Kunne ikke lagre rapporten %1:\n%2").arg(QDir::toNativeSeparators(FReportPath), AsSentence(error)));
    return;
  }
  ExportSaved(FReportPath);
  pnlCalc->SetStatus(tr("Rapporten er lagret: %1").arg(QDir::toNativeSeparators(FReportPath)));
}
