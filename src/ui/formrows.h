// The right column's rows: a group is a grid of a label on the left and a field on the
// right, with the design's margins, spacings and field width; the numeric fields shown
// from and read into the field record. Shared by the panels.
#pragma once

#include <QString>
#include <vector>

#include "app/windowfields.h"
#include "ui/mainunit_design.h"

class QColor;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

// Gives `group` the grid of its rows.
void PlaceGroup(QWidget* group);
QGridLayout* RowGrid(QWidget* group);
QLabel* RowLabel(QWidget* group, int row, const QString& text);
// A field in the right-hand column of its group's row.
void PlaceField(QWidget* field, int row);
// A control across the whole row.
void PlaceWide(QWidget* control, int row);
// A numeric field with the range, decimals, step and default of the field table; a typed
// value applies on Enter, on leaving the field or by the arrows, not at every keystroke.
QDoubleSpinBox* NewSpin(QWidget* group, TFieldId id, int row);
QSpinBox* NewIntSpin(QWidget* group, TFieldId id, int row);
// A read-only grey text in the place of a field that does not apply to the selected tuner.
QLineEdit* NewOverlay(QWidget* covered);
// The grey of secondary texts, and a label painted in it.
inline constexpr unsigned kGreyTextRgb = 0x6E6E6E;  // RGB(110,110,110)
void Grey(QLabel* label);
// A label's text colour. The right column and the bottom panel paint with the button
// face, and a label on them draws its text in the button-text colour, so both are set.
void SetTextColour(QWidget* label, const QColor& colour);
// A list whose items may be longer than the closed list: the open list is as wide as its
// longest item (call again after the items change).
void FitListToItems(QComboBox* list);
// The closed list's tooltip is the chosen item's full text.
void ShowChosenItemAsTip(QComboBox* list);
// A list on a row with a short label takes the row from just after the label's text.
void WidenListToLabel(QComboBox* list, QWidget* label);
// A field shows its current range (a listed tuner may widen it) before its value.
void ShowField(QDoubleSpinBox* spin, const TWindowFields& fields, TFieldId id);
void ShowField(QSpinBox* spin, const TWindowFields& fields, TFieldId id);
// Texts of the app layer end lines with "\r\n"; widgets want "\n".
QString Lines(const QString& text);

// The controls that take the focus by Tab, in the order the layout shows them: top to
// bottom, and left to right within a row, into the layouts of the widgets it holds.
std::vector<QWidget*> FocusOrder(const QLayout* layout);
// Tab goes through `controls` in their order.
void ChainTabOrder(const std::vector<QWidget*>& controls);
