#!/usr/bin/env bash
# Builds fontlens with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole test suite there, headless. Any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
bash "$root/scripts/setup.sh" >/dev/null # the packages, and the ordinary build

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFONTLENS_SANITIZE=ON \
    "${launcher[@]}" >/dev/null
fi
if ! cmake --build "$build" -j2 >"$build/build.log" 2>&1; then
  grep -E 'error|Error' "$build/build.log" | head -n 40 >&2 || cat "$build/build.log" >&2
  echo "The sanitizer build failed; the whole log is build-sanitize/build.log." >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
cd "$build"
ctest --output-on-failure -j2 "$@"
