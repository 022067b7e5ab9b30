#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with ASan and UBSan) in their own
# tree and runs each for a bounded time on a seeded corpus.
#   scripts/fuzz.sh TOOLS_BUILD [SECONDS]
# TOOLS_BUILD is an ordinary build tree whose relatorios-db makes the demo
# database the vocabulary seeds come from. SECONDS per target (default 45).
#
# Seeds: the statement corpus (SQL dialect), the demo's distinct event
# complements (vocabulary), the metafiles in fuzz/seeds/wmf_logo (logo), the
# golden page texts (PDF). Inputs that once broke a target are kept in
# fuzz/regressions/<target>/ and run first. A finding stops the script with
# the failing input saved as build-fuzz/findings/<target>/crash-*; copy it
# into fuzz/regressions/<target>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tools=$(cd "$1" && pwd)
seconds=${2:-45}
out=$root/build-fuzz

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRELATORIOS_FUZZ=ON -DRELATORIOS_TESTS=OFF -DRELATORIOS_BENCH=OFF >/dev/null
targets=(fuzz_sql_dialect fuzz_vocabulary fuzz_wmf_logo fuzz_pdf_text)
cmake --build "$out" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do mkdir -p "$work/$t" "$out/findings/$t"; done
cp "$root"/tests/embedded/corpus/*.sql "$work/fuzz_sql_dialect/"
"$tools/tools/relatorios-db" demo "$work/demo.db" --vehicles 10 --days 2 >/dev/null
"$tools/tools/relatorios-db" sql "$work/demo.db" \
  "SELECT DISTINCT ComplementoEvt FROM tTeleEvento WHERE ComplementoEvt IS NOT NULL" |
  tail -n +2 | split -l 1 - "$work/fuzz_vocabulary/complemento-"
cp "$root"/fuzz/seeds/wmf_logo/* "$work/fuzz_wmf_logo/"
cp "$root"/tests/reports/*/golden/*.txt "$work/fuzz_pdf_text/"

export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
  regressions=()
  [ -d "$root/fuzz/regressions/$t" ] && regressions=("$root/fuzz/regressions/$t"/*)
  if [ ${#regressions[@]} -gt 0 ]; then
    "$out/fuzz/$t" "${regressions[@]}" >/dev/null 2>&1 || { echo "$t: a kept regression input fails again" >&2; exit 1; }
  fi
  log=$out/findings/$t/last-run.log
  if ! (cd "$out/findings/$t" && "$out/fuzz/$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$work/$t" >"$log" 2>&1); then
    tail -n 40 "$log" >&2
    echo "$t: finding saved in $out/findings/$t" >&2
    exit 1
  fi
  # "#N DONE cov: C ft: F corp: ..." and the final execs per second.
  echo "$t: $(grep -E '^#[0-9]+\s+DONE' "$log" | tail -1)"
  echo "$t: $(grep -E '^stat::average_exec_per_sec' "$log")"
done
