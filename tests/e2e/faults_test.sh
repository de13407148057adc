#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Faults the plain-mode program must survive or report properly: failing
# printers, the end of input at every prompt, very long lines, control bytes
# and signals.
#
#   faults_test.sh PROGRAM
set -uo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run NAME INPUT [ENV...]: runs the program on INPUT, leaves $work/NAME.out and sets $status.
run() {
    local name=$1 input=$2
    shift 2
    printf '%b' "$input" >"$work/$name.in"
    env "$@" "$program" <"$work/$name.in" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
}

last_text_line() { grep -v $'^\f$' "$1" | grep -v '^$' | tail -1; }

# --- printers that fail -------------------------------------------------------
preset_case='1\n6,21\nS\n100\nY\nN\n\n18\n'
mkdir "$work/a-directory"
while IFS='|' read -r label path message; do
    run "printer-$label" "$preset_case" TARVELO_PRINTER="$path"
    [[ $status == 1 ]] || fail "printer $label: status $status, expected 1"
    [[ "$(last_text_line "$work/printer-$label.out")" == "$message at address "* ]] ||
        fail "printer $label: last line '$(last_text_line "$work/printer-$label.out")', expected $message"
    grep -q '^  ========    ===  |====' "$work/printer-$label.out" ||
        fail "printer $label: the screen does not show the report up to the failing point"
done <<EOF_CASES
missing|$work/no/such/dir/printer|Device Unavailable
directory|$work/a-directory|Device Unavailable
full|/dev/full|Out of Paper
EOF_CASES

# A printer file that works receives the copy, and an existing file is appended to.
printf 'earlier\n' >"$work/paper"
run printer-file "$preset_case" TARVELO_PRINTER="$work/paper"
[[ $status == 0 ]] || fail "printer file: status $status"
[[ "$(head -1 "$work/paper")" == earlier ]] || fail "printer file: earlier contents lost"
[[ "$(tail -c 3 "$work/paper" | od -An -c | tr -d ' ')" == '\f\r\n' ]] || fail "printer file: no closing form feed"
[[ "$(stat -c %a "$work/paper")" == 644 ]] || fail "printer file: mode changed"

# A printer pipe whose reader takes one copy and goes away: the second copy
# is a device fault, not a silent death by SIGPIPE.
mkfifo "$work/printer.fifo" "$work/pipe-keys.fifo"
exec {printer}<>"$work/printer.fifo"
env TARVELO_PRINTER="$work/printer.fifo" "$program" <"$work/pipe-keys.fifo" >"$work/printer-pipe.out" 2>&1 {printer}<&- &
pid=$!
exec {keys}>"$work/pipe-keys.fifo"
printf '%b' "${preset_case%18\\n}" >&$keys
read -r -t 10 -d $'\f' -u $printer || fail "printer pipe: the first copy did not arrive"
exec {printer}<&-
# In a subshell: a program that died must not take the script with it.
(printf '%b' "$preset_case" >&$keys) 2>/dev/null
exec {keys}>&-
wait $pid
status=$?
[[ $status == 1 ]] || fail "printer pipe without a reader: status $status, expected 1"
[[ "$(last_text_line "$work/printer-pipe.out")" == 'Device Fault at address '* ]] ||
    fail "printer pipe without a reader: last line '$(last_text_line "$work/printer-pipe.out")'"

# A printer that stops taking bytes: its reader holds the pipe open and reads
# nothing. Copies fill the pipe (64 KiB, some 39 copies), then the next byte
# waits out the printer's deadline.
mkfifo "$work/stuck.fifo"
exec {stuck}<>"$work/stuck.fifo"
stuck_input=
for _ in {1..80}; do stuck_input+=${preset_case%18\\n}; done
run printer-stuck "${stuck_input}18\n" TARVELO_PRINTER="$work/stuck.fifo"
exec {stuck}<&-
[[ $status == 1 ]] || fail "printer that stops taking bytes: status $status, expected 1"
[[ "$(last_text_line "$work/printer-stuck.out")" == 'Device Timeout at address '* ]] ||
    fail "printer that stops taking bytes: last line '$(last_text_line "$work/printer-stuck.out")'"

# SIGTERM or SIGHUP while the printer is stalled (a FIFO that is full and
# never read) ends the wait at once with the signal's status, not at the
# printer's deadline with "Device Timeout".
mkfifo "$work/stalled.fifo"
exec {stalled}<>"$work/stalled.fifo"
dd if=/dev/zero of="$work/stalled.fifo" bs=4096 count=16 oflag=nonblock status=none 2>/dev/null
printf '%b' "$preset_case" >"$work/stalled.in"
for pair in TERM:143 HUP:129; do
    signal=${pair%%:*} expected=${pair##*:}
    env TARVELO_PRINTER="$work/stalled.fifo" "$program" <"$work/stalled.in" >"$work/stalled.out" 2>&1 {stalled}<&- &
    pid=$!
    for waited in $(seq 500); do grep -q poll "/proc/$pid/wchan" 2>/dev/null && break; sleep 0.01; done
    ((waited < 500)) || fail "stalled printer: the program never waited for it"
    sent=$(date +%s%N)
    kill -s "$signal" $pid
    wait $pid
    status=$?
    took_ms=$((($(date +%s%N) - sent) / 1000000))
    [[ $status == "$expected" ]] || fail "SIG$signal during a stalled printer: status $status, expected $expected"
    ((took_ms < 1000)) || fail "SIG$signal during a stalled printer: the program took $took_ms ms to end"
    [[ "$(tail -c 2 "$work/stalled.out" | od -An -c | tr -d ' ')" == '\f\n' ]] ||
        fail "SIG$signal during a stalled printer: the transcript is not closed"
done
exec {stalled}<&-

# --- the end of input at every prompt ----------------------------------------
full_case='16\n-38,-145\n2,14\nF\n150\nY\nY\n14\n\n18\n'
lines=$(printf '%b' "$full_case" | wc -l)
for ((k = 0; k < lines; k++)); do
    prefix=$(printf '%b' "$full_case" | head -n "$k")
    run "eof-$k" "${prefix:+$prefix\n}" TARVELO_PRINTER="$work/eof-paper"
    [[ $status == 130 ]] || fail "end of input after $k answers: status $status, expected 130"
    [[ "$(last_text_line "$work/eof-$k.out")" == '*Break*' ]] ||
        fail "end of input after $k answers: '*Break*' is not the last line"
    [[ "$(tail -c 2 "$work/eof-$k.out" | od -An -c | tr -d ' ')" == '\f\n' ]] ||
        fail "end of input after $k answers: the transcript is not closed"
done

# --- standard output that fails -----------------------------------------------
# A transcript that cannot be written ends the run as a failure with a
# message, never as success.
printf '%b' "$preset_case" >"$work/unwritable.in"
for target in full closed; do
    if [[ $target == full ]]; then
        TARVELO_PRINTER="$work/unwritable-paper" "$program" <"$work/unwritable.in" >/dev/full 2>"$work/unwritable.err"
    else
        TARVELO_PRINTER="$work/unwritable-paper" "$program" <"$work/unwritable.in" >&- 2>"$work/unwritable.err"
    fi
    status=$?
    [[ $status == 1 ]] || fail "standard output $target: status $status, expected 1"
    grep -q '^tarvelo: cannot write to standard output: ' "$work/unwritable.err" ||
        fail "standard output $target: no message on standard error"
done

# A signal while the transcript waits on a full pipe that nobody reads yet:
# the interrupted write goes on, and once the pipe is drained the transcript
# is whole, down to "*Break*".
many_cases=
for _ in {1..40}; do many_cases+=${preset_case%18\\n}; done
printf '%b' "${many_cases}18\n" >"$work/blocked.in"
mkfifo "$work/blocked.fifo"
env --default-signal=INT TARVELO_PRINTER="$work/blocked-paper" "$program" <"$work/blocked.in" >"$work/blocked.fifo" 2>&1 &
pid=$!
exec {drain}<"$work/blocked.fifo"
for waited in $(seq 500); do grep -q pipe_write "/proc/$pid/wchan" 2>/dev/null && break; sleep 0.01; done
((waited < 500)) || fail "blocked write: the program never filled the pipe"
kill -INT $pid
cat <&$drain >"$work/blocked.out"
exec {drain}<&-
wait $pid
status=$?
[[ $status == 130 ]] || fail "signal during a blocked write: status $status, expected 130"
[[ "$(last_text_line "$work/blocked.out")" == '*Break*' ]] ||
    fail "signal during a blocked write: the transcript ends with '$(last_text_line "$work/blocked.out")'"
[[ "$(tail -c 2 "$work/blocked.out" | od -An -c | tr -d ' ')" == '\f\n' ]] ||
    fail "signal during a blocked write: the transcript is not closed"

# --- very long lines and control bytes ------------------------------------------
long=$(head -c 300 /dev/zero | tr '\0' '7')
run long "$long\n18\n"
[[ $status == 0 ]] || fail "long line: status $status"
grep -q '^?Redo from start$' "$work/long.out" || fail "long line: 255 sevens should not convert quietly"
# 13 prompt characters and 255 typed ones: 67, 80, 80 and 28 on four rows.
grep -q "^$(head -c 28 /dev/zero | tr '\0' '7')\$" "$work/long.out" ||
    fail "long line: the line should stop at 255 characters (28 on its last row)"

run control '\x01\x02\x00\x7f\x08\x08\x1b18\n'
[[ $status == 0 ]] || fail "control bytes then Esc: status $status"
run nul '1\x008\n18\n'
[[ $status == 0 ]] || fail "NUL inside an answer: status $status"
grep -q '^Your Choice: 1?8$' "$work/nul.out" || fail "NUL inside an answer is not shown as a visible mark"
grep -q '^?Redo from start$' "$work/nul.out" || fail "NUL inside an answer should not convert"
if LC_ALL=C grep -q $'[\x01-\x08\x0b\x0e-\x1f\x7f]' "$work/control.out" "$work/nul.out"; then
    fail "control bytes reached the output"
fi

# --- signals ------------------------------------------------------------------
# signal_run NAME SIGNAL: the program waits at the menu with its input open.
# Plain mode writes the prompt only with the answer, so the signal goes once
# the initialization page is out: the handlers are in place before any output.
signal_run() {
    local name=$1 signal=$2
    mkfifo "$work/$name.fifo"
    # A background job of a script starts with SIGINT ignored, and the
    # program rightly keeps an ignored SIGINT ignored: restore the default.
    env --default-signal=INT "$program" <"$work/$name.fifo" >"$work/$name.out" 2>&1 &
    local pid=$!
    exec {feed}>"$work/$name.fifo"
    local waited
    for waited in $(seq 500); do grep -q '^Initialization for ' "$work/$name.out" && break; sleep 0.01; done
    ((waited < 500)) || fail "$name: no initialization page within 5 s"
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    exec {feed}>&-
}

signal_run sigint INT
[[ $status == 130 ]] || fail "SIGINT at a prompt: status $status, expected 130"
[[ "$(last_text_line "$work/sigint.out")" == '*Break*' ]] || fail "SIGINT at a prompt: no '*Break*'"
for pair in TERM:143 HUP:129; do
    signal=${pair%%:*}
    signal_run "sig$signal" "$signal"
    [[ $status == "${pair##*:}" ]] || fail "SIG$signal: status $status, expected ${pair##*:}"
    [[ "$(tail -c 2 "$work/sig$signal.out" | od -An -c | tr -d ' ')" == '\f\n' ]] ||
        fail "SIG$signal: the transcript is not closed"
done

if ((failures)); then
    echo "$failures fault case(s) failed"
    exit 1
fi
echo "all fault cases passed"
