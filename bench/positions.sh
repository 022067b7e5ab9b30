#!/usr/bin/env bash
# The positions report on the demo central database of 500 vehicles x 30
# days (about 4 million teleevents): one carrier over the whole month
# through relatorios-batch --text and --pdf, against the bare fetch of the
# same query through the database layer (bench_positions); then one vehicle
# over one day against the same command over a period with no data.
#
#   bench/positions.sh [BUILD_DIR]      (default: build-bench)
#
# The build directory must be configured with -DRELATORIOS_BENCH=ON; the
# script builds relatorios-db, relatorios-batch and bench_positions there.
# The database is generated once and kept in
# ${XDG_CACHE_HOME:-~/.cache}/relatorios/bench/ (set RELATORIOS_BENCH_DB to
# use another file). Figures only; nothing passes or fails.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
cmake --build "$build" --target relatorios-db relatorios-batch bench_positions >/dev/null

cache=${XDG_CACHE_HOME:-$HOME/.cache}/relatorios/bench
db=${RELATORIOS_BENCH_DB:-$cache/demo-500x30.db}
if [ ! -f "$db" ]; then
    mkdir -p "$(dirname "$db")"
    echo "gerando $db (uma vez) ..."
    "$build/tools/relatorios-db" demo "$db.tmp" --vehicles 500 --days 30 --end 2012-03-31
    mv "$db.tmp" "$db"
fi

batch="$build/tools/relatorios-batch"
fetch="$build/bench/bench_positions"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
login=(--login supervisor --password supervisor)
from="01/03/2012 00:00:00"
to="31/03/2012 23:59:59"

# The carrier and vehicle of the runs: the first carrier registered and its
# first vehicle (plain SQLite does not know the schema's collation: compare
# keys only).
sql() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$db" "$1"; }
carrier=$(sql "select Transportadora from tTransp order by IDTransp limit 1")
vehicle=$(sql "select Veiculo from tVeiculo where IDTransp = (select min(IDTransp) from tTransp) order by IdTerminal limit 1")

# Runs a command under /usr/bin/time; prints "seconds peak_kb".
timed() {
    /usr/bin/time -f "%e %M" -o "$out/time" "$@" >/dev/null 2>"$out/stderr" || true
    tail -n 1 "$out/time"
}

echo "banco: $db"
echo "transportadora: $carrier   veículo: $vehicle   período: $from a $to"

read -r rows fetch_s _ < <("$fetch" "$db" supervisor "$carrier" "*" "$from" "$to" | awk '{print $2, $4, $6}')
echo "busca pura (bench_positions): $rows linhas em ${fetch_s} s"

read -r text_s text_kb < <(timed "$batch" --database "$db" "${login[@]}" --report "Posições" \
    --from "$from" --to "$to" --carrier "$carrier" --text "$out/pos.txt")
read -r pdf_s pdf_kb < <(timed "$batch" --database "$db" "${login[@]}" --report "Posições" \
    --from "$from" --to "$to" --carrier "$carrier" --pdf "$out/pos.pdf")
pages=$(pdfinfo "$out/pos.pdf" | awk '/^Pages:/ {print $2}')
bytes=$(stat -c %s "$out/pos.pdf")
awk -v t="$text_s" -v p="$pdf_s" -v f="$fetch_s" -v tk="$text_kb" -v pk="$pdf_kb" -v pages="$pages" -v bytes="$bytes" 'BEGIN {
    printf "--text: %.2f s, razão à busca %.2f (meta <= 3), pico RSS %.0f MB (meta <= 500)\n", t, t / f, tk / 1024
    printf "--pdf:  %.2f s, razão à busca %.2f (meta <= 3), pico RSS %.0f MB (meta <= 500)\n", p, p / f, pk / 1024
    printf "PDF: %d páginas, %d bytes, %.0f bytes por página\n", pages, bytes, bytes / pages
}'

# One vehicle over one day, against the same command over a day without
# data (start-up, login and an empty query); best of three each.
best() {
    local best=""
    for _ in 1 2 3; do
        read -r s _ < <(timed "$@")
        best=$(awk -v a="$best" -v b="$s" 'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$best"
}
day_s=$(best "$batch" --database "$db" "${login[@]}" --report "Posições" --vehicle "$vehicle" \
    --from "15/03/2012 00:00:00" --to "15/03/2012 23:59:59" --pdf "$out/dia.pdf")
empty_s=$(best "$batch" --database "$db" "${login[@]}" --report "Posições" --vehicle "$vehicle" \
    --from "15/03/2000 00:00:00" --to "15/03/2000 23:59:59" --pdf "$out/vazio.pdf")
awk -v d="$day_s" -v e="$empty_s" 'BEGIN {
    printf "um veículo, um dia: %.2f s; período sem dados: %.2f s; razão %.2f (meta <= 1.5)\n", d, e, d / e
}'
