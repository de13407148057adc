#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Soak test: many random cases through the full-screen program in tmux.

Every case picks a menu entry, answers each question with a random valid
value (edges included), sometimes after bad answers, with editing keys mixed
into the typing and undone again, and checks the report that is left on the
screen and, with hard copy, the copy appended to the printer file. A prompt
that does not come in time is a hang and fails the run with the screen.
The run ends with Exit Program, then a break in a second session.

Usage: soak_tmux_test.py PROGRAM [--seed N] [--seconds S | --cases N]
The seed and the time budget may also come from SOAK_SEED and SOAK_SECONDS
(default: a random seed, 45 s); --cases runs that many cases whatever the
time. Exits 77 (skipped) when tmux is not installed.
"""
import argparse
import math
import os
import random
import re
import sys
import time

from tmux_session import (DATE, FLAG, FLUX, FREQ, HARD_COPY, MENU, NEXT, RX, SKIP, SOURCE, SUNSPOT, TX, Failure,
                          Session, check, skip_reason)

TERM = "xterm-256color"
STEP_TIMEOUT = 10.0
POLL = 0.02

REDO = "?Redo from start"
MONTH_LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MONTH_LETTERS = "JanFebMarAprMayJunJulAugSepOctNovDec"

SCALE = "|====|====|====|====|====|====|====|====|====|====|====|="
SCALE_LINE = " " * 19 + SCALE
UNDERLINE_LINE = "  ========    ===" + " " * 2 + SCALE


def axis_line():
    """The axis numbers 5 to 55, each with its sign blank at column v + 19."""
    line = ""
    for v in range(5, 60, 5):
        line = line.ljust(v + 18) + f" {v} "
    return line


AXIS_LINE = axis_line()  # ends with the blank after 55
TABLE_ROW = re.compile(r"    (?P<muf>\d\d\.\d| \d\.\d|%\d+\.\d) +(?P<label>\d{1,2}) +\|(?P<gap> *)(?P<marker>[*.])")

# Keys the line editor refuses: they must leave the line as it was.
REFUSED = ["Up", "Down", "Home", "C-Home", "C-Left", "C-Right", "F1", "NPage", "PPage"]


def number_text(value, decimals):
    """A value as a person would type it: no trailing zeros, no point for whole numbers."""
    text = f"{value:.{decimals}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def half_up(value):
    return math.floor(value + 0.5)


class Row:
    """One hourly row of the table, read back from the screen or the paper."""

    def __init__(self, text, where):
        m = TABLE_ROW.fullmatch(text)
        check(m is not None, f"{where}: not a table row: {text!r}")
        check(m.start("label") == 15, f"{where}: hour label not at column 16: {text!r}")
        check(text[19] == "|", f"{where}: bar not at column 20: {text!r}")
        field = m.group("muf")
        self.text = text
        self.label = int(m.group("label"))
        self.overflowed = field.startswith("%")
        self.muf = float(field.lstrip("%"))
        self.marker = m.group("marker")
        self.column = m.start("marker") + 1
        check(21 <= self.column <= 80, f"{where}: marker in column {self.column}: {text!r}")
        check(self.overflowed == (self.muf >= 100.0) and 0 < self.muf <= 100.0,
              f"{where}: MUF field out of its range: {text!r}")
        if not self.overflowed:
            check(m.start("muf") == 4, f"{where}: MUF field not in columns 5 to 8: {text!r}")

    def check_against(self, case, where):
        # The field shows the MUF to one decimal: the unrounded value lies
        # within 0.05 of it, so its marker may fall on either side of a half.
        low, high = half_up(self.muf - 0.05), half_up(self.muf + 0.05)
        columns = {min(k + 20, 80) for k in range(low, high + 1)}
        check(self.column in columns, f"{where}: marker in column {self.column} for a MUF of {self.muf}: {self.text!r}")
        if not case.flag_on:
            check(self.marker == "*", f"{where}: flagging off but marker {self.marker!r}: {self.text!r}")
        elif self.muf > case.flag_frequency + 0.051:
            check(self.marker == "*", f"{where}: MUF above the flag {case.flag_frequency} marked '.': {self.text!r}")
        elif self.muf < case.flag_frequency - 0.051:
            check(self.marker == ".", f"{where}: MUF below the flag {case.flag_frequency} marked '*': {self.text!r}")


def table_rows(lines, where, complete):
    """The table rows just above the bottom scale, read upwards. A row whose
    marker fills column 80 is followed by an empty line, and only such a row.
    Labels run up to 23 without a gap; a complete table starts at 0."""
    rows = []
    i = len(lines) - 1
    while i >= 0 and (lines[i] == "" or TABLE_ROW.fullmatch(lines[i])):
        if lines[i] == "":
            check(i == 0 or (TABLE_ROW.fullmatch(lines[i - 1]) and len(lines[i - 1]) == 80),
                  f"{where}: empty line {i + 1} not below a row that fills column 80")
        else:
            row = Row(lines[i], f"{where} line {i + 1}")
            below = lines[i + 1] if i + 1 < len(lines) else None
            if row.column == 80:
                check(below == "", f"{where} line {i + 1}: no empty line after a marker in column 80")
            check(row.label == 23 - len(rows), f"{where} line {i + 1}: hour {row.label} where {23 - len(rows)} was due")
            rows.append(row)
        i -= 1
    check(len(rows) >= 8, f"{where}: only {len(rows)} table rows above the bottom scale")
    if complete:
        check(len(rows) == 24, f"{where}: {len(rows)} table rows, not 24")
    return i, rows[::-1]


class Case:
    def __init__(self):
        self.choice = None
        self.month = self.day = None
        self.hard_copy = self.flag_on = False
        self.flag_frequency = 0.0


class Soak:
    def __init__(self, session, rng):
        self.s = session
        self.rng = rng
        self.cases = self.reports = self.copies = self.bad_answers = self.editing_keys = 0
        self.prompt = None  # the prompt now waiting for an answer
        self.log = []  # what was sent in the current case, for the failure report
        self.printed = 0  # bytes in the printer file

    # --- talking to the terminal ------------------------------------------------
    def snapshot(self):
        if self.s.file("status") is not None:
            rows, _ = self.s.screen()
            raise Failure(f"the program ended with status {self.s.file('status')}; screen:\n" + "\n".join(rows))
        return self.s.screen()

    def wait(self, what, predicate):
        self.s.wait_for(what, lambda: predicate(*self.snapshot()), STEP_TIMEOUT, POLL)

    def wait_for_prompt(self, prompt, before):
        """The prompt stands on the cursor's row with nothing typed after it,
        on a screen that is no longer the one before the line was taken."""
        def ready(rows, cursor):
            x, y = cursor
            return rows != before and rows[y] == prompt.rstrip() and x == len(prompt)
        self.wait(f"the prompt {prompt!r}", ready)
        self.prompt = prompt

    def wait_for_line(self, line, index):
        prompt = self.prompt

        def shown(rows, cursor):
            x, y = cursor
            return rows[y] == (prompt + line).rstrip() and x == len(prompt) + index
        self.wait(f"the line {line!r} with the cursor at {index} after {prompt!r}", shown)

    def send(self, *keys):
        self.log.append(" ".join(keys))
        self.editing_keys += len(keys)
        self.s.keys(*keys)

    def type(self, text):
        self.log.append(repr(text))
        self.s.type(text)

    def garbage(self, length):
        return "".join(self.rng.choice("xq7/-.,#&ZeE ") for _ in range(length))

    def enter_line(self, answer):
        """Types the answer at the current prompt, with editing keys that are
        undone again, and checks that the line reads as the answer."""
        rng, n = self.rng, len(answer)
        room = 79 - len(self.prompt) - n  # the line must not wrap
        junk = self.garbage(rng.randint(1, max(1, min(5, room))))
        way = rng.choice(["plain"] * 4 + ["escape", "erase", "insert", "backspace", "overtype", "delete",
                                           "refused", "tab", "no-ops"])
        if way in ("insert", "overtype", "delete", "refused") and n == 0:
            way = "escape"
        self.log.append(f"[{way}]")
        i = rng.randrange(n) if n else 0
        if way == "escape":  # garbage, then Esc erases the whole line
            self.type(junk)
            self.wait_for_line(junk, len(junk))
            self.send("Escape")
            self.wait_for_line("", 0)
            self.type(answer)
        elif way == "erase":  # a tail of garbage, back over it, Ctrl+End
            self.type(answer + junk)
            self.wait_for_line(answer + junk, n + len(junk))
            self.send(*["Left"] * len(junk))
            self.wait_for_line(answer + junk, n)
            self.send("C-End")
        elif way == "insert":  # one character left out, put back in insert mode
            self.type(answer[:i] + answer[i + 1:])
            self.wait_for_line(answer[:i] + answer[i + 1:], n - 1)
            self.send(*["Left"] * (n - 1 - i), "IC")
            self.type(answer[i])
            self.wait_for_line(answer, i + 1)
            self.send("End")
        elif way == "backspace":
            self.type(answer + junk)
            self.wait_for_line(answer + junk, n + len(junk))
            self.send(*["BSpace"] * len(junk))
        elif way == "overtype":  # one wrong character, typed over
            wrong = "x" if answer[i] != "x" else "q"
            self.type(answer[:i] + wrong + answer[i + 1:])
            self.wait_for_line(answer[:i] + wrong + answer[i + 1:], n)
            self.send(*["Left"] * (n - i))
            self.type(answer[i])
            self.wait_for_line(answer, i + 1)
            self.send("End")
        elif way == "delete":  # garbage in the middle, removed with Del
            self.type(answer[:i] + junk + answer[i:])
            self.wait_for_line(answer[:i] + junk + answer[i:], n + len(junk))
            self.send(*["Left"] * (n - i + len(junk)))
            self.wait_for_line(answer[:i] + junk + answer[i:], i)
            self.send(*["DC"] * len(junk))
            self.wait_for_line(answer, i)
            self.send("End")
        elif way == "refused":
            self.type(answer[:i])
            self.send(*rng.sample(REFUSED, rng.randint(1, 3)))
            self.type(answer[i:])
        elif way == "tab":  # blanks up to a tab stop, taken back with Backspace
            self.type(answer)
            self.wait_for_line(answer, n)
            self.send("Tab")
            prompt = self.prompt
            end = len(prompt) + n
            self.wait("the blanks of Tab", lambda rows, cursor: rows[cursor[1]] == (prompt + answer).rstrip()
                      and end < cursor[0] <= end + 8)
            _, (x, _) = self.snapshot()
            self.send(*["BSpace"] * (x - end))
        elif way == "no-ops":  # Backspace at the start, Del at the end
            self.send("BSpace")
            self.type(answer)
            self.send("DC")
        else:
            self.type(answer)
        self.wait_for_line(answer, n)

    def reply(self, answer, next_prompt, bad=False, above=(), prompt_row=None):
        """Answers the current prompt and waits for the next one; above lists
        (offset, text): lines that must then stand that many rows above the
        cursor; prompt_row, the row the next prompt must stand on."""
        asked = self.prompt
        self.log.append(f"at {asked!r}:")
        self.enter_line(answer)
        before, _ = self.snapshot()
        self.log.append("Enter")
        self.s.keys("Enter")
        self.wait_for_prompt(next_prompt, before)
        rows, (_, y) = self.snapshot()
        for offset, text in above:
            check(y + offset >= 0 and rows[y + offset] == text,
                  f"after {answer!r} at {asked!r}: {text!r} not {-offset} rows above the prompt; screen:\n"
                  + "\n".join(rows))
        if prompt_row is not None:
            check(y == prompt_row and rows[0] == "=" * 79,
                  f"after {answer!r}: {next_prompt!r} not on row {prompt_row + 1} below a new banner; screen:\n"
                  + "\n".join(rows))
        if bad:
            self.bad_answers += 1

    def maybe(self, chance):
        return self.rng.random() < chance

    # --- answers ---------------------------------------------------------------
    def choose(self, choice):
        rng = self.rng
        while self.maybe(0.2):
            bad = rng.choice(["0", "19", "2.5", "17.5", "-3", "abc", "1e40"])
            above = [(-1, REDO)] if bad == "abc" else [(-1, REDO), (-2, "Overflow")] if bad == "1e40" else []
            self.reply(bad, MENU, bad=True, above=above)
        text = rng.choice([str(choice), f"{choice}.0", f" {choice} ", f"{choice / 10:g}e1"])
        return text

    def coordinates(self, prompt, next_prompt, transmitter):
        rng = self.rng
        lat_message = ("Invalid Latitude.  Must Be in Range (-90 TO +90)" if transmitter
                       else "Invalid Latitude. Must Be in Range (-90 TO +90)")
        lon_message = ("Invalid Longitude.  Must Be in Range (-360 TO +360)" if transmitter
                       else "Invalid Longitude. Must Be in Range (-360 TO +360)")
        while self.maybe(0.25):
            kind = rng.choice(["latitude", "longitude", "one number"])
            if kind == "latitude":
                bad = rng.choice(["90.5,0", "-91,500", "1000,10", "-90.01,-360"])
                self.reply(bad, prompt, bad=True, above=[(-2, lat_message)])
            elif kind == "longitude":
                bad = rng.choice(["0,400", "10,-360.5", "-90,361", "45,1e6"])
                if transmitter:  # the message stays above a blank line
                    self.reply(bad, prompt, bad=True, above=[(-2, lon_message)])
                else:  # the screen is cleared at once: banner, blank line, prompt
                    self.reply(bad, prompt, bad=True, prompt_row=3)
            else:
                self.reply("45", prompt, bad=True, above=[(-1, REDO)])
        lat = rng.choice([90, -90, 0, rng.uniform(-90, 90), rng.uniform(-90, 90)])
        lon = rng.choice([360, -360, 180, -180, 0, rng.uniform(-360, 360), rng.uniform(-360, 360)])
        sep = rng.choice([",", ",", " , ", ", "])
        self.reply(number_text(lat, rng.randint(0, 3)) + sep + number_text(lon, rng.randint(0, 3)), next_prompt)

    def date(self, case):
        rng = self.rng
        # Where the date prompt stands after a cleared screen: below the
        # banner, a blank line and (not for 17) the label line and a blank.
        cleared_row = 3 if case.choice == 17 else 5
        day_above = -2 if case.choice == 17 else -4
        while self.maybe(0.25):
            bad = rng.choice(["13,1", "0,5", "12.5,1", "2,29", "4,31", "6,0", "2.49,29", "5,0.5", "1,31.5", "3"])
            if bad == "3":
                self.reply(bad, DATE, bad=True, above=[(-1, REDO)])
                continue
            month, day = (float(v) for v in bad.split(","))
            if not 1 <= month <= 12:
                self.reply(bad, DATE, bad=True, prompt_row=cleared_row)
            else:
                length = MONTH_LENGTHS[half_up(month) - 1]
                message = f"Invalid Day. Must Be in Range (1 TO  {length} )"
                self.reply(bad, DATE, bad=True, above=[(day_above, message)])
        month = rng.choice([1, 12, rng.randint(1, 12), rng.randint(1, 12) + rng.choice([0, 0.25, 0.5, 0.75])])
        month = min(month, 12)
        length = MONTH_LENGTHS[half_up(month) - 1]
        day = rng.choice([1, length, rng.randint(1, length), rng.randint(1, length - 1) + rng.choice([0.25, 0.5, 0.75])])
        case.month, case.day = month, day
        self.reply(number_text(month, 2) + rng.choice([",", ", "]) + number_text(day, 2), SOURCE)

    def solar_activity(self):
        rng = self.rng
        while self.maybe(0.2):
            self.reply(rng.choice(["x", "SS", "", "1", "Sunspot"]), SOURCE, bad=True)
        if self.maybe(0.6):
            self.reply(rng.choice(["S", "s", " S ", '"s"']), SUNSPOT)
            while self.maybe(0.2):
                bad = rng.choice(["-0.01", "-5", "2e38", "abc"])
                above = ([(-2, "Invalid Sunspot Number.  Must Be Non-Negative.")] if bad.startswith("-")
                         else [(-1, REDO), (-2, "Overflow")] if bad == "2e38" else [(-1, REDO)])
                self.reply(bad, SUNSPOT, bad=True, above=above)
            number = rng.choice(["0", "", "1e30", "1E+30", str(rng.randint(0, 400)),
                                 number_text(rng.uniform(0, 300), 2), f"{rng.randint(1, 9)}e{rng.randint(3, 30)}"])
            self.reply(number, HARD_COPY)
        else:
            self.reply(rng.choice(["F", "f"]), FLUX)
            while self.maybe(0.2):
                bad = rng.choice(["64.9", "0", "-100", "abc"])
                above = [(-1, REDO)] if bad == "abc" else [(-1, "Invalid Flux Number, Must Be Greater Than 65.")]
                self.reply(bad, FLUX, bad=True, above=above)
            flux = rng.choice([65, 245, 246, 400, rng.uniform(65, 400)])
            text = number_text(flux, rng.randint(0, 1))
            # Above the two blank lines before the next question: the
            # conversion line, and above it the warning for a flux above 245.
            above = [(-4, "Results May Be Inaccurate for Flux Greater Than 245.")] if float(text) > 245 else []
            self.reply(text, HARD_COPY, above=above)
            rows, (_, y) = self.snapshot()
            check(rows[y - 3].startswith(f"A Flux of {text} Equates to a Sunspot Number of "),
                  "no conversion line after the flux; screen:\n" + "\n".join(rows))

    def yes_no(self, next_prompt):
        rng = self.rng
        while self.maybe(0.2):
            self.reply(rng.choice(["yes", "YES", "1", "", "no", "Y,N"]), self.prompt, bad=True)
        yes = self.maybe(0.5)
        letter = rng.choice("Yy" if yes else "Nn")
        self.reply(rng.choice([letter, letter, f" {letter} ", f'"{letter}"']), next_prompt(yes))
        return yes

    # --- one case --------------------------------------------------------------
    def run_case(self):
        rng = self.rng
        self.log = []
        case = Case()
        case.choice = rng.choice([rng.randint(1, 15), 16, 17])  # typed points often
        first = {17: TX, 16: RX}.get(case.choice, DATE)
        self.reply(self.choose(case.choice), first)
        if case.choice == 17:
            self.coordinates(TX, RX, transmitter=True)
        if case.choice >= 16:
            self.coordinates(RX, DATE, transmitter=False)
        self.date(case)
        self.solar_activity()
        case.hard_copy = self.yes_no(lambda yes: FLAG)
        case.flag_on = self.yes_no(lambda yes: FREQ if yes else NEXT)
        if case.flag_on:
            frequency = rng.choice(["", "0", "-5", "14", number_text(rng.uniform(2, 45), 1)])
            case.flag_frequency = float(frequency or 0)
            self.reply(frequency, NEXT)
        self.check_report(case)
        while self.maybe(0.1):
            self.reply("abc", NEXT, bad=True, above=[(-1, REDO)])
        self.reply(rng.choice(["", "", "0", "7"]), MENU)
        self.cases += 1

    # --- the report ------------------------------------------------------------
    def check_report(self, case):
        rows, (x, y) = self.snapshot()
        where = "screen"
        check((x, y) == (len(NEXT), 23), f"{where}: cursor at {(x, y)} after the last prompt")
        check(rows[23] == NEXT.rstrip(), f"{where}: row 24 is {rows[23]!r}")
        check(rows[22] == AXIS_LINE.rstrip(), f"{where}: axis numbers are {rows[22]!r}")
        check(rows[21] == SCALE_LINE, f"{where}: bottom scale is {rows[21]!r}")
        check(rows[24] == "", f"{where}: row 25 is {rows[24]!r}")
        top, screen_rows = table_rows(rows[:21], where, complete=False)
        check(top == -1, f"{where}: row {top + 1} above the table rows is {rows[top]!r}")
        for row in screen_rows:
            row.check_against(case, f"{where} hour {row.label}")
        self.reports += 1
        self.check_printer(case, {row.label: row.text for row in screen_rows})

    def check_printer(self, case, screen_rows):
        size = os.path.getsize(self.s.printer) if os.path.exists(self.s.printer) else 0
        if not case.hard_copy:
            check(size == self.printed, f"printer file grew by {size - self.printed} bytes without hard copy")
            return
        with open(self.s.printer, "rb") as f:
            f.seek(self.printed)
            copy = f.read().decode("latin-1")
        self.printed = size
        where = "printer"
        check(copy.endswith("\f\r\n") and copy.count("\f") == 1,
              f"{where}: the copy does not end with its one form feed: {copy[-90:]!r}")
        lines = copy.split("\r\n")
        check(lines[-1] == "" and "\n" not in "".join(lines) and "\r" not in "".join(lines),
              f"{where}: a line not ended by carriage return and line feed")
        lines = lines[:-1]
        check(lines[-1] == AXIS_LINE + "\f", f"{where}: axis numbers are {lines[-1]!r}")
        check(lines[-2] == SCALE_LINE, f"{where}: bottom scale is {lines[-2]!r}")
        top, paper_rows = table_rows(lines[:-2], where, complete=True)
        check(lines[top] == UNDERLINE_LINE, f"{where}: line above the rows is {lines[top]!r}")
        check(lines[:2] == ["", " " * 30 + "TARVELO, Version 4.1"], f"{where}: title block {lines[:2]}")
        letters = MONTH_LETTERS[half_up(3 * case.month - 2) - 1:][:3]
        date = f"Date: {letters} {number_text(case.day, 2)} "
        check(date in lines[:top], f"{where}: no date line {date!r} in {lines[:top]}")
        for row in paper_rows:
            row.check_against(case, f"{where} hour {row.label}")
            if row.label in screen_rows:
                check(row.text == screen_rows[row.label],
                      f"hour {row.label}: paper {row.text!r} but screen {screen_rows[row.label]!r}")
        self.copies += 1


def run_break(program, rng, soaks):
    """A second session ended by Ctrl+C: at the menu, at a prompt of the
    case with a few characters typed, or while the report is drawn."""
    with Session(program, TERM) as s:
        soak = Soak(s, rng)
        soaks.append(soak)
        soak.wait_for_prompt(MENU, None)
        where = rng.choice(["menu", "date", "source", "hard copy", "report"])
        if where != "menu":
            soak.reply(str(rng.randint(1, 15)), DATE)
        if where in ("source", "hard copy", "report"):
            soak.reply("6,15", SOURCE)
        if where in ("hard copy", "report"):
            soak.reply("S", SUNSPOT)
            soak.reply(str(rng.randint(0, 300)), HARD_COPY)
        prompt, typed = soak.prompt, ""
        if where == "report":
            soak.reply("N", FLAG)
            s.keys("N", "Enter")
            # Once the report has begun (the dialogue is gone), the break
            # must wait for the next key read, after the report's prompt.
            soak.wait("the report to begin", lambda rows, cursor: not any(r.startswith(FLAG.rstrip()) for r in rows))
            s.keys("C-c")
            prompt = NEXT
        else:
            typed = soak.garbage(rng.randint(0, 4)).strip()
            soak.type(typed)
            soak.wait_for_line(typed, len(typed))
            s.keys("C-c")
        print(f"break at the {where} prompt")
        status = s.wait_for_exit(STEP_TIMEOUT)
        check(status == 130, f"the break ended the program with status {status}")
        rows = [r for r in s.rows() if r.strip()]
        check("*Break*" in rows, f"*Break* not left on the screen: {rows[-3:]}")
        check(rows[rows.index("*Break*") - 1] == (prompt + typed).rstrip(),
              f"*Break* not right under {prompt + typed!r}: {rows[-3:]}")
        s.check_modes_restored()


def more_cases(done, args, start):
    if args.cases:
        return done < args.cases
    return done == 0 or time.monotonic() - start < args.seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=os.environ.get("SOAK_SEED"))
    parser.add_argument("--seconds", type=float, default=float(os.environ.get("SOAK_SECONDS") or 45))
    parser.add_argument("--cases", type=int)
    args = parser.parse_args()
    reason = skip_reason(TERM)
    if reason:
        print(f"{reason}: skipped")
        return SKIP
    program = os.path.abspath(args.program)
    seed = int(args.seed) if args.seed is not None else random.SystemRandom().randrange(2**32)
    budget = f"{args.cases} cases" if args.cases else f"{args.seconds:g} s"
    print(f"seed {seed} (repeat with SOAK_SEED={seed}), budget {budget}", flush=True)
    rng = random.Random(seed)
    start = time.monotonic()
    soaks = []  # the soak of each session, the last one running
    try:
        with Session(program, TERM) as s:
            soak = Soak(s, rng)
            soaks.append(soak)
            soak.wait_for_prompt(MENU, None)
            while more_cases(soak.cases, args, start):
                soak.run_case()
            soak.log = []
            soak.enter_line(rng.choice(["18", "18.0", "1.8E1"]))
            s.keys("Enter")
            status = s.wait_for_exit(STEP_TIMEOUT)
            check(status == 0, f"Exit Program gave status {status}")
            check(not any(r.strip() for r in s.rows()), "Exit Program left text on the screen")
            s.check_modes_restored()
        run_break(program, rng, soaks)
    except Failure as failure:
        print(f"FAILED: {failure}")
        if soaks:
            where = f"case {soaks[-1].cases + 1}" if len(soaks) == 1 else "the break session"
            print(f"in {where} (seed {seed}); what it sent:\n  " + "\n  ".join(soaks[-1].log))
        return 1
    finally:
        if soaks:
            soak = soaks[0]
            print(f"soak: {soak.cases} cases run, {soak.reports} reports checked ({soak.copies} printed copies), "
                  f"{soak.bad_answers} bad answers, {soak.editing_keys} editing keys sent, "
                  f"{time.monotonic() - start:.0f} s")
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
