#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages a purpose needs, then configures
# and builds into build/.
#   setup.sh run    what running fontlens needs; builds the program only
#   setup.sh test   that, and what the tests need; builds everything
# It prints a few short progress lines; the full logs stay in files it names on failure.
set -euo pipefail
purpose=${1:-test}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# One list per purpose: a new need goes into the list of what needs it.
build_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools libgl-dev
  libdtl-dev # the comparison's line differences
  libharfbuzz-dev # names of OpenType script and language tags
)
run_packages=(
  afdko-bin libqt6svg6 ghostscript
  unicode-data # Unicode blocks, scripts and character names for the Glyphs window
  qt6-translations-l10n # Qt's own dialogs in the user's language
  xvfb xauth # run.sh starts fontlens on a virtual display where there is none
)
test_packages=(
  poppler-utils patch
  fonts-dejavu-core fonts-cantarell fonts-wqy-microhei fonts-noto-cjk
  appstream desktop-file-utils # validate the desktop entry and the AppStream metadata
  dpkg-dev                     # cpack -G DEB finds the library dependencies with it
)

case "$purpose" in
  run) packages=("${build_packages[@]}" "${run_packages[@]}"); target=(--target fontlens) ;;
  test) packages=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"); target=() ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

# Turns apt's status lines ("dlstatus:…:PERCENT:MESSAGE", "pmstatus:PACKAGE:PERCENT:MESSAGE")
# into a line per fifth of the download and of the installation, with what apt is doing.
apt_progress() {
  awk -F: '
    $1 == "dlstatus" || $1 == "pmstatus" {
      step = int($3 / 20)
      if (step > last[$1]) {
        last[$1] = step
        printf "  %s %3d %%  %s\n", ($1 == "dlstatus" ? "downloading" : "installing "), step * 20, $4
        fflush()
      }
    }'
}

install_missing() {
  local missing log
  mapfile -t missing < <(missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "fontlens needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  log=$(mktemp "${TMPDIR:-/tmp}/fontlens-apt.XXXXXX.log")
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
  echo "  updating the package lists"
  if ! apt-get update -qq >"$log" 2>&1 ||
     ! DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
         -o APT::Status-Fd=3 "${missing[@]}" 3>&1 >>"$log" 2>&1 | apt_progress; then
    tail -n 20 "$log" >&2
    echo "Installing failed; the whole log is $log." >&2
    exit 1
  fi
  rm -f "$log"
}

# Prints "building NN %" at each tenth of the build (Makefiles print "[ NN%]", Ninja "[i/n]").
build_progress() {
  awk '
    /^\[ *[0-9]+%\] (Building|Linking)/ { match($0, /[0-9]+/); p = substr($0, RSTART, RLENGTH) + 0 }
    /^\[[0-9]+\/[0-9]+\]/ { split(substr($0, 2), a, /[\/\]]/); p = int(100 * a[1] / a[2]) }
    p >= 0 && int(p / 10) > last { last = int(p / 10); printf "  building %3d %%\n", last * 10; fflush() }
    BEGIN { last = -1; p = -1 }'
}

build() {
  # FONTLENS_BUILD (a folder name) and FONTLENS_CMAKE_OPTIONS make a second build, as
  # scripts/sanitize.sh does.
  local folder=${FONTLENS_BUILD:-build}
  local options=(${FONTLENS_CMAKE_OPTIONS:-})
  local launcher=()
  # ccache, when present, makes rebuilds of other checkouts of the same tree cheap.
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$root"
  fi
  mkdir -p "$root/$folder"
  if [ ! -f "$root/$folder/CMakeCache.txt" ]; then
    echo "Configuring $folder/"
    if ! cmake -S "$root" -B "$root/$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" \
         >"$root/$folder/configure.log" 2>&1; then
      tail -n 20 "$root/$folder/configure.log" >&2
      echo "Configuring failed; the whole log is $folder/configure.log." >&2
      exit 1
    fi
  fi
  echo "Building ${target[*]:+the program }into $folder/"
  if ! cmake --build "$root/$folder" -j2 "${target[@]}" 2>&1 | tee "$root/$folder/build.log" | build_progress; then
    grep -E 'error|Error' "$root/$folder/build.log" | head -n 20 >&2 || tail -n 20 "$root/$folder/build.log" >&2
    echo "The build failed; the whole log is $folder/build.log." >&2
    exit 1
  fi
}

install_missing
build
