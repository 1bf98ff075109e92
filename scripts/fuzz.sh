#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs each one, starting
# from the seed corpora in fuzz/corpus (recorded tool output and patterns).
#   scripts/fuzz.sh --short      a few seconds per target (what CI runs)
#   scripts/fuzz.sh [SECONDS]    a longer run: SECONDS per target (default 600)
# Inputs that crash or break a check are kept in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"
targets=(fuzz_offsets fuzz_names fuzz_pairing fuzz_cmap fuzz_regex)

seconds=600
case "${1:-}" in
  --short) seconds=${FUZZ_SHORT_SECONDS:-5} ;;
  '') ;;
  *[!0-9]*) echo "usage: $0 [--short | SECONDS]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

# clang and its runtime libraries (libFuzzer, the sanitizers), besides the usual packages.
fuzz_packages=(clang libclang-rt-14-dev cmake make pkg-config qt6-base-dev libdtl-dev libharfbuzz-dev)

# Sourced (by the package check), it only names the list above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
. "$root/scripts/common.sh"

install_packages "${fuzz_packages[@]}"
CXX=clang++ configure "$root/fuzz" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "Building the fuzz targets into build-fuzz/"
build_folder "$build"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work="$build/corpus/$name" # grows with what the runs find; the seeds stay as they are
  mkdir -p "$work"
  echo "== $target: $seconds s"
  if ! "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
      "$work" "$root/fuzz/corpus/$name" >"$build/$target.log" 2>&1; then
    tail -n 40 "$build/$target.log" >&2
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]} (inputs in build-fuzz/artifacts/)" >&2
  exit 1
fi
echo "Fuzzing found nothing."
