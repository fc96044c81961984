#!/usr/bin/env bash
# Kills the whole-game autoplay at ROUNDS random moments (default 200) and checks, after each,
# that the store is whole and agrees with the trace. Builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
SCHOOLYARD_KILL_ROUNDS=${1:-200} "${BUILD_DIR:-build}/tests/e2e/kill_tests" --gtest_filter='Kill.RandomMoments*'
