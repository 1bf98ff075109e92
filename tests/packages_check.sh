#!/usr/bin/env bash
# Checks that each package list of the scripts names what its commands run, as a fresh minimal
# Debian (debootstrap --variant=minbase: the packages of priority required, and apt) needs it: every command
# below belongs to a package of its purpose's lists, to one they depend on, or to that base; and
# every program CMake looks for is below. Which package owns a command is asked of dpkg, so the
# check reads this machine's installed packages; a command that is not installed fails it,
# except for fuzzing, which ./test.sh does not install.
#   packages_check.sh SOURCE-FOLDER
set -euo pipefail
source_folder=$1
set --

# What each purpose runs: commands on the PATH, or absolute paths.
declare -A commands=(
  [build]="cmake make c++ pkg-config rsvg-convert gzip strip
           /usr/lib/qt6/libexec/moc /usr/lib/qt6/libexec/rcc /usr/lib/qt6/bin/lrelease"
  [run]="/usr/libexec/afdko/spot /usr/libexec/afdko/tx ps2pdf xvfb-run Xvfb xauth"
  [test]="ctest cpack file dpkg-shlibdeps dpkg-deb objdump lintian desktop-file-validate appstreamcli
          pdfinfo patch diff perl mount umount seq dd"
  [fuzz]="clang++ make cmake /usr/lib/qt6/libexec/moc"
)

. "$source_folder/scripts/setup.sh"
. "$source_folder/scripts/fuzz.sh"
declare -A lists=(
  [build]="${build_packages[*]}"
  [run]="${build_packages[*]} ${run_packages[*]}"
  [test]="${build_packages[*]} ${run_packages[*]} ${test_packages[*]}"
  [fuzz]="${fuzz_packages[*]}"
)

# The installed packages: their dependencies (first installed alternative) and what they provide.
declare -A depends provider installed
base=(apt)
while IFS=';' read -r package priority provides pre_depends plain_depends; do
  installed[$package]=1
  [ "$priority" = required ] && base+=("$package")
  depends[$package]="$pre_depends, $plain_depends"
  for virtual in ${provides//,/ }; do
    [[ $virtual == [a-z0-9]* ]] && provider[$virtual]=$package
  done
done < <(dpkg-query -W -f='${db:Status-Status};${Package};${Priority};${Provides};${Pre-Depends};${Depends}\n' |
         sed -n 's/^installed;//p')

# Prints the packages that installing the arguments brings, the arguments included.
closure() {
  local -A seen=()
  local queue=("$@") package group alternative chosen
  while [ "${#queue[@]}" -gt 0 ]; do
    package=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$package]:-}" ] && continue
    seen[$package]=1
    IFS=',' read -ra groups <<<"${depends[$package]:-}"
    for group in "${groups[@]}"; do
      chosen=
      IFS='|' read -ra alternatives <<<"$group"
      for alternative in "${alternatives[@]}"; do
        alternative=${alternative%%(*}
        alternative=${alternative//[[:space:]]/}
        alternative=${alternative%:any}
        [ -z "$alternative" ] && continue
        [ -z "${installed[$alternative]:-}" ] && alternative=${provider[$alternative]:-}
        if [ -n "$alternative" ]; then chosen=$alternative; break; fi
      done
      [ -n "$chosen" ] && queue+=("$chosen")
    done
  done
  printf '%s\n' "${!seen[@]}"
}

# Where each command is, and the names dpkg may know its file by: as named and after resolving
# links, with and without /usr (Debian 12 merged /bin into /usr/bin, but dpkg may know either).
declare -A where names owners
for command in ${commands[*]}; do
  path=$command
  [[ $command == /* ]] || path=$(command -v "$command" || true)
  [ -n "$path" ] && [ -e "$path" ] || continue
  where[$command]=$path
  names[$command]=
  for name in "$path" "$(readlink -f "$path")"; do
    names[$command]+=" $name ${name#/usr} /usr$name"
  done
done
# One question to dpkg for all of them: "package[, package…]: path" for each it knows.
while IFS= read -r line; do
  owners[${line#*: }]=${line%%[:,]*}
done < <(dpkg-query -S ${names[*]} 2>/dev/null | grep -v '^diversion')

failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

for purpose in build run test fuzz; do
  declare -A available=()
  while read -r package; do available[$package]=1; done < <(closure "${base[@]}" ${lists[$purpose]})
  for command in ${commands[$purpose]}; do
    if [ -z "${where[$command]:-}" ]; then
      if [ "$purpose" = fuzz ]; then echo "not installed, not checked: $command ($purpose)"; continue; fi
      fail "$purpose: $command is not installed"
      continue
    fi
    package=
    for name in ${names[$command]}; do
      package=${owners[$name]:-}
      [ -n "$package" ] && break
    done
    if [ -z "$package" ]; then fail "$purpose: no package owns ${where[$command]}"; continue; fi
    [ -n "${available[$package]:-}" ] || fail "$purpose: $command is in $package, which no $purpose list installs"
  done
  unset available
done

# Every program CMake looks for is named above.
named=" $(echo ${commands[*]}) "
for program in $(cat "$source_folder"/CMakeLists.txt "$source_folder"/cmake/*.cmake "$source_folder"/tests/*.cmake |
                 sed -n 's/.*find_program([A-Z_]* \([^ )]*\).*/\1/p' | sort -u); do
  [[ $named == *" $program "* ]] || fail "CMake looks for $program, which this check does not name"
done

[ "$failures" -eq 0 ] || exit 1
echo "Every command is in a package its lists install."
