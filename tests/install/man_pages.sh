#!/usr/bin/env bash
# The manual pages as man shows them: Norwegian like the program, free of groff
# warnings, pointing at nothing the package does not install, and naming every command
# and option of `vindulo-cli --help` (and none it does not have).
#   man_pages.sh BUILD_DIR
set -euo pipefail
build="$1"
pages="$build/packaging"
cli="$build/vindulo-cli"
fail=0
problem() { printf 'man_pages: %s\n' "$*" >&2; fail=1; }

for page in vindulo.1 vindulo-cli.1; do
  src="$pages/$page"
  [ -f "$src" ] || { problem "$src is missing"; continue; }
  # As lintian checks them.
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$src" 2>&1 >/dev/null || true)"
  [ -z "$warnings" ] || problem "$page: $warnings"
  shown="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$src" 2>/dev/null | col -b)"
  for heading in NAVN SYNOPSIS BESKRIVELSE VALG FILER "SE OGSÅ"; do
    grep -qx "$heading" <<<"$shown" || problem "$page has no section $heading"
  done
  for english in NAME DESCRIPTION OPTIONS FILES "SEE ALSO" "EXIT STATUS"; do
    if grep -qx "$english" <<<"$shown"; then problem "$page has the English section $english"; fi
  done
  if grep -qi 'readme' <<<"$shown"; then problem "$page sends the reader to a README the package does not install"; fi
done

# Commands: the first word of each command line of the help; options: every --word in it.
help="$("$cli" --help)"
cli_page="$(sed 's/\\-/-/g' "$pages/vindulo-cli.1")"
commands="$(sed -n '/^Kommandoer:/,/^$/p' <<<"$help" | grep -E '^  [a-z]' | awk '{print $1}'; \
            grep -oE '\(eller: [a-z]+' <<<"$help" | awk '{print $2}')"
for command in $commands; do
  grep -qE "^\.B vindulo-cli $command( |\$)" <<<"$cli_page" || problem "vindulo-cli.1 has no synopsis of the command $command"
done
help_options="$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)"
page_options="$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$cli_page" | sort -u)"
for option in $help_options; do
  grep -qxF -- "$option" <<<"$page_options" || problem "vindulo-cli.1 does not describe $option"
done
# --help and --version stand alone; the help does not list itself.
for option in $page_options; do
  [ "$option" = --help ] || [ "$option" = --version ] && continue
  grep -qxF -- "$option" <<<"$help_options" || problem "vindulo-cli.1 names $option, which vindulo-cli --help does not know"
done
exit "$fail"
