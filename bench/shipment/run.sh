#!/usr/bin/env bash
# The shipment's row builder against CPT alone, and the verification of the
# packed shipment against a plain fetch of its rows, over a state's
# production of BPA-C and BPA-I lines; the writing of the shipment timed
# too.
# Usage: bench/shipment/run.sh BUILD_DIR
#   SHIPMENT_BENCH_ROWS changes the lines of each instrument (default
#   1000000; 20000 gives a short trial run).
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
rows=${SHIPMENT_BENCH_ROWS:-1000000}
folder=$build/bench-data/shipment
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" state "$folder" --estabelecimentos 5000 --procedimentos 2000 \
  --profissionais 200 > /dev/null
"$build/bin/kavfix" production "$folder" --bpac "$rows" --bpai "$rows" --historico 0 > /dev/null
echo "S_PRD and S_BPI: $rows lines each"
"$build/bin/shipment_bench" "$folder"
rm -rf "$folder"
