#!/usr/bin/env bash
# The customs reports "RFB Viagem" and "RFB Paradas" on the demo central
# database of 500 vehicles x 30 days: one vehicle over the month and every
# vehicle over one day, through relatorios-batch --pdf, against the bare
# fetch of the same statement (relatorios-db sql: the statement of the
# corpus through the database layer, every cell printed as text) and
# against the same command over a day without data (start-up, login, the
# window's lookups and an empty query). Then the trip statement over 1, 3
# and 10 days of every vehicle: the time per 1,000 lines must not grow with
# the period (the arrival and stop lookups are index seeks).
#
#   bench/rfb.sh [BUILD_DIR]      (default: build-bench)
#
# Same database as bench/positions.sh (RELATORIOS_BENCH_DB to use another
# file). Figures only; nothing passes or fails.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
cmake --build "$build" --target relatorios-db relatorios-batch >/dev/null

cache=${XDG_CACHE_HOME:-$HOME/.cache}/relatorios/bench
db=${RELATORIOS_BENCH_DB:-$cache/demo-500x30.db}
if [ ! -f "$db" ]; then
    mkdir -p "$(dirname "$db")"
    echo "gerando $db (uma vez) ..."
    "$build/tools/relatorios-db" demo "$db.tmp" --vehicles 500 --days 30 --end 2012-03-31
    mv "$db.tmp" "$db"
fi

batch="$build/tools/relatorios-batch"
dbtool="$build/tools/relatorios-db"
corpus="$here/tests/embedded/corpus"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
login=(--login supervisor --password supervisor)
vehicle=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(
    "select Veiculo from tVeiculo where IDTransp = (select min(IDTransp) from tTransp) order by IdTerminal limit 1").fetchone()[0])' "$db")

# Runs a command under /usr/bin/time; prints "seconds peak_kb".
timed() {
    /usr/bin/time -f "%e %M" -o "$out/time" "$@" >"$out/stdout" 2>"$out/stderr" || true
    tail -n 1 "$out/time"
}

# The bare fetch: seconds and lines of the statement of `corpus` for the
# period and the vehicle box.
fetch() {
    local pattern="%$4%"
    [ "$4" = "*" ] && pattern="%%"
    read -r s _ < <(timed "$dbtool" sql "$db" "$(grep -v '^--@' "$corpus/$1.sql")" \
        --param "Date1=datetime:$2" --param "Date2=datetime:$3" --param "Veic=str:$pattern")
    echo "$s $(($(wc -l <"$out/stdout") - 1))"
}

echo "banco: $db   veículo: $vehicle"
read -r empty_s _ < <(timed "$batch" --database "$db" "${login[@]}" --report "RFB Viagem" \
    --from "15/03/2000 00:00:00" --to "15/03/2000 23:59:59" --pdf "$out/vazio.pdf")
echo "período sem dados (partida, login, listas): $empty_s s"

for run in "RFB Viagem|rfb_viagem|$vehicle|01/03/2012 00:00:00|31/03/2012 23:59:59" \
           "RFB Paradas|rfb_parada|$vehicle|01/03/2012 00:00:00|31/03/2012 23:59:59" \
           "RFB Viagem|rfb_viagem|*|15/03/2012 00:00:00|15/03/2012 23:59:59" \
           "RFB Paradas|rfb_parada|*|15/03/2012 00:00:00|15/03/2012 23:59:59"; do
    IFS='|' read -r report statement box from to <<<"$run"
    read -r fetch_s lines < <(fetch "$statement" "$from" "$to" "$box")
    read -r pdf_s pdf_kb < <(timed "$batch" --database "$db" "${login[@]}" --report "$report" \
        --vehicle "$box" --from "$from" --to "$to" --pdf "$out/rfb.pdf")
    pages=$(pdfinfo "$out/rfb.pdf" | awk '/^Pages:/ {print $2}')
    awk -v r="$report" -v b="$box" -v f="$from" -v t="$to" -v n="$lines" -v fs="$fetch_s" -v ps="$pdf_s" \
        -v pk="$pdf_kb" -v e="$empty_s" -v pages="$pages" 'BEGIN {
        printf "%s, veículo %s, %s a %s: %d linhas, %d páginas\n", r, b, f, t, n, pages
        printf "  busca pura %.2f s; --pdf %.2f s (razão %.2f; sem a partida %.2f s, razão %.2f); pico RSS %.0f MB\n",
               fs, ps, ps / fs, ps - e, (ps - e) / fs, pk / 1024
    }'
done

echo "viagens de todos os veículos (busca pura):"
for days in 1 3 10; do
    read -r s lines < <(fetch rfb_viagem "10/03/2012 00:00:00" "$(printf '%02d/03/2012 23:59:59' $((9 + days)))" "*")
    awk -v d="$days" -v s="$s" -v n="$lines" 'BEGIN { printf "  %2d dia(s): %6d linhas em %6.2f s, %.2f s por 1.000 linhas\n", d, n, s, s * 1000 / n }'
done
