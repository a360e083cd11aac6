#!/usr/bin/env bash
# The installed program seen from outside: `cmake --install` into a temporary prefix, then
# the installed vindulo-cli run from another folder with temporary HOME and XDG folders.
# It must list the 11 shipped tuners and an own tuner from XDG_DATA_HOME, and write
# nothing outside the XDG folders.
#   installed_layout.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1" src="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "installed_layout: $*" >&2; exit 1; }

prefix="$root/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/vindulo bin/vindulo-cli \
         share/applications/no.vindulo.Vindulo.desktop \
         share/metainfo/no.vindulo.Vindulo.metainfo.xml \
         share/icons/hicolor/scalable/apps/no.vindulo.Vindulo.svg \
         share/icons/hicolor/256x256/apps/no.vindulo.Vindulo.png \
         share/man/man1/vindulo.1.gz share/man/man1/vindulo-cli.1.gz \
         share/man/en/man1/vindulo.1.gz share/man/en/man1/vindulo-cli.1.gz \
         share/doc/vindulo/copyright share/doc/vindulo/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# man shows the English pages under an English language, the Norwegian ones otherwise.
for page in vindulo vindulo-cli; do
  [ "$(MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 LANGUAGE=en man -w "$page")" = "$prefix/share/man/en/man1/$page.1.gz" ] \
    || fail "man does not find the English $page(1)"
  [ "$(MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 LANGUAGE= man -w "$page")" = "$prefix/share/man/man1/$page.1.gz" ] \
    || fail "man does not find the Norwegian $page(1)"
done
shipped=$(ls "$src"/data/predefinerte/*.tuner | wc -l)
installed=$(ls "$prefix"/share/vindulo/predefinerte/*.tuner | wc -l)
[ "$shipped" -eq 11 ] && [ "$installed" -eq 11 ] || fail "shipped tuners: $shipped in data/, $installed installed"
[ ! -e "$prefix/bin/predefinerte" ] || fail "predefinerte beside the installed executable"

mkdir -p "$root/home" "$root/work" "$root/results" "$root/xdg/config" "$root/xdg/data/vindulo/egne" "$root/xdg/cache" "$root/xdg/runtime"
chmod 700 "$root/xdg/runtime"
printf '[Tuner]\r\nNavn=Min egen testtuner\r\nL_uH=1\r\nC_pF=10\r\n' > "$root/xdg/data/vindulo/egne/min.tuner"

# Everything outside the XDG folders, with size and time, before and after.
snapshot() { find "$root" -path "$root/xdg" -prune -o -path "$root/results" -prune -o -printf '%p %s %T@\n' | sort; }
before="$(snapshot)"
# Only the sanitizers' settings pass through from the caller's environment.
run() {
  (cd "$root/work" && env -i PATH="$PATH" HOME="$root/home" LC_ALL=C.UTF-8 \
      ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" TSAN_OPTIONS="${TSAN_OPTIONS:-}" \
      XDG_CONFIG_HOME="$root/xdg/config" XDG_DATA_HOME="$root/xdg/data" \
      XDG_CACHE_HOME="$root/xdg/cache" XDG_RUNTIME_DIR="$root/xdg/runtime" "$@")
}
run "$prefix/bin/vindulo-cli" tuners > "$root/results/out" || fail "vindulo-cli tuners failed"
[ "$(run "$prefix/bin/vindulo-cli" --version)" = "vindulo-cli $(sed -n 's/^project(Vindulo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" ] \
  || fail "vindulo-cli --version"
run "$prefix/bin/vindulo" --version | grep -qx "Vindulo [0-9.]*" || fail "vindulo --version"
after="$(snapshot)"
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "files written outside the XDG folders"; }

# The listing: every shipped tuner's name between the two headings, the own one after them.
listed=$(sed -n '/Predefinerte tunere/,/Egne tunere/p' "$root/results/out" | sed '1d;$d' | wc -l)
[ "$listed" -eq 11 ] || { cat "$root/results/out" >&2; fail "$listed predefined tuners listed, not 11"; }
for t in "$src"/data/predefinerte/*.tuner; do
  name=$(sed -n 's/^\xef\xbb\xbf//; s/\r$//; s/^Navn=//p' "$t" | head -n 1)
  grep -qF -- "$name" "$root/results/out" || fail "not listed: $name"
done
sed -n '/Egne tunere/,$p' "$root/results/out" | grep -q "Min egen testtuner" || fail "own tuner from XDG_DATA_HOME not listed"
echo "installed_layout: 11 shipped tuners and the own one listed; nothing written outside the XDG folders"
