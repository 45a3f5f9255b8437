"""One csv.reader pass over a file, as a whole process: the import's reference in make bench.

Usage: csv_pass.py FILE.csv
"""
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as table:
    for _ in csv.reader(table):
        pass
