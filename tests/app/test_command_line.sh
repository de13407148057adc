#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the built program's answers to its command-line options as a shell
# sees them: exit status, and which stream carries the text.
# Usage: test_command_line.sh PATH_TO_TARVELO EXPECTED_VERSION
set -u

program=$1
version=$2
# shellcheck source=script_checks.sh
source "$(dirname "$0")/script_checks.sh"

# Input is empty so that a program that ignores its arguments stops at once
# on end of input instead of waiting for keys.
run() {
    timeout 10 "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
}

for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option: exit status $status, expected 0"
    grep -q '^Usage: tarvelo ' "$work/out" || fail "$option: no usage on standard output"
    [ -s "$work/err" ] && fail "$option: unexpected standard error: $(cat "$work/err")"
done

for option in --version -V; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option: exit status $status, expected 0"
    [ "$(cat "$work/out")" = "tarvelo $version" ] ||
        fail "$option: standard output '$(cat "$work/out")', expected 'tarvelo $version'"
    [ -s "$work/err" ] && fail "$option: unexpected standard error: $(cat "$work/err")"
done

for args in --bogus "--help extra"; do
    # shellcheck disable=SC2086 # the second case is meant to split into two words
    run $args
    [ "$status" -eq 2 ] || fail "$args: exit status $status, expected 2"
    [ -s "$work/out" ] && fail "$args: unexpected standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "(see 'tarvelo --help')$" "$work/err" ||
        fail "$args: not one line that points to the help: $(cat "$work/err")"
done

# A help text lost to a full disk must not look like success.
if [ -w /dev/full ]; then
    timeout 10 "$program" --help </dev/null >/dev/full 2>/dev/null
    status=$?
    [ "$status" -ne 0 ] || fail "--help to a full device: exit status 0"
fi

[ "$failures" -eq 0 ] || exit 1
echo "command-line checks passed"
