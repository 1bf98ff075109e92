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
  libdtl-dev   # the comparison's line differences
  librsvg2-bin # rsvg-convert: the PNG icons, drawn from the SVG one
  libharfbuzz-dev # names of OpenType script and language tags
)
run_packages=(
  afdko-bin libqt6svg6 ghostscript
  qt6-wayland # Qt runs natively on a Wayland desktop
  unicode-data # Unicode blocks, scripts and character names for the Glyphs window
  qt6-translations-l10n # Qt's own dialogs in the user's language
  xvfb xauth # run.sh starts fontlens on a virtual display where there is none
)
test_packages=(
  poppler-utils patch
  fonts-dejavu-core fonts-cantarell fonts-wqy-microhei fonts-noto-cjk
  fonts-inter # stylistic sets and character variants with names of the font's own
  appstream desktop-file-utils # validate the desktop entry and the AppStream metadata
  dpkg-dev file                # cpack -G DEB finds the library dependencies and file types with them
  lintian                      # judges the Debian package
  weston                       # a headless Wayland compositor for the session tests
)

# Sourced (by the package check), it only names the lists above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
. "$root/scripts/common.sh"

case "$purpose" in
  run) packages=("${build_packages[@]}" "${run_packages[@]}"); target=(--target fontlens) ;;
  test) packages=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"); target=() ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

# FONTLENS_BUILD (a folder name) and FONTLENS_CMAKE_OPTIONS make a second build, as
# scripts/sanitize.sh does.
folder=$root/${FONTLENS_BUILD:-build}
options=(${FONTLENS_CMAKE_OPTIONS:-})
# ccache, when present, makes rebuilds of other checkouts of the same tree cheap.
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root"
fi

install_packages "${packages[@]}"
configure "$root" "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
echo "Building ${target[*]:+the program }into $(basename "$folder")/"
build_folder "$folder" "${target[@]}"
