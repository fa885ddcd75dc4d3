#!/usr/bin/env bash
# The procedure rules over the production lines of a state installation,
# each instrument through its callers' calls, against the floor of one exact
# seek of each line's procedure row and budget row.
# Usage: bench/rules/run.sh BUILD_DIR   (RULES_BENCH_ESTABLISHMENTS,
# RULES_BENCH_PROCEDURES and RULES_BENCH_LINES change the defaults 5000, 2000
# and 1000000: the BPA-I lines, the APAC and RAAS rows and the lines of the
# BPI table; a fifth as many BPA-C lines)
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
folder=$build/bench-data/rules
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
establishments=${RULES_BENCH_ESTABLISHMENTS:-5000}
procedures=${RULES_BENCH_PROCEDURES:-2000}
"$build/bin/kavfix" state "$folder" --estabelecimentos "$establishments" \
  --procedimentos "$procedures" > /dev/null
"$build/bin/rules_bench" "$folder" "$establishments" "$procedures" "${RULES_BENCH_LINES:-1000000}"
rm -rf "$folder"
