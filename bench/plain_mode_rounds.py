#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rounds of the plain-mode case and its bare work, back to back on one core,
each round in the other order than the last; prints the median ratio. The
cores change speed in steps for minutes at a time, so only figures taken side
by side compare.

Usage: plain_mode_rounds.py BENCHMARK [CORE] [ROUNDS]
"""
import json
import statistics
import subprocess
import sys


def measure(benchmark, core, name):
    out = subprocess.run(["taskset", "-c", core, benchmark, f"--benchmark_filter={name}",
                          "--benchmark_min_time=0.05", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    result = json.loads(out)["benchmarks"][0]
    return result["per_case"] * 1e6 if "per_case" in result else result["real_time"]


def main():
    benchmark = sys.argv[1]
    core = sys.argv[2] if len(sys.argv) > 2 else "0"
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    cases, bares, ratios = [], [], []
    for i in range(rounds):
        names = ["PlainProgramPerCase", "BareMufsOfTheSameCase"]
        if i % 2:
            names.reverse()
        figures = {name: measure(benchmark, core, name) for name in names}
        cases.append(figures["PlainProgramPerCase"])
        bares.append(figures["BareMufsOfTheSameCase"])
        ratios.append(cases[-1] / bares[-1])
    print(f"{rounds} rounds: a case {statistics.median(cases):.1f} us, its bare work "
          f"{statistics.median(bares):.1f} us, median ratio {statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
