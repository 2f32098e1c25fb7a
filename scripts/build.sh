#!/usr/bin/env bash
# Configures and builds the program, its tests and the drive simulator into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${Q740_BUILD_DIR:-build}
jobs=${Q740_JOBS:-$(nproc)}

if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --parallel "$jobs"
