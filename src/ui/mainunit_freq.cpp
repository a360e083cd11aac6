// The "Frekvens" page of the bottom tabs: SWR and loss against frequency over the loaded
// measurement. The model computes the curves on its job while the page is shown; a click
// on the plots chooses the working frequency, and the tuners beside the chosen one come
// from the page's "Sammenlign" or from "Sammenlign" in "Tunervalg".
#include <QDir>
#include <QImage>

#include "app/freqcurves.h"
#include "io/fileio.h"
#include "io/usertext.h"
#include "ui/bottompanel.h"
#include "ui/dialogs.h"
#include "ui/freqpage.h"
#include "ui/mainunit.h"
#include "ui/rankpage.h"

void TMainForm::ConnectFreqPage() {
  connect(&FModel, &TWindowModel::freqCurvesReady, tsFreq, &TFreqPage::ShowCurves);
  connect(tsFreq, &TFreqPage::curvesWanted, &FModel, &TWindowModel::StartFreqCurvesIfNeeded);
  connect(tsFreq, &TFreqPage::frequencyClicked, this, &TMainForm::FreqClick);
  connect(tsFreq, &TFreqPage::comparisonChosen, this, &TMainForm::CompareTuner);
  connect(tsFreq, &TFreqPage::saveImageRequested, this, &TMainForm::SaveFreqImageClick);
  connect(tsRank, &TRankPage::compareRequested, this, &TMainForm::CompareRankRow);
}

void TMainForm::InvalidateFreqCurves(bool fixedOnly) {
  FModel.InvalidateFreqCurves(fixedOnly);
  tsFreq->Invalidate();
}

void TMainForm::FreqClick(double mhz) { Renew(FModel.ChooseFrequency(mhz)); }

void TMainForm::CompareTuner(int32_t listRow, bool compared) { Renew(FModel.CompareTuner(listRow, compared)); }

void TMainForm::CompareRankRow(int row) {
  if (!FModel.RankingValid() || row < 0 || static_cast<size_t>(row) >= FModel.RankTable().ListRows.size()) return;
  const int32_t listRow = FModel.RankTable().ListRows[static_cast<size_t>(row)];
  // The chosen tuner is drawn there anyway.
  if (listRow != FModel.SelectedRow()) CompareTuner(listRow, true);
  pnlBottom->SetCurrentPage(TBottomPanel::kFreqPage);
}

// As the other pictures are saved: a proposed name, the folder saved to last, ".png"
// added; a failed write says why and leaves an existing file as it was.
void TMainForm::SaveFreqImageClick() {
  if (!tsFreq->HasValues()) return;
  const QString path =
      AskExportFile(tr("Lagre bildet"),
                    FreqPictureName(FModel.SelectedTunerName(), FModel.Selection().Modified, FModel.MeasurementFile()),
                    tr("PNG-bilde (*.png)"), QStringLiteral("png"));
  if (path.isEmpty()) return;
  QString error;
  const QImage image = tsFreq->Picture(
      FreqPictureCaption(FModel.FreqCurves(), FModel.MeasurementFile(), FModel.Fields().cbS1PRef == kS1PInShack),
      error);
  const bool saved =
      !image.isNull() && WriteFileAtomically(
                             path, [&image](QIODevice& device) { return image.save(&device, "PNG"); }, error);
  if (!saved) {
    FDialogs.Error(this, QStringLiteral("Vindulo"),
                   tr("Kunne ikke lagre bildet %1:\n%2").arg(QDir::toNativeSeparators(path), AsSentence(error)));
    return;
  }
  ExportSaved(path);
}
