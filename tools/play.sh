#!/usr/bin/env bash
# Builds the game and runs its main job: the built-in player plays the whole game, from the
# splash through all ten levels, on a fresh temporary profile; one line a level and a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build} bash tools/build.sh -DSCHOOLYARD_TESTS=OFF -DSCHOOLYARD_BENCH=OFF
"${BUILD_DIR:-build}/app/schoolyard" autoplay
