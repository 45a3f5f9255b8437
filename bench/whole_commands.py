"""Whole commands of make bench, each against its reference or its goal, as whole processes.

Reads the table on standard input, one figure a line (blank lines and # comments ignored):
    NAME | GOAL | COMMAND | REFERENCE-NAME | REFERENCE [| EMPTIED]
GOAL is the highest ratio the command may reach against its reference ("1.10"), or the
longest the command may take ("100 ms"), or empty (the time alone). COMMAND and REFERENCE are
command lines (shell words; REFERENCE and its name empty: no reference). EMPTIED names
directories (shell words) whose files are removed before every run of either, untimed: a
download then always downloads. The command and its reference run in turns, ROUNDS times, the
first of each pair alternating; each time is the median of its runs, with the command's peak
memory. A command that fails stops the bench.

Usage: whole_commands.py ROUNDS < TABLE
"""
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import time


def empty(directories):
    for directory in directories:
        for entry in os.listdir(directory):
            path = os.path.join(directory, entry)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)


def run(words, emptied):
    """The wall time in seconds and the peak resident memory in MB of one run."""
    empty(emptied)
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
    if len(fields) == 5:
        fields.append("")
    if len(fields) != 6:
        raise SystemExit(f"not NAME | GOAL | COMMAND | REFERENCE-NAME | REFERENCE [| EMPTIED]: {line}")
    name, goal, command, reference_name, reference, emptied = fields
    command = shlex.split(command)
    reference = shlex.split(reference)
    emptied = shlex.split(emptied)
    times, peaks, reference_times = [], [], []
    for round_number in range(rounds):
        order = [True, False] if round_number % 2 == 0 else [False, True]
        for own in order:
            if own:
                elapsed, peak = run(command, emptied)
                times.append(elapsed)
                peaks.append(peak)
            elif reference:
                reference_times.append(run(reference, emptied)[0])
    own_ms = statistics.median(times) * 1000
    text = f"  {name}: {own_ms:.1f} ms, peak {max(peaks):.1f} MB"
    if goal.endswith("ms"):
        text += f" (goal < {goal})"
    if reference:
        reference_ms = statistics.median(reference_times) * 1000
        text += f"; {reference_name}: {reference_ms:.1f} ms; {own_ms / reference_ms:.2f}x"
        text += f" (goal <= {goal}x)" if goal and not goal.endswith("ms") else ""
    print(text, flush=True)


def main():
    rounds = int(sys.argv[1])
    print(f"Whole processes (each run a process of its own, started and waited for), medians of "
          f"{rounds} interleaved runs:")
    for line in sys.stdin:
        line = line.strip()
        if line and not line.startswith("#"):
            figure(line, rounds)


if __name__ == "__main__":
    main()
