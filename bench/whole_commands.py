"""Whole commands of make bench, each against its reference, as whole processes.

Reads the table on standard input, one figure a line (blank lines and # comments ignored):
    NAME | GOAL | COMMAND | REFERENCE-NAME | REFERENCE
GOAL is the highest ratio the command may reach (empty: the time alone), COMMAND and REFERENCE
are command lines (shell words; REFERENCE and its name empty: no reference). The command and
its reference run in turns, ROUNDS times, the first of each pair alternating; each time is the
median of its runs, with the command's peak memory. A command that fails stops the bench.

Usage: whole_commands.py ROUNDS < TABLE
"""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run(words):
    """The wall time in seconds and the peak resident memory in MB of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(words, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if child.returncode != 0:
        raise SystemExit(f"{shlex.join(words)} failed ({child.returncode}):\n{errors}")
    return elapsed, usage.ru_maxrss / 1024


def figure(line, rounds):
    fields = [field.strip() for field in line.split("|")]
    if len(fields) != 5:
        raise SystemExit(f"not NAME | GOAL | COMMAND | REFERENCE-NAME | REFERENCE: {line}")
    name, goal, command, reference_name, reference = fields
    command = shlex.split(command)
    reference = shlex.split(reference)
    times, peaks, reference_times = [], [], []
    for round_number in range(rounds):
        order = [True, False] if round_number % 2 == 0 else [False, True]
        for own in order:
            if own:
                elapsed, peak = run(command)
                times.append(elapsed)
                peaks.append(peak)
            elif reference:
                reference_times.append(run(reference)[0])
    own_ms = statistics.median(times) * 1000
    text = f"  {name}: {own_ms:.1f} ms, peak {max(peaks):.1f} MB"
    if reference:
        reference_ms = statistics.median(reference_times) * 1000
        text += f"; {reference_name}: {reference_ms:.1f} ms; {own_ms / reference_ms:.2f}x"
        text += f" (goal <= {goal}x)" if goal else ""
    print(text, flush=True)


def main():
    rounds = int(sys.argv[1])
    print(f"Whole processes, medians of {rounds} interleaved runs:")
    for line in sys.stdin:
        line = line.strip()
        if line and not line.startswith("#"):
            figure(line, rounds)


if __name__ == "__main__":
    main()
