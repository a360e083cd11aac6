/*
 * Stacks the measurement bar above four result tabs and reports which tab is shown. The tab index
 * serves as the page number throughout, so the addTab calls must follow the order of TPage. The
 * sweep and frequency pages also learn whether they are the current one.
 */
#include "ui/bottompanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/freqpage.h"
#include "ui/measurementbar.h"
#include "ui/rankpage.h"
#include "ui/sweeppage.h"
#include "ui/tablepage.h"

TBottomPanel::TBottomPanel(const TWindowModel& model, QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setMinimumHeight(120);
  auto* bottom = new QVBoxLayout(this);
  bottom->setContentsMargins(4, 0, 4, 4);
  bottom->setSpacing(0);

  pnlS1P = new TMeasurementBar(this);
  pnlS1P->setObjectName(QStringLiteral("pnlS1P"));
  bottom->addWidget(pnlS1P);

  pcBottom = new QTabWidget(this);
  pcBottom->setObjectName(QStringLiteral("pcBottom"));
  // Made without a parent; addTab hands each page to the tab widget.
  tsTable = new TTablePage;
  tsTable->setObjectName(QStringLiteral("tsTable"));
  pcBottom->addTab(tsTable, tr("Tabell"));
  tsSweep = new TSweepPage(model);
  tsSweep->setObjectName(QStringLiteral("tsSweep"));
  pcBottom->addTab(tsSweep, tr("Kabellengde"));
  tsRank = new TRankPage;
  tsRank->setObjectName(QStringLiteral("tsRank"));
  pcBottom->addTab(tsRank, tr("Tunervalg"));
  tsFreq = new TFreqPage(model);
  tsFreq->setObjectName(QStringLiteral("tsFreq"));
  pcBottom->addTab(tsFreq, tr("Frekvens"));
  pcBottom->setCurrentIndex(kTablePage);
  bottom->addWidget(pcBottom, 1);

  // Both pages are told on each switch, before pageChanged goes out, so its receivers find them
  // already up to date.
  connect(pcBottom, &QTabWidget::currentChanged, this, [this](int page) {
    tsSweep->SetCurrent(page == kSweepPage);
    tsFreq->SetCurrent(page == kFreqPage);
    emit pageChanged(page);
  });
}

int TBottomPanel::CurrentPage() const { return pcBottom->currentIndex(); }

void TBottomPanel::SetCurrentPage(int page) { pcBottom->setCurrentIndex(page); }
