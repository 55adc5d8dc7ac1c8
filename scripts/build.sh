#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, ccache when present).
#   scripts/build.sh [program|all] [cmake options...]
# "program" builds only the application, orvane and the test-device edition's orvane-vemlost
# (configured without the tests when ./build is new);
# "all", the default, builds the application, the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
what=all
case "${1:-}" in
  program|all) what=$1; shift ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
tests=ON
if [ "$what" = program ]; then tests=OFF; fi
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_TESTS=$tests "$@"
elif [ "$what" = all ] && grep -q '^ORVANE_BUILD_TESTS:BOOL=OFF' build/CMakeCache.txt; then
  cmake -S . -B build -DORVANE_BUILD_TESTS=ON "$@"
fi
if [ "$what" = program ]; then
  cmake --build build --parallel "$jobs" --target orvane orvane-vemlost
else
  cmake --build build --parallel "$jobs"
fi
