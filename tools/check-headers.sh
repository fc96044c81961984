#!/usr/bin/env bash
# Compiles every header of platform/, game/ and app/ on its own, as a file that includes only that
# header would.
# The shared precompiled header hides a missing include from the build; this finds it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 4 ] && jobs=4
find platform game app -name '*.h' -print0 | sort -z |
  xargs -0 -P "$jobs" -I{} sh -c 'printf "#include \"%s\"\n" "$1" |
    g++ -std=c++20 -fsyntax-only -Wall -Wextra -I. -isystem /usr/include/bullet -x c++ - ||
    { echo "not self-contained: $1"; exit 255; }' _ {}
echo "every header compiles on its own"
