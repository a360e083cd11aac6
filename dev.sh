#!/usr/bin/env bash
# The one entry point for building, running, testing and benchmarking Vindulo.
#   ./dev.sh run   [args]                     build and start the program
#   ./dev.sh test  [--sanitize=address|thread] build and run every test
#   ./dev.sh bench [benchmark args]           build and run vindulo-bench
#   ./dev.sh fuzz  [seconds]                  build the libFuzzer targets (clang) and run each (default 60 s)
#   ./dev.sh build                            only build
#   ./dev.sh package                          build the Debian package build/vindulo_<version>_<arch>.deb and lint it
# Missing Debian packages from packages.txt are installed first.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
cd "$ROOT"

log() { printf 'dev.sh: %s\n' "$*" >&2; }

ensure_packages() {
  local missing=() pkg
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < "$ROOT/packages.txt"
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing missing packages: ${missing[*]}"
  local apt=(apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then apt=(sudo apt-get)
    else
      log "please install as root: apt-get install ${missing[*]}"; exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${apt[@]}" update -qq || true
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

JOBS="$(nproc 2>/dev/null || echo 2)"

configure_and_build() {  # build-dir, extra cmake args...
  local dir="$1"; shift
  # Our own builds treat warnings as errors; the project's default leaves them warnings.
  cmake -S "$ROOT" -B "$dir" -G Ninja -DVINDULO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# The readers of outside files under libFuzzer, AddressSanitizer and UBSan; new
# inputs go to build-fuzz/corpus-*, the shipped tuners and test files are the seeds.
run_fuzzers() {  # seconds per target
  local seconds="$1" dir="$ROOT/build-fuzz" target corpus
  CC=clang CXX=clang++ cmake -S "$ROOT/fuzz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir" -j "$JOBS"
  for target in fuzz_s1p fuzz_tuner; do
    corpus="$dir/corpus-${target#fuzz_}"
    mkdir -p "$corpus"
    local seeds=("$ROOT/tests/fixtures" "$ROOT/data/predefinerte" "$ROOT/tests/data/s1p/antennas" "$ROOT/tests/data/s1p/other"
                 "$ROOT/tests/data/instruments")
    log "fuzzing $target for $seconds s"
    ASAN_OPTIONS="detect_leaks=1" "$dir/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$dir/$target-" "$corpus" "${seeds[@]}"
  done
}

cmd="${1:-}"; [ $# -gt 0 ] && shift
BUILD="${VINDULO_BUILD_DIR:-$ROOT/build}"

case "$cmd" in
  build)
    ensure_packages
    configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
    ;;
  run)
    ensure_packages
    configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
    exec "$BUILD/vindulo" "$@"
    ;;
  test)
    sanitize=""
    for a in "$@"; do
      case "$a" in
        --sanitize=address|--sanitize=thread) sanitize="${a#--sanitize=}" ;;
        *) log "unknown option: $a"; exit 2 ;;
      esac
    done
    ensure_packages
    if [ -n "$sanitize" ]; then
      dir="${VINDULO_BUILD_DIR:-$ROOT/build-$sanitize}"
      configure_and_build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINDULO_SANITIZE="$sanitize"
      # A picture too large to allocate must fail as in a normal build (a null image the
      # program reports), not abort the test.
      export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 allocator_may_return_null=1 suppressions=$ROOT/tests/tsan.supp"
      export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
      export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp print_suppressions=0"
    else
      dir="$BUILD"
      configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release
    fi
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
    if [ "$sanitize" = address ]; then run_fuzzers 20; fi
    ;;
  fuzz)
    seconds="${1:-60}"
    case "$seconds" in ''|0|*[!0-9]*) log "fuzz takes a number of seconds above 0, not: $seconds"; exit 2 ;; esac
    ensure_packages
    run_fuzzers "$seconds"
    ;;
  package)
    ensure_packages
    configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
    (cd "$BUILD" && cpack -G DEB >/dev/null)
    deb="$(ls -t "$BUILD"/vindulo_*.deb | head -n 1)"
    log "package: $deb"
    # Errors fail; warnings and notes are shown.
    lintian --fail-on error --display-info "$deb"
    ;;
  bench)
    ensure_packages
    configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
    exec "$BUILD/vindulo-bench" "$@"
    ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
