#!/usr/bin/env bash
# tools/desktop_screenshot.sh OUT_PREFIX [WIDTHxHEIGHT [SCALE [S1P]]]: starts Vindulo as a
# user meets it, on an X screen of the given size (default 1280x800) with a window manager
# (openbox) and Qt's scale factor (default 1), with a fresh program folder, and saves
# the whole screen, frame and all:
#   OUT_PREFIX-start.png      after the first map
#   OUT_PREFIX-maximised.png  maximised
#   OUT_PREFIX-keys.png       after Tab to a closed group's header and Space, and F5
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
  printf '[Vindu]\r\nS1P=%s\r\n' "$(realpath "$S1P")" > "$FOLDER/vindulo.ini"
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
# The keyboard: Tab through the column to the closed "Tunerdata" header, open it, F5.
xdotool windowfocus --sync "$window" 2>/dev/null || true
for _ in $(seq 1 40); do xdotool key --window "$window" Tab; done
xdotool key --window "$window" space F5
sleep 3
import -window root "$PREFIX-keys.png"
xdotool key --window "$window" super+Up 2>/dev/null || true
wmctrl -r Vindulo -b add,maximized_vert,maximized_horz 2>/dev/null || xdotool windowsize "$window" 100% 100%
sleep 2
import -window root "$PREFIX-maximised.png"
wmctrl -c Vindulo
sleep 2
if kill -0 "$APP" 2>/dev/null; then echo "vinduet er fortsatt åpent etter lukking"; else echo "vinduet ble lukket"; fi
echo "$PREFIX-start.png $PREFIX-keys.png $PREFIX-maximised.png"
