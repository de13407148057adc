#!/usr/bin/env python3
"""Drives the program full-screen in a real terminal (tmux) and checks what a
person would see: text, colours, the cursor, editing keys, the break, the
terminal modes left behind, and resizing.

Usage: terminal_tmux_test.py PROGRAM SCENARIO
Exits 77 (skipped) when tmux is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
PROMPT = "Your Choice:"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- reading capture-pane -e output ----------------------------------------
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def styled_rows(text):
    """Per row, a list of (character, foreground, background, bold), colours
    as 0-15 (None for the terminal's default)."""
    fg, bg, bold = None, None, False
    rows = []
    for line in text.split("\n"):
        cells = []
        pos = 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                i = 0
                while i < len(params):
                    p = params[i]
                    if p == 0:
                        fg, bg, bold = None, None, False
                    elif p == 1:
                        bold = True
                    elif p == 22:
                        bold = False
                    elif 30 <= p <= 37:
                        fg = p - 30
                    elif 90 <= p <= 97:
                        fg = p - 90 + 8
                    elif p == 39:
                        fg = None
                    elif 40 <= p <= 47:
                        bg = p - 40
                    elif 100 <= p <= 107:
                        bg = p - 100 + 8
                    elif p == 49:
                        bg = None
                    elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                        if p == 38:
                            fg = params[i + 2]
                        else:
                            bg = params[i + 2]
                        i += 2
                    i += 1
                pos = m.end()
                continue
            if line[pos] == "\x1b":  # another escape: skip its final byte
                end = re.match(r"\x1b\[[0-9;?]*[A-Za-z]", line[pos:])
                pos += end.end() if end else 1
                continue
            cells.append((line[pos], fg, bg, bold))
            pos += 1
        rows.append(cells)
    return rows


# --- the terminal -------------------------------------------------------------
class Session:
    def __init__(self, program, term, width=80, height=25):
        self.dir = tempfile.mkdtemp(prefix="tarvelo-tmux-")
        self.socket = f"tarvelo-test-{os.getpid()}"
        wrapper = os.path.join(self.dir, "run.sh")
        with open(wrapper, "w") as f:
            f.write(
                # Ctrl+C reaches the whole foreground group: the wrapper must
                # outlive the program (a trap, unlike an ignore, is not inherited).
                f"""trap 'true' INT
cd {self.dir}
stty -g > stty.before
sh -c 'echo $$ > pid; exec env TERM={term} TARVELO_PRINTER={self.dir}/printer.txt {program}'
echo $? > status.tmp && mv status.tmp status
stty -g > stty.after
exec sleep 600
"""
            )
        self.tmux("new-session", "-d", "-s", "t", "-x", str(width), "-y", str(height), f"sh {wrapper}")
        self.tmux("set-option", "-t", "t", "status", "off")

    def tmux(self, *args):
        env = dict(os.environ, TERM=os.environ.get("TERM") or "xterm-256color")
        done = subprocess.run(["tmux", "-f", "/dev/null", "-L", self.socket, *args],
                              capture_output=True, text=True, env=env, timeout=10)
        if done.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def rows(self):
        return self.tmux("capture-pane", "-t", "t", "-p").split("\n")

    def styled(self):
        return styled_rows(self.tmux("capture-pane", "-t", "t", "-p", "-e"))

    def cursor(self):
        x, y, flag = self.tmux("display-message", "-t", "t", "-p", "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x), int(y), flag == "1"

    def row(self, n):
        rows = self.rows()
        return rows[n - 1] if n <= len(rows) else ""

    def wait_for(self, what, predicate, timeout=8.0):
        end = time.monotonic() + timeout
        while True:
            if predicate():
                return
            if time.monotonic() > end:
                raise Failure(f"timed out waiting for {what}; screen:\n" + "\n".join(self.rows()))
            time.sleep(0.05)

    def wait_for_text(self, text, timeout=8.0):
        self.wait_for(repr(text), lambda: any(text in r for r in self.rows()), timeout)

    def file(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read().strip()

    def wait_for_exit(self, timeout=8.0):
        self.wait_for("the program to end", lambda: self.file("status") is not None, timeout)
        self.wait_for("stty after", lambda: self.file("stty.after"), 3)
        return int(self.file("status"))

    def check_modes_restored(self):
        before, after = self.file("stty.before"), self.file("stty.after")
        check(before and before == after, f"terminal modes changed: {before} -> {after}")

    def wait_for_menu(self, typed=""):
        self.wait_for_text(PROMPT)
        # The prompt is the last thing drawn; wait until the cursor sits after
        # it and what was typed.
        at = (len(PROMPT) + 1 + len(typed), 23, True)
        self.wait_for(f"the cursor at {at}", lambda: self.cursor() == at)


# --- scenarios -------------------------------------------------------------
def bright_green(cell, colours):
    _, fg, bg, bold = cell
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
        for answer in ("5", "6,15", "S", "100", "N", "N"):
            s.keys(answer, "Enter")
            time.sleep(0.15)
        s.wait_for_text("Press Return to Perform Next Case:", timeout=12)
        # The chart's markers are drawn in light green.
        table = re.compile(r"^ +\d+\.\d +\d+ +\|")
        markers = [row[len(text.rstrip()) - 1] for row in s.styled()
                   for text in ["".join(c[0] for c in row)] if table.match(text) and text.rstrip().endswith("*")]
        check(len(markers) >= 10, f"too few chart rows: {len(markers)}")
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


def scenario_resize(program, term):
    """Too small a terminal shows a notice; growing it brings the screen back."""
    s = Session(program, term)
    try:
        s.wait_for_menu()
        s.tmux("resize-window", "-t", "t", "-x", "60", "-y", "20")
        s.wait_for_text("80 x 25")
        s.keys("4")  # dropped: the typist cannot see the screen
        s.tmux("resize-window", "-t", "t", "-x", "100", "-y", "30")
        s.wait_for_menu()
        rows = s.rows()
        check(rows[0] == "=" * 79 and rows[23] == PROMPT, f"menu not redrawn at the top left: {rows[:2]} {rows[23]!r}")
        check(not any(r.strip() for r in rows[25:]), "text below row 25")
        s.keys("1")
        s.wait_for("the typed key", lambda: s.row(24) == PROMPT + " 1")

        s.tmux("resize-window", "-t", "t", "-x", "80", "-y", "25")
        s.wait_for_menu(typed="1")
        check(s.row(24) == PROMPT + " 1", f"line lost in the resize: {s.row(24)!r}")
        pid = int(s.file("pid"))
        os.kill(pid, 15)  # SIGTERM: the program ends at its next key read
        s.wait_for_exit()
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
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(SCENARIOS)}}}")
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return SKIP
    program = os.path.abspath(sys.argv[1])
    term, run = SCENARIOS[sys.argv[2]]
    if shutil.which("infocmp") and subprocess.run(["infocmp", term], capture_output=True).returncode != 0:
        print(f"no terminfo entry for {term}: skipped")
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
