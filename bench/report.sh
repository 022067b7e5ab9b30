#!/usr/bin/env bash
# One report entry end to end against the bare fetch of its query: the
# entry through relatorios-batch --pdf for one carrier over a period, and
# the same builder and query read field by field through the database layer
# (bench_fetch). Prints rows, both times, their ratio, the time per 1,000
# rows of the fetch and the peak resident memory of the report run.
#
#   bench/report.sh BUILD_DIR DATABASE ENTRY "CAPTION" [FROM] [TO]
#   bench/report.sh build-bench /work/benchdb/bench.db RdBtnTCmd "Telecomandos"
#
# The carrier is the first one registered; the period defaults to March 2012
# (the bench database of bench/README.md). BUILD_DIR must be configured with
# -DRELATORIOS_BENCH=ON. Figures only; nothing passes or fails.
#
# Wall-clock times on a shared machine are mostly waiting, so CPU times
# (user + system) follow in brackets. The batch run includes the program's
# start-up (login, lists, initial period), measured apart as "Posições" for
# the carrier over a day without data and shown subtracted ("sem o início").
set -euo pipefail

build=$1 db=$2 entry=$3 caption=$4
from=${5:-"01/03/2012 00:00:00"}
to=${6:-"31/03/2012 23:59:59"}
cmake --build "$build" --target relatorios-batch bench_fetch >/dev/null

sql() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$db" "$1"; }
carrier=$(sql "select Transportadora from tTransp order by IDTransp limit 1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# relatorios-batch of entry $1 for the carrier over [$2, $3] into
# $out/report.pdf; prints "wall cpu peak_kb".
batch() {
    /usr/bin/time -f "%e %U %S %M" -o "$out/time" "$build/tools/relatorios-batch" --database "$db" --login supervisor \
        --password supervisor --report "$1" --carrier "$carrier" --from "$2" --to "$3" \
        --pdf "$out/report.pdf" >/dev/null 2>"$out/stderr" || true
    tail -n 1 "$out/time" | awk '{print $1, $2 + $3, $4}'
}

read -r rows fetch_s fetch_cpu < <("$build/bench/bench_fetch" "$db" supervisor "$entry" "$carrier" "*" "$from" "$to" \
    | awk '{print $2, $4, $8}')
read -r start_s start_cpu _ < <(batch "Posições" "01/01/2000 00:00:00" "01/01/2000 00:00:01")
read -r pdf_s pdf_cpu pdf_kb < <(batch "$caption" "$from" "$to")
pages=$(pdfinfo "$out/report.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
echo "$caption ($entry), $carrier, $from a $to; $(nproc) núcleos, carga $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v r="$rows" -v f="$fetch_s" -v fc="$fetch_cpu" -v p="$pdf_s" -v pc="$pdf_cpu" -v s="$start_s" -v sc="$start_cpu" \
    -v k="$pdf_kb" -v pages="${pages:-0}" 'BEGIN {
    printf "busca pura: %d linhas em %.2f s (CPU %.2f s), %.3f s por 1.000 linhas\n", r, f, fc, r ? f * 1000 / r : 0
    printf "início (dia sem dados): %.2f s (CPU %.2f s)\n", s, sc
    printf "--pdf: %.2f s (CPU %.2f s), %d páginas, razão à busca %.2f (CPU %.2f), sem o início %.2f (CPU %.2f), pico RSS %.0f MB\n",
        p, pc, pages, f ? p / f : 0, fc ? pc / fc : 0, f ? (p - s) / f : 0, fc ? (pc - sc) / fc : 0, k / 1024
}'
