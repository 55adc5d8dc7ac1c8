#!/usr/bin/env bash
# Prints which of our targets each target links, as the layering check at configure time reads them
# (one line per target: "target -> linked targets"). Configures ./build first (or the build folder
# given as the first argument); configuring fails when a link goes up the stack or makes a cycle.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" > /dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cat "$build/orvane-link-graph.txt"
