#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program in plain mode on a golden case and compares the
# whole transcript, the printer output and the exit status with the case's
# expected files.
#
#   run_golden.sh PROGRAM CASE_DIR
#
# CASE_DIR holds `input` (the keys), `transcript` (expected standard output),
# optionally `printer` (expected printer bytes; none means nothing printed)
# `status` (expected exit status, 0 when absent) and `config.toml` (the
# configuration file the run reads, none when absent). With TARVELO_UPDATE_GOLDEN=1 the
# expected files are written from the run instead; look at them before
# committing.
set -euo pipefail

program=$1
case_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arguments=()
if [[ -e "$case_dir/config.toml" ]]; then arguments=(--config "$case_dir/config.toml"); fi

status=0
TARVELO_PRINTER="$work/printer" "$program" "${arguments[@]}" <"$case_dir/input" >"$work/transcript" 2>"$work/stderr" ||
    status=$?

if [[ "${TARVELO_UPDATE_GOLDEN:-}" == 1 ]]; then
    cp "$work/transcript" "$case_dir/transcript"
    if [[ -e "$work/printer" ]]; then cp "$work/printer" "$case_dir/printer"; else rm -f "$case_dir/printer"; fi
    if [[ $status != 0 ]]; then echo "$status" >"$case_dir/status"; else rm -f "$case_dir/status"; fi
    exit 0
fi

failed=0
expected_status=$(cat "$case_dir/status" 2>/dev/null || echo 0)
if [[ $status != "$expected_status" ]]; then
    echo "exit status $status, expected $expected_status"
    failed=1
fi
if ! diff -u "$case_dir/transcript" "$work/transcript"; then failed=1; fi
if [[ -e "$case_dir/printer" ]]; then
    if ! cmp -s "$case_dir/printer" "$work/printer" 2>/dev/null; then
        echo "printer output differs:"
        diff -u <(cat -A "$case_dir/printer") <(cat -A "$work/printer" 2>/dev/null) || true
        failed=1
    fi
elif [[ -e "$work/printer" ]]; then
    echo "the printer received output, expected none"
    failed=1
fi
if [[ -s "$work/stderr" ]]; then
    echo "unexpected standard error:"
    cat "$work/stderr"
    failed=1
fi
exit $failed
