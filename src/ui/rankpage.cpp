#include "ui/rankpage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/tunerrank.h"
#include "draw/rankcolors.h"
#include "ui/formrows.h"

TRankPage::TRankPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  lblRank = new QLabel(this);
  lblRank->setObjectName(QStringLiteral("lblRank"));
  lblRank->setWordWrap(true);
  Grey(lblRank);
  top->addWidget(lblRank, 1);
  pbRank = new QProgressBar(this);
  pbRank->setObjectName(QStringLiteral("pbRank"));
  pbRank->setRange(0, 1000);
  pbRank->setTextVisible(false);
  pbRank->setFixedWidth(160);
  pbRank->hide();
  top->addWidget(pbRank);
  layout->addLayout(top);
  sgRank = new QTableWidget(0, 0, this);
  sgRank->setObjectName(QStringLiteral("sgRank"));
  sgRank->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgRank->setSelectionMode(QAbstractItemView::SingleSelection);
  sgRank->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgRank->verticalHeader()->hide();
  sgRank->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(sgRank, 1);

  connect(sgRank, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    if (OnRowDoubleClicked) OnRowDoubleClicked(row);
  });
}

void TRankPage::Clear() {
  sgRank->setRowCount(0);
  pbRank->hide();
  lblRank->clear();
}

void TRankPage::ShowRunning() {
  lblRank->setText(QStringLiteral("Regner …"));
  pbRank->setValue(0);
  pbRank->show();
}

void TRankPage::ShowProgress(double done) { pbRank->setValue(static_cast<int>(done * pbRank->maximum())); }

void TRankPage::ShowResult(const TRankResult& result, const TRankTable& table) {
  pbRank->hide();
  lblRank->setText(RankCaption(result));
  ShowTable(table);
}

void TRankPage::ShowTable(const TRankTable& t) {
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
