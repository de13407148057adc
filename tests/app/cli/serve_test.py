#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""`tarvelo serve` as a user starts and stops it, on loopback only: it says
where it serves, answers, refuses a port in use, and ends with status 0
within a second of SIGINT or SIGTERM, a request in flight answered first;
SIGHUP reloads its configuration.
Usage: serve_test.py PROGRAM"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

PROGRAM = sys.argv[1]


def start(*arguments):
    """The server and its URL, once it says it serves."""
    server = subprocess.Popen([PROGRAM, "serve", *arguments], stderr=subprocess.PIPE, text=True)
    line = server.stderr.readline()
    match = re.fullmatch(r"tarvelo: serving on (http://127\.0\.0\.1:(\d+)/)\n", line)
    assert match, f"unexpected first line {line!r}"
    return server, match.group(1), int(match.group(2))


def stops_within_a_second(server, signal_number):
    begin = time.monotonic()
    server.send_signal(signal_number)
    status = server.wait(timeout=5)
    elapsed = time.monotonic() - begin
    assert status == 0, f"status {status} after signal {signal_number}"
    assert elapsed < 1.0, f"took {elapsed:.2f} s to stop"


def home_name(url):
    with urllib.request.urlopen(url + "api/stations") as answer:
        return json.load(answer)["home"]["name"]


def path_from(url):
    with urllib.request.urlopen(url + "api/path?to=JO01&ssn=100&date=6-21") as answer:
        return json.load(answer)["from"]["label"]


def wait_for(condition, what):
    deadline = time.monotonic() + 5
    while not condition():
        assert time.monotonic() < deadline, what
        time.sleep(0.05)


def reloads_its_configuration_on_sighup():
    """An edit changes nothing until SIGHUP; then every route answers from the
    new file; a broken file leaves the state as it was, with a warning."""
    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "tarvelo.toml")
        with open(config, "w") as file:
            file.write('[home]\nname = "Boston"\nlocation = "FN42"\n')
        server, url, _ = start("--listen", "0", "--config", config)
        try:
            with open(config, "w") as file:
                file.write('[home]\nname = "Changed"\nlocation = "JO01"\n')
            assert home_name(url) == "Boston" and path_from(url) == "Boston", "read again before SIGHUP"
            server.send_signal(signal.SIGHUP)
            wait_for(lambda: home_name(url) == "Changed", "SIGHUP did not reload")
            assert path_from(url) == "Changed"
            with open(config, "w") as file:
                file.write("[home\n")
            server.send_signal(signal.SIGHUP)
            line = server.stderr.readline()
            assert line.startswith("tarvelo: warning: not reloaded: "), line
            assert home_name(url) == "Changed" and path_from(url) == "Changed"
        finally:
            stops_within_a_second(server, signal.SIGTERM)


def main():
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        server, url, port = start("--listen", "0")
        try:
            with urllib.request.urlopen(url) as page:
                assert page.status == 200 and b"<html" in page.read()
            with urllib.request.urlopen(url + "api/path?to=JO01&ssn=100&date=6-21") as answer:
                assert answer.headers["Content-Type"] == "application/json; charset=utf-8"
            second = subprocess.run([PROGRAM, "serve", "--listen", f"127.0.0.1:{port}"],
                                    capture_output=True, text=True, timeout=10)
            assert second.returncode == 1, second
            assert second.stderr == f"tarvelo: cannot listen on 127.0.0.1:{port}: Address already in use\n", second.stderr
        finally:
            if server.poll() is None:
                stops_within_a_second(server, signal_number)
        assert server.stderr.read() == ""

    # A request in flight when the signal comes is answered in full.
    server, url, port = start("--listen", "0")
    answers = []
    fetch = threading.Thread(target=lambda: answers.append(
        urllib.request.urlopen(url + "api/map.png?ssn=100&date=6-21&hour=3&size=3000x2000", timeout=30)))
    fetch.start()
    time.sleep(0.3)
    server.send_signal(signal.SIGTERM)
    assert server.wait(timeout=10) == 0
    fetch.join()
    assert answers and answers[0].status == 200, answers
    assert answers[0].read().startswith(b"\x89PNG")
    assert server.stderr.read() == ""

    reloads_its_configuration_on_sighup()

    bad = subprocess.run([PROGRAM, "serve", "--listen", "127.0.0.1:http"], capture_output=True, text=True)
    assert bad.returncode == 2, bad
    assert bad.stderr.startswith('tarvelo: --listen "127.0.0.1:http": the port must be a number'), bad.stderr
    print("serve: ok")


if __name__ == "__main__":
    main()
