#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual's example of when 10 m opens runs as written and shows the band
# open at some hour: an example of every hour closed would teach nothing.
#   manual_example_test.sh PROGRAM MANUAL
set -euo pipefail
program=$1
manual=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

example=$(sed 's/\\-/-/g' "$manual" | grep '^tarvelo bands .*--bands 10 ' | sed 's/^tarvelo //')
[ -n "$example" ] || { echo "FAIL: the manual has no 10 m example"; exit 1; }
cd "$work"
# shellcheck disable=SC2086 # the example's words are meant to split
"$program" $example >out
[ -s 10m.png ] || { echo "FAIL: the example drew no picture"; exit 1; }
grep -q '^10 m .*[#+]' out || { echo "FAIL: the example shows 10 m closed at every hour:"; cat out; exit 1; }
