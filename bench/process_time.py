#!/usr/bin/python3
"""What a command-line call of the program costs as a whole process, from
spawn to exit: `sarvendo --help` and the three commands that print, run
interleaved with /bin/true (an empty process) and medians of many runs; then
each command against its computation inside a process, from the benchmarks'
figures (medians of their repetitions), so that the difference is what
starting the process costs the command.

Usage: process_time.py PROGRAM BENCH_FOLDER [--runs N] [--before PROGRAM]
BENCH_FOLDER holds moon_events_bench, mutual_events_bench and site_sky_bench.
--before times another build of the program in the same rounds, for a
comparison before and after a change."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

COMMANDS = [
    ["--help"],
    ["--events", "2026-12", "--zone", "0"],
    ["--mutual", "2026-12", "--zone", "0"],
    ["--night", "2026-12-13", "--site", "52.5,13.4", "--zone", "0"],
]

# The benchmarks whose sum is each command's computation: the month's moon
# events (which --mutual also searches), its mutual events, one night's
# risings, settings and twilights.
IN_PROCESS = {
    "--events": [("moon_events_bench", "BM_MonthOfMoonEvents/2026_12")],
    "--mutual": [("moon_events_bench", "BM_MonthOfMoonEvents/2026_12"),
                 ("mutual_events_bench", "BM_MutualEventsOfMonth/2026_12")],
    "--night": [("site_sky_bench", "BM_SkyEvents/Night_Berlin")],
}

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def spawn_time(argv, env, devnull):
    """Seconds from spawn to the process's end; fails on a non-zero status."""
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{' '.join(argv)}: status {os.waitstatus_to_exitcode(status)}")
    return elapsed


def benchmark_ms(folder, program, name):
    """The median real time of one benchmark, in milliseconds."""
    result = subprocess.run(
        [os.path.join(folder, program), f"--benchmark_filter=^{name}$",
         "--benchmark_format=json", "--benchmark_repetitions=7",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True)
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            return entry["real_time"] * UNIT_MS[entry["time_unit"]]
    raise RuntimeError(f"{program}: no median of {name}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("bench_folder")
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--before")
    arguments = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="sarvendo-process-")
    try:
        # Copies in a folder of ours, with an empty home: no saved settings
        # are read, and none left from other runs.
        programs = {"after": os.path.abspath(arguments.program)}
        if arguments.before:
            programs["before"] = os.path.abspath(arguments.before)
        for label, path in list(programs.items()):
            os.makedirs(os.path.join(folder, label))
            programs[label] = shutil.copy(path, os.path.join(folder, label, "sarvendo"))
        env = {"PATH": "/usr/bin:/bin", "HOME": os.path.join(folder, "home"),
               "XDG_CONFIG_HOME": os.path.join(folder, "config"), "LANG": "C.UTF-8"}
        cases = [("/bin/true", ["/bin/true"])]
        for command in COMMANDS:
            for label, path in programs.items():
                name = "sarvendo " + " ".join(command)
                if len(programs) > 1:
                    name += f" ({label})"
                cases.append((name, [path] + command))

        devnull = os.open(os.devnull, os.O_WRONLY)
        for _, argv in cases:  # the first run reads the files from disk
            spawn_time(argv, env, devnull)
        times = {name: [] for name, _ in cases}
        for _ in range(arguments.runs):
            for name, argv in cases:
                times[name].append(spawn_time(argv, env, devnull))
        medians = {name: statistics.median(t) * 1000 for name, t in times.items()}
        empty = medians["/bin/true"]

        computed = {}
        for command, parts in IN_PROCESS.items():
            computed[command] = sum(benchmark_ms(arguments.bench_folder, program, name)
                                    for program, name in parts)

        width = max(len(name) for name in medians)
        print(f"medians of {arguments.runs} interleaved runs; in-process: the benchmarks' medians")
        print(f"{'':{width}}  {'process':>9}  {'/bin/true':>9}  {'in-process':>10}  {'difference':>10}")
        for (name, argv) in cases:
            line = f"{name:{width}}  {medians[name]:7.2f}ms  {medians[name] / empty:8.2f}×"
            command = argv[1] if len(argv) > 1 else None
            if command in computed:
                line += (f"  {computed[command]:8.2f}ms"
                         f"  {medians[name] - computed[command]:+8.2f}ms")
            print(line)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main()
