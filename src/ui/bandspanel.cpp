#include "ui/bandspanel.h"

#include <QPushButton>

#include "app/bands.h"
#include "io/numtext.h"
#include "ui/formrows.h"

TBandsPanel::TBandsPanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  resize(design::kGroupWidth, 62);
  for (size_t i = 0; i < Bands.size(); ++i) {
    const TBand& band = Bands[i];
    auto* b = new QPushButton(QString::fromUtf8(band.Name), this);
    b->setObjectName(QStringLiteral("btnBand%1").arg(i));
    b->setToolTip(FormatLocal("%.3f MHz", band.CenterMHz));
    connect(b, &QPushButton::clicked, this, [this, mhz = band.CenterMHz] { emit bandChosen(mhz); });
    FButtons.push_back(b);
  }
  PlaceButtons();
}

void TBandsPanel::HighlightFrequency(double mhz) {
  for (size_t i = 0; i < FButtons.size(); ++i) {
    QFont font = FButtons[i]->font();
    font.setBold(FrequencyInBand(Bands[i], mhz));
    FButtons[i]->setFont(font);
  }
}

void TBandsPanel::resizeEvent(QResizeEvent*) { PlaceButtons(); }

// Two rows of six buttons over the whole group.
void TBandsPanel::PlaceButtons() {
  const int bw = (width() - 8) / 6;
  const int bh = (height() - 6) / 2;
  for (size_t i = 0; i < FButtons.size(); ++i) {
    const int col = static_cast<int>(i % 6), row = static_cast<int>(i / 6);
    FButtons[i]->setGeometry(4 + bw * col, 2 + bh * row, bw - 2, bh - 2);
  }
}
