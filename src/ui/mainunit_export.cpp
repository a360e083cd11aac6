// Pictures and values that leave the window: the map and the cable-length diagram saved
// as pictures, and the readout copied with what it was computed with.
#include <QCoreApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "app/exports.h"
#include "app/fieldrules.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/usertext.h"
#include "ui/dialogs.h"
#include "ui/mainunit.h"
#include "ui/readoutpanel.h"
#include "ui/sweeppage.h"

namespace {

QString PngFilter() { return QCoreApplication::translate("TMainForm", "PNG-bilde (*.png)"); }

QString SaveErrorText(const QString& path, const QString& error) {
  return QCoreApplication::translate("TMainForm", "Kunne ikke lagre bildet %1:\n%2")
      .arg(QDir::toNativeSeparators(path), AsSentence(error));
}

}  // namespace

QString TMainForm::AskExportFile(const QString& title, const QString& name, const QString& filter,
                                 const QString& extension) {
  return AskExportPath(FDialogs, this, title, ExportStartPath(FExportFolder, DefaultSaveFolder(), name), filter,
                       extension);
}

void TMainForm::ExportSaved(const QString& path) { FExportFolder = FolderOf(AbsolutePathOf(path)); }

void TMainForm::SaveMapImageClick() {
  const double freqHz = FModel.MapJob() ? FModel.CalcSpec().FreqHz : FModel.Fields().edFreq * 1e6;
  const QString path =
      AskExportFile(tr("Lagre kartet som bilde"),
                    MapPictureName(FModel.SelectedTunerName(), FModel.Selection().Modified, freqHz), PngFilter(),
                    QStringLiteral("png"));
  if (path.isEmpty()) return;
  QString error;
  if (!SaveMapImage(path, error)) {
    FDialogs.Error(this, QStringLiteral("Vindulo"), SaveErrorText(path, error));
    return;
  }
  ExportSaved(path);
}

// A failed write says why and leaves an existing file as it was.
void TMainForm::SaveSweepImageClick() {
  if (!tsSweep->HasValues()) return;
  const QString tuner = FModel.SelectedTunerName();
  const bool modified = FModel.Selection().Modified;
  const QString path = AskExportFile(tr("Lagre diagrammet som bilde"),
                                     SweepPictureName(tuner, modified, FModel.MeasurementFile()), PngFilter(),
                                     QStringLiteral("png"));
  if (path.isEmpty()) return;
  QString error;
  const QImage image = tsSweep->Picture(
      SweepPictureCaption(FModel.Sweep(), FModel.Fields(), tuner, modified, FModel.MeasurementFile()), error);
  const bool saved =
      !image.isNull() &&
      WriteFileAtomically(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); }, error);
  if (!saved) {
    FDialogs.Error(this, QStringLiteral("Vindulo"), SaveErrorText(path, error));
    return;
  }
  ExportSaved(path);
}

void TMainForm::CopyReadout() {
  // With a map on the chart the readout was computed with that map's records.
  const bool fromMap = FModel.MapJob() != nullptr;
  const TCalcRecords records = fromMap ? TCalcRecords{} : FModel.CalcRecords();
  TReadoutContext c;
  c.FreqHz = fromMap ? FModel.CalcSpec().FreqHz : records.Spec.FreqHz;
  c.TunerName = FModel.SelectedTunerName();
  c.Modified = FModel.Selection().Modified;
  c.UsesTypedImpedance = UsesTypedImpedance(FModel.Fields());
  c.UsesMeasurement = UsesMeasurement(FModel.Fields());
  c.TypedZ = complex{FModel.Fields().edAntR, FModel.Fields().edAntX};
  c.MeasurementPath = FModel.MeasurementFile();
  c.MeasuredInShack = FModel.Fields().cbS1PRef == 1;
  c.Measurement = &FModel.Measurement();
  c.Feed = fromMap ? FModel.CalcFeed() : records.Feed;
  c.Loss = fromMap ? FModel.CalcLoss() : records.Loss;
  // The readout of a chart point is that of any antenna impedance, not the antenna above.
  const QString heading = FMouseInChart ? tr("Under musepekeren:\n") : QString();
  QGuiApplication::clipboard()->setText(ReadoutContextText(c) + QStringLiteral("\n\n") + heading + gbInfo->Text());
}
