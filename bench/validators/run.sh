#!/usr/bin/env bash
# 10,000,000 field-validator calls of the kinds an import makes per line,
# against a loop that only reads the same fields as the floor.
# Usage: bench/validators/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
calls=${VALIDATORS_BENCH_CALLS:-10000000}
folder=$build/bench-data/validators_demo
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" demo "$folder" > /dev/null

best=
for _ in 1 2 3; do
  read -r n v f _ _ < <("$build/bin/validators_bench" "$folder" "$calls")
  if [ -z "$best" ] || (( $(echo "$v < ${best%% *}" | bc -l) )); then best="$v $f"; fi
done
v=${best%% *}
f=${best##* }
printf 'calls: %d\n' "$n"
printf 'validators:       %.3f s, %.0f calls/s\n' "$v" "$(echo "$n / $v" | bc -l)"
printf 'reading only:     %.3f s\n' "$f"
printf 'ratio to the floor: %.1f\n' "$(echo "$v / $f" | bc -l)"
