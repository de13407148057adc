#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The openings' iCalendar file read back by another program's parser.

    openings_calendar_test.py TARVELO

python3-icalendar reads the file; each event must be an opening of the CSV
of the same request, the UIDs the same in a second run, and the file's
lines folded, escaped and ended as RFC 5545 says.
"""
import csv
import io
import os
import subprocess
import sys
import tempfile
from datetime import datetime, timezone

try:
    import icalendar
except ImportError:
    print("python3-icalendar is not installed: skipped")
    sys.exit(77)

TARVELO = sys.argv[1]

# A label with the characters the format must escape, long enough that the
# lines that hold it fold.
CONFIG = """[[destination]]
menu = "Tokyo"
label = "Tokyo; Kanto, Japan \\\\"
location = "PM95"

[[destination]]
menu = "Melbourne"
location = "QF22"
"""


def run(config, *args):
    result = subprocess.run([TARVELO, "--config", config, "openings", "all", "--band", "10,15,40", "--ssn", "120",
                             "--date", "2027-10-30", "--days", "5", *args], capture_output=True)
    if result.returncode != 0:
        sys.exit(f"tarvelo {' '.join(args)} failed: {result.stderr.decode()}")
    return result.stdout


def main():
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "config.toml")
        with open(config, "w", encoding="utf-8") as file:
            file.write(CONFIG)
        first = run(config, "--format", "ics")
        second = run(config, "--format", "ics")
        rows = list(csv.DictReader(io.StringIO(run(config, "--format", "csv").decode())))

    lines = first.split(b"\r\n")
    check(lines[-1] == b"", "the file does not end with CRLF")
    check(b"\n" not in first.replace(b"\r\n", b""), "a line ends without CR")
    check(all(len(line) <= 75 for line in lines), "a line is longer than 75 octets")

    calendar = icalendar.Calendar.from_ical(first.decode("utf-8"))
    events = calendar.walk("VEVENT")
    check(len(events) == len(rows), f"{len(events)} events for {len(rows)} openings")
    check(len(rows) > 3, "too few openings to show anything")
    for event, row in zip(events, rows):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        check(start.tzinfo is not None and start.utcoffset().total_seconds() == 0, "DTSTART is not in UTC")
        expected_start = datetime.strptime(row["start_utc"], "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=timezone.utc)
        expected_end = datetime.strptime(row["end_utc"], "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=timezone.utc)
        check(start == expected_start and end == expected_end,
              f"event {start}-{end} is not the opening {row['start_utc']}-{row['end_utc']}")
        summary = str(event.get("SUMMARY"))
        band = row["band"].removesuffix("m")
        check(summary == f"{band} m open to {row['target']}", f"summary {summary!r} for {row['target']!r}")
        description = str(event.get("DESCRIPTION"))
        check("Peak MUF" in description and "bearing" in description and "SSN 120" in description,
              f"description {description!r}")

    uids = [str(event.get("UID")) for event in events]
    check(len(set(uids)) == len(uids), "two events share a UID")
    again = [str(event.get("UID")) for event in icalendar.Calendar.from_ical(second.decode("utf-8")).walk("VEVENT")]
    check(uids == again, "the same request gave other UIDs")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
