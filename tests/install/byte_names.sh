#!/usr/bin/env bash
# vindulo-cli with names that are not UTF-8, as old archives and instruments leave them:
# a program folder named in Latin-1 finds its own tuners, a measurement of such a name is
# read, and a --csv output name keeps its bytes; nothing is made under a converted name.
#   byte_names.sh VINDULO_CLI SOURCE_DIR
set -euo pipefail
cli="$1" src="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "byte_names: $*" >&2; exit 1; }

program="$root/lat"$'\xe5'"in-program"
mkdir -p "$program/predefinerte" "$root/work"
cp "$cli" "$program/vindulo-cli"
cp "$src"/data/predefinerte/*.tuner "$program/predefinerte/"
mkdir -p "$program/egne"
printf '[Tuner]\r\nNavn=For mange\r\nL_uH=1\r\nC_pF=10\r\nEkstraCAntenne_pF=1;2;3;4;5;6;7;8;9;10;11;12;13\r\n' \
  > "$program/egne/mange"$'\xe6'".tuner"
cp "$src/tests/data/s1p/antennas/lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p" "$root/work/lat"$'\xe5'"in.s1p"

run() { (cd "$root/work" && env -i PATH="$PATH" HOME="$root/work" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
          ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$program/vindulo-cli" "$@"); }

out="$(run tuners)" || fail "tuners failed"
grep -q "mangler ved programmet" <<<"$out" && fail "the program folder's own tuners were not found: $out"
listed=$(sed -n '/Predefinerte tunere/,/Egne tunere/p' <<<"$out" | sed '1d;$d' | wc -l)
[ "$listed" -eq 11 ] || fail "$listed shipped tuners listed, not 11"
grep -qF "For mange" <<<"$out" || fail "the own tuner of a Latin-1 file name is not listed"
grep -qF '• egne/mange\xE6.tuner: EkstraCAntenne_pF har mer enn 12 verdier' <<<"$out" \
  || fail "the list of too many extra capacitors is not noted: $out"

run s1p "lat"$'\xe5'"in.s1p" >/dev/null || fail "a measurement whose name is Latin-1 was not read"
run table --s1p "lat"$'\xe5'"in.s1p" --csv "ut"$'\xff'".csv" >/dev/null || fail "table --csv failed"
[ -s "$root/work/ut"$'\xff'".csv" ] || fail "the CSV file was not written under its own name"
[ ! -e "$root/work/ut"$'\xef\xbf\xbd'".csv" ] || fail "the CSV file was written under a converted name"
[ "$(find "$root" -name $'*\xef\xbf\xbd*' | wc -l)" -eq 0 ] || fail "a name with U+FFFD was made"
long="$(printf 'k%.0s' $(seq 1 241)).csv"  # 245 bytes: the temporary name must not add to it
run table --s1p "lat"$'\xe5'"in.s1p" --csv "$long" >/dev/null || fail "table --csv with a 245-byte name failed"
[ -s "$root/work/$long" ] || fail "the CSV file with a 245-byte name was not written"
echo "byte_names: the Latin-1 program folder, measurement and output name keep their bytes"
