#!/usr/bin/env bash
# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (GILDMERE_SANITIZE) in its own build folder. Any sanitizer report fails the test that caused it.
#
#   scripts/ci-sanitize.sh          build folder build-sanitize (SANITIZE_BUILD_DIR to change)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD_DIR:-build-sanitize}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${JOBS:-$(nproc)}

source scripts/step.sh

# The same packages as the normal test run: the end-to-end test needs a virtual display.
step "packages" scripts/setup.sh xvfb xauth xdotool x11-utils imagemagick

configure_and_build() {
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGILDMERE_SANITIZE=ON -DGILDMERE_WITH_BENCH=OFF >/dev/null
    cmake --build "$build" --parallel "$jobs"
}
step "build" configure_and_build

# Leaks inside system libraries are theirs, not ours: the D-Bus connection the X11 platform opens
# is never freed.
cat >"$build/lsan-suppressions.txt" <<'SUPPRESSIONS'
leak:libdbus-1.so
SUPPRESSIONS
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$build/lsan-suppressions.txt:print_suppressions=0}
# No strict_string_checks: libxkbcommon-x11 hands strndup a buffer of exactly n bytes without a NUL,
# which is legal but that option reports it, and the end-to-end test's program would abort at start.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
step "tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
