#!/usr/bin/env bash
# The installer under wine, silently: it installs into Program Files with the start-menu
# entry, the installed programs run and see the shipped tuners, an installed Vindulo
# keeps the user's files in %APPDATA%\Vindulo, and the uninstaller removes the program
# but leaves those files.
#   test-installer.sh SETUP.EXE VERSION      (WINEPREFIX set by the caller)
set -euo pipefail
setup="$1"; version="$2"
log() { printf 'windows: installer: %s\n' "$*" >&2; }
fail() { log "FAILED: $*"; exit 1; }
drive_c="$WINEPREFIX/drive_c"
install="$drive_c/Program Files/Vindulo"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vindulo"
appdata_win="$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')"
appdata="$(winepath -u "$appdata_win" 2>/dev/null)"
[ -n "$appdata" ] || fail "no %APPDATA% in the wine prefix"

rm -rf "$install" "$menu" "$appdata/Vindulo"
wine "$setup" /S
wineserver -w
[ -f "$install/vindulo.exe" ] || fail "vindulo.exe is not in Program Files"
[ -f "$install/installert.txt" ] || fail "the installed marker is missing"
[ -f "$install/Avinstaller.exe" ] || fail "no uninstaller"
[ -f "$menu/Vindulo.lnk" ] || fail "no start-menu entry"
shipped="$(find "$install/predefinerte" -name '*.tuner' | wc -l)"
[ "$shipped" -gt 0 ] || fail "no shipped tuners"
log "installed: $shipped shipped tuners, start-menu entry, uninstaller"

# The installed programs, started by their Windows paths.
got="$(wine 'C:\Program Files\Vindulo\vindulo-cli.exe' --version | tr -d '\r')"
[ "$got" = "vindulo-cli $version" ] || fail "vindulo-cli --version said: $got"
got="$(wine 'C:\Program Files\Vindulo\vindulo.exe' --version | tr -d '\r')"
[ "$got" = "Vindulo $version" ] || fail "vindulo.exe --version said: $got"
listed="$(wine 'C:\Program Files\Vindulo\vindulo-cli.exe' tuners | tr -d '\r' |
          awk '/Predefinerte tunere/ { on = 1; next } /────/ { on = 0 } on && NF { n++ } END { print n + 0 }')"
[ "$listed" = "$shipped" ] || fail "vindulo-cli from Program Files lists $listed shipped tuners, not $shipped"
log "vindulo-cli from Program Files lists the $listed shipped tuners"

# The window, started from its start-menu entry on a screen of its own, closed as a user
# closes it (Alt+F4): its settings land in %APPDATA%\Vindulo.
display=":$((200 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vindulo\Vindulo.lnk' >/dev/null 2>&1
window=""
for _ in $(seq 60); do
  window="$(DISPLAY="$display" xdotool search --name '^Vindulo ' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 1
done
[ -n "$window" ] || fail "the window did not open from the start menu"
sleep 3
DISPLAY="$display" xdotool key --window "$window" alt+F4 2>/dev/null
for _ in $(seq 30); do
  [ -f "$appdata/Vindulo/vindulo.ini" ] && break
  sleep 1
done
wineserver -w
kill "$xvfb" 2>/dev/null || true
[ -f "$appdata/Vindulo/vindulo.ini" ] || fail "closing the installed window wrote no %APPDATA%\\Vindulo\\vindulo.ini"
[ ! -e "$install/vindulo.ini" ] || fail "the installed window wrote its settings into Program Files"
log "the window from the start menu kept its settings in %APPDATA%\\Vindulo"

# An own tuner of the user; the uninstaller must leave it.
mkdir -p "$appdata/Vindulo/egne"
printf '[Tuner]\r\nNavn=Min\r\nL_uH=1\r\nC_pF=10\r\n' > "$appdata/Vindulo/egne/min.tuner"
printf '[Tuner]\r\nFrekvensMHz=7,1\r\n' > "$appdata/Vindulo/vindulo.ini"
wine "$install/Avinstaller.exe" /S
wineserver -w
[ ! -e "$install/vindulo.exe" ] || fail "the uninstaller left vindulo.exe"
[ ! -e "$install" ] || fail "the uninstaller left the folder: $(ls "$install")"
[ ! -e "$menu" ] || fail "the uninstaller left the start-menu entry"
[ -f "$appdata/Vindulo/egne/min.tuner" ] || fail "the uninstaller removed the user's own tuner"
[ -f "$appdata/Vindulo/vindulo.ini" ] || fail "the uninstaller removed the user's settings"
rm -rf "$appdata/Vindulo"
log "silent install and uninstall passed"
