#!/usr/bin/env bash
# Installs what is missing, builds (incrementally) gildmere and gildmere-cli, and starts Gildmere;
# without a display, shows the demo save as JSON instead (scripts/start.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target gildmere gildmere-cli
exec scripts/start.sh build "$@"
