# Sourced by scripts/dev.sh before the tests run: a CUPS queue on the
# cups-pdf virtual printer, made the default printer, so the print tests go
# through the real print path. Every printed job lands as a PDF file in
# $RELATORIOS_PRINT_OUT. Idempotent and quick when already set up; it never
# stops the caller: without root or without CUPS the print tests say why
# they skip.
# shellcheck shell=bash

relatorios_cups_setup() {
    local queue=Relatorios-PDF
    local out=/var/spool/cups-pdf/relatorios
    local conf=/etc/cups/cups-pdf.conf
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || { echo "test-services: not root, CUPS left alone"; return 0; }
        sudo="sudo -n"
    fi
    if ! command -v cupsd >/dev/null 2>&1 || [ ! -f "$conf" ]; then
        echo "test-services: cups or printer-driver-cups-pdf not installed"
        return 0
    fi

    # cups-pdf writes every job, whoever sends it, into one folder.
    $sudo mkdir -p "$out"
    $sudo chmod 0777 "$out"
    local key
    for key in Out AnonDirName; do
        if ! grep -qx "$key $out" "$conf"; then
            $sudo sed -i "/^#\?[[:space:]]*$key[[:space:]]/d" "$conf"
            echo "$key $out" | $sudo tee -a "$conf" >/dev/null
        fi
    done

    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        $sudo cupsd
        local i
        for i in $(seq 1 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.2
        done
    fi
    if ! lpstat -p "$queue" >/dev/null 2>&1; then
        $sudo lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    fi
    if ! lpstat -d 2>/dev/null | grep -q ": $queue\$"; then
        $sudo lpadmin -d "$queue"
    fi
    $sudo cupsenable "$queue" 2>/dev/null || true
    $sudo cupsaccept "$queue" 2>/dev/null || true
    export RELATORIOS_PRINT_OUT="$out"
    echo "test-services: default printer $queue, output in $out"
}

relatorios_cups_setup || echo "test-services: CUPS set-up failed; print tests will skip"
