/*
 * Makes a button for each entry of Bands and emits that band's centre in MHz on a click. A button
 * and its band are tied only by their shared index, so FButtons must keep the table's order.
 * HighlightFrequency relies on this.
 */
#include "ui/bandspanel.h"

#include <QGridLayout>
#include <QPushButton>

#include "app/bands.h"
#include "io/numtext.h"
#include "ui/formrows.h"

TBandsPanel::TBandsPanel(QWidget* parent) : QWidget(parent) {
  setFixedHeight(62);
  // Two rows of six buttons over the whole group.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setSpacing(2);
  for (size_t i = 0; i < Bands.size(); ++i) {
    const TBand& band = Bands[i];
    auto* b = new QPushButton(QString::fromUtf8(band.Name), this);
    b->setObjectName(QStringLiteral("btnBand%1").arg(i));
    b->setToolTip(FormatLocal("%.3f MHz", band.CenterMHz));
    connect(b, &QPushButton::clicked, this, [this, mhz = band.CenterMHz] { emit bandChosen(mhz); });
    // The buttons share the group's width evenly, whatever their texts.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The Ignored policy drops the text's own width as a lower limit, so one is set here.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 8);
    // Index 7 lands in row 1, column 1.
    grid->addWidget(b, static_cast<int>(i / 6), static_cast<int>(i % 6));
    FButtons.push_back(b);
  }
}

void TBandsPanel::HighlightFrequency(double mhz) {
  for (size_t i = 0; i < FButtons.size(); ++i) {
    QFont font = FButtons[i]->font();
    font.setBold(FrequencyInBand(Bands[i], mhz));
    FButtons[i]->setFont(font);
  }
}
