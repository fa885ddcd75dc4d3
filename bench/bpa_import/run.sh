#!/usr/bin/env bash
# The BPA import end to end (kav32 on its script console) over a state's
# production, against the floors of the file's loading alone and of the
# loading with every line appended to the production tables.
# Usage: bench/bpa_import/run.sh BUILD_DIR   (BPA_IMPORT_BENCH_ESTABLISHMENTS,
# BPA_IMPORT_BENCH_BPAC, BPA_IMPORT_BENCH_BPAI and BPA_IMPORT_BENCH_EXISTING
# change the defaults 5000, 200000, 1000000 and 1000000: the file's lines of
# each kind and the lines the tables hold before, a fifth of them BPA-C)
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
folder=$build/bench-data/bpa_import
copy=$folder.copy
rm -rf "$folder" "$copy" "$folder.session"
mkdir -p "$(dirname "$folder")"
existing=${BPA_IMPORT_BENCH_EXISTING:-1000000}
"$build/bin/kavfix" state "$folder" --estabelecimentos "${BPA_IMPORT_BENCH_ESTABLISHMENTS:-5000}" \
  --procedimentos 2000 > /dev/null
# Lines of other batches, clean; no history.
"$build/bin/kavfix" production "$folder" --bpac $((existing / 5)) \
  --bpai $((existing - existing / 5)) --historico 0 > /dev/null
# 2% of the lines rejected (outside the window, repeated key) and 3% of the
# BPA-I lines listed (no name, unknown municipality, bad sex), under a seed
# of its own.
"$build/bin/kavfix" bpa "$folder" --nome BENCH --seed 7 --bpac "${BPA_IMPORT_BENCH_BPAC:-200000}" \
  --bpai "${BPA_IMPORT_BENCH_BPAI:-1000000}" \
  --faltas janela:1,repetida:1,nome:1,municipio:1,sexo:1 > /dev/null
"$build/bin/bpa_import_bench" --prepare "$folder" BENCH
cp -a "$folder" "$copy"
sync  # the copy written out before anything is timed
"$build/bin/bpa_import_bench" "$folder" "$copy" BENCH
rm -rf "$folder" "$copy" "$folder.session"
