#!/usr/bin/env bash
# Installs what running and testing need, builds everything, and runs the whole test suite headless.
# ./test.sh --sanitize runs it built with AddressSanitizer and UBSan (scripts/sanitize.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --sanitize ]; then shift; exec bash "$root/scripts/sanitize.sh" "$@"; fi
bash "$root/scripts/setup.sh" test

export QT_QPA_PLATFORM=offscreen
# Without a session (root on a console, CI), Qt warns that XDG_RUNTIME_DIR is not set: give it
# the folder it would fall back to anyway.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=${TMPDIR:-/tmp}/runtime-$(id -un)
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
cd "$root/build"
ctest --output-on-failure -j2 "$@"
