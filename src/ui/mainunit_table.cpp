// The table and cable-length pages under the chart: the model computes the table and the
// sweep on its jobs; the pages show them when they are done.
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <optional>

#include "app/resulttable.h"
#include "app/sweep.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/usertext.h"
#include "ui/dialogs.h"
#include "ui/feedlinepanel.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"
#include "ui/sweeppage.h"
#include "ui/tablepage.h"

// Links the table and sweep pages to the model in both directions. FillResultTable starts the
// table, and a page's sweepWanted starts the sweep; ShowResultTable and SweepReady then put the
// results on show. A clicked row or length goes back to the model as a new choice, and the set it
// returns tells Renew what to bring up to date.
void TMainForm::ConnectTableAndSweep() {
  connect(tsTable, &TTablePage::rowClicked, this, &TMainForm::sgTableClick);
  connect(tsSweep, &TSweepPage::sweepWanted, &FModel, &TWindowModel::StartSweepIfNeeded);
  connect(tsSweep, &TSweepPage::lengthClicked, this, &TMainForm::SweepLengthClick);
  connect(tsSweep, &TSweepPage::saveImageRequested, this, &TMainForm::SaveSweepImageClick);
}

void TMainForm::FillResultTable() {
  FModel.StartTable();
  tsTable->ShowComputing();
}

void TMainForm::ShowResultTable(const TResultTable& table) {
  tsTable->ShowTable(table);
  UpdateS1PLabel();
}

void TMainForm::sgTableClick(int32_t row) {
  // An empty optional means that the click gives no frequency, and nothing is renewed.
  if (const std::optional<double> f = TableClickFrequency(row, FModel.TableRowPoints(), FModel.Measurement(), FModel.Fields()))
    Renew(FModel.ChooseFrequency(*f));
}

void TMainForm::InvalidateSweep() {
  // The model comes first, so the page is told when the old sweep is already dropped.
  FModel.InvalidateSweep();
  tsSweep->Invalidate();
}

void TMainForm::SweepReady() { tsSweep->ShowSweep(); }

void TMainForm::SweepLengthClick(bool cableOn, double lengthM) { Renew(FModel.ChooseSweepLength(cableOn, lengthM)); }
