#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line against hostile input, as a shell meets it: no crash, no
# hang, no half-written or stray file, no control character from outside on
# the terminal, and one rule for the exit status (2 for what the user wrote,
# 1 for what the system refused), each refusal one line.
# Usage: hostile_input_test.sh PATH_TO_TARVELO PATH_TO_SIGNAL_IN_FSYNC_LIBRARY
set -u

program=$1
fsync_library=$2
# shellcheck source=script_checks.sh
source "$(dirname "$0")/script_checks.sh"

unset TARVELO_CONFIG
export XDG_CONFIG_HOME="$work/xdg"
export TARVELO_PRINTER="$work/printer"
cd "$work" || exit 1

run() {
    timeout 10 "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
}

# The command must end with the status and one printable line on standard
# error that contains the words, and nothing on standard output.
refused() {
    local expected=$1 words=$2
    shift 2
    run "$@"
    local shown
    shown=$(printf '%q ' "$@" | cut -c 1-120)
    [ "$status" -eq "$expected" ] || fail "$shown: exit status $status, expected $expected"
    [ -s "$work/out" ] && fail "$shown: standard output: $(head -c 200 "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$shown: not one line on standard error: $(head -c 400 "$work/err")"
    LC_ALL=C grep -q '[^[:print:]]' "$work/err" && fail "$shown: a control character on standard error"
    grep -q '^tarvelo' "$work/err" || fail "$shown: message $(head -c 200 "$work/err")"
    grep -qF -- "$words" "$work/err" || fail "$shown: message without '$words': $(head -c 300 "$work/err")"
}

# --- Crashes and aborts ------------------------------------------------------
python3 -c "print('[' + '.'.join(['a'] * 50000) + ']')" >deep_table.toml
python3 -c "print('.'.join(['a'] * 50000) + ' = 1')" >deep_key.toml
for file in deep_table deep_key; do
    refused 2 "$file.toml:1: " --config "$file.toml" config show
done

ln -s loop loop
long_name=$(printf 'n%.0s' {1..256})
very_long_name=$(printf 'n%.0s' {1..5000})
refused 1 "Too many levels of symbolic links" sheet --ssn 5 --to-file loop
for file in loop "$long_name" "$very_long_name"; do
    refused 1 "--to-file" sheet --ssn 5 --to-file "$file"
    refused 1 "${file:0:20}" --config "$file" path 5 --ssn 5
    refused 1 "-o" path 5 --ssn 5 -o "$file"
done
[ -L loop ] || fail "-o loop replaced the looping link"

# --- Input files: regular files, within the size of any real one --------------
refused 1 "--to-file" sheet --ssn 5 --to-file /dev/zero
refused 1 "/dev/zero" --config /dev/zero path 5 --ssn 5
head -c 1100000 /dev/zero | tr '\0' '\n' | sed 's/^/FN42/' | head -c 1100000 >huge.txt
refused 2 "1 MiB" sheet --ssn 5 --to-file huge.txt
mkfifo fifo
refused 1 "fifo" --config fifo path 5 --ssn 5
refused 1 "--to-file" sheet --ssn 5 --to-file fifo
refused 1 "-o" path 5 --ssn 5 -o fifo
mkfifo fifo.png
refused 1 "--plot" path 5 --ssn 5 --plot fifo.png
# Standard input and a shell's pipe are read as before.
printf 'FN42 Boston\n' | "$program" sheet --ssn 5 --to-file /dev/stdin >out 2>err || fail "--to-file /dev/stdin: $(cat err)"
printf 'FN42 Boston\n' | "$program" sheet --ssn 5 --to-file - >out 2>err || fail "--to-file -: $(cat err)"
grep -q Boston out || fail "--to-file -: no Boston"
"$program" sheet --ssn 5 --to-file <(printf 'FN42 Boston\n') >out 2>err || fail "--to-file <(...): $(cat err)"
grep -q Boston out || fail "--to-file from a pipe: no Boston"

# --- The exit status: 1 for a file the system refuses ---------------------------
mkdir folder
refused 1 "folder" --config folder path 5 --ssn 5
refused 1 "absent.toml" --config absent.toml path 5 --ssn 5
refused 1 "--to-file" sheet --ssn 5 --to-file folder
refused 1 "--plot" path 5 --ssn 5 --plot absent/x.png
refused 1 "-o" path 5 --ssn 5 -o absent/x.txt
refused 1 "-o" path 5 --ssn 5 -o folder
mkdir folder.png
refused 1 "--plot" path 5 --ssn 5 --plot folder.png

# What only a user other than the superuser meets: a folder that cannot be
# searched, a picture file that may not be written.
if [ "$(id -u)" -ne 0 ]; then
    mkdir locked && echo 'FN42' >locked/dx.txt && chmod 000 locked
    refused 1 "Permission denied" sheet --ssn 5 --to-file locked/dx.txt
    refused 1 "Permission denied" path 5 --ssn 5 --plot locked/x.png
    echo PRE >pre.txt && echo old >readonly.png && chmod 444 readonly.png
    refused 1 "Permission denied" path 5 --ssn 5 -o pre.txt --plot readonly.png
    [ "$(cat pre.txt)" = PRE ] || fail "-o pre.txt --plot readonly.png: pre.txt was replaced"
    chmod 700 locked
fi

# --- All outputs or none ---------------------------------------------------------
ln -s /dev/full full.png
for plot in "$(printf 'n%.0s' {1..252}).png" full.png absent/x.png folder.png; do
    echo PRE >pre.txt
    refused 1 "--plot" path 5 --ssn 5 -o pre.txt --plot "$plot"
    [ "$(cat pre.txt)" = PRE ] || fail "-o pre.txt --plot $plot: pre.txt was replaced"
    refused 1 "--plot" path 5 --ssn 5 --plot "$plot"
done
echo PRE >pre.txt
refused 1 "-o" path 5 --ssn 5 -o absent/x.txt --plot kept.png
[ -e kept.png ] && fail "-o absent/x.txt --plot kept.png: the picture was written"

# The longest paths a redirection takes work for -o and --plot as well.
# Folders of 200 letters, then one that leaves 100 letters for the name.
deep=$(python3 -c "
import sys
path, rest = sys.argv[1], 4094 - 1 - 100
while rest - len(path) > 201: path += '/' + 'd' * 200
print(path + '/' + 'e' * (rest - len(path) - 1))" "$work")
mkdir -p "$deep"
for length in 4094 4095; do
    name=$(printf 'f%.0s' $(seq $((length - ${#deep} - 1))))
    run path 5 --ssn 5 -o "$deep/$name"
    [ "$status" -eq 0 ] && [ -s "$deep/$name" ] || fail "-o with a $length-byte path: $(cat err)"
    run path 5 --ssn 5 --plot "$deep/${name%????}.png"
    [ "$status" -eq 0 ] && [ -s "$deep/${name%????}.png" ] || fail "--plot with a $length-byte path: $(cat err)"
done

ln -s self.txt self.txt
refused 1 "Too many levels of symbolic links" path 5 --ssn 5 -o self.txt
[ -L self.txt ] || fail "-o self.txt replaced the looping link"

# A signal while a file is flushed to disk leaves no temporary file behind,
# whether the file system has unnamed temporary files or not.
for unnamed in yes no; do
    for signal in 2 15 1; do
        mkdir "signal$signal$unnamed"
        (
            [ "$unnamed" = no ] && export TARVELO_TEST_NO_TMPFILE=1
            env LD_PRELOAD="$fsync_library" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
                TARVELO_TEST_FSYNC_SIGNAL=$signal timeout 20 "$program" path 5 --ssn 5 \
                -o "signal$signal$unnamed/out.txt" --plot "signal$signal$unnamed/big.png" --size 3000x3000
        ) >/dev/null 2>&1
        status=$?
        [ "$status" -eq $((128 + signal)) ] || fail "signal $signal in fsync (unnamed $unnamed): exit status $status"
        left=$(ls -A "signal$signal$unnamed")
        [ -z "$left" ] || fail "signal $signal in fsync (unnamed $unnamed) left: $left"
    done
done
TARVELO_TEST_NO_TMPFILE=1 LD_PRELOAD="$fsync_library" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    "$program" path 5 --ssn 5 -o named.txt --plot named.png >/dev/null 2>err ||
    fail "without unnamed temporary files: $(cat err)"
[ -s named.txt ] && [ -s named.png ] || fail "without unnamed temporary files: nothing written"
[ "$(ls -A | grep -c '^\.named')" -eq 0 ] || fail "without unnamed temporary files: a temporary file is left"

# A file that is replaced while the folder takes no new name (a full disk)
# keeps its old text: the new one takes its place in one step or not at all.
echo OLD >replaced.txt
TARVELO_TEST_FULL_FOLDER=1 LD_PRELOAD="$fsync_library" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    "$program" path 5 --ssn 5 -o replaced.txt >/dev/null 2>err
status=$?
[ "$status" -eq 1 ] && grep -q 'replaced.txt.*No space left on device' err ||
    fail "replacing a file in a full folder: exit status $status, $(cat err)"
[ "$(cat replaced.txt)" = OLD ] || fail "replacing a file in a full folder lost its old text"
[ "$(ls -A | grep -c '^\.replaced')" -eq 0 ] || fail "replacing a file in a full folder left a temporary file"

# --- Nothing from outside reaches the terminal as a command ----------------------
printf '"\\u001b]0;PWNED\\u0007\\u001b[2J\\u001b[31m" = 1\n' >escape_key.toml
printf '["\\u001b[31m"]\nx = 1\n' >escape_table.toml
printf 'a = n\x1b\n' >raw_byte.toml
printf '"a\\nb" = 1\n' >newline_key.toml
refused 2 'escape_key.toml:1: \x1b]0;PWNED\x07\x1b[2J\x1b[31m' --config escape_key.toml config show
refused 2 'escape_table.toml:1: \x1b[31m' --config escape_table.toml config show
refused 2 "saw 'n\\x1b'" --config raw_byte.toml config show
refused 2 'a\nb' --config newline_key.toml config show
refused 2 'TO "\x1b[31mX"' path $'\e[31mX' --ssn 5
refused 2 '"a\nb"' path $'a\nb' --ssn 5
refused 2 '\x1b' path 5 --ssn 5 --format $'\e[2J'
printf '[home]\ncolour = "red"\n' >$'named\e[2J.toml'
refused 2 'named\x1b[2J.toml:2: home.colour' --config $'named\e[2J.toml' path 5 --ssn 5

printf 'FN42 A\xc2\x85B\n' >c1.txt
printf 'JO01 London\nFN42 A\tB\n' >tab.txt
printf 'FN42 A\xe2\x80\xaeB\n' >override.txt
printf 'FN42 A\xe2\x81\xa6B\n' >isolate.txt
for file in c1 override isolate; do refused 2 "line 1" sheet --ssn 5 --to-file $file.txt; done
refused 2 "line 2" sheet --ssn 5 --to-file tab.txt

# --- Values that should be refused -----------------------------------------------
for offset in +-5:00 --5:00 +05:-0 -+5:00 +0x:00; do refused 2 "--tz" path 5 --ssn 5 --tz="$offset"; done
refused 2 'FROM ""' sheet "" --ssn 50
for arguments in "-o --fot" "-o -x" "--plot --fot.png" "--tz --fot" "--flag -x"; do
    # shellcheck disable=SC2086 # each case is meant to split into its words
    refused 2 "looks like an option" path 5 --ssn 5 $arguments
done
[ -e --fot ] || [ -e -x ] || [ -e --fot.png ] && fail "a value that looks like an option was taken as a file"
run path 5 --ssn 5 -o ./--fot
[ "$status" -eq 0 ] && [ -s ./--fot ] || fail "-o ./--fot: exit status $status"
run path 5 --ssn 5 --tz -05:00
[ "$status" -eq 0 ] || fail "--tz -05:00: exit status $status"

refused 2 "(see 'tarvelo path --help')" path 5 --ssn 5 --bogus
refused 2 "unknown option --bogus" path 5 --ssn 5 --bogus
refused 2 "(see 'tarvelo --help')" --bogus
refused 2 "(see 'tarvelo --help')" --help --version
refused 2 "(see 'tarvelo config --help')" config

# --- Standard output -------------------------------------------------------------
for i in $(seq 3000); do echo "FN42 Place $i"; done >many.txt
"$program" sheet --ssn 5 --to-file many.txt 2>err | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 141 ] || fail "a closed pipe: exit status $status, expected 141 (SIGPIPE)"
[ -s err ] && fail "a closed pipe: message $(cat err)"
if [ -w /dev/full ]; then
    for arguments in "path 5 --ssn 100" "--help" "--version" "config show" "path --help"; do
        # shellcheck disable=SC2086 # each case is meant to split into its words
        timeout 10 "$program" $arguments </dev/null >/dev/full 2>err
        status=$?
        [ "$status" -eq 1 ] || fail "$arguments >/dev/full: exit status $status"
        grep -qx 'tarvelo: cannot write to standard output: No space left on device' err ||
            fail "$arguments >/dev/full: message $(cat err)"
    done
fi
for arguments in "--version" "path 5 --ssn 5"; do
    # shellcheck disable=SC2086 # each case is meant to split into its words
    timeout 10 "$program" $arguments </dev/null >&- 2>err
    status=$?
    [ "$status" -eq 1 ] || fail "$arguments >&-: exit status $status"
    grep -qx 'tarvelo: cannot write to standard output: Bad file descriptor' err ||
        fail "$arguments >&-: message $(cat err)"
done

[ "$failures" -eq 0 ] || exit 1
echo "hostile input checks passed"
