// Small widgets of the main window: a paint box that hands its events to the window,
// a header bar that reports clicks, and a word-wrapped label of fixed width whose
// height follows its text.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

class QPainter;

class TPaintBox final : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent);
  void ClearHandlers();
  std::function<void(QPainter&)> OnPaint;
  std::function<void()> OnResize;
  std::function<void(int x, int y)> OnMouseMove;
  std::function<void(int x, int y)> OnMouseDown;
  std::function<void()> OnMouseLeave;
  std::function<void(const QPoint& globalPos)> OnContextMenu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

class THeaderBar final : public QLabel {
 public:
  THeaderBar(QWidget* parent, int group);
  const int Group;
  std::function<void(int group)> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// Keeps its width; its height follows the wrapped text. OnHeightChanged runs after a change.
class TWrapLabel final : public QLabel {
 public:
  TWrapLabel(QWidget* parent, int width);
  void SetText(const QString& text);
  std::function<void()> OnHeightChanged;
};
