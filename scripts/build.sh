#!/usr/bin/env bash
# Configures and builds into ./build: with no arguments everything (the program, its tests, the drive
# simulator, fuzzers and benchmarks); with target names only those targets and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${Q740_BUILD_DIR:-build}
jobs=${Q740_JOBS:-$(nproc)}
# Cache hits across checkouts in other folders (CI builds a fresh clone each time).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}

# Configured every time: folders that appear in a checkout are only picked up by a fresh configure.
generator=()
[[ -f "$build_dir/CMakeCache.txt" ]] || generator=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S . -B "$build_dir" "${generator[@]}" > "$build_dir.configure.log" 2>&1 || { cat "$build_dir.configure.log"; exit 1; }
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build_dir" --parallel "$jobs" "${targets[@]}"
