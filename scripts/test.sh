#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/build.sh all
cd build
status=0
# Most tests wait for the program and its peers rather than compute: at least four run at a time.
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$jobs" -lt 4 ]; then jobs=4; fi
ctest --output-on-failure --parallel "$jobs" --timeout 600 || status=$?
# CTest ran every test with HOME on this folder; anything in it was written to a user's home.
../tests/scripts/homeguard.sh --home tests/guarded-home || status=1
exit "$status"
