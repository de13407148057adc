#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the program full-screen in a real terminal (tmux) and checks what a
person would see: text, colours, the cursor, editing keys, the break, the
terminal modes left behind, resizing, and signals sent from outside.

Usage: terminal_tmux_test.py PROGRAM SCENARIO
Exits 77 (skipped) when tmux is not installed.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

from tmux_session import DATE, FLAG, HARD_COPY, MENU, NEXT, PROMPT, SKIP, SOURCE, SUNSPOT, Failure, Session, check, skip_reason


# --- scenarios -------------------------------------------------------------
def run_case(s):
    """From the menu, destination 5 on June 15 at sunspot number 100, no
    printout and no flag, to the prompt under the report."""
    for answer, next_prompt in (("5", DATE), ("6,15", SOURCE), ("S", SUNSPOT), ("100", HARD_COPY), ("N", FLAG)):
        s.answer(answer, next_prompt)
    s.answer("N", NEXT, timeout=12)


def chart_markers(s):
    """The styled cells of the chart's markers in view, ten rows at least."""
    table = re.compile(r"^ +\d+\.\d +\d+ +\|")
    markers = [row[len(text.rstrip()) - 1] for row in s.styled()
               for text in ["".join(c[0] for c in row)] if table.match(text) and text.rstrip().endswith("*")]
    check(len(markers) >= 10, f"too few chart rows: {len(markers)}")
    return markers


def bright_green(cell, colours):
    _, fg, bg, bold, _ = cell
    if colours >= 16:
        return fg == 10 and bg in (0, None)
    return fg == 2 and bold and bg in (0, None)


def scenario_screen(program, term, colours):
    """Banner, menu, colours of 112, 7 and 10, the cursor, then the break."""
    s = Session(program, term)
    try:
        s.wait_for_menu()
        rows = s.rows()
        check(rows[0] == "=" * 79, f"banner rule: {rows[0]!r}")
        check("TARVELO, Ver." in rows[1], f"banner title: {rows[1]!r}")
        check(rows[4].startswith(" 1            From Minneapolis To "), f"menu entry 1: {rows[4]!r}")
        check(rows[21].startswith(" 18           Exit Program"), f"menu entry 18: {rows[21]!r}")
        check(rows[23] == PROMPT, f"prompt row: {rows[23]!r}")

        styled = s.styled()
        check(styled[0][0][:3] == ("=", 0, 7), f"attribute 112 (banner): {styled[0][0]}")
        title = next(c for c in styled[1] if c[0] == "T")
        check(title[1:3] == (0, 7), f"attribute 112 (title): {title}")
        check(styled[2][0][:3] == ("P", 7, 0), f"attribute 7 (menu): {styled[2][0]}")

        # A case, to reach the report's green table heading.
        run_case(s)
        markers = chart_markers(s)
        check(all(bright_green(c, colours) for c in markers), f"attribute 10 (markers): {markers[:3]}")

        s.keys("C-c")
        status = s.wait_for_exit()
        check(status != 0, "the break ended the program with status 0")
        rows = [r for r in s.rows() if r.strip()]
        check("*Break*" in rows, f"*Break* not left on the screen: {rows[-3:]}")
        check(rows[rows.index("*Break*") - 1].startswith("Press Return to Perform Next Case:"),
              f"*Break* not right under the prompt: {rows[-3:]}")
        s.check_modes_restored()
    finally:
        s.close()


def scenario_keys(program, term):
    """The PC editing keys as this terminal type sends them."""
    s = Session(program, term)
    try:
        s.wait_for_menu()

        def typed(*keys, expect):
            s.keys("Escape")  # start from an empty line
            s.keys(*keys)
            s.wait_for(f"{keys} to give {expect!r}", lambda: s.row(24) == PROMPT + " " + expect if expect else s.row(24) == PROMPT, 4)

        typed("1", "2", "3", "Left", "Left", "C-End", expect="1")
        typed("1", "3", "Left", "IC", "2", expect="123")
        typed("1", "2", "3", "Left", "BSpace", expect="13")
        typed("1", "2", "Left", "DC", expect="1")
        typed("1", "2", "Left", "Left", "End", "4", expect="124")
        typed("1", "2", "Left", "Left", "Right", "5", expect="15")
        # Keys the line editor refuses change nothing.
        typed("1", "2", "Left", "Home", "C-Home", "C-Left", "C-Right", "Up", "Down", "F1", "NPage", "C-j", "9",
              expect="19")
        typed("1", "2", "Escape", "7", expect="7")
        check(s.cursor() == (14, 23, True), f"cursor after typing: {s.cursor()}")

        s.keys("Escape", "1", "8", "Enter")
        status = s.wait_for_exit()
        check(status == 0, f"Exit Program gave status {status}")
        check(not any(r.strip() for r in s.rows()), "a blank screen left text behind")
        s.check_modes_restored()
    finally:
        s.close()


def scenario_history(program, term):
    """A terminal taller than the screen shows the rows that scrolled off its
    top above it, oldest first and in their colours, until the next clearing."""
    with Session(program, term, height=50) as s:
        s.wait_for_menu()
        top = s.screen_top()
        rows = s.rows()
        check(rows[top] == "=" * 79, f"screen not at the bottom: {rows[top]!r}")
        check(not any(r.strip() for r in rows[:top]), "history rows not blank after a clearing")

        run_case(s)
        rows = s.rows()
        history = rows[:top]
        header = [next((i for i, r in enumerate(history) if r.startswith(text)), None)
                  for text in ("Date:", "Range =", "  MUF(MHz)")]
        check(None not in header, f"report header not above the screen: {history}")
        check(header == sorted(header), f"history rows out of order: {header}")
        hours = [int(m.group(1)) for r in rows if (m := re.match(r"^ +\d+\.\d +(\d+) +\|", r))]
        check(hours == list(range(24)), f"not every hour in view: {hours}")
        banner = next(i for i, r in enumerate(history) if r == "=" * 79)
        check(s.styled()[banner][0][:3] == ("=", 0, 7), f"history row lost its colours: {s.styled()[banner][0]}")
        check(s.cursor()[1] >= top, f"cursor in the history rows: {s.cursor()}")

        s.keys("Enter")
        s.wait_for_menu()
        check(not any(r.strip() for r in s.rows()[:top]), "a clearing left history rows behind")
        s.exit_program()


def scenario_pager(program, term):
    """At 80 x 24 the report's header has scrolled off; at the final pause
    Page Up and Up bring it back into view as a pager would, Page Down and
    Down go forward again, and any other key acts on the screen as it was."""
    with Session(program, term, height=24) as s:
        s.wait_for_menu()
        run_case(s)
        report = s.rows()
        check(not any(r.startswith("Date:") for r in report), "the header fits: nothing to test")
        check(report[23] == NEXT.rstrip(), f"not at the final pause: {report[23]!r}")

        s.keys("PPage")
        s.wait_for("the header", lambda: any(r.startswith("Date:") for r in s.rows()))
        rows = s.rows()
        for text in ("TARVELO, Ver.", "Date: Jun 15", "From Minneapolis", "Sunspot Number = 100", "Range ="):
            check(any(text in r for r in rows), f"{text!r} not in view after Page Up:\n" + "\n".join(rows))
        check(rows[0] == "=" * 79, f"not back to the first row kept: {rows[0]!r}")
        check(not s.cursor()[2], "the cursor shows in a view moved back")
        s.keys("Down")
        s.wait_for("one row forward", lambda: s.rows()[:23] == rows[1:24])
        s.keys("Up")
        s.wait_for("one row back", lambda: s.rows() == rows)
        s.keys("NPage", "NPage")
        s.wait_for("the screen again", lambda: s.rows() == report)
        check(s.cursor() == (len(NEXT), 23, True), f"cursor not back at the prompt: {s.cursor()}")

        # Any other key first shows the screen again, and goes on as it does.
        s.keys("PPage")
        s.wait_for("the header", lambda: any(r.startswith("Date:") for r in s.rows()))
        s.keys("7")
        s.wait_for("the key typed at the prompt", lambda: s.rows()[23] == NEXT + "7")
        check(s.rows()[:23] == report[:23], "the screen changed under the typed key")
        s.keys("BSpace", "PPage", "Enter")
        s.wait_for_menu()
        s.exit_program()


def scenario_resize(program, term):
    """Too small a terminal shows a notice; growing it brings the screen back."""
    s = Session(program, term)
    try:
        s.wait_for_menu()
        s.tmux("resize-window", "-t", "t", "-x", "60", "-y", "20")
        s.wait_for_text("80 x 24")
        s.keys("4")  # dropped: the typist cannot see the screen
        s.tmux("resize-window", "-t", "t", "-x", "100", "-y", "30")
        s.wait_for_menu()
        rows = s.rows()
        check(rows[5] == "=" * 79 and rows[28] == PROMPT, f"menu not redrawn at the bottom left: {rows[5]!r} {rows[28]!r}")
        check(not any(r.strip() for r in rows[:5]), "text above the screen after a clearing")
        s.keys("1")
        s.wait_for("the typed key", lambda: s.row(29) == PROMPT + " 1")

        s.tmux("resize-window", "-t", "t", "-x", "80", "-y", "25")
        s.wait_for_menu(typed="1")
        check(s.row(24) == PROMPT + " 1", f"line lost in the resize: {s.row(24)!r}")
        pid = int(s.file("pid"))
        os.kill(pid, 15)  # SIGTERM: the program ends at its next key read
        s.wait_for_exit()
        s.check_modes_restored()
    finally:
        s.close()


def scenario_small_terminal(program, term):
    """A terminal of 24 rows runs a whole case, showing rows 1 to 24 of the
    screen as a terminal of 25 shows them (row 25 is always blank)."""
    with Session(program, term, height=24) as small, Session(program, term) as usual:
        for s in (small, usual):
            s.wait_for_menu()
        check(small.rows()[:24] == usual.rows()[:24], "the menu differs:\n" + "\n".join(small.rows()))
        for s in (small, usual):
            run_case(s)
        check(small.rows()[:24] == usual.rows()[:24], "the report differs:\n" + "\n".join(small.rows()))
        check(small.styled()[:24] == usual.styled()[:24], "the report's colours differ")
        check(small.cursor() == usual.cursor(), f"cursor: {small.cursor()}, expected {usual.cursor()}")
        small.keys("Enter")
        small.wait_for_menu()
        small.exit_program()


def scenario_no_colour(program, term):
    """NO_COLOR: the terminal's own colours, the banner still in reverse
    video, the table headings and chart markers in bold."""
    with Session(program, term, height=50, environment="NO_COLOR=1") as s:
        s.wait_for_menu()
        top = s.screen_top()
        styled = s.styled()
        check(styled[top][0] == ("=", None, None, False, True), f"banner: {styled[top][0]}")
        check(styled[top + 2][0] == ("P", None, None, False, False), f"menu: {styled[top + 2][0]}")
        run_case(s)
        styled = s.styled()
        coloured = [c for row in styled for c in row if c[1] is not None or c[2] is not None]
        check(not coloured, f"cells in colour: {coloured[:3]}")
        heading = next((row[:17] for row in styled if "".join(c[0] for c in row).startswith("  MUF(MHz)    UTC")), None)
        check(heading is not None, "table heading not in view")
        check(all(c[3] for c in heading), f"heading not bold: {heading}")
        check(all(c[3] for c in chart_markers(s)), "chart markers not bold")
        s.keys("Enter")
        s.wait_for_menu()
        s.exit_program()


def alternate_screen_on(s):
    return s.tmux("display-message", "-t", "t", "-p", "#{alternate_on}").strip() == "1"


def scenario_deadly_signals(program, term):
    """Signals whose default ends the process, sent from outside (SIGQUIT the
    one a user sends most), and SIGHUP, which asks for an orderly end: the
    terminal is restored, then the signal takes its course."""
    for number in (signal.SIGHUP, signal.SIGQUIT, signal.SIGSEGV, signal.SIGABRT, signal.SIGUSR1, signal.SIGALRM, signal.SIGXFSZ,
                   signal.SIGRTMIN + 1):
        s = Session(program, term)
        try:
            s.wait_for_menu()
            check(alternate_screen_on(s), "the program did not start on the alternate screen")
            os.kill(int(s.file("pid")), number)
            status = s.wait_for_exit()
            check(status == 128 + number, f"signal {number}: status {status}, expected {128 + number}")
            s.check_modes_restored()
            check(not alternate_screen_on(s), f"signal {number}: left on the alternate screen")
        finally:
            s.close()


def scenario_line_mode(program, term):
    """A terminal type that cannot be driven full-screen gets the text line
    by line, each prompt before any key is typed; the terminal's own echo
    and line editing give the answer."""
    with Session(program, term) as s:
        s.wait_for_prompt(MENU)
        rows = [r for r in s.rows() if r.strip()]
        check(rows[-2].startswith(" 18           Exit Program"), f"menu not shown before the prompt: {rows[-3:]}")
        s.answer("abc", MENU)
        check(s.rows().count("?Redo from start") == 1, f"no single redo message: {s.rows()[-6:]}")
        check(s.rows().count(MENU + "abc") == 1, f"the answer not shown once: {s.rows()[-6:]}")
        s.type("19")
        s.keys("BSpace")  # the terminal's own editing: the program sees 18
        s.type("8")
        s.keys("Enter")
        check(s.wait_for_exit() == 0, "the edited answer 18 did not end the program with status 0")
        s.check_modes_restored()


def scenario_line_break(program, term):
    """Ctrl+C is the break in line mode too."""
    with Session(program, term) as s:
        s.wait_for_prompt(MENU)
        s.keys("C-c")
        check(s.wait_for_exit() == 130, "the break did not end the program with status 130")
        check("*Break*" in s.rows(), f"*Break* not shown: {s.rows()[-4:]}")
        s.check_modes_restored()


def scenario_relative(program, term):
    """A type without an entry whose family is known runs full-screen on a
    relative's entry."""
    with Session(program, term) as s:
        s.wait_for_menu()
        check(s.styled()[0][0][:3] == ("=", 0, 7), f"banner not in its colours: {s.styled()[0][0]}")
        s.exit_program()


# Types that no machine has an entry for.
UNKNOWN_XTERM = "xterm-tarvelo-unknown"
UNKNOWN_FAMILY = "vt-tarvelo-unknown"

def stop_while_the_shell_writes(s, pid, output, shell_modes=False):
    """Stops the program from outside (SIGSTOP), does what a shell does while
    the job is stopped (its own output, and perhaps its own modes), then
    sends SIGCONT."""
    os.kill(pid, signal.SIGSTOP)
    s.wait_for("the program to stop", lambda: open(f"/proc/{pid}/stat").read().split(") ")[1][0] == "T")
    tty = s.tmux("display-message", "-t", "t", "-p", "#{pane_tty}").strip()
    with open(tty, "wb", buffering=0) as terminal:
        if shell_modes:
            subprocess.run(["stty", "sane"], stdin=terminal, check=True)
        terminal.write(output)
    os.kill(pid, signal.SIGCONT)


def scenario_stop_continue(program, term):
    """A stop from outside (SIGSTOP), the shell's modes and output meanwhile,
    then SIGCONT: the program's modes come back and the screen is redrawn."""
    s = Session(program, term)
    try:
        s.wait_for_menu()
        pid = int(s.file("pid"))
        # Under the shell's modes Return arrives as a line feed.
        stop_while_the_shell_writes(s, pid, b"\033[H\033[2J[1]+  Stopped  tarvelo\r\n$ fg\r\n", shell_modes=True)
        s.wait_for_menu()
        check(s.row(1) == "=" * 79, f"the screen was not redrawn: {s.row(1)!r}")
        s.keys("1", "Enter")
        s.wait_for_text("Date (Month,Day):")
        os.kill(pid, signal.SIGTERM)
        s.wait_for_exit()
        s.check_modes_restored()
    finally:
        s.close()


def scenario_line_stop_continue(program, term):
    """In line mode, after a stop and a continue the question stands again
    below what the shell wrote, and the answer is taken."""
    with Session(program, term) as s:
        s.wait_for_prompt(MENU)
        stop_while_the_shell_writes(s, int(s.file("pid")), b"^Z\r\n[1]+  Stopped  tarvelo\r\n$ fg\r\n")

        def asked_again():
            rows, (x, y) = s.screen()
            return rows[y - 1] == "$ fg" and rows[y] == MENU.rstrip() and x == len(MENU)
        s.wait_for("the question again below the shell's lines", asked_again)
        s.exit_program()


def scenario_command(program, term):
    """A command run in a terminal answers in it like any tool: no full
    screen, its text where the shell's cursor was, the modes as they were."""
    args = ["path", "5", "--date", "1-15", "--ssn", "50"]
    report = subprocess.run([program, *args], capture_output=True, text=True, check=True).stdout.splitlines()
    s = Session(" ".join([program, *args]), term)
    try:
        check(s.wait_for_exit() == 0, "path did not end with status 0")
        rows = [r.rstrip() for r in s.rows()]
        # The report scrolled up the terminal as lines do; the row below it
        # is where the shell's cursor went.
        check(rows[:24] == report[-24:], "the terminal does not show the report's last lines:\n" + "\n".join(rows))
        s.check_modes_restored()
    finally:
        s.close()
    s = Session(program + " path XX99 --ssn 100", term)
    try:
        check(s.wait_for_exit() == 2, "a bad location did not end with status 2")
        text = "".join(r for r in s.rows() if r.strip())
        check(text.startswith('tarvelo: TO "XX99": not a grid locator'), f"message: {text!r}")
        s.check_modes_restored()
    finally:
        s.close()


def scenario_config_error(program, term):
    """A configuration file that cannot be used ends the program before it
    takes over the screen: one message where the shell's cursor was."""
    with tempfile.NamedTemporaryFile("w", suffix=".toml") as bad:
        bad.write('[home]\nname = "Boston"\n')
        bad.flush()
        s = Session(f"{program} --config {bad.name}", term)
        try:
            check(s.wait_for_exit() == 2, "a bad configuration file did not end with status 2")
            text = "".join(r.strip() for r in s.rows() if r.strip())
            check(text.startswith(f"tarvelo: {bad.name}:1: home.location: missing"), f"message: {text!r}")
            check(not alternate_screen_on(s), "left on the alternate screen")
            s.check_modes_restored()
        finally:
            s.close()


# Each scenario with the terminal type it runs under.
SCENARIOS = {
    "screen_xterm": ("xterm-256color", lambda p, term: scenario_screen(p, term, 256)),
    "screen_8colour": ("screen", lambda p, term: scenario_screen(p, term, 8)),
    "keys_xterm": ("xterm-256color", scenario_keys),
    "keys_screen": ("screen", scenario_keys),
    "keys_tmux": ("tmux-256color", scenario_keys),
    "resize": ("xterm-256color", scenario_resize),
    "history": ("xterm-256color", scenario_history),
    "pager": ("xterm-256color", scenario_pager),
    "deadly_signals": ("xterm-256color", scenario_deadly_signals),
    "small_terminal": ("xterm-256color", scenario_small_terminal),
    "no_colour": ("xterm-256color", scenario_no_colour),
    "stop_continue": ("xterm-256color", scenario_stop_continue),
    "line_dumb": ("dumb", scenario_line_mode),
    "line_unknown": (UNKNOWN_FAMILY, scenario_line_break),
    "line_stop_continue": ("dumb", scenario_line_stop_continue),
    "relative": (UNKNOWN_XTERM, scenario_relative),
    "command": ("xterm-256color", scenario_command),
    "config_error": ("xterm-256color", scenario_config_error),
}

# The entry a scenario needs, where it is not that of its own type.
NEEDED_ENTRY = {UNKNOWN_FAMILY: None, UNKNOWN_XTERM: "xterm-256color"}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(SCENARIOS)}}}")
    program = os.path.abspath(sys.argv[1])
    term, run = SCENARIOS[sys.argv[2]]
    reason = skip_reason(NEEDED_ENTRY.get(term, term))
    if reason:
        print(f"{reason}: skipped")
        return SKIP
    try:
        run(program, term)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
