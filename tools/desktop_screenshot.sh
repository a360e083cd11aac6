#!/usr/bin/env bash
# tools/desktop_screenshot.sh OUT_PREFIX [WIDTHxHEIGHT [SCALE [S1P]]]: starts Vindulo as a
# user meets it, on an X screen of the given size (default 1280x800) with a window manager
# (openbox) and Qt's scale factor (default 1), with a fresh program folder, and saves
# the whole screen, frame and all:
#   OUT_PREFIX-start.png      after the first map
#   OUT_PREFIX-wheel.png      after six wheel notches over the right column
#   OUT_PREFIX-keys.png       after Alt+D (the closed "Tunerdata" opens), Tab, a new value
#                             with Enter, and F5
#   OUT_PREFIX-menu.png       with the "Fil" menu open by Alt+F (closed again by Escape)
#   OUT_PREFIX-maximised.png  maximised
# VINDULO_LANG=en starts it in English.
# Then closes the window with the window manager's close (as the title bar's button does)
# and says whether it went.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PREFIX="$(realpath -m "${1:?bruk: tools/desktop_screenshot.sh UTPREFIKS [BREDDExHØYDE [SKALA [S1P-FIL]]]}")"
GEOMETRY="${2:-1280x800}"
SCALE="${3:-1}"
S1P="${4:-}"
BUILD="${VINDULO_BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target vindulo >/dev/null
FOLDER="$(mktemp -d "$BUILD/desktop.XXXXXX")"
cp -r "$BUILD/predefinerte" "$FOLDER/"
cp "$BUILD/vindulo" "$FOLDER/"
if [ -n "$S1P" ]; then
  # The measurement is reopened at start, as the settings file of an earlier run asks.
  printf '[Antenne]\r\nS1P=%s\r\n' "$(realpath "$S1P")" > "$FOLDER/vindulo.ini"
fi
if [ -n "${VINDULO_LANG:-}" ]; then
  # VINDULO_LANG=en: the language an earlier run chose in the menu.
  printf '[Vindu]\r\nSpraak=%s\r\n' "$VINDULO_LANG" >> "$FOLDER/vindulo.ini"
fi
DISPLAY_NUMBER=$((90 + RANDOM % 100))
export DISPLAY=":$DISPLAY_NUMBER"
Xvfb "$DISPLAY" -screen 0 "${GEOMETRY}x24" -dpi 96 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill "${APP:-}" "${WM:-}" "$XVFB" 2>/dev/null || true; rm -rf "$FOLDER"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
WM=$!
sleep 1
QT_SCALE_FACTOR="$SCALE" "$FOLDER/vindulo" >/dev/null 2>&1 &
APP=$!
window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --onlyvisible --name '^Vindulo' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "vinduet kom ikke fram" >&2; exit 1; }
sleep 4  # the first map, and the frame fitted to the screen
import -window root "$PREFIX-start.png"
xdotool windowactivate --sync "$window" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
# The wheel over the right column scrolls it.
xdotool mousemove $((X + WIDTH - 150)) $((Y + HEIGHT / 3))
for _ in $(seq 1 6); do xdotool click 5; done
sleep 0.5
import -window root "$PREFIX-wheel.png"
# The keyboard: Alt+D opens "Tunerdata" and takes the focus to its header, Tab to its first
# field, a new value with Enter, F5 for the map.
xdotool mousemove $((X + 20)) $((Y + HEIGHT - 60))
xdotool key --window "$window" alt+d Tab ctrl+a 1 5 0 Return F5
sleep 3
import -window root "$PREFIX-keys.png"
# A menu opened with Alt+F, shown, and closed with Escape.
xdotool key --window "$window" alt+f
sleep 0.5
import -window root "$PREFIX-menu.png"
xdotool key --window "$window" Escape
sleep 0.5
wmctrl -r Vindulo -b add,maximized_vert,maximized_horz
sleep 2
import -window root "$PREFIX-maximised.png"
# The window manager's close, as the title bar's button sends it.
wmctrl -c Vindulo
sleep 2
if kill -0 "$APP" 2>/dev/null; then echo "vinduet er fortsatt åpent etter lukking"; else echo "vinduet ble lukket"; fi
echo "$PREFIX-{start,wheel,keys,menu,maximised}.png"
