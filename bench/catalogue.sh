#!/usr/bin/env bash
# Every entry of the catalogue on the bench central (500 vehicles x 30
# days): for one carrier over the month (entries without carrier or period
# take them as they are), relatorios-batch --pdf against the bare fetch of
# the same run (relatorios-batch --fetch: login, lists, the report's builder,
# then every field's printed text of every row, no layout). Per entry: rows,
# pages, seconds, fetch seconds, ratio, and of the --pdf run the peak
# resident size and the peak private memory (bench/peakmem.py: the resident
# size also counts the mapped pages of the database file).
#
#   bench/catalogue.sh BUILD_DIR [DATABASE]
#
# DATABASE defaults to ${RELATORIOS_BENCH_DB:-~/.cache/relatorios/bench/demo-500x30.db}
# (see bench/positions.sh, which generates it). Entries with no report yet
# print why. Figures only; nothing passes or fails. Goal: every entry at most
# 2 times its fetch and 300 MB.
set -euo pipefail

build=$1
db=${2:-${RELATORIOS_BENCH_DB:-${XDG_CACHE_HOME:-$HOME/.cache}/relatorios/bench/demo-500x30.db}}
cmake --build "$build" --target relatorios-batch >/dev/null
batch="$build/tools/relatorios-batch"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The first carrier registered (plain SQLite does not know the schema's
# collation: compare keys only); the month of the bench central.
carrier=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(
    "select Transportadora from tTransp order by IDTransp limit 1").fetchone()[0])' "$db")
from="01/03/2012 00:00:00"
to="31/03/2012 23:59:59"
# divireve: a manager, who also sees the satellite entries.
run=(--database "$db" --login divireve --password divireve --carrier "$carrier" --from "$from" --to "$to")

# Runs the batch under bench/peakmem.py; prints "seconds peak_kb private_kb"
# and leaves the exit status in $out/status.
timed() {
    local status=0
    "$(dirname "$0")/peakmem.py" -o "$out/time" "$batch" "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
    echo "$status" >"$out/status"
    cat "$out/time"
}

echo "banco: $db"
echo "transportadora: $carrier   período: $from a $to   $(nproc) núcleos, carga $(cut -d' ' -f1-3 /proc/loadavg)"
# Columns padded by characters, not bytes: captions carry accents.
row() {
    awk -v c="$1" -v rest="$2" 'BEGIN {
        n = c; gsub(/[\200-\277]/, "", n)
        printf "%s%*s %s\n", c, 36 - length(n), "", rest
    }'
}

row "relatório" "$(printf '%9s %7s %8s %8s %6s %7s %7s' linhas páginas "--pdf s" "busca s" razão "pico MB" "priv MB")"
while IFS='|' read -r caption extra; do
    read -r -a more <<<"$extra"
    label=$caption${extra:+ ($extra)}
    read -r fetch_s _ < <(timed "${run[@]}" "${more[@]}" --report "$caption" --fetch)
    status=$(cat "$out/status")
    if [ "$status" != 0 ]; then
        row "$label" "$(head -n 1 "$out/stderr") (saída $status)"
        continue
    fi
    rows=$(awk '{print $1}' "$out/stdout")
    read -r pdf_s pdf_kb pdf_private_kb < <(timed "${run[@]}" "${more[@]}" --report "$caption" --pdf "$out/r.pdf")
    pages=$(pdfinfo "$out/r.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    row "$label" "$(awk -v n="$rows" -v pg="${pages:-0}" -v p="$pdf_s" -v f="$fetch_s" -v k="$pdf_kb" -v a="$pdf_private_kb" 'BEGIN {
        printf "%9d %7d %8.2f %8.2f %6.2f %7.0f %7.0f", n, pg, p, f, (f > 0 ? p / f : 0), k / 1024, a / 1024
    }')"
done <<'ENTRIES'
Alarmes e Bloqueios|
Alertas Gerados pelos Veículos|
Classes de Referência|
Mensagens Livres|
Mensagens Enviadas|
Mensagens Recebidas|
Mensagens Formatadas|
Mensagens Formatadas Enviadas|
Outros Alertas|
Listagem de periféricos|
Funções Programáveis|--summary
Funções Programáveis|--complete
Solicitações de Autorização|
Telecomandos|
Teleeventos|
Veículos|
Eventos Ocorridos|
Eventos Especiais|
Utilização do Veículo|
Recibo de Atualização de Versão|
Posições|
Tabela de Transições do Rastreador|
RFB Viagem|
RFB Paradas|
RFB Trajeto|
Status Troca de Gerenciadora|
Operadores|
Acompanhamento de Operadores|
Temperatura e Umidade|
Testes de Comunicação|
Pontos de Referência|
Troca de Sinal em Proprietária|
Comunicação Satélite|
Estatística Comunicação Satélite|
RFB Desvio|
RFB Rota|
RFB Alertas|
ENTRIES
