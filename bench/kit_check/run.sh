#!/usr/bin/env bash
# The row checksum check of a kit table of 1,000,000 rows (S_PACBO, the
# largest table of a real kit is of that order) against a plain walk of the
# same rows reading the same fields. Each measure runs in its own process,
# best of 3 rounds.
# Usage: bench/kit_check/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
rows=${KIT_CHECK_BENCH_ROWS:-1000000}
folder=$build/bench-data/kit_check
rm -rf "$folder"
mkdir -p "$folder"
"$build/bin/kit_check_bench" make "$folder" "$rows"

declare -A result
for _ in 1 2 3; do
  for mode in floor check; do
    # From the data folder: the toolkit makes its colour table there.
    out=$(cd "$folder" && "$build/bin/kit_check_bench" "$mode" .)
    best=${result[$mode]:-}
    if [ -z "$best" ] || (( $(echo "${out%% *} < ${best%% *}" | bc -l) )); then
      result[$mode]=$out
    fi
  done
done
read -r floor_s n floor_kb <<< "${result[floor]}"
read -r check_s _ check_kb <<< "${result[check]}"
row() { printf '%-24s %8.3f s %11.0f rows/s %8.1f MB\n' "$1" "$2" "$(echo "$n / $2" | bc -l)" "$(echo "$3 / 1024" | bc -l)"; }
echo "S_PACBO: $n rows"
row "CRITICAR_CHKSUM" "$check_s" "$check_kb"
row "plain walk (floor)" "$floor_s" "$floor_kb"
printf 'ratio check / floor: %.2f (target <= 3); peak %.1f MB (target < 64)\n' \
  "$(echo "$check_s / $floor_s" | bc -l)" "$(echo "$check_kb / 1024" | bc -l)"
