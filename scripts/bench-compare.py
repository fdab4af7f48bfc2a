#!/usr/bin/env python3
"""Runs two builds of a benchmark program in turn, A B A B ..., and prints each
benchmark's median time for both and the median of the pair-by-pair ratios B/A (how
many times faster A is), so a drifting machine moves both sides of a pair alike.

  scripts/bench-compare.py NEW_BINARY OLD_BINARY FILTER [PAIRS] [CPUS]

FILTER is a --benchmark_filter regex; CPUS (default 0-3, the cores kept for timing)
goes to taskset. Counters of the new build (allocs_per_frame, ...) are shown as well.
"""
import json, statistics, subprocess, sys

new, old, flt = sys.argv[1:4]
pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
cpus = sys.argv[5] if len(sys.argv) > 5 else "0-3"


def run(binary):
    out = subprocess.run(["taskset", "-c", cpus, binary, "--benchmark_filter=" + flt, "--benchmark_format=json",
                          "--benchmark_min_time=0.3"], capture_output=True, text=True, check=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


times = {}
for _ in range(pairs):
    a, b = run(new), run(old)
    for name, x in a.items():
        if name in b:
            times.setdefault(name, []).append((x["real_time"], b[name]["real_time"], x))
for name, rows in times.items():
    unit = rows[0][2]["time_unit"]
    extra = {k: v for k, v in rows[-1][2].items() if k in ("allocs_per_frame", "frames_allocating", "allocs", "enemies", "hits_per_step", "objects")}
    print(f"{name}: new {statistics.median(r[0] for r in rows):.4g} {unit}, old {statistics.median(r[1] for r in rows):.4g} {unit}, "
          f"old/new {statistics.median(r[1] / r[0] for r in rows):.2f}x (pairs {len(rows)}) {extra}")
