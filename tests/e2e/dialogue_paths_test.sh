#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program in plain mode on every dialogue case of the golden
# folder and compares the transcript from the start up to the clear that
# begins the report, so that the report's own layout does not enter here.
#
#   dialogue_paths_test.sh PROGRAM GOLDEN_DIR
#
# A case is GOLDEN_DIR/dialogue_NAME.keys (the keys, through to Exit
# Program) with GOLDEN_DIR/dialogue_NAME.transcript (the expected start of
# standard output, ending with the form-feed line of the report's clear).
# The program must also end normally with nothing on standard error.
set -euo pipefail

program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
cases=0
for keys in "$golden"/dialogue_*.keys; do
    name=$(basename "$keys" .keys)
    expected="$golden/$name.transcript"
    cases=$((cases + 1))
    status=0
    TARVELO_PRINTER="$work/printer" "$program" <"$keys" >"$work/out" 2>"$work/err" || status=$?
    if [[ $(tail -c 2 "$expected" | od -An -c | tr -d ' ') != '\f\n' ]]; then
        echo "$name: the expected transcript must end with the report's clear"
        failed=1
        continue
    fi
    head -c "$(wc -c <"$expected")" "$work/out" >"$work/start"
    if ! diff -u "$expected" "$work/start" >"$work/diff"; then
        echo "$name: transcript differs"
        cat "$work/diff"
        failed=1
    fi
    if [[ $status != 0 ]]; then
        echo "$name: exit status $status, expected 0"
        failed=1
    fi
    if [[ -s "$work/err" ]]; then
        echo "$name: unexpected standard error:"
        cat "$work/err"
        failed=1
    fi
done
if [[ $cases == 0 ]]; then
    echo "no dialogue cases in $golden"
    exit 1
fi
exit $failed
