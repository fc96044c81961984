#!/usr/bin/env bash
# Builds BASE_REF and HEAD (Release, each in a temporary git worktree), plays the same runs on both
# and diffs their traces: the whole game (`autoplay --seed 1 --trace`, the run the end-to-end tests
# trace) and every scene of the build list run headless for a while with the UI trace on.
# Exits 0 when every trace is byte-identical.
#   bash tools/trace-diff.sh BASE_REF [SECONDS_A_SCENE]
set -euo pipefail
base_ref=${1:?usage: tools/trace-diff.sh BASE_REF [SECONDS_A_SCENE]}
seconds=${2:-30}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
jobs=${JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4

cleanup() {
  for side in base head; do
    [ -d "$work/$side" ] && git -C "$repo" worktree remove --force "$work/$side" >/dev/null 2>&1 || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

build() {  # side ref
  git -C "$repo" worktree add --detach "$work/$1" "$2" >/dev/null 2>&1
  cmake -S "$work/$1" -B "$work/$1/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCHOOLYARD_BENCH=OFF >/dev/null
  cmake --build "$work/$1/build" -j "$jobs" --target schoolyard >/dev/null
}

play() {  # side
  local game="$work/$1/build/app/schoolyard" out="$work/traces-$1"
  mkdir -p "$out"
  "$game" autoplay --seed 1 --trace "$out/autoplay.txt" >"$out/autoplay-report.txt"
  for i in 0 1 2; do  # the build list: splash, main menu, gameplay
    "$game" run --scene "$i" --seconds "$seconds" --trace-ui --trace "$out/scene-$i.txt" >/dev/null 2>&1 || true
  done
}

echo "building $base_ref and HEAD in $work"
build base "$base_ref"
build head HEAD
play base
play head
if diff -r "$work/traces-base" "$work/traces-head" >"$work/diff.txt"; then
  echo "traces identical: $(ls "$work/traces-head" | wc -l) files"
else
  head -n 40 "$work/diff.txt"
  echo "traces differ"
  exit 1
fi
