#!/usr/bin/env bash
# The BPA phases of the consistency run (BPA-C, BPA-I, the per-patient
# maximum) over a state's production, against the floor of a walk of the
# lines that seeks each line's professional and rewrites its flags.
# Usage: bench/bpa_phases/run.sh BUILD_DIR   (BPA_BENCH_ESTABLISHMENTS,
# BPA_BENCH_BPAC, BPA_BENCH_BPAI and BPA_BENCH_HISTORY change the defaults
# 5000, 200000, 1000000 and 3000000)
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
folder=$build/bench-data/bpa_phases
rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
"$build/bin/kavfix" state "$folder" --estabelecimentos "${BPA_BENCH_ESTABLISHMENTS:-5000}" \
  --procedimentos 2000 --profissionais 200 > /dev/null
# About 15% of the lines with a finding, 5% of the patients over a maximum.
"$build/bin/kavfix" production "$folder" --bpac "${BPA_BENCH_BPAC:-200000}" \
  --bpai "${BPA_BENCH_BPAI:-1000000}" --historico "${BPA_BENCH_HISTORY:-3000000}" \
  --faltas janela:2,sequencia:2,nome:2,cns:2,profissional:2,equipe:1,sexo:1,maximo:5 > /dev/null
"$build/bin/bpa_phases_bench" "$folder"
rm -rf "$folder"
