#!/usr/bin/env bash
# Builds the save fuzzer (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in its
# own build folder, replays the regression inputs, then fuzzes for a bounded time.
#
#   scripts/ci-fuzz.sh                 60 seconds
#   FUZZ_SECONDS=3600 scripts/ci-fuzz.sh
#   FUZZ_JOBS=2 FUZZ_SECONDS=3600 scripts/ci-fuzz.sh     two processes sharing one corpus
#
# The growing corpus stays in $FUZZ_BUILD_DIR/corpus between runs; an input that breaks a rule is
# written to $FUZZ_BUILD_DIR/artifacts/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}

source scripts/step.sh

step "packages" scripts/setup.sh clang libclang-rt-14-dev

configure() {
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGILDMERE_FUZZ=ON -DGILDMERE_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
        -DGILDMERE_WITH_QT=OFF -DGILDMERE_WITH_BENCH=OFF -DGILDMERE_WITH_TESTS=OFF >/dev/null
    cmake --build "$build" --parallel 2 --target gildmere_fuzz_save gildmere_make_corpus
}
step "build" configure

fuzzer=$build/fuzz/gildmere_fuzz_save
rm -rf "$build/seeds"
mkdir -p "$build/corpus" "$build/artifacts"
step "seed corpus" "$build/fuzz/gildmere_make_corpus" seeds "$build/seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Every input that once broke a rule, run once: each must pass now.
regressions=()
for f in fuzz/regressions/*; do
    [ -f "$f" ] && [[ $f != *.md ]] && regressions+=("$f")
done
if [ ${#regressions[@]} -gt 0 ]; then
    step "regressions" "$fuzzer" "${regressions[@]}"
fi

fuzz() {
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                   -dict=fuzz/gam.dict -artifact_prefix="$build/artifacts/")
    if [ "$jobs" -gt 1 ]; then
        options+=(-fork="$jobs" -ignore_crashes=0)
    fi
    "$fuzzer" "${options[@]}" "$build/corpus" "$build/seeds"
}
step "fuzz ${seconds} s" fuzz
