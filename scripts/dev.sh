#!/usr/bin/env bash
# One entry point for setting up, building, running and testing Relatórios on
# Debian 12. Run as root (or with sudo available) so missing packages can be
# installed.
#   scripts/dev.sh demo   install, build, create the demo database, start the program
#   scripts/dev.sh test   install, build from scratch, run every test, then the
#                         package smoke test and each fuzz target for 45 s
#   scripts/dev.sh build  install and build only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-build}

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  qt6-base-dev libgl-dev libsqlite3-dev libjpeg-dev libwmf-dev
  unixodbc unixodbc-dev libsqliteodbc tdsodbc libxlsxwriter-dev libdeflate-dev
  libgtest-dev libgmock-dev
  poppler-utils fonts-liberation2 python3-reportlab
  xvfb xauth cups cups-bsd printer-driver-cups-pdf
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

# Builds the Debian package in the current build folder, installs it and runs
# the installed relatorios-batch from /usr/bin, away from the source tree, on a
# fresh demo database: the package must carry everything the program needs.
package_smoke_test() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  rm -f relatorios_*.deb
  cpack -G DEB >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall ./relatorios_*.deb >/dev/null
  local scratch
  scratch=$(mktemp -d)
  (
    cd "$scratch"
    export XDG_DATA_HOME="$scratch/data"
    local login=(--demo --login supervisor --password supervisor) help
    help=$(/usr/bin/relatorios-batch --help)
    if grep -q -- '--out-dir' <<<"$help"; then
      /usr/bin/relatorios-batch "${login[@]}" --all --out-dir out
    else
      mkdir out
      /usr/bin/relatorios-batch "${login[@]}" --report "Veículos" --pdf out/veiculos.pdf
    fi
    ls out/*.pdf >/dev/null
    for pdf in out/*.pdf; do pdfinfo "$pdf" >/dev/null; done
  )
  rm -rf "$scratch"
  echo "Package $(ls relatorios_*.deb) installed; its relatorios-batch wrote the demo PDFs."
}

install_packages
case "$mode" in
  build)
    build build ;;
  demo)
    build build -DRELATORIOS_TESTS=OFF -DRELATORIOS_BENCH=OFF
    if [ -x build/app/relatorios ]; then
      exec build/app/relatorios --demo
    fi
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/relatorios/demo.db"
    mkdir -p "$(dirname "$demo")"
    [ -f "$demo" ] || build/tools/relatorios-db demo "$demo"
    echo "Built; the demo database is at $demo. The program's window is not built yet."
    ;;
  test)
    rm -rf build-test
    build build-test -DRELATORIOS_BENCH=OFF
    [ -x scripts/test-services.sh ] && source scripts/test-services.sh
    cd build-test
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
    package_smoke_test
    cd "$root"
    rm -rf build-fuzz
    bash scripts/fuzz.sh build-test 45
    ;;
  *)
    echo "usage: $0 demo|test|build" >&2; exit 2 ;;
esac
