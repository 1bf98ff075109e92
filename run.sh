#!/usr/bin/env bash
# Installs what running needs, builds the program, and starts fontlens with the given font files.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh" run

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting fontlens on a virtual display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$root/build/fontlens" "$@"
fi
exec "$root/build/fontlens" "$@"
