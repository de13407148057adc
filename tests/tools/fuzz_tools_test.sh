#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without clang or libFuzzer, the fuzz run stops at once and says what is
# missing and how to install it, instead of failing somewhere in the build.
#   fuzz_tools_test.sh SOURCE_DIR
set -uo pipefail
script="$1/scripts/run_fuzzers.sh"
failures=0

expect_missing() {  # compiler, words the message must name
    local output status
    output=$(FUZZ_CXX="$1" "$script" 1 2>&1)
    status=$?
    if [[ $status -ne 1 || $output != *"$2"* || $output != *"apt-get install clang libclang-rt-14-dev"* ]]; then
        echo "FUZZ_CXX=$1: status $status, output:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

expect_missing /nonexistent/clang++ "need clang++"
# g++ compiles but has no libFuzzer to link.
if command -v g++ >/dev/null; then expect_missing g++ "need libFuzzer"; fi

((failures == 0)) && echo passed
exit $((failures > 0))
