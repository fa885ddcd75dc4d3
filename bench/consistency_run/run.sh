#!/usr/bin/env bash
# The whole consistency run (every instrument, every establishment) over a
# state's registry, budget and production, step by step, with its
# occurrence report written to its file, against the floor of the same
# walks that read every row and rewrite the production rows' flags.
# Usage: bench/consistency_run/run.sh BUILD_DIR
#   CONSISTENCY_BENCH_ESTABLISHMENTS, _PROCEDURES, _PROFESSIONALS, _BPAC,
#   _BPAI, _HISTORY, _APAC, _APAC_HISTORY, _RAAS and _RAAS_HISTORY change the
#   defaults 5000, 2000, 200, 200000, 1000000, 3000000, 200000, 600000,
#   100000 and 300000.
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
establishments=${CONSISTENCY_BENCH_ESTABLISHMENTS:-5000}
# A count of tampered rows for 5,000 establishments, scaled to those asked.
scaled() { echo $(( ($1 * establishments + 4999) / 5000 )); }
folder=$build/bench-data/consistency_run
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
# 5,000 establishments of 200 professionals: 1,000,000 UPSPRF rows and
# 556,294 budget rows in the open competence (4,000 procedures give
# 1,069,852), as many again in the one before.
"$build/bin/kavfix" state "$folder" --estabelecimentos "$establishments" \
  --procedimentos "${CONSISTENCY_BENCH_PROCEDURES:-2000}" \
  --profissionais "${CONSISTENCY_BENCH_PROFESSIONALS:-200}" > /dev/null
# About one record in ten with a finding (8 to 16% by instrument): the BPA
# faults, and the APAC and RAAS ones (quota principals, simultaneous
# pairs, continuation chains, closed APACs, deaths, variable parts,
# episodes, CPF-only patients).
"$build/bin/kavfix" production "$folder" \
  --bpac "${CONSISTENCY_BENCH_BPAC:-200000}" --bpai "${CONSISTENCY_BENCH_BPAI:-1000000}" \
  --historico "${CONSISTENCY_BENCH_HISTORY:-3000000}" \
  --apac "${CONSISTENCY_BENCH_APAC:-200000}" \
  --apac-historico "${CONSISTENCY_BENCH_APAC_HISTORY:-600000}" \
  --raas "${CONSISTENCY_BENCH_RAAS:-100000}" \
  --raas-historico "${CONSISTENCY_BENCH_RAAS_HISTORY:-300000}" \
  --faltas janela:2,sequencia:2,nome:1,cns:1,profissional:2,equipe:1,sexo:1,maximo:1,cota:2,simultanea:2,continuidade:4,encerrada:2,obito:2,variavel:2,episodio:8,cpf:2 \
  > /dev/null
# The registry, budget and values tampered for phase 1: about 1% of the
# professionals repeated, a few hundred rows of wrong checksum, budget rows
# the run deletes or tells, repeated values, and rows before 200801 in
# BPA-C, BPA-I, the payment differences and the occupations.
"$build/bin/kavfix" adulterar "$folder" \
  --integridade-ups "$(scaled 20)" --integridade-upsprf "$(scaled 1000)" \
  --integridade-emu "$(scaled 100)" --integridade-srv "$(scaled 100)" \
  --integridade-equipe "$(scaled 100)" --integridade-mnt "$(scaled 5)" \
  --integridade-upsha "$(scaled 100)" \
  --repete-ups "$(scaled 20)" --repete-upsprf "$(scaled 10000)" \
  --repete-equipe "$(scaled 700)" --repete-mnt "$(scaled 5)" \
  --mantenedora-sem-estab "$(scaled 5)" \
  --fpo-sem-cnes "$(scaled 20)" --fpo-tipo4 "$(scaled 1000)" \
  --fpo-sem-procedimento "$(scaled 1000)" --fpo-consulta "$(scaled 100)" \
  --fpo-repete "$(scaled 1000)" --vpa-repete 20 \
  --antigo-prd "$(scaled 2000)" --antigo-bpi "$(scaled 10000)" \
  --antigo-dpg "$(scaled 1000)" --antigo-emu "$(scaled 500)" > /dev/null
"$build/bin/consistency_run_bench" "$folder"
rm -rf "$folder"
