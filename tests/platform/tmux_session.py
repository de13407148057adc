# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the program full-screen in a tmux session of its own and reads back
what a person would see: the rows, their colours, the cursor, the exit status
and the terminal modes before and after. Shared by the tmux test scripts."""
import itertools
import os
import re
import shutil
import subprocess
import tempfile
import time

SKIP = 77
PROMPT = "Your Choice:"

# The prompts of the menu and of a case, each with the blank the cursor
# stands after; PROMPT is the menu's as it reads on the screen.
MENU = PROMPT + " "
TX = "Transmitter Lat,Lon (use ''-'' for East & South): "
RX = "Receiver Lat, Lon (use ''-'' for East & South): "
DATE = "Date (Month,Day): "
SOURCE = "State Source of Solar Activity - S= Sunspot #  F= Solar Flux: "
SUNSPOT = "3-Day Smoothed International Sunspot Number: "
FLUX = "Smoothed Mean 10.7cm Solar Flux: "
HARD_COPY = "Do You Want Hard Copy Printout (Y/N)?: "
FLAG = "Do You Want Flag on MUF Above Given Freq (Y/N)?: "
FREQ = "Specify Freq in MHz: "
NEXT = "Press Return to Perform Next Case: "


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- reading capture-pane -e output ----------------------------------------
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def styled_rows(text):
    """Per row, a list of (character, foreground, background, bold, reverse),
    colours as 0-15 (None for the terminal's default)."""
    fg, bg, bold, reverse = None, None, False, False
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
                        fg, bg, bold, reverse = None, None, False, False
                    elif p == 1:
                        bold = True
                    elif p == 22:
                        bold = False
                    elif p == 7:
                        reverse = True
                    elif p == 27:
                        reverse = False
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
            cells.append((line[pos], fg, bg, bold, reverse))
            pos += 1
        rows.append(cells)
    return rows


# --- the terminal -------------------------------------------------------------
_numbers = itertools.count()


class Session:
    def __init__(self, program, term, width=80, height=25, environment=""):
        """environment: NAME=VALUE words for the program; NO_COLOR is unset
        unless they give it."""
        self.dir = tempfile.mkdtemp(prefix="tarvelo-tmux-")
        self.height = height
        self.socket = f"tarvelo-test-{os.getpid()}-{next(_numbers)}"
        self.printer = os.path.join(self.dir, "printer.txt")
        wrapper = os.path.join(self.dir, "run.sh")
        with open(wrapper, "w") as f:
            f.write(
                # Ctrl+C reaches the whole foreground group: the wrapper must
                # outlive the program (a trap, unlike an ignore, is not inherited).
                f"""trap 'true' INT
cd {self.dir}
stty -g > stty.before
sh -c 'echo $$ > pid; exec env -u NO_COLOR TERM={term} TARVELO_PRINTER={self.printer} {environment} {program}'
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

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def type(self, text):
        """Types text as it stands, even where it looks like a key name or an option."""
        self.tmux("send-keys", "-t", "t", "-l", "--", text)

    def screen(self):
        """The rows and the cursor (x, y from 0) as one consistent snapshot."""
        out = self.tmux("capture-pane", "-t", "t", "-p", ";",
                        "display-message", "-t", "t", "-p", "#{cursor_x} #{cursor_y}").split("\n")
        x, y = out[self.height].split()
        return out[:self.height], (int(x), int(y))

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

    def wait_for(self, what, predicate, timeout=8.0, interval=0.05):
        end = time.monotonic() + timeout
        while True:
            if predicate():
                return
            if time.monotonic() > end:
                raise Failure(f"timed out waiting for {what}; screen:\n" + "\n".join(self.rows()))
            time.sleep(interval)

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
        """The shell's stty modes are back, and the keypad no longer transmits
        application sequences (with it on, the shell's arrow keys would send
        ESC O A, which most shells do not read as a cursor key)."""
        before, after = self.file("stty.before"), self.file("stty.after")
        check(before and before == after, f"terminal modes changed: {before} -> {after}")
        keypad = self.tmux("display-message", "-t", "t", "-p", "#{keypad_cursor_flag} #{keypad_flag}").split()
        check(keypad == ["0", "0"], f"keypad transmit mode left on (cursor keys, keypad): {keypad}")

    def exit_program(self):
        """Answers the menu with Exit Program and checks the clean end."""
        self.keys("1", "8", "Enter")
        check(self.wait_for_exit() == 0, "Exit Program did not end with status 0")
        self.check_modes_restored()

    def wait_for_prompt(self, prompt, timeout=8.0):
        """Waits until the prompt stands on the cursor's row, the cursor
        right after it and nothing typed yet."""
        def ready():
            rows, (x, y) = self.screen()
            return rows[y] == prompt.rstrip() and x == len(prompt)
        self.wait_for(repr(prompt), ready, timeout)

    def answer(self, text, next_prompt, timeout=8.0):
        """Types the answer, presses Enter and waits for the next prompt."""
        self.type(text)
        self.keys("Enter")
        self.wait_for_prompt(next_prompt, timeout)

    def screen_top(self):
        """The terminal row (from 0) of the screen's first row: a taller
        terminal shows history rows above the screen."""
        return max(0, int(self.tmux("display-message", "-t", "t", "-p", "#{pane_height}")) - 25)

    def wait_for_menu(self, typed=""):
        self.wait_for_text(PROMPT)
        # The prompt is the last thing drawn; wait until the cursor sits after
        # it and what was typed.
        at = (len(PROMPT) + 1 + len(typed), self.screen_top() + 23, True)
        self.wait_for(f"the cursor at {at}", lambda: self.cursor() == at)


def skip_reason(term):
    """Why the tmux tests cannot run here with term's terminfo entry (None:
    no entry needed), or None."""
    if shutil.which("tmux") is None:
        return "tmux is not installed"
    if term and shutil.which("infocmp") and subprocess.run(["infocmp", term], capture_output=True).returncode != 0:
        return f"no terminfo entry for {term}"
    return None
