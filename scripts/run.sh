#!/usr/bin/env bash
# Installs what the application needs, builds it (only the application) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh program
exec build/src/orvane "$@"
