#!/usr/bin/env bash
# tools/screenshot.sh FILE [S1P [kabellengde|tunervalg]]: starts Vindulo under Xvfb with a
# fresh program folder, optionally opens a measurement and shows the cable-length or the
# tuner-ranking page, waits until the map (and the sweep or the ranking) are done, saves
# the whole window as a PNG and exits.
# Then makes docs/tunereditor.png: the tuner editor open on the shipped stepless T tuner.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:?bruk: tools/screenshot.sh BILDE.png [S1P-FIL [kabellengde|tunervalg]]}")"
shift
EXTRA=()
if [ $# -ge 1 ]; then EXTRA+=("$(realpath "$1")"); shift; fi
if [ $# -ge 1 ]; then EXTRA+=("$1"); fi
BUILD="${VINDULO_BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target vindulo-screenshot vindulo-editor-screenshot >/dev/null
# The program folder lies in the build tree, not in the temporary folder, so the
# window does not take it for a program started from inside an archive.
FOLDER="$(mktemp -d "$BUILD/screenshot.XXXXXX")"
trap 'rm -rf "$FOLDER"' EXIT
cp -r "$BUILD/predefinerte" "$FOLDER/"
xvfb-run -a -s "-screen 0 1400x900x24 -dpi 96" "$BUILD/vindulo-screenshot" "$OUT" "$FOLDER" "${EXTRA[@]}"
echo "$OUT"
xvfb-run -a -s "-screen 0 2400x1800x24 -dpi 96" "$BUILD/vindulo-editor-screenshot" \
  "$ROOT/docs/tunereditor.png" "$ROOT/data/predefinerte/t_hoypass_trinnlos.tuner"
echo "$ROOT/docs/tunereditor.png"
