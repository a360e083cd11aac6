#!/usr/bin/env bash
# Programs that only paint must not bring in Qt Widgets: neither among the targets they
# link (directly or through a library) nor among the shared libraries they need at run time.
#   painting_without_widgets.sh [--links NAME "TARGET,TARGET,…"]… [--needed EXECUTABLE]…
set -euo pipefail
fail=0
complain() { echo "painting_without_widgets: $*" >&2; fail=1; }

while [ $# -gt 0 ]; do
  case "$1" in
    --links)
      [ $# -ge 3 ] || { complain "--links needs a name and a list"; break; }
      IFS=, read -r -a linked <<< "$3"
      [ ${#linked[@]} -gt 0 ] || complain "$2 links nothing; the list of its targets is missing"
      for t in "${linked[@]}"; do
        case "$t" in
          Qt6::Widgets|Qt6::WidgetsPrivate|Qt::Widgets|vindulo_ui) complain "$2 links $t" ;;
        esac
      done
      shift 3 ;;
    --needed)
      [ $# -ge 2 ] || { complain "--needed needs an executable"; break; }
      if ! dynamic="$(readelf -d "$2")"; then
        complain "cannot read $2"
      else
        needed="$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<< "$dynamic")"
        grep -q '^libQt6Core' <<< "$needed" || complain "$2: no Qt libraries among its NEEDED entries"
        if grep -q '^libQt6Widgets' <<< "$needed"; then complain "$2 needs $(grep '^libQt6Widgets' <<< "$needed")"; fi
      fi
      shift 2 ;;
    *) complain "unknown argument: $1"; shift ;;
  esac
done
exit "$fail"
