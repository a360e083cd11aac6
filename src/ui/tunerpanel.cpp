/*
 * Shows the tuner list and the working frequency, and passes changes to them on as signals.
 * FillList and SelectRow silence the combo box while they work, whereas ChooseRow leaves it free
 * to report. SetTunerHint reads the row chosen at that moment, so it must follow a call that
 * changes the row.
 */
#include "ui/tunerpanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "ui/formrows.h"

using namespace design;

namespace {

// The room the style gives the closed box's text, a little less for the text's own margins.
int TextRoom(const QComboBox& box, const QStyleOptionComboBox& option) {
  const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
  // An edit field of 120 pixels with a 16-pixel icon leaves 120 - 20 - 4 = 96; a box narrower than
  // its margins gives 0 and not a negative width.
  return std::max(0, field.width() - icon - 4);
}

}  // namespace

// Repeats the elision done in paintEvent; the two must change together, or this no longer tells
// what is on the screen.
QString TElidedComboBox::ShownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return fontMetrics().elidedText(option.currentText, Qt::ElideRight, TextRoom(*this, option));
}

void TElidedComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // Only the style option's copy is shortened; the item keeps its full text, which SetTunerHint
  // reads.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, TextRoom(*this, option));
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

TTunerPanel::TTunerPanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  auto* lblTuner = new QLabel(tr("Tuner"), this);
  PlaceWide(lblTuner, 0);
  cbTuner = new TElidedComboBox(this);
  cbTuner->setObjectName(QStringLiteral("cbTuner"));
  cbTuner->setMaxVisibleItems(20);
  // The list takes the group's width, whatever the length of a tuner's name.
  cbTuner->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbTuner->setMinimumContentsLength(12);
  cbTuner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  PlaceWide(cbTuner, 1);
  RowLabel(this, 2, tr("Frekvens (MHz)"));
  edFreq = NewSpin(this, TFieldId::edFreq, 2);
  edFreq->setObjectName(QStringLiteral("edFreq"));

  connect(cbTuner, &QComboBox::currentIndexChanged, this, &TTunerPanel::tunerChosen);
  connect(edFreq, &QDoubleSpinBox::valueChanged, this, &TTunerPanel::frequencyChanged);
}

void TTunerPanel::FillList(const std::vector<TTunerListRow>& rows, int32_t selected) {
  // Clearing the list and adding its first row can both change the current index, and tunerChosen
  // would otherwise report it.
  const QSignalBlocker blocker(cbTuner);
  cbTuner->setUpdatesEnabled(false);
  cbTuner->clear();
  auto* model = qobject_cast<QStandardItemModel*>(cbTuner->model());
  for (const TTunerListRow& row : rows) {
    cbTuner->addItem(row.Caption);
    // Headings and placeholders are shown but cannot be chosen.
    if (row.Index == kSeparatorRow && model) model->item(cbTuner->count() - 1)->setEnabled(false);
  }
  cbTuner->setUpdatesEnabled(true);
  // Must come after the rows are in: an index the list lacks leaves nothing chosen.
  cbTuner->setCurrentIndex(selected);
  FitListToItems(cbTuner);
}

void TTunerPanel::SelectRow(int32_t row) {
  const QSignalBlocker blocker(cbTuner);
  cbTuner->setCurrentIndex(row);
}

// Choosing the row that is already current reports nothing, as the index does not change.
void TTunerPanel::ChooseRow(int32_t row) { cbTuner->setCurrentIndex(row); }

// The chosen tuner's full name leads the hint: a long name is cut in the closed list.
void TTunerPanel::SetTunerHint(const QString& hint) { cbTuner->setToolTip(cbTuner->currentText() + u'\n' + hint); }

void TTunerPanel::Show(const TWindowFields& fields) { ShowField(edFreq, fields, TFieldId::edFreq); }

