# Sourced by setup.sh and fuzz.sh: installing Debian packages, configuring a build folder and
# building it, each with a few short progress lines that arrive as they happen (bash's own read
# and printf, which no awk buffering delays).

# Prints the packages of the arguments that are not installed, one a line.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

# Turns apt's status lines ("dlstatus:…:PERCENT:MESSAGE", "pmstatus:PACKAGE:PERCENT:MESSAGE")
# into a line per fifth of the download and of the installation, with what apt is doing.
apt_progress() {
  local kind percent message step
  local -A last=([dlstatus]=0 [pmstatus]=0)
  while IFS=: read -r kind _ percent message; do
    [ "$kind" = dlstatus ] || [ "$kind" = pmstatus ] || continue
    step=$(( ${percent%%.*} / 20 ))
    if [ "$step" -gt "${last[$kind]}" ]; then
      last[$kind]=$step
      printf '  %s %3d %%  %s\n' "$([ "$kind" = dlstatus ] && echo downloading || echo 'installing ')" \
        $((step * 20)) "$message"
    fi
  done
}

# Installs the packages of the arguments that are missing (as root; otherwise prints the command
# that would). apt's own output goes to a log that is shown only when installing fails.
install_packages() {
  local missing log
  mapfile -t missing < <(missing_packages "$@")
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
  local line p last=-1
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\]\ (Building|Linking) ]]; then
      p=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      p=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ $((p / 10)) -gt "$last" ]; then
      last=$((p / 10))
      printf '  building %3d %%\n' $((last * 10))
    fi
  done
}

# configure SOURCE FOLDER [CMAKE ARGUMENTS…]: configures FOLDER unless it is configured already.
# CMake writes its cache first and the Makefile last, so a cache without a Makefile is what an
# interrupted or failed configure left behind: it is thrown away and made again.
configure() {
  local source=$1 folder=$2
  shift 2
  if [ -f "$folder/CMakeCache.txt" ] && [ ! -f "$folder/Makefile" ] && [ ! -f "$folder/build.ninja" ]; then
    echo "$(basename "$folder")/ was left half configured; configuring it again"
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
  fi
  [ -f "$folder/CMakeCache.txt" ] && return 0
  mkdir -p "$folder"
  echo "Configuring $(basename "$folder")/"
  if ! cmake -S "$source" -B "$folder" "$@" >"$folder/configure.log" 2>&1; then
    tail -n 20 "$folder/configure.log" >&2
    echo "Configuring failed; the whole log is $(basename "$folder")/configure.log." >&2
    exit 1
  fi
}

# build FOLDER [CMAKE --build ARGUMENTS…]: builds with two jobs, keeping the log in build.log.
build_folder() {
  local folder=$1
  shift
  if ! cmake --build "$folder" -j2 "$@" 2>&1 | tee "$folder/build.log" | build_progress; then
    grep -E 'error|Error' "$folder/build.log" | head -n 20 >&2 || tail -n 20 "$folder/build.log" >&2
    echo "The build failed; the whole log is $(basename "$folder")/build.log." >&2
    exit 1
  fi
}
