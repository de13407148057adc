#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Counts the bytes the full-screen terminal writes to draw the main menu
and one full report.

Runs the program on a pseudo-terminal of 80 x 25, waits until the menu's
prompt has been drawn and the output has gone quiet, runs one preset case,
then chooses Exit Program. Prints the bytes for the whole start-up, for the
menu screen alone (everything after the initialization screen's pause), for
the report (from the case's last answer to the next prompt) and for the exit.

Usage: measure_terminal_bytes.py [PROGRAM] [--term TERM]
"""
import argparse
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

QUIET = 0.4      # seconds without output that end a burst
TIMEOUT = 15.0   # seconds before giving up


def read_bursts(fd, until, deadline):
    """Reads output in bursts separated by QUIET seconds of silence until
    `until(all_bytes)` holds and the output is quiet, or the deadline."""
    bursts, current, data = [], bytearray(), bytearray()
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            if current:
                bursts.append(bytes(current))
                current = bytearray()
            if until(bytes(data)):
                return bursts, True
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the program ended and the pty closed
            break
        if not chunk:
            break
        current += chunk
        data += chunk
    if current:
        bursts.append(bytes(current))
    return bursts, until(bytes(data))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?", default="build/src/tarvelo")
    parser.add_argument("--term", default="xterm-256color")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}")

    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM=args.term, LINES="25", COLUMNS="80")
        os.execve(program, [program], env)

    deadline = time.monotonic() + TIMEOUT
    bursts, found = read_bursts(fd, lambda d: b"Your Choice:" in d, deadline)
    if not found:
        os.kill(pid, 9)
        sys.exit("the menu prompt never appeared")
    start_up = sum(len(b) for b in bursts)
    # The last burst holding the prompt is the menu screen; the bursts
    # before it are the banner and initialization screen and its pause.
    menu = next(len(b) for b in reversed(bursts) if b"Your Choice:" in b)

    # A preset case: every answer but the last, then the last one alone, so
    # that what follows it is the report and nothing else.
    for answer, prompt in ((b"5\r", b"Date"), (b"6,21\r", b"Source"), (b"S\r", b"Sunspot Number:"),
                           (b"100\r", b"Hard Copy"), (b"N\r", b"Flag on")):
        os.write(fd, answer)
        _, seen = read_bursts(fd, lambda d, p=prompt: p in d, time.monotonic() + TIMEOUT)
        if not seen:
            os.kill(pid, 9)
            sys.exit(f"no prompt {prompt!r} after {answer!r}")
    os.write(fd, b"N\r")
    report_bursts, seen = read_bursts(fd, lambda d: b"Next Case:" in d, time.monotonic() + TIMEOUT)
    if not seen:
        os.kill(pid, 9)
        sys.exit("the report never finished")
    report = sum(len(b) for b in report_bursts)
    os.write(fd, b"\r")
    read_bursts(fd, lambda d: b"Your Choice:" in d, time.monotonic() + TIMEOUT)

    os.write(fd, b"18\r")
    exit_bursts, _ = read_bursts(fd, lambda d: False, time.monotonic() + 3)
    _, status = os.waitpid(pid, 0)
    closing = sum(len(b) for b in exit_bursts)

    print(f"TERM={args.term}")
    print(f"start-up to the menu prompt: {start_up} bytes in {len(bursts)} bursts")
    print(f"menu screen alone: {menu} bytes")
    print(f"one report, last answer to the next prompt: {report} bytes")
    print(f"exit (typing 18, Return, closing): {closing} bytes")
    print(f"exit status: {os.waitstatus_to_exitcode(status)}")


if __name__ == "__main__":
    main()
