#!/usr/bin/env bash
# Fetches a Debian source package into a folder, through a private apt configuration:
# the machine's own binary sources are read as source entries, and lists and caches stay
# in the given state folder. The machine's /etc/apt is never written.
#   apt-source.sh STATE-DIR DEST-DIR PACKAGE=VERSION
set -euo pipefail
state="$1"; dest="$2"; spec="$3"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d" "$dest"
rm -f "$state/sources.list.d/"*

# deb822 files: every stanza whose types include "deb" gets the type "deb-src".
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ {
         gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
    "$f" > "$state/sources.list.d/$(basename "$f")"
done
# One-line files: "deb ..." becomes "deb-src ...".
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$state/sources.list.d/$(basename "$f").list"
done

opts=(-o "Dir::Etc::SourceList=/dev/null"
      -o "Dir::Etc::SourceParts=$state/sources.list.d"
      -o "Dir::State::Lists=$state/lists"
      -o "Dir::Cache=$state/cache"
      -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
      -o "APT::Sandbox::User=root")
apt-get "${opts[@]}" -qq update
cd "$dest"
apt-get "${opts[@]}" -qq source "$spec"
