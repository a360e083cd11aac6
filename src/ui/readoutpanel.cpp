#include "ui/readoutpanel.h"

#include "ui/formrows.h"
#include "ui/widgets.h"

TReadoutPanel::TReadoutPanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  lblInfo = new TWrapLabel(this, design::kWideW);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->move(design::kLabelX, design::kGap);
  connect(lblInfo, &TWrapLabel::heightChanged, this, &TReadoutPanel::heightChanged);
}

void TReadoutPanel::SetText(const QString& text) { lblInfo->SetText(text); }

QString TReadoutPanel::Text() const { return lblInfo->text(); }
