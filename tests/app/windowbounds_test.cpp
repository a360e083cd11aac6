/*
 * Checks how stored window bounds are fitted to the screens. LimitWindowCoord caps a single stored
 * number, FitWindowBounds picks a screen and cuts and moves the rectangle to it, and
 * FitFramedWindow does this for a client area with a frame around it. Screens are passed as plain
 * rectangles, the primary first, so the cases need no real display.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "app/windowbounds.h"
#include "support/qt_print.h"

// GoogleTest finds this through argument-dependent lookup, so it must stay in the global
// namespace, where QRect is.
void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "×" << r.height();
}

// Stored window bounds held to the screens there are now.
TEST(WindowBounds, StoredBoundsAreHeldToTheScreens) {
  const QSize minimum(900, 600);
  const QRect primary(0, 0, 1920, 1040);     // a task bar below
  const QRect second(1920, 0, 1280, 1024);   // right of it
  const QRect tall(-1080, -400, 1080, 1880);  // left of the primary, reaching above it
  struct TCase {
    const char* name;
    QRect wanted;
    std::vector<QRect> screens;
    QRect expected;
  };
  // An oversized window is cut to the screen, and an overhanging one is moved just far enough: to
  // 1920 − 1000 = 920 and 1040 − 700 = 340. One that touches no screen is centred on the primary,
  // at (1920 − 1000) / 2 = 460. The window at x = 1800 covers 120 pixels of the primary's width
  // and all 1280 of the second's, so it goes to the second. The minimum size wins even over a
  // smaller screen.
  const TCase cases[] = {
      {"fits as it is", QRect(100, 50, 1280, 800), {primary}, QRect(100, 50, 1280, 800)},
      {"huge", QRect(0, 0, 100000, 100000), {primary}, primary},
      {"huge at a far position", QRect(5000, 5000, 100000, 100000), {primary}, primary},
      {"larger than the screen", QRect(300, 200, 1920, 1080), {primary}, QRect(0, 0, 1920, 1040)},
      {"hanging over the right and bottom edges", QRect(1500, 900, 1000, 700), {primary}, QRect(920, 340, 1000, 700)},
      {"negative position", QRect(-500, -300, 1000, 700), {primary}, QRect(0, 0, 1000, 700)},
      {"off every screen: centred on the primary", QRect(-20000, 30000, 1000, 700), {primary, second},
       QRect(460, 170, 1000, 700)},
      {"smaller than the minimum", QRect(10, 10, 200, 100), {primary}, QRect(10, 10, 900, 600)},
      {"negative size", QRect(10, 10, -50, -5), {primary}, QRect(10, 10, 900, 600)},
      {"on the second screen", QRect(2000, 100, 1000, 700), {primary, second}, QRect(2000, 100, 1000, 700)},
      {"mostly on the second screen, too large for it", QRect(1800, 100, 1500, 1200), {primary, second},
       QRect(1920, 0, 1280, 1024)},
      {"on a screen left of and above the primary", QRect(-1000, -350, 900, 700), {primary, tall},
       QRect(-1000, -350, 900, 700)},
      {"screen smaller than the minimum", QRect(50, 50, 1280, 800), {QRect(0, 0, 800, 600)}, QRect(0, 0, 900, 600)},
      {"no screens known", QRect(7, 8, 20, 30), {}, QRect(7, 8, 900, 600)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect fitted = FitWindowBounds(c.wanted, minimum, c.screens);
    EXPECT_EQ(fitted, c.expected);
  }
}

// What the settings file can hold: every int, held to a range no arithmetic overflows.
TEST(WindowBounds, StoredNumbersAreLimitedBeforeTheyBecomeARectangle) {
  EXPECT_EQ(LimitWindowCoord(std::numeric_limits<int32_t>::max()), kWindowCoordLimit);
  EXPECT_EQ(LimitWindowCoord(std::numeric_limits<int32_t>::min()), -kWindowCoordLimit);
  EXPECT_EQ(LimitWindowCoord(-123), -123);
  const int32_t far = LimitWindowCoord(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(FitWindowBounds(QRect(far, far, far, far), QSize(900, 600), {QRect(0, 0, 1024, 768)}),
            QRect(0, 0, 1024, 768));
}

// The designed 1280 × 800 on a screen of that size: with a title bar the bottom would
// lie off the screen, so the window gives up the frame's height.
TEST(WindowBounds, TheFrameCountsOnTheScreen) {
  const QSize minimum(900, 600);
  const QMargins titleBar(1, 22, 1, 1);
  // The frame has to fit as well, which leaves 1280 − 1 − 1 = 1278 by 800 − 22 − 1 = 777 for the
  // client area. The window pushed below the screen moves up to y = 800 − 1 − 700 = 99 and keeps
  // its size.
  const struct {
    const char* name;
    QRect client;
    QMargins frame;
    QRect expected;
  } cases[] = {
      {"designed size on an equal screen", QRect(1, 22, 1280, 800), titleBar, QRect(1, 22, 1278, 777)},
      {"pushed below the screen", QRect(1, 300, 1000, 700), titleBar, QRect(1, 99, 1000, 700)},
      {"fits already", QRect(100, 100, 1000, 600), titleBar, QRect(100, 100, 1000, 600)},
      {"no frame", QRect(0, 0, 1280, 800), QMargins(), QRect(0, 0, 1280, 800)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitFramedWindow(c.client, c.frame, minimum, {QRect(0, 0, 1280, 800)}), c.expected);
  }
}
