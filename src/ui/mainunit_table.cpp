// The table and cable-length pages under the chart: the model computes the table and the
// sweep on its jobs; the pages show them when they are done.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <optional>

#include "app/resulttable.h"
#include "app/sweep.h"
#include "ui/feedlinepanel.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"
#include "ui/sweeppage.h"
#include "ui/tablepage.h"

void TMainForm::ConnectTableAndSweep() {
  tsTable->OnRowClicked = [this](int32_t row) { sgTableClick(row); };
  tsSweep->OnReadFields = [this] { ReadFields(); };
  tsSweep->OnSweepWanted = [this] { FModel.StartSweepIfNeeded(); };
  tsSweep->OnLengthClicked = [this](bool cableOn, double lengthM) { SweepLengthClick(cableOn, lengthM); };
}

void TMainForm::FillResultTable() {
  ReadFields();
  FModel.StartTable();
  tsTable->ShowComputing();
}

void TMainForm::ShowResultTable(const TResultTable& table) {
  tsTable->ShowTable(table);
  UpdateS1PLabel();
}

void TMainForm::sgTableClick(int32_t row) {
  ReadFields();
  if (const std::optional<double> f = TableClickFrequency(row, FModel.TableRowPoints(), FModel.Measurement(), FModel.Fields))
    gbTuner->SetFrequency(*f);
}

void TMainForm::InvalidateSweep() {
  FModel.InvalidateSweep();
  tsSweep->Invalidate();
}

void TMainForm::SweepReady() { tsSweep->ShowSweep(); }

void TMainForm::SweepLengthClick(bool cableOn, double lengthM) {
  // The usual change handlers of both fields rebuild the table and repaint the sweep.
  gbCable->SetFeedLine(cableOn, lengthM);
}
