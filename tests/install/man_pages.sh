#!/usr/bin/env bash
# The manual pages as man shows them, in Norwegian like the program and in English:
# free of groff warnings, pointing at nothing the package does not install, and naming
# every command and option of `vindulo-cli --help` in the same language (and none it does
# not have).
#   man_pages.sh BUILD_DIR
set -euo pipefail
build="$1"
pages="$build/packaging"
cli="$build/vindulo-cli"
fail=0
problem() { printf 'man_pages: %s\n' "$*" >&2; fail=1; }

norwegian_headings=(NAVN SYNOPSIS BESKRIVELSE VALG AVSLUTNINGSSTATUS FILER "SE OGSÅ")
english_headings=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES "SEE ALSO")

# check_page FILE LANGUAGE(nb|en)
check_page() {
  local page="$1" language="$2" src="$pages/$1"
  [ -f "$src" ] || { problem "$src is missing"; return; }
  # As lintian checks them.
  local warnings shown heading
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$src" 2>&1 >/dev/null || true)"
  [ -z "$warnings" ] || problem "$page: $warnings"
  shown="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$src" 2>/dev/null | col -b)"
  local -a own other
  if [ "$language" = nb ]; then own=("${norwegian_headings[@]}"); other=("${english_headings[@]}")
  else own=("${english_headings[@]}"); other=("${norwegian_headings[@]}"); fi
  for heading in "${own[@]}"; do
    case "$heading" in AVSLUTNINGSSTATUS|"EXIT STATUS") [[ "$page" == vindulo-cli* ]] || continue ;; esac
    grep -qx "$heading" <<<"$shown" || problem "$page has no section $heading"
  done
  for heading in "${other[@]}"; do
    [ "$heading" = SYNOPSIS ] && continue
    if grep -qx "$heading" <<<"$shown"; then problem "$page ($language) has the section $heading of the other language"; fi
  done
  if grep -qi 'readme' <<<"$shown"; then problem "$page sends the reader to a README the package does not install"; fi
}

# check_options PAGE HELP COMMANDS-HEADING OR-WORD: commands are the first word of each
# command line of the help, options every --word in it.
check_options() {
  local page="$1" help="$2" heading="$3" or="$4"
  local cli_page commands command help_options page_options option
  cli_page="$(sed 's/\\-/-/g' "$pages/$page")"
  commands="$(sed -n "/^$heading:/,/^\$/p" <<<"$help" | grep -E '^  [a-z]' | awk '{print $1}'; \
              grep -oE "\\($or: [a-z]+" <<<"$help" | awk '{print $2}')"
  [ -n "$commands" ] || problem "no commands found in the help for $page"
  for command in $commands; do
    grep -qE "^\.B vindulo-cli $command( |\$)" <<<"$cli_page" || problem "$page has no synopsis of the command $command"
  done
  help_options="$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)"
  page_options="$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$cli_page" | sort -u)"
  for option in $help_options; do
    grep -qxF -- "$option" <<<"$page_options" || problem "$page does not describe $option"
  done
  # --help and --version stand alone; the help does not list itself.
  for option in $page_options; do
    [ "$option" = --help ] || [ "$option" = --version ] && continue
    grep -qxF -- "$option" <<<"$help_options" || problem "$page names $option, which vindulo-cli --help does not know"
  done
}

check_page vindulo.1 nb
check_page vindulo-cli.1 nb
check_page vindulo.en.1 en
check_page vindulo-cli.en.1 en

norwegian_help="$("$cli" --help)"
english_help="$("$cli" --lang en --help)"
[ "$norwegian_help" != "$english_help" ] || problem "vindulo-cli --lang en --help is not in English"
check_options vindulo-cli.1 "$norwegian_help" Kommandoer eller
check_options vindulo-cli.en.1 "$english_help" Commands or
exit "$fail"
