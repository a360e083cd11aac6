#!/usr/bin/env bash
# tools/windows/screenshot.sh FOLDER PICTURE.png [SECONDS [SCALE [S1P [MHZ]]]]: starts
# FOLDER/vindulo.exe (the unpacked zip) under wine on an Xvfb screen of 1280 × 800, waits
# until the first map is done (SECONDS, default 25) and saves the whole screen. A wine
# prefix of its own. SCALE is Qt's scale factor (1.5 for 144 dpi; wine passes QT_
# variables to the program only as WINEQT_). With S1P the measurement is reopened at
# start and the cable-length page is shown, as the settings of an earlier run ask, at
# MHZ (default 3.5).
set -euo pipefail
folder="$(realpath "$1")"; out="$(realpath -m "$2")"; wait_s="${3:-25}"; scale="${4:-1}"; s1p="${5:-}"; mhz="${6:-3.5}"
tmp="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; WINEPREFIX="$tmp/wine" wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
cp -r "$folder" "$tmp/Vindulo"
if [ -n "$s1p" ]; then
  # The Linux root is drive Z: under wine.
  printf '[Tuner]\r\nFrekvensMHz=%s\r\n[Antenne]\r\nS1P=Z:%s\r\nKilde=0\r\n[Visning]\r\nNedreFane=1\r\n' \
    "$mhz" "$(realpath "$s1p" | tr / '\\')" \
    > "$tmp/Vindulo/vindulo.ini"
fi
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot --init >/dev/null 2>&1 || true
(cd "$tmp/Vindulo" && WINEQT_SCALE_FACTOR="$scale" wine ./vindulo.exe >/dev/null 2>&1 &)
sleep "$wait_s"
import -window root "$out"
echo "$out"
