#!/usr/bin/env bash
# Installs what is missing, builds (incrementally) and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb xauth xdotool x11-utils desktop-file-utils appstream shared-mime-info
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
