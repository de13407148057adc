#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys through a pipe, the transcript into a terminal (plain mode): C1
controls typed as keys, in their UTF-8 form and as a bare byte, must not reach
the terminal, where CSI would clear it and OSC set its title; each byte of one
is echoed as '?', as a C0 control is. A printable UTF-8 character stays.

Usage: plain_pipe_test.py PROGRAM
"""
import os
import re
import subprocess
import sys

# Each answer is refused by the menu and echoed after "Your Choice:".
ANSWERS = [
    (b"\xc2\x9b2J", b"??2J"),                      # CSI 2 J: clear the screen
    (b"\x9b", b"?"),                               # a bare CSI
    (b"\xc2\x9d0;TITLE\xc2\x9c", b"??0;TITLE??"),  # OSC 0 ... ST: the window's title
    (b"\xc2\xa9", b"\xc2\xa9"),                    # a copyright sign, printable
]


def main():
    program = sys.argv[1]
    keys = b"".join(typed + b"\n" for typed, _ in ANSWERS) + b"18\n"
    master, slave = os.openpty()
    run = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=slave, stderr=slave,
                           env=dict(os.environ, TERM="xterm-256color"))
    os.close(slave)
    run.stdin.write(keys)
    run.stdin.close()
    output = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the terminal's other end closed
            break
        if not chunk:
            break
        output += chunk
    os.close(master)
    failures = []
    if run.wait(timeout=20) != 0:
        failures.append(f"exit status {run.returncode}")
    controls = re.findall(rb".{0,12}[\x80-\x9f].{0,12}", output)
    if controls:
        failures.append(f"C1 bytes reached the terminal: {controls[:3]}")
    lines = output.replace(b"\r\n", b"\n").split(b"\n")
    for typed, echoed in ANSWERS:
        if b"Your Choice: " + echoed not in lines:
            failures.append(f"{typed!r} not echoed as {echoed!r}")
    for failure in failures:
        print(f"FAILED: {failure}")
    if not failures:
        print("passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
