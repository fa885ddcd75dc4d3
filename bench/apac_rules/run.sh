#!/usr/bin/env bash
# The APAC and RAAS passes of the consistency run over a state's
# production, against the floor of the same walk that reads every row,
# seeks its catalogue row and rewrites its flags.
# Usage: bench/apac_rules/run.sh BUILD_DIR   (APAC_RULES_BENCH_APAC,
# APAC_RULES_BENCH_APAC_HISTORY, APAC_RULES_BENCH_RAAS and
# APAC_RULES_BENCH_RAAS_HISTORY change the defaults 200000, 600000, 100000
# and 300000)
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
folder=$build/bench-data/apac_rules
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" state "$folder" --estabelecimentos 5000 --procedimentos 2000 > /dev/null
# 2% quota principals, 1% simultaneous pairs, and some continuation
# chains, closed APACs, deaths, episodes and CPF-only patients.
"$build/bin/kavfix" production "$folder" --bpac 0 --bpai 0 --historico 0 \
  --apac "${APAC_RULES_BENCH_APAC:-200000}" \
  --apac-historico "${APAC_RULES_BENCH_APAC_HISTORY:-600000}" \
  --raas "${APAC_RULES_BENCH_RAAS:-100000}" \
  --raas-historico "${APAC_RULES_BENCH_RAAS_HISTORY:-300000}" \
  --faltas cota:2,simultanea:1,continuidade:4,encerrada:1,obito:1,variavel:1,episodio:3,cpf:1 \
  > /dev/null
"$build/bin/apac_rules_bench" "$folder"
rm -rf "$folder"
