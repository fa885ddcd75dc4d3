#!/usr/bin/env bash
# The registry import's check and load of a kit whose LFCES021 has
# 1,000,000 lines, against TESTE_ARQUIVO_CNES alone over the same files as
# the floor. Each measure runs in its own process, best of 3 rounds; the
# backup of the kit is timed once, for information.
# Usage: bench/cnes_import/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
links=${CNES_IMPORT_BENCH_LINKS:-1000000}
establishments=${CNES_IMPORT_BENCH_ESTABLISHMENTS:-2000}
folder=$build/bench-data/cnes_import
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" demo "$folder" > /dev/null
kit=$folder/TXTCNES/202611
rm -f "$kit"/*
"$build/bin/kavfix" registry-kit "$kit" --competencia 202611 \
  --estabelecimentos "$establishments" --vinculos "$links" > /dev/null
cat "$kit"/*.txt > /dev/null  # every measure starts from a warm page cache

# Three rounds of every measure, one process each, the peers side by side;
# the best time of each and the peak memory of that run.
declare -A result
for _ in 1 2 3; do
  for mode in floor whole check load; do
    out=$("$build/bin/cnes_import_bench" "$mode" "$folder")
    best=${result[$mode]:-}
    if [ -z "$best" ] || (( $(echo "${out%% *} < ${best%% *}" | bc -l) )); then
      result[$mode]=$out
    fi
  done
done
result[backup]=$("$build/bin/cnes_import_bench" backup "$folder")
# For information: the bytes of the kit's text read and written once (a
# pipe into dd), which any load that writes tables of the same size pays.
copy_s=
for _ in 1 2 3; do
  start=$(date +%s.%N)
  cat "$kit"/*.txt | dd of="$folder/copy.tmp" bs=1M 2> /dev/null
  t=$(echo "$(date +%s.%N) - $start" | bc -l)
  if [ -z "$copy_s" ] || (( $(echo "$t < $copy_s" | bc -l) )); then copy_s=$t; fi
done
rm -f "$folder/copy.tmp"
read -r floor_s lines floor_kb <<< "${result[floor]}"
read -r whole_s _ whole_kb <<< "${result[whole]}"
read -r check_s _ check_kb <<< "${result[check]}"
read -r load_s _ load_kb <<< "${result[load]}"
read -r backup_s _ backup_kb <<< "${result[backup]}"

echo "kit: $lines lines, $(du -sb --apparent-size "$kit"/*.txt | awk '{s += $1} END {print s}') bytes of text, LFCES021 $links lines"
row() { printf '%-28s %8.3f s %11.0f lines/s %8.1f MB\n' "$1" "$2" "$(echo "$lines / $2" | bc -l)" "$(echo "$3 / 1024" | bc -l)"; }
row "check and load (whole)" "$whole_s" "$whole_kb"
row "TESTE_ARQUIVO_CNES (floor)" "$floor_s" "$floor_kb"
row "check alone" "$check_s" "$check_kb"
row "load alone" "$load_s" "$load_kb"
row "backup (information)" "$backup_s" "$backup_kb"
printf '%-28s %8.3f s\n' "text read and written once" "$copy_s"
printf 'ratio whole / floor: %.2f (target <= 4); peak %.1f MB (target < 256)\n' \
  "$(echo "$whole_s / $floor_s" | bc -l)" "$(echo "$whole_kb / 1024" | bc -l)"
printf 'ratio load / text read and written once: %.2f\n' "$(echo "$load_s / $copy_s" | bc -l)"
