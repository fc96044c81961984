#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (into build-fuzz/) and runs each for SECONDS (default 60),
# starting from the kept corpus in tools/fuzz/corpus/<target>/, which is only read. Inputs that crash
# land in tools/fuzz/crashes/; copy the ones worth keeping into the corpus, which the corpus test
# replays in every build. Prints the executions of each harness.
#   tools/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene controller clip device settings store input)
cd "$(dirname "$0")/../.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${JOBS:-4}

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DSCHOOLYARD_FUZZ=ON -DSCHOOLYARD_PCH=OFF -DSCHOOLYARD_TESTS=OFF \
      -DSCHOOLYARD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

mkdir -p tools/fuzz/crashes
status=0
for target in "${targets[@]}"; do
  found=$(mktemp -d)  # inputs this run adds to the corpus
  log="$build/fuzz_$target.log"
  if ASAN_OPTIONS=detect_leaks=0 "$build/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
       -rss_limit_mb=4096 -artifact_prefix="tools/fuzz/crashes/$target-" "$found" "tools/fuzz/corpus/$target" \
       >"$log" 2>&1; then
    echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)"
  else
    echo "$target: FAILED, see $log and tools/fuzz/crashes/"
    status=1
  fi
  rm -rf "$found"
done
exit $status
