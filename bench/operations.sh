#!/usr/bin/env bash
# Reports on the bench central (500 vehicles x 30 days) against the bare
# fetch of their statements: the operator, communication-test and
# signal-change reports over the whole span of the stored teleevents, all
# carriers and vehicles; the temperature, vehicle-use and hand-over reports
# for one carrier (Rodofrio, the refrigerated fleet) over the same span.
# Each through relatorios-batch --pdf, against the bare fetch of its
# statement (the corpus text, with only the carrier fragment of the runs
# that name one) through the database layer with every row printed as text
# (relatorios-db sql). Time, ratio to the bare fetch, peak resident memory.
#
#   bench/operations.sh BUILD_DIR DATABASE
#
# BUILD_DIR holds relatorios-db and relatorios-batch (built there if
# missing). Figures only; nothing passes or fails. The batch run includes
# the program's start-up (login, carrier and vehicle lists, initial period),
# which dominates when a report has few rows.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
db=$2
cmake --build "$build" --target relatorios-db relatorios-batch >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

sql() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$db" "$1"; }
# The period as the program's initial period: the span of the teleevents,
# to whole seconds.
span() { sql "select strftime('%d/%m/%Y %H:%M:%S', $1(DataHoraEm)) from tTeleEvento"; }
from=$(span min)
to=$(span max)
# The schema's collation is the program's own: ask through the layer.
id=$("$build/tools/relatorios-db" sql "$db" "select IdUsuario from tUsuario where Login = 'supervisor'" | sed -n 2p)

# The corpus statement with its optional fragments left out, but for the
# present/absent fragments named after the file (kept).
statement() {
    python3 - "$here/tests/embedded/corpus/$1.sql" "${@:2}" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
keep = set(sys.argv[2:])
body = "\n".join(l for l in text.split("\n") if not l.startswith("--@ "))
print(re.sub(r"\{\{(\w+)([:=])(.*?)\}\}", lambda m: m.group(3) if m.group(1) in keep and m.group(2) == ":" else "",
             body, flags=re.S), end="")
PY
}

timed() {
    /usr/bin/time -f "%e %M" -o "$out/time" "$@" >"$out/stdout" 2>"$out/stderr" || true
    tail -n 1 "$out/time"
}

echo "banco: $db   período: $from a $to"
while IFS='|' read -r caption corpus params carrier; do
    read -r -a bind <<<"$params"
    bind=("${bind[@]//@FROM@/$from}")
    bind=("${bind[@]//@TO@/$to}")
    bind=("${bind[@]//@ID@/$id}")
    args=()
    for b in "${bind[@]}"; do args+=(--param "${b//_/ }"); done
    keep=()
    criteria=()
    if [ -n "$carrier" ]; then
        keep=(Transp)
        args+=(--param "Transp=str:$carrier")
        criteria=(--carrier "$carrier")
    fi
    read -r fetch_s fetch_kb < <(timed "$build/tools/relatorios-db" sql "$db" "$(statement "$corpus" "${keep[@]}")" "${args[@]}")
    rows=$(($(wc -l <"$out/stdout") - 1))
    read -r pdf_s pdf_kb < <(timed "$build/tools/relatorios-batch" --database "$db" --login supervisor \
        --password supervisor --report "$caption" --from "$from" --to "$to" "${criteria[@]}" --pdf "$out/r.pdf")
    pages=$(pdfinfo "$out/r.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    awk -v c="$caption" -v n="$rows" -v f="$fetch_s" -v p="$pdf_s" -v pk="$pdf_kb" -v pg="${pages:-0}" 'BEGIN {
        printf "%s: %d linhas, busca %.2f s; --pdf %.2f s (%d páginas), razão %.2f, pico RSS %.0f MB\n", c, n, f, p, pg, p / f, pk / 1024
    }'
done <<'RUNS'
Acompanhamento de Operadores|acompanhamento_operadores|Data1=datetime:@FROM@ Data2=datetime:@TO@
Operadores|operadores|Data1=datetime:@FROM@ Data2=datetime:@TO@
Testes de Comunicação|testes_comunicacao|IdUsuario=int:@ID@ data1=datetime:@FROM@ data2=datetime:@TO@
Troca de Sinal em Proprietária|troca_sinal|Date1=datetime:@FROM@ Date2=datetime:@TO@
Temperatura e Umidade|temperatura|IdUsuario=int:@ID@ DataInicial=datetime:@FROM@ DataFinal=datetime:@TO@|Rodofrio Logística Refrigerada
Utilização do Veículo|utilizacao_veiculo|IdUsuario=int:@ID@ DataInicial=datetime:@FROM@ DataFinal=datetime:@TO@|Rodofrio Logística Refrigerada
Status Troca de Gerenciadora|troca_gerenciadora|IdUsuario=int:@ID@ DataInicial=datetime:@FROM@ DataFinal=datetime:@TO@|Rodofrio Logística Refrigerada
RUNS
