#!/usr/bin/env bash
# Installs what running needs, builds the program, and starts fontlens with the given font files.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh" run
program=$root/build/fontlens
# Without a session (root on a console, CI), Qt warns that XDG_RUNTIME_DIR is not set: give it
# the folder it would fall back to anyway.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=${TMPDIR:-/tmp}/runtime-$(id -un)
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi

# Help and version need no display: they answer here, without a virtual one.
for argument in "$@"; do
  case $argument in
    --) break ;;
    -h | -\? | --help | --help-all | -v | --version) exec "$program" "$@" ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting fontlens on a virtual display (Xvfb)."
  # The hint needs the display xvfb-run picked, so it is printed from inside.
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    echo "fontlens runs on the virtual display $DISPLAY, where no window shows here."
    echo "Other programs reach it with DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY (a VNC server such"
    echo "as x11vnc shows it). Ctrl+C stops fontlens and the display."
    exec "$0" "$@"' "$program" "$@"
fi
exec "$program" "$@"
