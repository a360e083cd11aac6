// The "Tunervalg" page of the bottom tabs: every tuner ranked for the loaded
// measurement. The ranking runs on the model's job, watched by the model, so the window
// stays responsive; a double-click on a row chooses that tuner in the list.
#include <QComboBox>

#include "app/tunerrank.h"
#include "ui/bottompanel.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"
#include "ui/rankpage.h"

void TMainForm::ConnectRanking() {
  connect(pnlBottom, &TBottomPanel::pageChanged, this, &TMainForm::RankIfShown);
  connect(tsRank, &TRankPage::rowDoubleClicked, this, &TMainForm::sgRankDoubleClick);
}

void TMainForm::InvalidateRanking() {
  FModel.InvalidateRanking();
  tsRank->Clear();
  RankIfShown();
}

void TMainForm::RankIfShown() {
  if (pnlBottom->CurrentPage() != TBottomPanel::kRankPage || FModel.RankingValid() || FModel.RankingRunning()) return;
  if (FLoading) {
    // The fields are being filled; rank once they all hold their values.
    QTimer::singleShot(0, this, &TMainForm::RankIfShown);
    return;
  }
  StartRanking();
}

void TMainForm::StartRanking() {
  FModel.StartRanking();
  tsRank->ShowRunning();
}

void TMainForm::RankingReady(const TRankResult& result) {
  tsRank->ShowResult(result, FModel.RankTable());
  tsRank->MarkChosen(FModel.SelectedRow());
}

void TMainForm::sgRankDoubleClick(int row) {
  if (!FModel.RankingValid() || row < 0 || static_cast<size_t>(row) >= FModel.RankTable().ListRows.size()) return;
  const int32_t listRow = FModel.RankTable().ListRows[static_cast<size_t>(row)];
  // As if chosen in the list, unsaved-changes question included. The ranking stays (it
  // does not depend on the chosen tuner), but saving the changes in the question reads
  // the list again and renews it, which would empty this table inside its own signal:
  // so queued.
  QMetaObject::invokeMethod(
      this, [this, listRow] { gbTuner->ChooseRow(listRow); }, Qt::QueuedConnection);
}
