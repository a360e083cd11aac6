/*
 * Lays out the label-and-field rows of a settings group, fills its numeric fields and derives a
 * Tab order from finished layouts. Every placing function reaches the grid through RowGrid, which
 * creates it on first use, so a field must already be a child of its group when it is placed.
 * FocusOrder walks the layouts recursively, and ChainTabOrder links a list of controls such as the
 * one it returns; both see only what has been placed by then.
 */
#include "ui/formrows.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include "ui/widgets.h"

#include <algorithm>

using namespace design;

void PlaceGroup(QWidget* group) { RowGrid(group); }

QGridLayout* RowGrid(QWidget* group) {
  // Repeated calls share one grid. A layout of another kind fails the cast, and Qt does not
  // install a second layout on a widget, so a group must not get its own beforehand.
  if (auto* grid = qobject_cast<QGridLayout*>(group->layout())) return grid;
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(kLabelX, kGap, kLabelX, kGap);
  // Both spacings are what the design's positions leave over: the gap from the label's right edge
  // (kLabelX + kLabelW) to kFieldX, and the row pitch less a field's height.
  grid->setHorizontalSpacing(kFieldX - kLabelX - kLabelW);
  grid->setVerticalSpacing(kRow - kEditH);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 0);
  grid->setColumnMinimumWidth(1, kFieldW);
  return grid;
}

QLabel* RowLabel(QWidget* group, int row, const QString& text) {
  auto* l = new QLabel(text, group);
  RowGrid(group)->addWidget(l, row, 0);
  return l;
}

void PlaceField(QWidget* field, int row) {
  field->setMinimumWidth(kFieldW);
  RowGrid(field->parentWidget())->addWidget(field, row, 1);
}

void PlaceWide(QWidget* control, int row) { RowGrid(control->parentWidget())->addWidget(control, row, 0, 1, 2); }

// The value goes in last because Qt clamps it to the range and rounds it to the decimals in force:
// at the initial two decimals, 0.126 would be stored as 0.13.
QDoubleSpinBox* NewSpin(QWidget* group, TFieldId id, int row) {
  const TFieldInfo& f = FieldInfo(id);
  auto* e = new TNumberSpin(group);
  e->setRange(f.Min, f.Max);
  e->setDecimals(f.Decimals);
  e->setSingleStep(f.Step);
  e->setValue(f.Default);
  // A typed value counts once it is complete (Enter, leaving the field, the arrows), so
  // "1" on the way to "10" never reaches the tuner.
  e->setKeyboardTracking(false);
  PlaceField(e, row);
  return e;
}

QSpinBox* NewIntSpin(QWidget* group, TFieldId id, int row) {
  const TFieldInfo& f = FieldInfo(id);
  auto* e = new QSpinBox(group);
  // The casts cut off fractions, 2.9 becoming 2, so only whole table values survive here
  // unchanged.
  e->setRange(static_cast<int>(f.Min), static_cast<int>(f.Max));
  e->setValue(static_cast<int>(f.Default));
  e->setKeyboardTracking(false);
  PlaceField(e, row);
  return e;
}

QLineEdit* NewOverlay(QWidget* covered) {
  auto* o = new QLineEdit(covered->parentWidget());
  o->setReadOnly(true);
  o->setFocusPolicy(Qt::NoFocus);
  o->setMinimumWidth(covered->minimumWidth());
  QPalette pal = o->palette();
  pal.setColor(QPalette::Base, o->palette().color(QPalette::Button));
  pal.setColor(QPalette::Text, QColor(128, 128, 128));
  o->setPalette(pal);
  o->hide();
  // In the covered field's cell: whichever of the two shows takes the place.
  QGridLayout* grid = RowGrid(covered->parentWidget());
  // An unplaced field leaves these defaults, which put the overlay in the top left cell; place the
  // covered field first.
  int row = 0, column = 0, rows = 1, columns = 1;
  if (const int at = grid->indexOf(covered); at >= 0) grid->getItemPosition(at, &row, &column, &rows, &columns);
  grid->addWidget(o, row, column, rows, columns);
  return o;
}

void Grey(QLabel* label) { SetTextColour(label, QColor::fromRgb(kGreyTextRgb)); }

void SetTextColour(QWidget* label, const QColor& colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  pal.setColor(QPalette::ButtonText, colour);
  label->setPalette(pal);
}

// With an old range of 0 to 50 still set, a value of 80 would be clamped to 50, hence the range
// first. Either call can emit valueChanged.
void ShowField(QDoubleSpinBox* spin, const TWindowFields& fields, TFieldId id) {
  spin->setRange(fields.LimitsOf(id).Min, fields.LimitsOf(id).Max);
  spin->setValue(FieldValue(fields, id));
}

void ShowField(QSpinBox* spin, const TWindowFields& fields, TFieldId id) {
  spin->setRange(static_cast<int>(fields.LimitsOf(id).Min), static_cast<int>(fields.LimitsOf(id).Max));
  spin->setValue(static_cast<int>(FieldValue(fields, id)));
}

QString Lines(const QString& text) {
  QString t = text;
  return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Measured in the open list's own font; the closed list's width is taken as it is at the time of
// the call.
void FitListToItems(QComboBox* list) {
  const QFontMetrics fm = list->view()->fontMetrics();
  int widest = 0;
  for (int i = 0; i < list->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(list->itemText(i)));
  // Room for the item's margins and a scroll bar.
  list->view()->setMinimumWidth(std::max(widest + 40, list->width()));
}

// Each call adds another connection, so once per list is enough.
void ShowChosenItemAsTip(QComboBox* list) {
  list->setToolTip(list->currentText());
  QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& text) { list->setToolTip(text); });
}

void WidenListToLabel(QComboBox* list, QWidget* label) {
  QGridLayout* grid = RowGrid(list->parentWidget());
  const int at = grid->indexOf(list);
  if (at < 0) return;  // already beside its label
  int row = 0, column = 0, rows = 1, columns = 1;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  // The widgets leave the grid but stay children of the group; the box then spans both columns,
  // and its stretch gives the list all the width the label does not need.
  grid->removeWidget(list);
  grid->removeWidget(label);
  auto* line = new QHBoxLayout;
  line->setSpacing(8);
  line->addWidget(label);
  line->addWidget(list, 1);
  grid->addLayout(line, row, 0, 1, 2);
}

namespace {

void CollectFocus(const QLayout* layout, std::vector<QWidget*>& out);

void CollectWidget(QWidget* w, std::vector<QWidget*>& out) {
  // Qt 6.4 knots the chain when a view with a viewport is placed before another one; the
  // tables keep the places they were created in, which follow the visual order anyway.
  if (qobject_cast<QAbstractItemView*>(w)) return;
  // A field that takes no focus now may later (an overlay that becomes editable): it gets
  // its place in the order all the same.
  if ((w->focusPolicy() & Qt::TabFocus) || qobject_cast<QLineEdit*>(w)) out.push_back(w);
  // Pages and scrolled content hang on inner widgets, not on the container's own layout, so they
  // are walked separately. Hidden pages are included.
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->layout()) CollectFocus(tabs->widget(i)->layout(), out);
    return;
  }
  if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
    if (scroll->widget() && scroll->widget()->layout()) CollectFocus(scroll->widget()->layout(), out);
    return;
  }
  if (w->layout()) CollectFocus(w->layout(), out);
}

void CollectFocus(const QLayout* layout, std::vector<QWidget*>& out) {
  struct TPlaced {
    int Row, Column, Index;
  };
  std::vector<TPlaced> order;
  const auto* grid = qobject_cast<const QGridLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i) {
    // A box layout has no cells, so the index serves as the row. A grid lists its items as they
    // were added: (1,0), (0,1), (0,0) is sorted to (0,0), (0,1), (1,0).
    int row = i, column = 0, rows = 1, columns = 1;
    if (grid) grid->getItemPosition(i, &row, &column, &rows, &columns);
    order.push_back({row, column, i});
  }
  std::stable_sort(order.begin(), order.end(), [](const TPlaced& a, const TPlaced& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
  });
  // Indexes in these two directions run against what the eye sees, so the order is turned round.
  const auto* box = qobject_cast<const QBoxLayout*>(layout);
  if (box && (box->direction() == QBoxLayout::BottomToTop || box->direction() == QBoxLayout::RightToLeft))
    std::reverse(order.begin(), order.end());
  for (const TPlaced& p : order) {
    QLayoutItem* item = layout->itemAt(p.Index);
    if (QWidget* w = item->widget())
      CollectWidget(w, out);
    else if (const QLayout* inner = item->layout())
      CollectFocus(inner, out);
  }
}

}  // namespace

std::vector<QWidget*> FocusOrder(const QLayout* layout) {
  std::vector<QWidget*> out;
  if (layout) CollectFocus(layout, out);
  return out;
}

void ChainTabOrder(const std::vector<QWidget*>& controls) {
  // Qt places only controls that take the focus; the others take it while they are placed.
  std::vector<std::pair<QWidget*, Qt::FocusPolicy>> without;
  for (QWidget* w : controls)
    if (w->focusPolicy() == Qt::NoFocus) {
      without.emplace_back(w, w->focusPolicy());
      w->setFocusPolicy(Qt::TabFocus);
    }
  // Controls a, b, c give the links a-b and b-c; a list of none or one links nothing.
  for (size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
  // Restored only after the last link, since a control in the middle takes part in two of them.
  for (const auto& [w, policy] : without) w->setFocusPolicy(policy);
}
