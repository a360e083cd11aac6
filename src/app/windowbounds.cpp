/*
 * Fits a stored window rectangle to the screens present now. Input is first limited in range, then
 * a screen is chosen by overlap, then the size is cut to it, and only then is the position moved,
 * since that depends on the final size. The framed variant runs the same steps on the outer
 * rectangle.
 */
#include "app/windowbounds.h"

#include <algorithm>

int32_t LimitWindowCoord(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, -kWindowCoordLimit, kWindowCoordLimit));
}

namespace {

int64_t OverlapArea(const QRect& a, const QRect& b) {
  const QRect i = a.intersected(b);
  // Widened before multiplying: 100000 × 100000 would overflow 32 bits.
  return i.isEmpty() ? 0 : int64_t{i.width()} * i.height();
}

// The start that keeps `length` inside [areaStart, areaStart + areaLength), or the
// area's start when it does not fit.
int32_t KeepInside(int64_t start, int64_t length, int64_t areaStart, int64_t areaLength) {
  // Also keeps std::clamp valid below, since its upper bound would otherwise fall under the lower
  // one.
  if (length >= areaLength) return static_cast<int32_t>(areaStart);
  // A start of 1800 with length 400 in an area from 0 to 1920 moves to 1520.
  return static_cast<int32_t>(std::clamp(start, areaStart, areaStart + areaLength - length));
}

}  // namespace

QRect FitWindowBounds(const QRect& wanted, const QSize& minimum, const std::vector<QRect>& screens) {
  const int32_t minW = std::max(minimum.width(), 1);
  const int32_t minH = std::max(minimum.height(), 1);
  const int32_t w = std::max(LimitWindowCoord(wanted.width()), minW);
  const int32_t h = std::max(LimitWindowCoord(wanted.height()), minH);
  const QRect sized(LimitWindowCoord(wanted.x()), LimitWindowCoord(wanted.y()), w, h);
  if (screens.empty()) return sized;

  size_t best = 0;
  int64_t bestArea = 0;
  for (size_t i = 0; i < screens.size(); ++i) {
    const int64_t area = OverlapArea(sized, screens[i]);
    // Strictly greater, so a tie keeps the earlier screen and no overlap leaves index 0, the
    // primary one.
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  const QRect& screen = screens[best];
  // The minimum is applied last and so wins over the screen's width.
  const int32_t fw = std::max(std::min(w, screen.width()), minW);
  const int32_t fh = std::max(std::min(h, screen.height()), minH);
  if (bestArea == 0) {
    // Off every screen: centred on the primary one.
    const int64_t x = screen.x() + (int64_t{screen.width()} - fw) / 2;
    const int64_t y = screen.y() + (int64_t{screen.height()} - fh) / 2;
    return QRect(KeepInside(x, fw, screen.x(), screen.width()), KeepInside(y, fh, screen.y(), screen.height()), fw, fh);
  }
  return QRect(KeepInside(sized.x(), fw, screen.x(), screen.width()),
               KeepInside(sized.y(), fh, screen.y(), screen.height()), fw, fh);
}

QRect FitFramedWindow(const QRect& client, const QMargins& frame, const QSize& minimum,
                      const std::vector<QRect>& screens) {
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  // The frame is added to the minimum too, so that removing it afterwards leaves the client at
  // least its own minimum.
  const QRect outer = FitWindowBounds(client.marginsAdded(frame), minimum + frameSize, screens);
  return outer.marginsRemoved(frame);
}

QSize FittedMinimumSize(const QSize& designed, const QSize& layoutMinimum, const QRect& available,
                        const QMargins& frame) {
  if (available.isEmpty()) return designed.expandedTo(layoutMinimum);
  const QSize room(std::max(available.width() - frame.left() - frame.right(), 1),
                   std::max(available.height() - frame.top() - frame.bottom(), 1));
  // The layout's need comes last and wins: a designed height of 900 on 768 available with a frame
  // of 36 gives 732, unless the layout needs more.
  return designed.boundedTo(room).expandedTo(layoutMinimum);
}
