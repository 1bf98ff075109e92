#!/usr/bin/env bash
# Measures result windows and start-up against their comparisons and prints one table
# (./bench.sh [runs], 5 runs by default). It builds what it needs, makes its texts from real
# spot dumps of Noto Sans CJK, and runs on a virtual display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
runs=${1:-5}
bash "$root/scripts/setup.sh" test # the tools, Noto Sans CJK and Xvfb come with the test set
cmake --build "$root/build" -j2 --target fontlens_bench fontlens_startup minimal_window diffbench overviewbench glyphsbench >/dev/null

spot=/usr/libexec/afdko/spot
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The first member's GSUB dump (1.3 MB), and texts of other sizes cut or repeated from it.
offset=$("$spot" "$font" | sed -n 's/^\[0\]=\([0-9a-fA-F]*\).*/\1/p')
"$spot" -o"0x$offset" -t GSUB=7 "$font" >"$data/gsub.txt"
# The second member's, for the comparison of two reports.
offset2=$("$spot" "$font" | sed -n 's/^\[0\]=[0-9a-fA-F]* \[1\]=\([0-9a-fA-F]*\).*/\1/p')
"$spot" -o"0x$offset2" -t GSUB=7 "$font" >"$data/gsub2.txt"
# The first `size` bytes of `source`, ending at a line end.
cut_lines() { head -c "$2" "$1" | sed '$d'; }
repeat_to() {
  local out=$3
  : >"$out"
  while [ "$(stat -c %s "$out")" -lt "$2" ]; do cat "$1" >>"$out"; done
}
cut_lines "$data/gsub.txt" 10240 >"$data/10k.txt"
cut_lines "$data/gsub.txt" 1048576 >"$data/1m.txt"
repeat_to "$data/gsub.txt" 20971520 "$data/20m.big"
cut_lines "$data/20m.big" 20971520 >"$data/20m.txt"
echo "bench marker" >>"$data/20m.txt"
repeat_to "$data/gsub.txt" 209715200 "$data/200m.big"
cut_lines "$data/200m.big" 209715200 >"$data/200m.txt"
repeat_to "$data/gsub2.txt" 20971520 "$data/20m2.big"
cut_lines "$data/20m2.big" 20971520 >"$data/20m2.txt"
tr '\n' ' ' <"$data/gsub.txt" >"$data/oneline.txt"
repeat_to "$data/oneline.txt" 5242880 "$data/line5m.big"
head -c 5242880 "$data/line5m.big" >"$data/line5m.txt"
rm -f "$data"/*.big "$data/oneline.txt"

bench=("$root/build/bench/fontlens_bench" --data "$data" --runs "$runs")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "${bench[@]}"
else
  "${bench[@]}"
fi

# Comparing two reports: fontlens's line and character differences against GNU diff on the same
# two GSUB dumps, interleaved, medians of the runs.
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ours=() theirs=()
for _ in $(seq "$runs"); do
  ours+=("$("$root/build/bench/diff/diffbench" "$data/gsub.txt" "$data/gsub2.txt" | sed -n 's/.*lines): \([0-9]*\) ms.*/\1/p')")
  start=$(date +%s%N)
  diff "$data/gsub.txt" "$data/gsub2.txt" >/dev/null || true
  theirs+=("$(( ($(date +%s%N) - start) / 1000000 ))")
done
m_ours=$(median "${ours[@]}") m_theirs=$(median "${theirs[@]}")
met=$([ "$m_ours" -lt 1000 ] && echo yes || echo NO)
ratio=$(awk -v a="$m_ours" -v b="$m_theirs" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "| compare two 1.3 MB GSUB dumps | $m_ours ms | $m_theirs ms (GNU diff) | $ratio | <= 1 s | $met | - |"
met=$(awk -v r="$ratio" 'BEGIN { print (r <= 3 ? "yes" : "NO") }')
echo "| compare two 1.3 MB GSUB dumps, against GNU diff | $m_ours ms | $m_theirs ms (GNU diff) | $ratio | <= 3 x diff | $met | 12 x diff |"

# Two 20 MB reports: the comparison alone (as the window's worker runs it) against
# git diff --no-index --stat, whole processes, wall time and peak memory.
t_ours=() t_git=() m_ours=() m_git=()
for _ in $(seq "$runs"); do
  read -r t m < <( { /usr/bin/time -f "%e %M" "$root/build/bench/diff/diffbench" --compare-only \
    "$data/20m.txt" "$data/20m2.txt" >/dev/null; } 2>&1 | tail -1)
  t_ours+=("$t") m_ours+=("$m")
  read -r t m < <( { /usr/bin/time -f "%e %M" git diff --no-index --stat "$data/20m.txt" "$data/20m2.txt" \
    >/dev/null || true; } 2>&1 | tail -1)
  t_git+=("$t") m_git+=("$m")
done
row() { # label ours theirs unit against goal-ratio before
  awk -v l="$1" -v a="$2" -v b="$3" -v u="$4" -v w="$5" -v g="$6" -v was="$7" 'BEGIN {
    r = (b > 0 ? a / b : 0)
    printf "| %s | %.1f %s | %.1f %s (%s) | %.2f | <= %s x | %s | %s |\n", l, a, u, b, u, w, r, g, (r <= g ? "yes" : "NO"), was }'
}
row "compare two 20 MB reports, time" "$(median "${t_ours[@]}")" "$(median "${t_git[@]}")" s \
  "git diff --no-index --stat" 1.5 "19.7 s, 2.7 x git"
row "compare two 20 MB reports, peak memory" "$(( $(median "${m_ours[@]}") / 1024 ))" \
  "$(( $(median "${m_git[@]}") / 1024 ))" MB "git diff --no-index --stat" 2 "528 MB, 6 x git"

# The Overview: from Report > Overview… to every fact in, against the same tool commands run two
# at a time in a shell; and from the command to the window's first paint. One opening takes tens
# of milliseconds and varies by tens of percent from one to the next: each row is the median of
# six openings per run.
overview_rows() {
  local name=$1 font=$2 member=$3 line ours theirs paint ratio met
  local probe=("$root/build/bench/overviewbench" "$font" "$member" "$((runs * 6))")
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    line=$(xvfb-run -a -s "-screen 0 1280x800x24" "${probe[@]}")
  else
    line=$("${probe[@]}")
  fi
  read -r ours theirs paint <<<"$line"
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  met=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.3 ? "yes" : "NO") }')
  echo "| Overview of $name complete | $ours ms | $theirs ms (its tool commands, two at a time in a shell) | $ratio | <= 1.3 x | $met | - |"
  met=$(awk -v p="$paint" 'BEGIN { print (p <= 100 ? "yes" : "NO") }')
  echo "| Overview of $name, first paint after the command | $paint ms | - | - | <= 100 ms | $met | - |"
}
overview_rows "DejaVu Sans" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -1
overview_rows "Noto Sans CJK JP (a member)" "$font" 0
# The Glyphs window on the third member of Noto Sans CJK (65,535 glyphs), against its tx -mtx
# run alone, with the real tools.
glyphs=("$root/build/bench/glyphs/glyphsbench" "$font" 2 "$runs")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  FONTLENS_RESOURCES="$root/build/resources" xvfb-run -a -s "-screen 0 1280x800x24" "${glyphs[@]}"
else
  FONTLENS_RESOURCES="$root/build/resources" "${glyphs[@]}"
fi
