#!/usr/bin/env bash
# Builds what the Windows build of Vindulo links against, once, into a folder keyed on the
# versions and options (reused while they match):
#   Qt (Core, Gui, Widgets, Test; the windows and offscreen platforms) from Debian's own
#   qt6-base source, the same version as the installed qt6-base-dev, whose host tools
#   (moc, rcc, uic) serve the cross build; GoogleTest from /usr/src/googletest; Google
#   Benchmark from Debian's benchmark source.
#   deps.sh BUILD-WINDOWS-DIR JOBS      prints the prefix on standard output
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
out="$1"; jobs="$2"
toolchain="$ROOT/cmake/mingw-w64-x86_64.cmake"
log() { printf 'windows: %s\n' "$*" >&2; }

qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
bench_version="$(dpkg-query -W -f='${source:Version}' libbenchmark-dev)"
gcc_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"

qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_tabletevent=OFF)

key="$(printf '%s\n' "$qt_version" "$gtest_version" "$bench_version" "$gcc_version" "${qt_options[@]}" \
       | cat - "$toolchain" | sha256sum | cut -c1-12)"
prefix="$out/deps-${qt_version//[^A-Za-z0-9.]/_}-$key"
if [ -f "$prefix/.complete" ]; then
  log "reusing $prefix"
  printf '%s\n' "$prefix/install"
  exit 0
fi
mkdir -p "$prefix"
work="$prefix/work"
# Each stage leaves a stamp, so a run broken off half-way goes on where it stopped.
done_stage() { [ -f "$prefix/.done-$1" ]; }
mark_stage() { touch "$prefix/.done-$1"; }

if ! done_stage sources; then
  log "fetching the sources of qt6-base $qt_version and benchmark $bench_version"
  rm -rf "$work/src"
  "$ROOT/tools/windows/apt-source.sh" "$prefix/apt" "$work/src" "qt6-base=$qt_version" >&2
  "$ROOT/tools/windows/apt-source.sh" "$prefix/apt" "$work/src" "benchmark=$bench_version" >&2
  mark_stage sources
fi
qt_src="$(find "$work/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
bench_src="$(find "$work/src" -maxdepth 1 -type d -name 'benchmark-*' | head -n 1)"

if ! done_stage qt; then
  log "building Qt $qt_version for Windows (takes minutes)"
  rm -rf "$work/qt"
  cmake -S "$qt_src" -B "$work/qt" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix/install" "${qt_options[@]}" > "$prefix/qt-configure.log" 2>&1 \
    || { tail -n 40 "$prefix/qt-configure.log" >&2; exit 1; }
  cmake --build "$work/qt" -j "$jobs" > "$prefix/qt-build.log" 2>&1 \
    || { grep -B2 -A20 -m1 'FAILED' "$prefix/qt-build.log" >&2 || tail -n 40 "$prefix/qt-build.log" >&2; exit 1; }
  cmake --install "$work/qt" > /dev/null
  rm -rf "$work/qt"
  mark_stage qt
fi

if ! done_stage gtest; then
  log "building GoogleTest for Windows"
  rm -rf "$work/gtest"
  cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/install" >/dev/null
  cmake --build "$work/gtest" -j "$jobs" >/dev/null
  cmake --install "$work/gtest" >/dev/null
  mark_stage gtest
fi

if ! done_stage bench; then
  log "building Google Benchmark for Windows"
  rm -rf "$work/bench"
  cmake -S "$bench_src" -B "$work/bench" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/install" -DBUILD_SHARED_LIBS=OFF \
    -DGIT_VERSION=0.0.0 -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF >/dev/null
  cmake --build "$work/bench" -j "$jobs" >/dev/null
  cmake --install "$work/bench" >/dev/null
  mark_stage bench
fi

rm -rf "$work" "$prefix/apt"
touch "$prefix/.complete"
printf '%s\n' "$prefix/install"
