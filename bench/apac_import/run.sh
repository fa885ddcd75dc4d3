#!/usr/bin/env bash
# The APAC/RAAS import end to end (kav32 on its script console) over a
# state, against the floors of each file's loading alone and of the
# loading with every record appended to the production tables.
# Usage: bench/apac_import/run.sh BUILD_DIR   (APAC_IMPORT_BENCH_ESTABLISHMENTS,
# APAC_IMPORT_BENCH_APACS and APAC_IMPORT_BENCH_RAAS change the defaults
# 5000, 200000 and 100000: the state's establishments, the APACs of the
# APAC file and the records of the RAAS file)
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
folder=$build/bench-data/apac_import
copy=$folder.copy
rm -rf "$folder" "$copy" "$folder.session"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" state "$folder" --estabelecimentos "${APAC_IMPORT_BENCH_ESTABLISHMENTS:-5000}" \
  --procedimentos 2000 > /dev/null
# APAC i has 1 + (i mod 9) procedure lines, 5 on average; record i of the
# RAAS file 1 + (i mod 19), 10 on average. No faults.
"$build/bin/kavfix" apac "$folder" --nome BENCH --seed 7 --apacs "${APAC_IMPORT_BENCH_APACS:-200000}" \
  --linhas 9 > /dev/null
"$build/bin/kavfix" raas "$folder" --nome RBENCH --seed 7 \
  --registros "${APAC_IMPORT_BENCH_RAAS:-100000}" --linhas 19 > /dev/null
"$build/bin/apac_import_bench" --prepare "$folder"
cp -a "$folder" "$copy"
sync  # the copy written out before anything is timed
"$build/bin/apac_import_bench" "$folder" "$copy" BENCH RBENCH
rm -rf "$folder" "$copy" "$folder.session"
