#!/usr/bin/env bash
# Builds the game and runs its main job: a headless run of the shipped scenes on a fresh
# temporary profile, printing the trace.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build} bash tools/build.sh -DSCHOOLYARD_TESTS=OFF -DSCHOOLYARD_BENCH=OFF
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"${BUILD_DIR:-build}/app/schoolyard" run --profile "$profile" --seconds 20 --trace - --trace-ui
