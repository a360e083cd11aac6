// Small widgets of the main window: a paint box that reports its events as signals,
// the chart, which keeps its map picture, the header bar of a group, and labels that
// wrap or shorten their text.
#pragma once

#include <QDoubleSpinBox>
#include <QLabel>
#include <QWidget>
#include <utility>
#include <vector>

#include "draw/mappicture.h"

class QAbstractScrollArea;
class QPainter;

class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPaintBox(QWidget* parent);

 signals:
  // Without a receiver the box paints itself white.
  void painting(QPainter& painter);
  void resized();
  void mouseMoved(int x, int y);
  void mousePressed(int x, int y);  // the left button
  void mouseLeft();
  void contextMenuRequested(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// The chart: a paint box that keeps its own map picture, so a repaint for the pointer
// only copies the picture and draws the overlays.
class TChartView final : public TPaintBox {
  Q_OBJECT

 public:
  using TPaintBox::TPaintBox;
  TMapPicture& MapPicture() { return FMapPicture; }
  const TMapPicture& MapPicture() const { return FMapPicture; }

 private:
  TMapPicture FMapPicture;
};

// The bar over a group of the right column. A click, or Space or Enter while it has the
// focus (it takes it by Tab and shows a focus frame), opens or closes its group; Alt and
// the title's underlined letter bring the focus to it and open the group.
class THeaderBar final : public QLabel {
  Q_OBJECT

 public:
  // `title` marks its accelerator letter with "&"; the label's text is the title without it.
  THeaderBar(QWidget* parent, int group, const QString& title);
  const int Group;
  // The arrow before the title tells whether the group is open.
  void ShowExpanded(bool expanded);
  // Another title (another language); the accelerator letter follows it.
  void SetTitle(const QString& title);

 signals:
  void clicked(int group);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QString FTitle;  // with its "&"
  int FShortcutId = 0;
  bool FExpanded = true;
  void Toggle();
};

// A word-wrapped label whose height follows its text in the layout it is in. A line
// never ends between a number and its unit (KeepUnitsWithNumbers); PlainText is the
// text as given, with ordinary spaces, for the clipboard and for comparing.
class TWrapLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit TWrapLabel(QWidget* parent);
  void SetText(const QString& text);
  QString PlainText() const { return FPlainText; }

 private:
  QString FPlainText;
};

// One line that fits its width: a name, then the rest (warnings first, then the range).
// The name gives way first, shortened before its last kNameTail characters, but never below
// its first kNameHead and last kNameTail, so that files whose names share a long start or
// end can still be told apart; then the rest is cut at its end. The full line is the
// tooltip.
class TElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit TElidedLabel(QWidget* parent) : QLabel(parent) { setMinimumWidth(40); }
  void SetParts(const QString& name, const QString& rest, const QString& fullText);
  QString FullText() const { return FFullText; }
  // Room for the name's start and end: in a narrow bar its neighbours give way to that.
  QSize sizeHint() const override;
  static constexpr int kNameHead = 13;
  static constexpr int kNameTail = 10;
  // `name` in at most `room` pixels, never shorter than its first kNameHead and last
  // kNameTail characters with "…" between them.
  static QString ShortenedName(const QString& name, const QFontMetrics& fm, int room);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();
  QString FName, FRest, FFullText;
};

// Keeps the mouse wheel from changing a field, list or slider the pointer only passes
// over: without the keyboard focus the wheel scrolls `scrollArea` instead (or nothing,
// without one). Fields take the focus by a click or the tab key, never by the wheel.
class TWheelGuard final : public QObject {
  Q_OBJECT

 public:
  explicit TWheelGuard(QObject* parent) : QObject(parent) {}
  // Guards every spin box, combo box and slider below `root`.
  void GuardBelow(QWidget* root, QAbstractScrollArea* scrollArea);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<std::pair<QObject*, QAbstractScrollArea*>> FScrollOf;
};

// A number field that takes both "," and "." as its decimal separator (no field has
// thousands), so "7.1" under a Norwegian locale and "7,1" under an English one are 7.1,
// not 71; numbers are shown in the field's locale.
class TNumberSpin final : public QDoubleSpinBox {
  Q_OBJECT

 public:
  using QDoubleSpinBox::QDoubleSpinBox;
  QValidator::State validate(QString& text, int& pos) const override;
  double valueFromText(const QString& text) const override;
  void fixup(QString& input) const override;

 private:
  QString WithLocaleSeparator(const QString& text) const;
};
