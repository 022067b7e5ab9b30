#!/usr/bin/env bash
# The six message entries on the bench central (500 vehicles x 30 days),
# each for the first carrier over March 2012 through relatorios-batch --pdf
# against the bare fetch of its query (bench/report.sh): rows, pages, times,
# ratios, peak resident memory.
#
#   bench/messages.sh BUILD_DIR DATABASE
#
# The formatted-message entries also read each block's template and text
# while printing; their bare fetch is the main query alone, so their ratio
# holds those per-block reads.
set -euo pipefail

here=$(dirname "$0")
while IFS='|' read -r entry caption; do
    "$here/report.sh" "$1" "$2" "$entry" "$caption"
    echo
done <<'ENTRIES'
RdBtnMensF|Mensagens Formatadas
RdBtnMensFEnv|Mensagens Formatadas Enviadas
RdBtnMens|Mensagens Enviadas
RdBtnMensR|Mensagens Recebidas
RdBtnMensER|Mensagens Livres
RdBtnRecibo|Recibo de Atualização de Versão
ENTRIES
