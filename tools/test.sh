#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, builds into build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-build-asan}
  bash tools/build.sh -DSCHOOLYARD_SANITIZE=ON -DSCHOOLYARD_BENCH=OFF
else
  export BUILD_DIR=${BUILD_DIR:-build}
  bash tools/build.sh
fi
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 4 ] && jobs=4
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs"
