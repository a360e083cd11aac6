// The "Tunervalg" page of the bottom tabs: every tuner ranked for the loaded
// measurement. The ranking runs on its job's workers and is polled by a timer, so the
// window stays responsive; a double-click on a row chooses that tuner in the list.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/tunerrank.h"
#include "draw/rankcolors.h"
#include "ui/mainunit.h"
#include "ui/tunerpanel.h"

void TMainForm::BuildRankPage() {
  tsRank = new QWidget;
  auto* layout = new QVBoxLayout(tsRank);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  lblRank = new QLabel(tsRank);
  lblRank->setWordWrap(true);
  QPalette pal = lblRank->palette();
  pal.setColor(QPalette::WindowText, QColor(110, 110, 110));
  lblRank->setPalette(pal);
  top->addWidget(lblRank, 1);
  pbRank = new QProgressBar(tsRank);
  pbRank->setRange(0, 1000);
  pbRank->setTextVisible(false);
  pbRank->setFixedWidth(160);
  pbRank->hide();
  top->addWidget(pbRank);
  layout->addLayout(top);
  sgRank = new QTableWidget(0, 0, tsRank);
  sgRank->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgRank->setSelectionMode(QAbstractItemView::SingleSelection);
  sgRank->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgRank->verticalHeader()->hide();
  sgRank->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(sgRank, 1);
  pcBottom->addTab(tsRank, QStringLiteral("Tunervalg"));

  connect(pcBottom, &QTabWidget::currentChanged, this, &TMainForm::RankIfShown);
  connect(sgRank, &QTableWidget::cellDoubleClicked, this, &TMainForm::sgRankDoubleClick);
}

void TMainForm::InvalidateRanking() {
  FModel.InvalidateRanking();
  sgRank->setRowCount(0);
  pbRank->hide();
  lblRank->clear();
  RankIfShown();
}

void TMainForm::RankIfShown() {
  if (pcBottom->currentWidget() != tsRank || FModel.RankingValid() || FModel.RankingRunning()) return;
  if (FLoading) {
    // The fields are being filled; rank once they all hold their values.
    QTimer::singleShot(0, this, &TMainForm::RankIfShown);
    return;
  }
  StartRanking();
}

void TMainForm::StartRanking() {
  ReadFields();
  FModel.StartRanking();
  lblRank->setText(QStringLiteral("Regner …"));
  pbRank->setValue(0);
  pbRank->show();
}

void TMainForm::RankingReady(const TRankResult& result) {
  pbRank->hide();
  lblRank->setText(RankCaption(result));
  ShowRankTable();
}

void TMainForm::ShowRankTable() {
  const TRankTable& t = FModel.RankTable();
  sgRank->setUpdatesEnabled(false);
  sgRank->clear();
  sgRank->setColumnCount(static_cast<int>(t.Columns.size()));
  sgRank->setRowCount(static_cast<int>(t.Rows.size()));
  for (size_t c = 0; c < t.Columns.size(); ++c) {
    const TRankColumn& col = t.Columns[c];
    auto* header = new QTableWidgetItem(col.Header);
    header->setToolTip(col.Hint);
    sgRank->setHorizontalHeaderItem(static_cast<int>(c), header);
    sgRank->setColumnWidth(static_cast<int>(c), col.Width);
  }
  const QColor warning = QColor::fromRgb(static_cast<QRgb>(kRankWarningRgb));
  for (size_t r = 0; r < t.Rows.size(); ++r) {
    const std::vector<TRankCell>& row = t.Rows[r];
    for (size_t c = 0; c < row.size() && c < t.Columns.size(); ++c) {
      const TRankCell& cell = row[c];
      auto* item = new QTableWidgetItem(cell.Text);
      item->setToolTip(cell.Hint);
      if (cell.Swr >= 0.0) item->setBackground(QColor::fromRgb(RankSwrColor(cell.Swr)));
      if (cell.Warning) item->setForeground(warning);
      sgRank->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  sgRank->setUpdatesEnabled(true);
}

void TMainForm::sgRankDoubleClick(int row) {
  if (!FModel.RankingValid() || row < 0 || static_cast<size_t>(row) >= FModel.RankTable().ListRows.size()) return;
  const int32_t listRow = FModel.RankTable().ListRows[static_cast<size_t>(row)];
  // As if chosen in the list, unsaved-changes question included. Queued: choosing a
  // tuner renews the ranking, which empties this table inside its own signal otherwise.
  QMetaObject::invokeMethod(
      this, [this, listRow] { gbTuner->ChooseRow(listRow); }, Qt::QueuedConnection);
}
