#!/usr/bin/env bash
# Installs what running and testing need, builds everything, and runs the whole test suite headless.
# ./test.sh --sanitize runs it built with AddressSanitizer and UBSan (scripts/sanitize.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --sanitize ]; then shift; exec bash "$root/scripts/sanitize.sh" "$@"; fi
bash "$root/scripts/setup.sh" test

export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j2 "$@"
