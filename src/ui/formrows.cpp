/*
 * Creates and places the rows of the right column, so that the panels share one grid and one set
 * of field rules. New spin boxes start from the field table, and ShowField later gives them the
 * limits and value of the record at hand. The other helpers adjust colours, line ends and the
 * widths of drop-down lists.
 */
#include "ui/formrows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "ui/widgets.h"

#include <algorithm>

using namespace design;

int RowTop(int row) { return kGap + kRow * row; }

void PlaceGroup(QWidget* group) { group->setGeometry(kGroupLeft, 0, kGroupWidth, 40); }

// Starts 3 pixels below the row's top to bring the text in line with the field beside it.
QLabel* RowLabel(QWidget* group, int row, const QString& text) {
  auto* l = new QLabel(text, group);
  l->setGeometry(kLabelX, RowTop(row) + 3, kLabelW, kEditH - 4);
  return l;
}

void PlaceField(QWidget* field, int row) { field->setGeometry(kFieldX, RowTop(row), kFieldW, kEditH); }

QDoubleSpinBox* NewSpin(QWidget* group, TFieldId id, int row) {
  const TFieldInfo& f = FieldInfo(id);
  auto* e = new TNumberSpin(group);
  e->setRange(f.Min, f.Max);
  e->setDecimals(f.Decimals);
  e->setSingleStep(f.Step);
  // Set after the range and the decimals, since a spin box clamps and rounds a value to those in
  // force when it is set.
  e->setValue(f.Default);
  // A typed value counts once it is complete (Enter, leaving the field, the arrows), so
  // "1" on the way to "10" never reaches the tuner.
  e->setKeyboardTracking(false);
  PlaceField(e, row);
  return e;
}

// The table holds these numbers as floating point; the casts drop any fraction, so 2.9 would
// become 2.
QSpinBox* NewIntSpin(QWidget* group, TFieldId id, int row) {
  const TFieldInfo& f = FieldInfo(id);
  auto* e = new QSpinBox(group);
  e->setRange(static_cast<int>(f.Min), static_cast<int>(f.Max));
  e->setValue(static_cast<int>(f.Default));
  e->setKeyboardTracking(false);
  PlaceField(e, row);
  return e;
}

// The overlay is a sibling created after the covered field, so it lies on top of it. Its geometry
// is copied once and does not follow later moves of the field. It starts hidden, and the caller
// shows it when needed.
QLineEdit* NewOverlay(QWidget* covered) {
  auto* o = new QLineEdit(covered->parentWidget());
  o->setGeometry(covered->geometry());
  o->setReadOnly(true);
  o->setFocusPolicy(Qt::NoFocus);
  QPalette pal = o->palette();
  pal.setColor(QPalette::Base, o->palette().color(QPalette::Button));
  pal.setColor(QPalette::Text, QColor(128, 128, 128));
  o->setPalette(pal);
  o->hide();
  return o;
}

void Grey(QLabel* label) { SetTextColour(label, QColor::fromRgb(kGreyTextRgb)); }

void SetTextColour(QWidget* label, const QColor& colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  pal.setColor(QPalette::ButtonText, colour);
  label->setPalette(pal);
}

// The range comes first: with an old maximum of 10, a new value of 25 would be cut to 10. The new
// range may itself change the old value and emit valueChanged before the right value is in, so
// callers that react to the signal should mute it meanwhile.
void ShowField(QDoubleSpinBox* spin, const TWindowFields& fields, TFieldId id) {
  spin->setRange(fields.LimitsOf(id).Min, fields.LimitsOf(id).Max);
  spin->setValue(FieldValue(fields, id));
}

void ShowField(QSpinBox* spin, const TWindowFields& fields, TFieldId id) {
  spin->setRange(static_cast<int>(fields.LimitsOf(id).Min), static_cast<int>(fields.LimitsOf(id).Max));
  spin->setValue(static_cast<int>(FieldValue(fields, id)));
}

// Works on a copy and replaces only whole "\r\n" pairs; a lone "\r" stays.
QString Lines(const QString& text) {
  QString t = text;
  return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void FitListToItems(QComboBox* list) {
  const QFontMetrics fm = list->view()->fontMetrics();
  int widest = 0;
  // Measured in the font of the open list, which may differ from that of the closed one. A widest
  // text of 180 pixels gives 220, or the closed list's width if that is larger.
  for (int i = 0; i < list->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(list->itemText(i)));
  // Room for the item's margins and a scroll bar.
  list->view()->setMinimumWidth(std::max(widest + 40, list->width()));
}

void ShowChosenItemAsTip(QComboBox* list) {
  // Set once by hand, because the signal covers only later changes.
  list->setToolTip(list->currentText());
  QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& text) { list->setToolTip(text); });
}

// The right edge stays and only the left one moves. A label at x 8 with a hint width of 60 gives a
// left edge of 76, or kFieldX if that is smaller, so a long label never pushes the list to the
// right of the field column.
void WidenListToLabel(QComboBox* list, const QWidget* label) {
  const int right = list->x() + list->width();
  const int left = std::min(kFieldX, label->x() + label->sizeHint().width() + 8);
  list->setGeometry(left, list->y(), right - left, list->height());
}
