#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export Q740_TEST_LOOPBACK_ONLY=${Q740_TEST_LOOPBACK_ONLY:-1}
# Tests never touch the user's own settings or data.
export Q740_SETTINGS_FILE=${Q740_SETTINGS_FILE:-$(mktemp -d)/Q740.ini}
export Q740_DATA_DIR=${Q740_DATA_DIR:-$(mktemp -d)}

cd "${Q740_BUILD_DIR:-build}"
# Every test runs once: a test that only passes on a second try has a fault of its own.
ctest --output-on-failure --timeout 300 --parallel "${Q740_JOBS:-$(nproc)}" "$@"
