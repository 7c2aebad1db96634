#!/usr/bin/env bash
# Times the operations a person feels on large budget books and prints one table.
# Builds in release mode with the benchmarks (build-bench/), writes each book once (kept in
# build/bench-books/), then runs every operation in its own process.
# Usage: ./bench.sh [--quiet-only] [N ...]      (default: 10000 100000 1000000 transactions)
# Each operation runs twice: on the machine as it is, then beside a CPU burner that keeps one core
# busy (started and stopped here, each burner bounded in time), so that a figure holding only on a
# quiet machine shows. --quiet-only skips the second run. BENCH_OPS="op ..." runs only those.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh packages >&2

# Only the table goes to the standard output.
if [ ! -f build-bench/build.ninja ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARY_BENCH=ON -DBUILD_TESTING=OFF >&2
fi
cmake --build build-bench --target generate quillary_bench quillary_gui_bench >&2

loaded=1
if [ "${1:-}" = "--quiet-only" ]; then loaded=0; shift; fi
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)
books=build/bench-books
work=build-bench/work
log=build-bench/bench.log
password=bench-password
seed=1
mkdir -p "$books" "$work"
: > "$log"
export QT_QPA_PLATFORM=offscreen

for n in "${sizes[@]}"; do
  book="$books/household-v3-$n-seed$seed.mdb"
  if [ ! -f "$book" ]; then
    echo "Writing a book of $n transactions (once) ..." >&2
    build-bench/bench/generate --count "$n" --seed "$seed" --password "$password" "$book"
  fi
done

# operation, repetitions, program
operations=(
  "startup 11 quillary_bench"
  "window-startup 11 quillary_gui_bench"
  "window-startup-balance 11 quillary_gui_bench"
  "month-switch 41 quillary_bench"
  "window-month-switch 41 quillary_gui_bench"
  "day-click 61 quillary_bench"
  "window-day-click 41 quillary_gui_bench"
  "quick-entry 41 quillary_bench"
  "window-quick-entry 41 quillary_gui_bench"
  "search-keystroke 61 quillary_bench"
  "window-search-keystroke 61 quillary_gui_bench"
  "window-overview-redraw 41 quillary_gui_bench"
  "window-overview-projected 41 quillary_gui_bench"
  "window-report-year 11 quillary_gui_bench"
  "window-report-year-pdf 5 quillary_gui_bench"
  "window-report-100k 3 quillary_gui_bench"
  "overview-12-months 41 quillary_bench"
  "category-chart 41 quillary_bench"
  "budgets-set-average-12 21 quillary_bench"
  "budget-month-figures 41 quillary_bench"
  "window-category-click 41 quillary_gui_bench"
  "window-budgets-open 21 quillary_gui_bench"
  "due-schedules 41 quillary_bench"
  "projection-24 41 quillary_bench"
  "approve-200 21 quillary_bench"
  "window-approve-fill-200 21 quillary_gui_bench"
  "window-approve-200 21 quillary_gui_bench"
  "backup-copy 5 quillary_bench"
  "window-backup-frame-gap 3 quillary_gui_bench"
  "import-csv-100k 5 quillary_bench"
  "import-csv-1m 3 quillary_bench"
  "notes-completion 61 quillary_bench"
  "import-suggestions-10k 11 quillary_bench"
  "window-import-csv-100k 3 quillary_gui_bench"
  "window-undo-delete-1000 11 quillary_gui_bench"
)

results=$(mktemp)
burner=
stop_burner() {
  if [ -n "$burner" ]; then kill "$burner" 2>/dev/null || true; wait "$burner" 2>/dev/null || true; burner=; fi
}
trap 'stop_burner; rm -f "$results"' EXIT
# One core kept busy for at most ten minutes (the longest operation takes far less): a plain loop
# pinned to the last core, while the operation runs where the scheduler puts it.
start_burner() {
  local last=$(( $(nproc) - 1 ))
  timeout 600 taskset -c "$last" sh -c 'while :; do :; done' &
  burner=$!
}
run_op() { # op repetitions program book -> the RESULT line, or nothing
  "build-bench/bench/$3" --file "$4" --password "$password" --op "$1" --repetitions "$2" --work "$work" \
    2>>"$log" | grep '^RESULT ' || true
}
for n in "${sizes[@]}"; do
  book="$books/household-v3-$n-seed$seed.mdb"
  for entry in "${operations[@]}"; do
    read -r op repetitions program <<< "$entry"
    if [ -n "${BENCH_OPS:-}" ] && [[ " $BENCH_OPS " != *" $op "* ]]; then continue; fi
    echo "  $op, $n transactions ..." >&2
    line=$(run_op "$op" "$repetitions" "$program" "$book")
    if [ -z "$line" ]; then
      echo "FAILED $op $n" >> "$results"
      continue
    fi
    busy=-1
    if [ "$loaded" = 1 ]; then
      start_burner
      busy_line=$(run_op "$op" "$repetitions" "$program" "$book")
      stop_burner
      [ -n "$busy_line" ] && busy=$(echo "$busy_line" | awk '{ print $3 }')
    fi
    echo "$line $n $busy" >> "$results"
  done
done

# RESULT op median p25 p75 lower lower-p25 lower-p75 peak samples N loaded-median
# A target is a time in ms, "<factor>x" of the bare bound, or a peak memory in MiB ("<n>M"). The
# frame targets (16 ms) hold on the loaded run too.
awk '
function target(op, n) {
  if (op == "window-startup-balance") return "150"
  if (op ~ /startup/) return n >= 1000000 ? "1500" : "500"
  if (op ~ /overview-redraw|overview-projected/) return "16"
  if (op ~ /report-year$/) return "500"
  if (op == "window-report-100k") return "100M"
  if (op == "window-quick-entry") return "16"
  if (op ~ /month-switch|day-click|quick-entry|search-keystroke/) return n >= 1000000 ? "100" : "16"
  if (op ~ /category-click/) return "16"
  if (op == "window-approve-fill-200") return "16"
  if (op == "approve-200" || op == "window-undo-delete-1000") return "2x"
  if (op == "import-csv-100k") return "1.5x"
  if (op == "projection-24" || op == "notes-completion") return "5"
  if (op == "import-suggestions-10k") return "200"
  return ""
}
function verdict(t, median, lower, peak, busy,    ok) {
  if (t == "") return ""
  if (t ~ /M$/) return (peak < t + 0 ? "ok <" : "MISS <") t
  if (t ~ /x$/) return (lower > 0 && median <= (t + 0) * lower ? "ok " : "MISS ") t
  ok = median <= t + 0
  if (t + 0 == 16 && busy >= 0) { ok = ok && busy <= 16; return (ok ? "ok <" : "MISS <") t " both" }
  return (ok ? "ok <" : "MISS <") t
}
BEGIN {
  printf "%-26s %9s %10s %17s %10s %10s %6s %9s %12s\n", "operation", "N", "median ms", "spread p25-p75", \
         "loaded ms", "lower ms", "ratio", "peak MiB", "target"
}
$1 == "FAILED" { printf "%-26s %9s   failed (see build-bench/bench.log)\n", $2, $3; next }
{
  op = $2; n = $11; median = $3; busy = $12 == "" ? -1 : $12
  lower = $6 < 0 ? "-" : sprintf("%.2f", $6)
  ratio = $6 > 0 ? sprintf("%.2f", median / $6) : "-"
  loadedText = busy < 0 ? "-" : sprintf("%.2f", busy)
  goal = verdict(target(op, n), median, $6, $9, busy)
  # A million imported rows: within twice the bare inserts, in less than 150 MiB.
  if (op == "import-csv-1m")
    goal = ($6 > 0 && median <= 2 * $6 && $9 < 150) ? "ok 2x,150M" : "MISS 2x,150M"
  printf "%-26s %9d %10.2f %8.2f-%-8.2f %10s %10s %6s %9.1f %12s\n", op, n, median, $4, $5, loadedText, lower, ratio, $9, goal
}' "$results"
# The start-up should not grow with the book: the largest book's first frame beside the smallest's.
awk '$1 == "RESULT" && $2 == "window-startup" { m[$11] = $3 }
END {
  small = 0; large = 0
  for (n in m) { if (!small || n + 0 < small + 0) small = n; if (n + 0 > large + 0) large = n }
  if (small && large != small)
    printf "window-startup %d / %d transactions: %.2f (target 1.30)\n", large, small, m[large] / m[small]
}' "$results"
echo "Lower bound: the same SQL results through the bare SQLite C API (see bench/README.md)."
