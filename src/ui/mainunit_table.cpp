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

namespace {

// "Lagre diagrammet som bilde …": a file chosen by the user gets the page's picture as
// PNG; a failed write says why and leaves an existing file as it was.
void SaveSweepImage(QWidget& window, TDialogs& dialogs, TSweepPage& page) {
  if (!page.HasValues()) return;
  const QString path =
      dialogs.SaveFile(&window, QStringLiteral("Lagre diagrammet som bilde"),
                       QDir(DefaultSaveFolder()).filePath(QStringLiteral("kabellengde.png")),
                       QStringLiteral("PNG-bilde (*.png)"));
  if (path.isEmpty()) return;
  QString error;
  const QImage image = page.Picture(error);
  const bool saved =
      !image.isNull() &&
      WriteFileAtomically(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); }, error);
  if (!saved)
    dialogs.Error(&window, QStringLiteral("Vindulo"),
                  QStringLiteral("Kunne ikke lagre bildet ") + QDir::toNativeSeparators(path) +
                      QStringLiteral(":\n") + AsSentence(error));
}

}  // namespace

void TMainForm::ConnectTableAndSweep() {
  connect(tsTable, &TTablePage::rowClicked, this, &TMainForm::sgTableClick);
  connect(tsSweep, &TSweepPage::sweepWanted, &FModel, &TWindowModel::StartSweepIfNeeded);
  connect(tsSweep, &TSweepPage::lengthClicked, this, &TMainForm::SweepLengthClick);
  connect(tsSweep, &TSweepPage::saveImageRequested, this, [this] { SaveSweepImage(*this, FDialogs, *tsSweep); });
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
  if (const std::optional<double> f = TableClickFrequency(row, FModel.TableRowPoints(), FModel.Measurement(), FModel.Fields()))
    Renew(FModel.ChooseFrequency(*f));
}

void TMainForm::InvalidateSweep() {
  FModel.InvalidateSweep();
  tsSweep->Invalidate();
}

void TMainForm::SweepReady() { tsSweep->ShowSweep(); }

void TMainForm::SweepLengthClick(bool cableOn, double lengthM) { Renew(FModel.ChooseSweepLength(cableOn, lengthM)); }
