# SPDX-License-Identifier: GPL-3.0-or-later
"""A long map run in a terminal shows its progress on one line of standard
error and leaves nothing of it behind; with --quiet, TERM=dumb or standard
error in a pipe it shows none. Run in tmux; skipped where tmux is missing."""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform"))
from tmux_session import SKIP, Failure, Session, check, skip_reason  # noqa: E402

# A few seconds on one thread: long enough to be shown, short for a test.
LONG_MAP = "map FN31 --ssn 100 --date 2026-06-21 --hour all --step 0.5 --threads 1 --format csv -o map.csv"
BAR = re.compile(r"^ +\d+% \[[# ]+\] \S+/\S+ cells  \S+/s  \d+:\d\d left$")


def rows_until_exit(s, timeout=60.0):
    """Every screen seen while the program ran, then its exit status."""
    seen = []
    end = time.monotonic() + timeout
    while s.file("status") is None:
        check(time.monotonic() < end, "the map did not end")
        seen.append(s.rows())
        time.sleep(0.05)
    return seen, s.wait_for_exit()


def blank(rows):
    return all(not r.strip() for r in rows)


def scenario_shown_and_erased(program):
    with Session(f"{program} {LONG_MAP}", "xterm") as s:
        seen, status = rows_until_exit(s)
        check(status == 0, f"map ended with status {status}")
        bars = [r for rows in seen for r in rows if r.strip()]
        check(bars and all(BAR.match(r) for r in bars), "no progress bar, or other text, while it ran:\n" +
              "\n".join(bars[:5]))
        check(len({r for r in bars}) > 1, "the bar was never redrawn: " + bars[0])
        check(blank(s.rows()), "the bar was not erased:\n" + "\n".join(s.rows()))
        check(s.cursor()[:2] == (0, 0), f"the cursor did not go back to the line's start: {s.cursor()}")
        check(os.path.getsize(os.path.join(s.dir, "map.csv")) > 0, "no map written")


def scenario_not_shown(program):
    with tempfile.TemporaryDirectory() as folder:
        piped = os.path.join(folder, "piped.sh")
        with open(piped, "w") as f:
            f.write(f'{program} {LONG_MAP} 2>&1 | cat\n')
        for how, command, term in [("--quiet", f"{program} {LONG_MAP} --quiet", "xterm"),
                                   ("TERM=dumb", f"{program} {LONG_MAP}", "dumb"),
                                   ("a pipe", f"sh {piped}", "xterm")]:
            with Session(command, term) as s:
                seen, status = rows_until_exit(s)
                check(status == 0, f"map with {how} ended with status {status}")
                shown = [rows for rows in seen if not blank(rows)]
                check(not shown, f"something shown with {how}:\n" + "\n".join(shown[0] if shown else []))


def main():
    program, scenario = sys.argv[1], sys.argv[2]
    reason = skip_reason("xterm")
    if reason:
        print("skipped:", reason)
        return SKIP
    try:
        globals()["scenario_" + scenario](os.path.abspath(program))
    except Failure as failure:
        print(failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
