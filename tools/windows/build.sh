#!/usr/bin/env bash
# The Windows build of Vindulo, made and tested on Linux:
#   1. Qt, GoogleTest and Google Benchmark for Windows (deps.sh; built once, then reused);
#   2. the project with MinGW-w64 into build-windows/project;
#   3. every test program under wine;
#   4. build-windows/vindulo-<version>-win64.zip and build-windows/vindulo-<version>-setup.exe;
#   5. the installer under wine: silent install, the installed programs, silent uninstall;
#   6. vindulo-cli.exe's output against the Linux build's (when build/ has one).
#   build.sh JOBS
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
JOBS="${1:-2}"
OUT="$ROOT/build-windows"
PROJECT="$OUT/project"
MINGW=x86_64-w64-mingw32
log() { printf 'windows: %s\n' "$*" >&2; }
mkdir -p "$OUT"

PREFIX="$("$ROOT/tools/windows/deps.sh" "$OUT" "$JOBS")"

log "building Vindulo for Windows"
cmake -S "$ROOT" -B "$PROJECT" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINDULO_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$PROJECT" -j "$JOBS"
VERSION="$(sed -n 's/^project(Vindulo VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"

# A wine of our own, made once; nothing of the user's wine is touched.
export WINEPREFIX="$OUT/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  log "making the wine prefix"
  wine wineboot --init >/dev/null 2>&1 || true
fi
GCC_DLLS="$(dirname "$($MINGW-g++-posix -print-libgcc-file-name)")"
DLL_DIRS=("$PREFIX/bin" "$GCC_DLLS" "/usr/$MINGW/lib")
WINEPATH=""
for d in "${DLL_DIRS[@]}"; do WINEPATH+="$(winepath -w "$d" 2>/dev/null);"; done
export WINEPATH

log "running the tests under wine"
(cd "$PROJECT" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")

# The DLLs an executable or plugin needs, found from its imports; what is not in our
# folders is the system's own (KERNEL32.dll, USER32.dll, …).
STAGE="$OUT/vindulo-$VERSION-win64"
copy_imports() {  # file
  local dll found d
  for dll in $($MINGW-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -e "$STAGE/$dll" ] && continue
    found=""
    for d in "${DLL_DIRS[@]}"; do
      if [ -f "$d/$dll" ]; then found="$d/$dll"; break; fi
    done
    [ -n "$found" ] || continue
    cp "$found" "$STAGE/$dll"
    copy_imports "$STAGE/$dll"
  done
}

log "packing $OUT/vindulo-$VERSION-win64.zip"
rm -rf "$STAGE"
mkdir -p "$STAGE/platforms" "$STAGE/styles"
cp "$PROJECT/vindulo.exe" "$PROJECT/vindulo-cli.exe" "$STAGE/"
cp "$PREFIX/plugins/platforms/qwindows.dll" "$STAGE/platforms/"
cp "$PREFIX/plugins/styles/qwindowsvistastyle.dll" "$STAGE/styles/"
if [ -d "$PREFIX/plugins/imageformats" ]; then
  mkdir -p "$STAGE/imageformats"
  cp "$PREFIX/plugins/imageformats/"*.dll "$STAGE/imageformats/" 2>/dev/null || true
fi
while IFS= read -r -d '' f; do copy_imports "$f"; done < <(find "$STAGE" -name '*.exe' -print0 -o -name '*.dll' -print0)
$MINGW-strip --strip-unneeded "$STAGE"/*.exe "$STAGE"/*.dll "$STAGE"/*/*.dll
cp -r "$ROOT/data/predefinerte" "$STAGE/predefinerte"
sed 's/$/\r/' "$ROOT/LICENSE" > "$STAGE/LISENS.txt"
sed "s/@VERSION@/$VERSION/g; s/\$/\r/" "$ROOT/tools/windows/LESMEG.txt" > "$STAGE/LESMEG.txt"
rm -f "$OUT/vindulo-$VERSION-win64.zip"
(cd "$OUT" && zip -q -r -X "vindulo-$VERSION-win64.zip" "vindulo-$VERSION-win64")

log "making $OUT/vindulo-$VERSION-setup.exe"
# The uninstaller removes exactly what was installed, file by file.
FILELIST="$OUT/installed-files.nsh"
{
  (cd "$STAGE" && find . -type f | sed 's|^\./||' | sort) | while IFS= read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  (cd "$STAGE" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while IFS= read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
} > "$FILELIST"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSTAGE="$STAGE" -DFILELIST="$FILELIST" \
  -DICON="$ROOT/tools/windows/vindulo.ico" -DOUTFILE="$OUT/vindulo-$VERSION-setup.exe" \
  "$ROOT/tools/windows/vindulo.nsi"

"$ROOT/tools/windows/test-installer.sh" "$OUT/vindulo-$VERSION-setup.exe" "$VERSION"
if [ -x "$ROOT/build/vindulo-cli" ]; then
  "$ROOT/tools/windows/compare-cli.sh" "$ROOT/build/vindulo-cli" "$STAGE/vindulo-cli.exe"
else
  log "no Linux build in build/: vindulo-cli.exe is not compared with it"
fi
log "done: $OUT/vindulo-$VERSION-win64.zip, $OUT/vindulo-$VERSION-setup.exe"
