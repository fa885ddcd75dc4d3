#!/usr/bin/env bash
# The budget import of ESTABLISHMENTS x PROCEDURES records against reading
# and unscrambling the same file without writing.
# Usage: bench/budget_import/run.sh BUILD_DIR   (BUDGET_BENCH_ESTABLISHMENTS,
# BUDGET_BENCH_PROCEDURES and BUDGET_BENCH_RUNS change the defaults 5000,
# 200 and 3)
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
folder=$build/bench-data/budget_import
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" install "$folder" --uf SP --municipio 355030 --competencia 202611 > /dev/null
"$build/bin/budget_import_bench" "$folder" "${BUDGET_BENCH_ESTABLISHMENTS:-5000}" \
  "${BUDGET_BENCH_PROCEDURES:-200}" "${BUDGET_BENCH_RUNS:-3}"
rm -rf "$folder"  # several hundred MB at a million records
