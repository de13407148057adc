#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `tarvelo path` against the interactive program and the golden files: the
# text report must be byte for byte what plain mode prints between the title
# banner and "Press Return to Perform Next Case:" for the same case, CSV and
# JSON must be the golden ones, --print must send the dialogue's paper copy,
# and a failed run must leave standard output and -o's file alone.
#
#   path_golden_test.sh PROGRAM GOLDEN_DIR E2E_GOLDEN_DIR
set -u

program=$1
golden=$2
e2e_golden=$3
# shellcheck source=script_checks.sh
source "$(dirname "$0")/script_checks.sh"

# The interactive program's report for the keys of one case, cut out of the
# plain transcript: from the "Date:" line to the line before the prompt.
interactive_report() {
    printf '%b' "$1" | TARVELO_PRINTER="$work/unused" timeout 10 "$program" |
        awk '/^Press Return to Perform Next Case:/ { exit } /^Date: / { keep = 1 } keep' >"$work/dialogue"
    [ -s "$work/dialogue" ] || fail "the dialogue gave no report for the keys $1"
}

# path ARGS... : runs `tarvelo path`, keeping stdout, stderr and the status.
path() {
    timeout 10 "$program" path "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
}

# check_dialogue KEYS ARGS...: `tarvelo path ARGS` prints the report that
# the dialogue shows for KEYS.
check_dialogue() {
    local keys=$1
    shift
    path "$@"
    [ "$status" -eq 0 ] || fail "$*: exit status $status: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "$*: unexpected standard error: $(cat "$work/err")"
    cp "$work/out" "$work/path"
    interactive_report "$keys"
    cmp -s "$work/path" "$work/dialogue" || fail "$*: text differs from the dialogue's: $(diff "$work/dialogue" "$work/path")"
}

# check_text NAME KEYS ARGS...: the same, and the report is the golden NAME.txt.
check_text() {
    local name=$1
    shift
    check_dialogue "$@"
    same_as_golden "$work/path" "$golden/$name.txt" || fail "$name: text differs from $name.txt: $(diff "$golden/$name.txt" "$work/path")"
}

check_text worked_case '17\n45.08,93.42\n38,75\n6,21\nS\n100\nN\nN\n\n18\n' \
    45.08N,93.42W 38N,75W --date 6-21 --ssn 100
check_text preset_5 '5\n1,15\nS\n50\nN\nN\n\n18\n' 5 --date 1-15 --ssn 50

# The cases that add an empty line to the report: the longest label fills
# its line, and a MUF beyond the chart puts a marker in the last column.
check_dialogue '2\n1,15\nS\n50\nN\nN\n\n18\n' 2 --date 1-15 --ssn 50
check_dialogue '6\n6,15\nS\n300\nN\nN\n\n18\n' 6 --date 6-15 --ssn 300
check_dialogue '5\n12,3\nS\n75\nN\nY\n14\n\n18\n' 5 --date 12-3 --ssn 75 --flag 14

for case in "worked_case.csv 45.08N,93.42W 38N,75W --date 6-21 --ssn 100 --format csv" \
    "preset_5.json 5 --date 1-15 --ssn 50 --format json" \
    "locators.csv FN31pr JO01 --date 3-20 --sfi 150 --flag 14 --format csv" \
    "locators.json FN31pr JO01 --date 3-20 --sfi 150 --flag 14 --format json"; do
    read -r name args <<<"$case"
    # shellcheck disable=SC2086 # the arguments are meant to split
    path $args
    [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/err")"
    same_as_golden "$work/out" "$golden/$name" || fail "$name differs: $(diff "$golden/$name" "$work/out")"
done

# The locators' centres, typed into the dialogue as the CSV gives them (with
# the longitudes' signs turned round, since the dialogue counts west
# positive), give the same report: the same floats reach the model.
IFS=, read -r _ _ from_lat from_lon to_lat to_lon _ < <(sed -n 2p "$golden/locators.csv")
negate() { case $1 in -*) echo "${1#-}" ;; *) echo "-$1" ;; esac; }
check_dialogue "17\n$from_lat,$(negate "$from_lon")\n$to_lat,$(negate "$to_lon")\n3,20\nF\n150\nN\nY\n14\n\n18\n" \
    FN31pr JO01 --date 3-20 --sfi 150 --flag 14

# --print sends what the dialogue's Y sends.
TARVELO_PRINTER="$work/printer" timeout 10 "$program" path 45.08N,93.42W 38N,75W --date 6-21 --ssn 100 --print \
    </dev/null >"$work/out" 2>"$work/err" || fail "--print: exit status $?: $(cat "$work/err")"
cmp -s "$work/printer" "$e2e_golden/report_worked_case/printer" || fail "--print: the paper copy differs from the dialogue's"
cmp -s "$work/out" "$golden/worked_case.txt" || fail "--print: the text differs"

# -o writes the file and nothing else; a bad argument leaves it as it was.
path 5 --date 1-15 --ssn 50 -o "$work/report.txt"
[ "$status" -eq 0 ] && [ ! -s "$work/out" ] && cmp -s "$work/report.txt" "$golden/preset_5.txt" ||
    fail "-o: status $status, the file or standard output is wrong"
path 5 --date 2-30 --ssn 50 -o "$work/report.txt"
[ "$status" -eq 2 ] || fail "bad date with -o: exit status $status, expected 2"
[ -s "$work/out" ] && fail "bad date with -o: unexpected standard output"
cmp -s "$work/report.txt" "$golden/preset_5.txt" || fail "bad date with -o: the file was changed"

# A printer that cannot be opened fails the run before anything is written.
TARVELO_PRINTER="$work/missing/printer" timeout 10 "$program" path 5 --ssn 50 --print -o "$work/new.txt" \
    </dev/null >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "missing printer: exit status $status, expected 1"
grep -q '^tarvelo: Device Unavailable at address ' "$work/err" || fail "missing printer: message $(cat "$work/err")"
[ -e "$work/new.txt" ] && fail "missing printer: -o's file was written"

# An answer lost to a full disk is a failure.
if [ -w /dev/full ]; then
    timeout 10 "$program" path 5 --ssn 50 </dev/null >/dev/full 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "standard output full: exit status $status, expected 1"
    grep -q 'cannot write to standard output' "$work/err" || fail "standard output full: message $(cat "$work/err")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "path checks passed"
