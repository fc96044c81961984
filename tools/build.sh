#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), installing missing packages first.
# Extra arguments go to the CMake configure step (e.g. -DSCHOOLYARD_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 4 ] && jobs=4
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j "$jobs"
