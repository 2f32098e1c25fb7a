#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a fresh corpus seeded from the test data.
# Usage: run-fuzzer.sh BINARY CORPUS_DIR SEED_FILE...   (Q740_FUZZ_SECONDS overrides the 15 s)
set -euo pipefail
binary=$1
corpus=$2
shift 2

if [[ ! -x $binary ]]; then
  echo "fuzz target $binary was not built (no libFuzzer); skipped"
  exit 77
fi

rm -rf "$corpus"
mkdir -p "$corpus"
(($#)) && cp "$@" "$corpus"/
exec "$binary" -max_total_time="${Q740_FUZZ_SECONDS:-15}" -runs=5000000 -timeout=5 -rss_limit_mb=2048 \
  -max_len=8192 -print_final_stats=1 -artifact_prefix="$(dirname "$corpus")/" "$corpus"
