#!/usr/bin/env bash
# tools/windows/screenshot.sh FOLDER PICTURE.png [SECONDS]: starts FOLDER/vindulo.exe (the
# unpacked zip) under wine on an Xvfb screen of 1280 × 800, waits until the first map is
# done (SECONDS, default 25) and saves the whole screen. A wine prefix of its own.
set -euo pipefail
folder="$(realpath "$1")"; out="$(realpath -m "$2")"; wait_s="${3:-25}"
tmp="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; WINEPREFIX="$tmp/wine" wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
cp -r "$folder" "$tmp/Vindulo"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot --init >/dev/null 2>&1 || true
(cd "$tmp/Vindulo" && wine ./vindulo.exe >/dev/null 2>&1 &)
sleep "$wait_s"
import -window root "$out"
echo "$out"
