#!/usr/bin/env bash
# Installs what is missing, builds (incrementally) and starts Gildmere.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target gildmere
exec build/src/app/gildmere "$@"
