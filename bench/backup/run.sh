#!/usr/bin/env bash
# The backup and the restore of a state's month folder end to end (kav32 on
# its script console), against Info-ZIP's zip -5 (one archive per file) and
# unzip of the same files in the same run; a folder of about 3 GB of tables
# and one of about 20 MB, whose peak memories should be the same.
# Usage: bench/backup/run.sh BUILD_DIR
#   BACKUP_BENCH_ESTABLISHMENTS, _BPAI, _HISTORY, _APAC and _RAAS change the
#   large folder's defaults 5000, 1000000, 2000000, 150000 and 25000 (about
#   3 GB of tables; the APAC and RAAS of earlier movements are three times
#   those of the open one); BACKUP_BENCH_LARGE=0 leaves it out.
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
data=$build/bench-data/backup
rm -rf "$data"
mkdir -p "$data"

# make_folder NAME ESTABLISHMENTS PROCEDURES PROFESSIONALS BPAC BPAI HISTORY APAC RAAS
# (professionals 0: kavfix state's default)
make_folder() {
  local folder=$data/$1 professionals=()
  if [[ $4 != 0 ]]; then professionals=(--profissionais "$4"); fi
  "$build/bin/kavfix" state "$folder" --estabelecimentos "$2" --procedimentos "$3" \
    "${professionals[@]}" > /dev/null
  "$build/bin/kavfix" production "$folder" --bpac "$5" --bpai "$6" --historico "$7" \
    --apac "$8" --apac-historico $(($8 * 3)) --raas "$9" --raas-historico $(($9 * 3)) > /dev/null
  mkdir -p "$folder.work"
  sync  # the tables written out before anything is timed
}

# measure NAME: the benchmark on the folder, then the folder removed; the
# screens of the sessions stay in NAME.work when a measure failed.
status=0
measure() {
  local folder=$data/$1
  if "$build/bin/backup_bench" "$folder" "$folder.work"; then
    rm -rf "$folder.work"
  else
    status=1
    rm -rf "$folder.work/zip" "$folder.work/unzip"
  fi
  rm -rf "$folder"
}

echo "### about 20 MB"
make_folder small 100 300 0 3000 10000 12000 1000 500
measure small

if [[ ${BACKUP_BENCH_LARGE:-1} != 0 ]]; then
  echo "### about 3 GB"
  e=${BACKUP_BENCH_ESTABLISHMENTS:-5000}
  make_folder large "$e" 2000 200 $((e * 40)) "${BACKUP_BENCH_BPAI:-1000000}" \
    "${BACKUP_BENCH_HISTORY:-2000000}" "${BACKUP_BENCH_APAC:-150000}" "${BACKUP_BENCH_RAAS:-25000}"
  measure large
fi
exit $status
