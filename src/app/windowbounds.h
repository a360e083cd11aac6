// Where the window goes at start-up: the bounds stored in the settings file held to the
// screens the desktop has now, as a desktop program does. A file edited by hand, or
// written on a larger or a second screen that is gone, must not open a window larger
// than the screen or one that nobody can see.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

// Stored coordinates and sizes are held to ±this before they become a rectangle, so
// that no arithmetic on them can overflow; every real desktop lies well inside.
inline constexpr int32_t kWindowCoordLimit = 1000000;
int32_t LimitWindowCoord(int64_t value);

// The bounds the window takes for the `wanted` ones. `screens` are the available areas
// of the screens (without task bars), the primary screen first. The window stays on the
// screen it overlaps most; one that overlaps none is centred on the primary screen.
// Its size is at least `minimum` and at most that screen's area (the minimum wins on a
// screen smaller than it), and it is moved inside the area. Without screens the wanted
// bounds are kept, at least `minimum` in size.
QRect FitWindowBounds(const QRect& wanted, const QSize& minimum, const std::vector<QRect>& screens);

// The same for a window whose frame (title bar, borders) the desktop adds around the
// `client` bounds: frame and client together are held to the screen, and the client
// bounds are returned. Without a frame this is FitWindowBounds.
QRect FitFramedWindow(const QRect& client, const QMargins& frame, const QSize& minimum,
                      const std::vector<QRect>& screens);

// The minimum size of a window designed with a minimum of `designed` whose layout needs
// `layoutMinimum`: the designed one where the `available` area holds it together with the
// `frame` the desktop adds, else as much as the area holds, never less than the layout needs.
QSize FittedMinimumSize(const QSize& designed, const QSize& layoutMinimum, const QRect& available,
                        const QMargins& frame);
// The frame assumed until the desktop has framed the window: a title bar and thin borders.
inline const QMargins kTypicalFrame(4, 32, 4, 4);
