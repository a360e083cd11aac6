#!/usr/bin/env bash
# vindulo-cli.exe under wine against the Linux vindulo-cli: the same commands must give
# the same bytes on standard output (the README's examples among them).
#   compare-cli.sh LINUX-CLI WINDOWS-CLI
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
linux="$1"; windows="$2"
s1p="tests/data/s1p/antennas/lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cases=(
  "point --z 30,-45 --freq 7.1"
  "point --json --gamma 0.2,0.1 --cable 0 --length 10"
  "map --size 60 --csv -"
  "tuners"
  "s1p $s1p"
  "rank --s1p $s1p --cable 0 --length 10 --power 150 --csv -"
)
failed=0
cd "$ROOT"
for c in "${cases[@]}"; do
  # shellcheck disable=SC2086
  LC_ALL=C "$linux" $c > "$tmp/linux" 2>/dev/null || true
  # shellcheck disable=SC2086
  wine "$windows" $c > "$tmp/windows" 2>/dev/null || true
  if cmp -s "$tmp/linux" "$tmp/windows" && [ -s "$tmp/linux" ]; then
    printf 'windows: same output as Linux: vindulo-cli %s\n' "$c" >&2
  else
    printf 'windows: DIFFERENT output from Linux: vindulo-cli %s\n' "$c" >&2
    diff <(head -c 2000 "$tmp/linux") <(head -c 2000 "$tmp/windows") | head -n 10 >&2 || true
    failed=1
  fi
done
# The table's full-precision columns come from the system's mathematics library (glibc on
# Linux, msvcrt on Windows), whose last digit may differ; the rounded columns must not.
# shellcheck disable=SC2086
LC_ALL=C "$linux" table --s1p $s1p --csv - > "$tmp/linux" 2>/dev/null || true
wine "$windows" table --s1p $s1p --csv - > "$tmp/windows" 2>/dev/null || true
if cmp -s <(cut -d, -f1-18 "$tmp/linux") <(cut -d, -f1-18 "$tmp/windows") && [ -s "$tmp/linux" ]; then
  printf 'windows: same rounded columns as Linux: vindulo-cli table --s1p %s --csv -\n' "$s1p" >&2
else
  printf 'windows: DIFFERENT rounded columns from Linux: vindulo-cli table --s1p %s --csv -\n' "$s1p" >&2
  failed=1
fi
exit "$failed"
