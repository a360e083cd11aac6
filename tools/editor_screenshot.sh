#!/usr/bin/env bash
# tools/editor_screenshot.sh FILE [SCALE]: starts the tuner editor under Xvfb on the
# shipped stepless T tuner (as "Rediger …" opens it) and saves the dialog as a PNG.
# SCALE (e.g. 1.5 for 144 dpi) scales the dialog as a high-resolution screen would.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:?bruk: tools/editor_screenshot.sh BILDE.png [SKALA]}")"
SCALE="${2:-1}"
BUILD="${VINDULO_BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target vindulo-editor-screenshot >/dev/null
# A screen large enough for the whole dialog at the chosen scale.
QT_SCALE_FACTOR="$SCALE" xvfb-run -a -s "-screen 0 2400x1800x24 -dpi 96" \
  "$BUILD/vindulo-editor-screenshot" "$OUT" "$ROOT/data/predefinerte/t_hoypass_trinnlos.tuner"
echo "$OUT"
