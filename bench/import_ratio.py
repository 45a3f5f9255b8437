"""The import's time from the benchmark's results against one csv.reader pass over its files.

Usage: import_ratio.py RESULTS.json FILE.csv...
"""
import csv
import json
import statistics
import sys
import time

SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def import_seconds(results_path):
    with open(results_path, encoding="utf-8") as results:
        for run in json.load(results)["benchmarks"]:
            if run["name"].startswith("BM_ImportAirports") and run.get("run_type") == "iteration":
                return run["real_time"] * SECONDS_PER_UNIT[run["time_unit"]], run.get("label", "")
    raise SystemExit("no BM_ImportAirports in " + results_path)


def one_pass(paths):
    start = time.perf_counter()
    for path in paths:
        with open(path, newline="", encoding="utf-8") as table:
            for _ in csv.reader(table):
                pass
    return time.perf_counter() - start


def main():
    results_path, *paths = sys.argv[1:]
    imported, label = import_seconds(results_path)
    passes = statistics.median(one_pass(paths) for _ in range(5))
    print(f"vxdata import ({label}): {imported * 1000:.0f} ms")
    print(f"one csv.reader pass over the same files (median of 5): {passes * 1000:.0f} ms")
    print(f"import / csv.reader: {imported / passes:.2f}x (in process against a pass in process;"
          " the whole commands follow)")


if __name__ == "__main__":
    main()
