#!/usr/bin/env python3
"""Whole-process start-up: the program to its menu and closed again, against a bare Qt
window on the same screen. Runs both in turn, prints each one's median wall time, median
processor time (user + system, which a busy machine disturbs less) and peak resident
memory, and the ratios of the medians."""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command):
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{command[0]} ended with {child.returncode}:\n{errors}")
    return elapsed * 1000.0, (usage.ru_utime + usage.ru_stime) * 1000.0, usage.ru_maxrss / 1024.0


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: startup.py PROGRAM BARE_WINDOW [RUNS]")
    program, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    # A runtime folder of its own: a copy of the program the user has open would otherwise be
    # found as the earlier instance, and each start would end at once.
    private = tempfile.TemporaryDirectory()
    os.environ["XDG_RUNTIME_DIR"] = private.name
    os.chmod(private.name, 0o700)
    commands = {"velmarin": [program, "--quit-when-shown"], "bare window": [bare]}
    times = {name: [] for name in commands}
    cpu = {name: [] for name in commands}
    memory = {name: [] for name in commands}
    for name, command in commands.items():  # one unmeasured start each warms the file cache
        run_once(command)
    for _ in range(runs):
        for name, command in commands.items():
            wall, processor, mb = run_once(command)
            times[name].append(wall)
            cpu[name].append(processor)
            memory[name].append(mb)
    for name in commands:
        print(f"{name:12} median {statistics.median(times[name]):7.1f} ms wall, "
              f"{statistics.median(cpu[name]):7.1f} ms processor   "
              f"peak memory {max(memory[name]):6.1f} MB   ({runs} runs)")
    for label, table in (("wall", times), ("processor", cpu)):
        ratio = statistics.median(table["velmarin"]) / statistics.median(table["bare window"])
        print(f"start-up ratio ({label}) {ratio:.2f}x the bare window (goal <= 1.5x)")


if __name__ == "__main__":
    main()
