#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# a scratch copy of its seed corpus. Any crash, hang, sanitizer report or
# broken invariant fails the run; the executions are reported.
#
#   scripts/run_fuzzers.sh [SECONDS_PER_TARGET] [SECONDS_PER_INPUT_TARGET]
#
# The program's three targets (the line converter, the line editor, the
# whole program) run SECONDS_PER_TARGET (default 20); the ten of the
# program's inputs (locations, the options' readers, the configuration, the
# destination lists, the whole command line, the page's requests, the bytes
# of a request head as the server reads them, the files of soundings in CSV
# and in JSON, the country file and its dx: places) SECONDS_PER_INPUT_TARGET
# (default 12), short enough to keep CI well within its time.
#
# FUZZ_CXX names the compiler; the default is clang++-14, else clang++.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
input_seconds=${2:-12}
program_targets=(line_converter line_editor program)
input_targets=(location readers configuration destination_file command_line page_request request_head sounding_csv
               sounding_json country_file)
build=build-fuzz
compiler=${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}

# Says what is missing and how to get it, instead of a bare build failure.
missing_tools() {
    echo "The fuzz targets need $1." >&2
    echo "Install clang and libFuzzer with:" >&2
    echo "  sudo apt-get install clang libclang-rt-14-dev" >&2
    exit 1
}
if [[ -z $compiler ]] || ! command -v "$compiler" >/dev/null; then
    missing_tools "clang++ (${compiler:-not found})"
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! "$compiler" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    missing_tools "libFuzzer, which $compiler cannot link"
fi

mkdir -p "$build"
log="$build/build.log"
if ! { cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVELO_FUZZ=ON -DBUILD_TESTING=OFF -DTARVELO_BENCHMARKS=OFF &&
    cmake --build "$build" -j "$(nproc)" --target "${program_targets[@]/%/_fuzz}" "${input_targets[@]/%/_fuzz}"; } >"$log" 2>&1; then
    tail -40 "$log"
    echo "building the fuzz targets FAILED (whole log in $log)"
    exit 1
fi
rm -f "$log"

fuzz_target() {
    local target=$1 seconds=$2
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
}
for target in "${program_targets[@]}"; do fuzz_target "$target" "$seconds"; done
for target in "${input_targets[@]}"; do fuzz_target "$target" "$input_seconds"; done
