#!/usr/bin/env bash
# Runs a test program under a window system of its own that this script starts and ends:
#   session.sh wayland PROGRAM...   a headless Weston compositor
#   session.sh x11 PROGRAM...       an Xvfb display
# Exits 77 (the test is skipped) when that window system is not installed. The program must
# say nothing on standard error: what it says there fails the test.
set -u
kind=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fontlens-session.XXXXXX") # 0700, as Wayland wants it
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to ten seconds for the file $1 to appear.
await() {
  local i
  for i in $(seq 100); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Qt picks its window system from the session, as it does for a user.
unset QT_QPA_PLATFORM
case "$kind" in
  wayland)
    command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
    export XDG_RUNTIME_DIR=$scratch
    weston --backend=headless-backend.so --use-pixman --socket=wayland-fontlens --width=1280 --height=800 \
      --idle-time=0 --no-config >"$scratch/server.log" 2>&1 &
    server=$!
    await "$scratch/wayland-fontlens" || { cat "$scratch/server.log"; exit 1; }
    export WAYLAND_DISPLAY=wayland-fontlens XDG_SESSION_TYPE=wayland
    unset DISPLAY
    ;;
  x11)
    command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" >"$scratch/server.log" 2>&1 &
    server=$!
    for i in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || { cat "$scratch/server.log"; exit 1; }
    export DISPLAY=:$(head -n 1 "$scratch/display") XDG_SESSION_TYPE=x11 XDG_RUNTIME_DIR=$scratch
    unset WAYLAND_DISPLAY
    ;;
  *) echo "usage: $0 wayland|x11 PROGRAM..." >&2; exit 2 ;;
esac

"$@" 2>"$scratch/stderr"
status=$?
if [ -s "$scratch/stderr" ]; then
  echo "The program said on standard error:"
  cat "$scratch/stderr"
  [ "$status" -eq 0 ] && status=1
fi
exit "$status"
