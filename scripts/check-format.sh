#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (with the project's .clang-format)
# makes of it, and names the files. scripts/check-format.sh --fix formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
clang-format --version
different=()
for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || different+=("$f")
done
if [ ${#different[@]} -ne 0 ]; then
    echo "Not formatted as clang-format would (scripts/check-format.sh --fix formats them):"
    printf '  %s\n' "${different[@]}"
    exit 1
fi
echo "${#files[@]} C++ files formatted"
