#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The configuration file as a shell meets it: where it is looked for, what a
# bad one does to the interactive program and to a command (one message, exit
# status 2, nothing shown or written), `config show` read back through
# --config, and `config init`.
# Usage: config_file_test.sh PATH_TO_TARVELO
set -u

program=$1
# shellcheck source=script_checks.sh
source "$(dirname "$0")/script_checks.sh"

# No file of the tester's own may take part.
unset TARVELO_CONFIG
export XDG_CONFIG_HOME="$work/xdg"
export TARVELO_PRINTER="$work/printer"

# A menu, then a case of entry 2, whose label is the longest built-in one.
keys=$'2\n1,15\nS\n50\nN\nN\n\n18\n'

run() {
    timeout 10 "$program" "$@" >"$work/out" 2>"$work/err" <<<"$keys"
    status=$?
}

cat >"$work/boston.toml" <<'EOF'
[home]
name = "Boston"
title = "Boston, Mass."
location = "FN42"

[[destination]]
menu = "Japan (Tokyo)"
location = "35.68N,139.69E"

[[destination]]
menu = "Australia (Sydney, New South Wales)"
label = "Australia (Sydney, N.S.W.)"
location = "QF56od"
EOF

# --- Where the file is found -------------------------------------------------
mkdir -p "$XDG_CONFIG_HOME/tarvelo"
echo $'[home]\nname = "Default"\nlocation = "JO01"' >"$XDG_CONFIG_HOME/tarvelo/config.toml"
echo $'[home]\nname = "Variable"\nlocation = "JO01"' >"$work/variable.toml"
check_home() {
    local expected=$1
    shift
    "$@" config show >"$work/out" 2>"$work/err" || fail "$*: exit status $?: $(cat "$work/err")"
    grep -qx "name = \"$expected\"" "$work/out" || fail "$*: home is not $expected: $(grep '^name' "$work/out")"
}
check_home Default "$program"
check_home Variable env TARVELO_CONFIG="$work/variable.toml" "$program"
check_home Boston env TARVELO_CONFIG="$work/variable.toml" "$program" --config "$work/boston.toml"
check_home Minneapolis env XDG_CONFIG_HOME="$work/elsewhere" "$program"
rm -r "$XDG_CONFIG_HOME/tarvelo"

# --- A bad file: one message, status 2 (1 for a file that cannot be read), ----
# --- nothing shown or written --------------------------------------------------
bad_file() {
    local name=$1
    printf '%s' "$2" >"$work/$name.toml"
}
bad_file syntax $'[home\nname = "B"\n'
bad_file unknown $'[home]\nname = "B"\nlocation = "FN42"\ncolour = "red"\n'
bad_file nolocation $'[home]\nname = "B"\n'
bad_file badlocation $'[[destination]]\nmenu = "J"\nlocation = "PM9"\n'
bad_file toolong $'[[destination]]\nmenu = "J"\nlabel = "A label far too long for the report header"\nlocation = "PM95"\n'
for i in $(seq 16); do printf '[[destination]]\nmenu = "D%d"\nlocation = "JO01"\n' "$i"; done >"$work/toomany.toml"
mkdir "$work/folder.toml"
expected_messages=(
    "syntax.toml:1: not TOML: "
    "unknown.toml:4: home.colour: unknown key; "
    "nolocation.toml:1: home.location: missing; "
    "badlocation.toml:3: destination[1].location \"PM9\": not a grid locator"
    "toolong.toml:3: destination[1].label: \"A label far too long for the report header\" is 42 characters; at most 34 fit "
    "toomany.toml:46: destination: more than 15 destinations; "
    "folder.toml: cannot read the configuration file: it is a folder"
    "absent.toml: cannot read the configuration file: No such file or directory"
)
for expected in "${expected_messages[@]}"; do
    file="$work/${expected%%:*}"
    expected_status=2
    [[ $expected == *"cannot read"* ]] && expected_status=1
    echo "mine" >"$work/kept.txt"
    for invocation in "--config $file" "--config $file path 1 --ssn 50 --date 1-15 -o $work/kept.txt" \
        "path 1 --ssn 50 --date 1-15 -o $work/kept.txt --config $file"; do
        # shellcheck disable=SC2086 # each invocation is meant to split into its words
        run $invocation
        [ "$status" -eq "$expected_status" ] || fail "$invocation: exit status $status, expected $expected_status"
        [ -s "$work/out" ] && fail "$invocation: the program ran: $(head -3 "$work/out")"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$invocation: not one line on standard error: $(cat "$work/err")"
        grep -qF "tarvelo: $work/$expected" "$work/err" || fail "$invocation: message $(cat "$work/err")"
        [ "$(cat "$work/kept.txt")" = mine ] || fail "$invocation: the output file was changed"
        [ -e "$work/printer" ] && fail "$invocation: the printer was used"
    done
    env TARVELO_CONFIG="$file" timeout 10 "$program" config show >"$work/out" 2>"$work/err"
    [ $? -eq "$expected_status" ] && [ ! -s "$work/out" ] || fail "TARVELO_CONFIG=$file config show: not refused"
done

# --- config show reads back to the same program --------------------------------
for config in "$work/boston.toml" ""; do
    direct=()
    [ -n "$config" ] && direct=(--config "$config")
    "$program" "${direct[@]}" config show >"$work/shown.toml"
    run "${direct[@]}"
    cp "$work/out" "$work/direct.transcript"
    # The keys come from standard input, so the shown file comes another way.
    timeout 10 "$program" --config <(cat "$work/shown.toml") >"$work/out" 2>"$work/err" <<<"$keys"
    cmp -s "$work/direct.transcript" "$work/out" ||
        fail "config show of '${config:-the built-in values}' read back gives another transcript"
    "$program" --config /dev/stdin config show <"$work/shown.toml" >"$work/again.toml"
    diff <(tail -n +2 "$work/shown.toml") <(tail -n +2 "$work/again.toml") >/dev/null ||
        fail "config show of '${config:-the built-in values}' read back through /dev/stdin shows another file"
    for form in text csv; do
        "$program" "${direct[@]}" path 2 --date 3-21 --ssn 120 --format "$form" >"$work/direct.out"
        "$program" --config "$work/shown.toml" path 2 --date 3-21 --ssn 120 --format "$form" >"$work/out"
        cmp -s "$work/direct.out" "$work/out" || fail "path 2 --format $form differs after config show"
    done
done
grep -qx '# The configuration in force, read from /dev/stdin.' "$work/again.toml" ||
    fail "config show does not say which file it read: $(head -1 "$work/again.toml")"
"$program" --config - config show <"$work/shown.toml" >"$work/dash.toml" || fail "--config -: status $?"
diff <(tail -n +2 "$work/shown.toml") <(tail -n +2 "$work/dash.toml") >/dev/null ||
    fail "--config - reads another file than standard input"

# --- config init ---------------------------------------------------------------
"$program" config init 2>"$work/err" || fail "config init: exit status $?: $(cat "$work/err")"
starter="$XDG_CONFIG_HOME/tarvelo/config.toml"
[ -f "$starter" ] || fail "config init wrote no $starter"
grep -q '^# ' "$starter" || fail "the starter file has no comments"
cp "$starter" "$work/starter.copy"
echo '# edited' >>"$starter"
"$program" config init 2>"$work/err"
[ $? -eq 1 ] || fail "config init over a file: exit status not 1"
grep -q 'is there already' "$work/err" || fail "config init over a file: message $(cat "$work/err")"
[ "$(tail -1 "$starter")" = '# edited' ] || fail "config init replaced the file"
"$program" config init "$work/new/starter.toml" 2>/dev/null || fail "config init FILE failed"
cmp -s "$work/new/starter.toml" "$work/starter.copy" || fail "config init FILE wrote another file"
"$program" config show | grep -q "read from $starter" || fail "the starter file is not the file in force"
# An empty FILE ("$FILE" with FILE unset) is a mistake, not the default file.
env XDG_CONFIG_HOME="$work/unmade" "$program" config init '' 2>"$work/err"
[ $? -eq 2 ] || fail "config init '': exit status not 2"
[ ! -e "$work/unmade" ] || fail "config init '' wrote the default file"
grep -qx 'tarvelo: FILE "": an empty name; .*' "$work/err" || fail "config init '': message $(cat "$work/err")"
# A broken file in force does not stop a new starter file.
env TARVELO_CONFIG="$work/syntax.toml" "$program" config init "$work/fresh.toml" 2>/dev/null ||
    fail "config init FILE refused because of the file in force"

[ "$failures" -eq 0 ] || exit 1
echo "configuration file checks passed"
