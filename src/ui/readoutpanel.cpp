#include "ui/readoutpanel.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/formrows.h"
#include "ui/widgets.h"

namespace {

// The longest readout: a relay tuner with extra capacitors and a feed line, for the typed
// antenna, with a line or two that wrap.
constexpr int kReadoutLines = 16;
// Where the window is low: what is left still shows the first lines.
constexpr int kFewestLines = 4;

}  // namespace

TReadoutPanel::TReadoutPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(design::kLabelX, design::kGap, 0, design::kGap);
  FLines = new QScrollArea(this);
  FLines->setObjectName(QStringLiteral("scrInfo"));
  FLines->setFrameShape(QFrame::NoFrame);
  FLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FLines->setWidgetResizable(true);
  FLines->setFocusPolicy(Qt::NoFocus);
  FLines->setBackgroundRole(QPalette::Button);
  FLines->viewport()->setBackgroundRole(QPalette::Button);
  lblInfo = new TWrapLabel(nullptr);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setContentsMargins(0, 0, design::kLabelX, 0);
  FLines->setWidget(lblInfo);
  layout->addWidget(FLines);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

int TReadoutPanel::LinesHeight(int lines) const {
  const QMargins m = layout()->contentsMargins();
  return lines * lblInfo->fontMetrics().lineSpacing() + m.top() + m.bottom();
}

QSize TReadoutPanel::sizeHint() const {
  const int needed = LinesHeight(kReadoutLines);
  return {design::kGroupWidth, FRoom > 0 ? std::clamp(FRoom, LinesHeight(kFewestLines), needed) : needed};
}

void TReadoutPanel::SetRoom(int height) {
  if (height == FRoom) return;
  FRoom = height;
  updateGeometry();
}

QSize TReadoutPanel::minimumSizeHint() const { return {design::kGroupWidth, LinesHeight(kFewestLines)}; }

void TReadoutPanel::SetText(const QString& text) { lblInfo->SetText(text); }

QString TReadoutPanel::Text() const { return lblInfo->PlainText(); }
