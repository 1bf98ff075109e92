#!/usr/bin/env bash
# Builds fontlens with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole test suite there, headless. Any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
FONTLENS_BUILD=build-sanitize FONTLENS_CMAKE_OPTIONS=-DFONTLENS_SANITIZE=ON \
  bash "$root/scripts/setup.sh" test

export QT_QPA_PLATFORM=offscreen
# Without a session (root on a console, CI), Qt warns that XDG_RUNTIME_DIR is not set: give it
# the folder it would fall back to anyway.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=${TMPDIR:-/tmp}/runtime-$(id -un)
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
cd "$root/build-sanitize"
ctest --output-on-failure -j2 "$@"
