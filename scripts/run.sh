#!/usr/bin/env bash
# Installs what is missing, builds the program (and only what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh q740
exec "${Q740_BUILD_DIR:-build}/bin/q740" "$@"
