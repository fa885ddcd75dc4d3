#!/usr/bin/env bash
# The registry import from the checks of a kit of 2,000 establishments and
# 1,000,000 LFCES021 lines to the replaced registry ("full"), against the
# checks and load alone ("load", the reference). Each measure runs in its
# own process, best of 3 rounds, the two side by side; every "full" round
# starts from the same registry.
# Usage: bench/registry_derivation/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
links=${DERIVATION_BENCH_LINKS:-1000000}
establishments=${DERIVATION_BENCH_ESTABLISHMENTS:-2000}
folder=$build/bench-data/registry_derivation
saved=$build/bench-data/registry_derivation.saved
rm -rf "$folder" "$saved"
mkdir -p "$(dirname "$folder")" "$saved"
"$build/bin/kavfix" demo "$folder" > /dev/null
kit=$folder/TXTCNES/202611
rm -f "$kit"/*
"$build/bin/kavfix" registry-kit "$kit" --competencia 202611 \
  --estabelecimentos "$establishments" --vinculos "$links" > /dev/null
"$build/bin/kavfix" terceiros "$kit" --competencia 202611 > /dev/null
unzip -q -o "$kit"/TerceirosBrasil_202611.zip profterc.txt -d "$kit"
# The registry every round starts from: the tables of the program folder.
cp -p "$folder"/*.DBF "$folder"/*.NTX "$folder"/*.DBT "$folder"/*.DBI "$saved"/
restore() {
  rm -rf "$folder/CADASTRO.NOVO"
  cp -p "$saved"/* "$folder"/
}
cat "$kit"/*.txt > /dev/null  # every measure starts from a warm page cache

declare -A result
for _ in 1 2 3; do
  for mode in load full; do
    restore
    out=$("$build/bin/registry_derivation_bench" "$mode" "$folder")
    best=${result[$mode]:-}
    if [ -z "$best" ] || (( $(echo "${out%% *} < ${best%% *}" | bc -l) )); then
      result[$mode]=$out
    fi
  done
done
read -r load_s _ lines load_kb <<< "${result[load]}"
read -r full_s derive_s _ full_kb <<< "${result[full]}"
upsprf=$("$build/bin/dbftool" info "$folder/S_UPSPRF.DBF" | grep -i registros || true)

echo "kit: $lines lines, LFCES021 $links lines, $establishments establishments"
printf '%-40s %8.3f s %8.1f MB\n' "check and load (reference)" "$load_s" "$(echo "$load_kb / 1024" | bc -l)"
printf '%-40s %8.3f s %8.1f MB\n' "check, load and derivation" "$full_s" "$(echo "$full_kb / 1024" | bc -l)"
printf '%-40s %8.3f s\n' "  of which the derivation" "$derive_s"
printf 'added by the derivation / check and load: %.2f (target <= 1); peak %.1f MB (target < 256)\n' \
  "$(echo "($full_s - $load_s) / $load_s" | bc -l)" "$(echo "$full_kb / 1024" | bc -l)"
echo "S_UPSPRF after the last round: $upsprf"
