// The window as a test reaches it: controls by their object names, the model by its
// name "windowModel", and what the user does with the mouse as real events. A name that
// is missing or names another kind of object fails the test at that line.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "app/windowmodel.h"

// Ends the test at the access: gtest reports the failure added before it is thrown.
class TMissingControl : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace window_controls_detail {

inline std::string Describe(const QObject* object) {
  return object ? object->metaObject()->className() : std::string("nothing");
}

[[noreturn]] inline void Fail(const char* name, const std::string& what) {
  const std::string text = std::string("the window's \"") + name + "\" " + what;
  ADD_FAILURE() << text;
  throw TMissingControl(text);
}

}  // namespace window_controls_detail

// The child of `window` named `name`, which must be a T.
template <class T>
T& Control(const QObject& window, const char* name) {
  QObject* found = window.findChild<QObject*>(QString::fromLatin1(name));
  if (!found) window_controls_detail::Fail(name, "is missing");
  T* typed = dynamic_cast<T*>(found);
  if (!typed)
    window_controls_detail::Fail(name, "is a " + window_controls_detail::Describe(found) + ", not the kind asked for");
  return *typed;
}

// The window's fields, catalogue, measurement and jobs.
inline TWindowModel& Model(const QObject& window) { return Control<TWindowModel>(window, "windowModel"); }

// The map job's progress, 0 … 1 (0 without a job), and whether it still computes.
inline double MapProgress(const QObject& window) {
  const TMapJob* job = Model(window).MapJob();
  return job ? job->Progress() : 0.0;
}
inline bool MapComputing(const QObject& window) {
  const TMapJob* job = Model(window).MapJob();
  return job && job->Progress() < 1.0;
}

// The header of right-column group `group` (0 = "Tuner og frekvens"): its arrow tells
// whether the group is open, a click opens or closes it.
inline QString GroupHeaderName(int group) { return QStringLiteral("hdrGroup%1").arg(group); }
inline QWidget& GroupHeader(const QObject& window, int group) {
  const QByteArray name = GroupHeaderName(group).toLatin1();
  return Control<QWidget>(window, name.constData());
}
inline bool GroupExpanded(const QObject& window, int group) {
  const QString text = Control<QLabel>(window, GroupHeaderName(group).toLatin1().constData()).text();
  return text.startsWith(QStringLiteral("  ▾  "));
}
inline void ClickGroupHeader(const QObject& window, int group) {
  QTest::mouseClick(&GroupHeader(window, group), Qt::LeftButton);
}

// The band button `band` (0 = the first band of the list).
inline QWidget& BandButton(const QObject& window, int band) {
  const QByteArray name = QStringLiteral("btnBand%1").arg(band).toLatin1();
  return Control<QWidget>(window, name.constData());
}

// The pointer moves to `at` in `widget`, or leaves it, as the window system reports it.
inline void MovePointer(QWidget& widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}
inline void LeavePointer(QWidget& widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&widget, &leave);
}

// Chooses the entry `text` of the menu that `open` pops up as a child of `window`, and
// closes the menu; false when no such menu or entry appeared.
template <class Open>
bool ChooseFromMenu(const QObject& window, Open open, const QString& text) {
  const QList<QMenu*> before = window.findChildren<QMenu*>();
  open();
  QList<QMenu*> opened;
  for (QMenu* m : window.findChildren<QMenu*>())
    if (!before.contains(m)) opened.append(m);
  if (opened.isEmpty()) return false;
  // The entry may be in the menu or in one of its submenus.
  QAction* chosen = nullptr;
  for (QMenu* menu : opened)
    for (QAction* a : menu->actions())
      if (a->text() == text && !a->menu()) chosen = a;
  if (chosen) chosen->trigger();
  opened.first()->close();
  return chosen != nullptr;
}

// The chart's context menu at `at`, and its entry `text` chosen.
inline bool ChooseFromContextMenu(const QObject& window, QWidget& widget, QPoint at, const QString& text) {
  return ChooseFromMenu(
      window,
      [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &event);
      },
      text);
}

// How the view's delegate draws a cell of `row`: the style option it paints with.
inline QStyleOptionViewItem PreparedCell(QAbstractItemView& view, int row, int column = 0) {
  // The delegate's own preparation is protected; a pointer to it, taken through a
  // derived class, calls the view's delegate as painting does.
  struct TOpen : QStyledItemDelegate {
    static auto Prepare() { return &TOpen::initStyleOption; }
  };
  QStyleOptionViewItem option;
  option.palette = view.palette();
  option.font = view.font();
  auto* delegate = dynamic_cast<QStyledItemDelegate*>(view.itemDelegate());
  if (!delegate) {
    ADD_FAILURE() << "the view has no styled item delegate";
    return option;
  }
  (delegate->*TOpen::Prepare())(&option, view.model()->index(row, column));
  return option;
}

// The row the view marks with `background`, −1 when none.
inline int MarkedRow(QAbstractItemView& view, const QColor& background) {
  for (int r = 0; r < view.model()->rowCount(); ++r)
    if (const QBrush brush = PreparedCell(view, r).backgroundBrush;
        brush.style() != Qt::NoBrush && brush.color() == background)
      return r;
  return -1;
}
