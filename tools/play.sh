#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display; without one it says so and
# runs the main job headless instead: the built-in player plays the whole game, from the splash
# through all ten levels, on a fresh temporary profile; one line a level and a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build} bash tools/build.sh -DSCHOOLYARD_TESTS=OFF -DSCHOOLYARD_BENCH=OFF
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "${BUILD_DIR:-build}/app/schoolyard" play
fi
echo "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the built-in player plays the whole game headless"
"${BUILD_DIR:-build}/app/schoolyard" autoplay
