#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# a scratch copy of its seed corpus. Any crash, hang, sanitizer report or
# broken invariant fails the run; the executions are reported.
#
#   scripts/run_fuzzers.sh [SECONDS_PER_TARGET]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=build-fuzz
compiler=$(command -v clang++-14 || command -v clang++)

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVELO_FUZZ=ON -DBUILD_TESTING=OFF -DTARVELO_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target line_converter_fuzz line_editor_fuzz program_fuzz >/dev/null

for target in line_converter line_editor program; do
    scratch=$(mktemp -d)
    log="$build/$target.log"
    if ! "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/$target-" "$scratch" "fuzz/corpus/$target" >"$log" 2>&1; then
        tail -40 "$log"
        echo "fuzz target $target FAILED (artifact in $build/)"
        rm -rf "$scratch"
        exit 1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz target $target: $runs executions in ${seconds} s, no findings"
    rm -rf "$scratch"
done
