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
set -euo pipefail

build=$1 db=$2 entry=$3 caption=$4
from=${5:-"01/03/2012 00:00:00"}
to=${6:-"31/03/2012 23:59:59"}
cmake --build "$build" --target relatorios-batch bench_fetch >/dev/null

sql() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$db" "$1"; }
carrier=$(sql "select Transportadora from tTransp order by IDTransp limit 1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r rows fetch_s _ < <("$build/bench/bench_fetch" "$db" supervisor "$entry" "$carrier" "*" "$from" "$to" \
    | awk '{print $2, $4, $6}')
/usr/bin/time -f "%e %M" -o "$out/time" "$build/tools/relatorios-batch" --database "$db" --login supervisor \
    --password supervisor --report "$caption" --carrier "$carrier" --from "$from" --to "$to" \
    --pdf "$out/report.pdf" >/dev/null 2>"$out/stderr" || true
read -r pdf_s pdf_kb < <(tail -n 1 "$out/time")
pages=$(pdfinfo "$out/report.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
echo "$caption ($entry), $carrier, $from a $to"
awk -v r="$rows" -v f="$fetch_s" -v p="$pdf_s" -v k="$pdf_kb" -v pages="${pages:-0}" 'BEGIN {
    printf "busca pura: %d linhas em %.2f s (%.3f s por 1.000 linhas)\n", r, f, r ? f * 1000 / r : 0
    printf "--pdf: %.2f s, %d páginas, razão à busca %.2f, pico RSS %.0f MB\n", p, pages, f ? p / f : 0, k / 1024
}'
