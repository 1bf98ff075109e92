#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs each one, starting
# from the seed corpora in fuzz/corpus (recorded tool output and patterns).
#   scripts/fuzz.sh --short      a few seconds per target (what CI runs)
#   scripts/fuzz.sh [SECONDS]    a longer run: SECONDS per target (default 600)
# Inputs that crash or break a check are kept in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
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
packages=(clang libclang-rt-14-dev cmake qt6-base-dev libdtl-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Fuzzing needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
mkdir -p "$build"
if ! cmake --build "$build" -j2 >"$build/build.log" 2>&1; then
  grep -E 'error|Error' "$build/build.log" | head -n 40 >&2 || cat "$build/build.log" >&2
  echo "The fuzz build failed; the whole log is build-fuzz/build.log." >&2
  exit 1
fi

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
