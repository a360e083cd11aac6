/*
 * Forwards widget events as signals, fits text to its space and adapts how fields take wheel and
 * number input. The header bar only reports a click; its arrow turns when ShowExpanded is called.
 * The two text labels keep the given text apart from the text they show, and the elided one fits
 * it again on each resize. The wheel guard filters the events of other widgets, and the number
 * field changes the separator before Qt parses the text.
 */
#include "ui/widgets.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QSlider>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "io/numtext.h"

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Qt no longer clears the background first, so each paint has to cover the whole box.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The painter lives only during this call, so a receiver must be connected directly, not queued.
  if (isSignalConnected(QMetaMethod::fromSignal(&TPaintBox::painting)))
    emit painting(painter);
  else
    painter.fillRect(rect(), Qt::white);
}

void TPaintBox::resizeEvent(QResizeEvent*) {
  emit resized();
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseMoved(p.x(), p.y());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  emit mousePressed(p.x(), p.y());
}

void TPaintBox::leaveEvent(QEvent*) {
  emit mouseLeft();
}

void TPaintBox::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuRequested(event->globalPos());
}

THeaderBar::THeaderBar(QWidget* parent, int group, const QString& title) : QLabel(parent), Group(group), FTitle(title) {
  // Its own role: inherited from the column, the bar would fill with the button face.
  setBackgroundRole(QPalette::Window);
  setForegroundRole(QPalette::WindowText);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(220, 226, 232));
  setPalette(pal);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(tr("Klikk for å vise eller skjule"));
  SetTitle(title);
  ShowExpanded(true);
}

void THeaderBar::SetTitle(const QString& title) {
  FTitle = title;
  if (FShortcutId != 0) releaseShortcut(FShortcutId);
  FShortcutId = 0;
  // "&Tuner" grabs Alt+T; a title without "&" gives an empty key and leaves the id at 0, so the
  // next call has nothing to release.
  if (const QKeySequence key = QKeySequence::mnemonic(FTitle); !key.isEmpty()) FShortcutId = grabShortcut(key);
  ShowExpanded(FExpanded);
}

void THeaderBar::ShowExpanded(bool expanded) {
  FExpanded = expanded;
  QString plain = FTitle;
  // "Tu&ner" loses one character at position 2; without "&" the count is 0 and nothing is removed.
  plain.remove(plain.indexOf(u'&'), plain.contains(u'&') ? 1 : 0);
  setText((expanded ? QStringLiteral("  ▾  ") : QStringLiteral("  ▸  ")) + plain);
  setAccessibleName(plain);
  update();
}

// FExpanded stays as it is here, so the receiver has to call ShowExpanded for the arrow to follow.
void THeaderBar::Toggle() { emit clicked(Group); }

void THeaderBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Toggle();
}

void THeaderBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The keypad's Enter carries KeypadModifier and still counts; with Shift, Ctrl or Alt the
      // key goes on to QLabel.
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      Toggle();
      return;
    default:
      break;
  }
  QLabel::keyPressEvent(event);
}

bool THeaderBar::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    setFocus(Qt::ShortcutFocusReason);
    // An open group stays open: the shortcut then only moves the focus.
    if (!FExpanded) Toggle();
    return true;
  }
  return QLabel::event(event);
}

// The title with its accelerator letter underlined, and the focus frame while the bar has
// the focus.
void THeaderBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = contentsRect();
  const QString shown = (FExpanded ? QStringLiteral("  ▾  ") : QStringLiteral("  ▸  ")) + FTitle;
  style()->drawItemText(&painter, r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                        shown, foregroundRole());
  if (!hasFocus()) return;
  QPen pen(palette().color(QPalette::Highlight), 2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The 2-pixel pen is centred on the line, so 1 pixel inwards keeps the whole frame inside the
  // bar.
  painter.drawRect(r.adjusted(1, 1, -1, -1));
}

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
}

void TWrapLabel::SetText(const QString& value) {
  FPlainText = value;
  FPlainText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setText(KeepUnitsWithNumbers(FPlainText));
}

void TElidedLabel::SetParts(const QString& name, const QString& rest, const QString& fullText) {
  FName = name;
  FRest = rest;
  FFullText = fullText;
  setToolTip(fullText);
  updateGeometry();
  Fit();
}

QSize TElidedLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  // Room 0 asks for the shortest form, so the width follows the name and not the text Fit last put
  // in the label.
  const int name = FName.isEmpty() ? 0 : fontMetrics().horizontalAdvance(ShortenedName(FName, fontMetrics(), 0));
  return {std::max(minimumWidth(), name + m.left() + m.right() + 2 * margin()), QLabel::sizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

QString TElidedLabel::ShortenedName(const QString& name, const QFontMetrics& fm, int room) {
  // The shortest form has 13 + 1 + 10 = 24 characters, so a name of 24 or fewer is returned whole,
  // even when it is wider than `room`.
  if (fm.horizontalAdvance(name) <= room || name.size() <= kNameHead + kNameTail + 1) return name;
  const QString tail = name.right(kNameTail);
  const QString head = name.left(name.size() - kNameTail);
  const QString shortest = head.left(kNameHead) + u'…';
  const QString shortened = fm.elidedText(head, Qt::ElideRight, room - fm.horizontalAdvance(tail));
  // Qt's elision may keep less than the head, or only "…": the shortest form then.
  if (shortened.size() < shortest.size() || !shortened.endsWith(u'…')) return shortest + tail;
  return shortened + tail;
}

void TElidedLabel::Fit() {
  const QFontMetrics fm = fontMetrics();
  const int room = contentsRect().width();
  const QString whole = FName + FRest;
  if (fm.horizontalAdvance(whole) <= room || FName.isEmpty()) {
    setText(fm.elidedText(whole, Qt::ElideRight, room));
    return;
  }
  const QString shortest = ShortenedName(FName, fm, 0);
  // In 300 pixels a rest of 100 leaves the name 200; if its shortest form needs 220, the rest is
  // cut instead.
  const int nameRoom = room - fm.horizontalAdvance(FRest);
  if (nameRoom >= fm.horizontalAdvance(shortest)) {
    setText(ShortenedName(FName, fm, nameRoom) + FRest);
    return;
  }
  setText(fm.elidedText(shortest + FRest, Qt::ElideRight, room));
}

void TWheelGuard::GuardBelow(QWidget* root, QAbstractScrollArea* scrollArea) {
  // Finds only the widgets that exist now, so the controls must be built before this call.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QSlider*>(w)) continue;
    // Spin and combo boxes take the focus from the wheel by default, and the hasFocus test in
    // eventFilter would then let the event through.
    w->setFocusPolicy(Qt::StrongFocus);
    w->installEventFilter(this);
    FScrollOf.emplace_back(w, scrollArea);
  }
}

bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->hasFocus()) return false;
  for (const auto& [guarded, scrollArea] : FScrollOf)
    if (guarded == watched && scrollArea) QCoreApplication::sendEvent(scrollArea->viewport(), event);
  // Stops the event even when there is no scroll area, so the field keeps its value.
  return true;
}

QString TNumberSpin::WithLocaleSeparator(const QString& text) const {
  const QString decimal = locale().decimalPoint();
  QString t = text;
  // Under a comma locale "7.1" becomes "7,1"; the length is the same, so the cursor position in
  // validate still fits.
  t.replace(decimal == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(","), decimal);
  return t;
}

QValidator::State TNumberSpin::validate(QString& text, int& pos) const {
  text = WithLocaleSeparator(text);
  return QDoubleSpinBox::validate(text, pos);
}

double TNumberSpin::valueFromText(const QString& text) const {
  return QDoubleSpinBox::valueFromText(WithLocaleSeparator(text));
}

void TNumberSpin::fixup(QString& input) const {
  // Must come before Qt's fixup, which removes group separators: an English "7,1" would become
  // "71".
  input = WithLocaleSeparator(input);
  QDoubleSpinBox::fixup(input);
}
