#!/usr/bin/env python3
"""Alternated runs of two commands, timed to the microsecond from each child's own rusage.

    cpu_pairs.py PAIRS A-COMMAND-LINE B-COMMAND-LINE

A line is split as the shell splits words; its leading NAME=VALUE words join the environment.
The command is started directly, with its output thrown away, so the rusage is the command's
own and no shell start-up falls on either side. Prints the medians of wall and CPU (user +
system) time in milliseconds and their ratios, A/B. The bash `time` of whole_process.sh counts
CPU to the millisecond, too coarse for a run of about 10 ms.
"""
import os
import re
import shlex
import shutil
import statistics
import sys
import time


def parsed(line):
    words = shlex.split(line)
    env = dict(os.environ)
    while words and re.match(r"[A-Za-z_][A-Za-z0-9_]*=", words[0]):
        name, value = words.pop(0).split("=", 1)
        env[name] = value
    program = shutil.which(words[0], path=env.get("PATH")) or words[0]
    return program, words, env


def run(command, devnull):
    program, argv, env = command
    start = time.perf_counter()
    pid = os.posix_spawn(program, argv, env, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                                          (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, _, usage = os.wait4(pid, 0)
    return (usage.ru_utime + usage.ru_stime) * 1000, (time.perf_counter() - start) * 1000


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pairs, lines = int(sys.argv[1]), sys.argv[2:]
    commands = [parsed(line) for line in lines]
    cpu = {line: [] for line in lines}
    wall = {line: [] for line in lines}
    devnull = os.open(os.devnull, os.O_WRONLY)
    for _ in range(pairs):
        for line, command in zip(lines, commands):
            c, w = run(command, devnull)
            cpu[line].append(c)
            wall[line].append(w)
    a, b = lines
    ca, cb = statistics.median(cpu[a]), statistics.median(cpu[b])
    wa, wb = statistics.median(wall[a]), statistics.median(wall[b])
    print(f"{wa:.3f} {wb:.3f} {wa / wb:.3f} {ca:.3f} {cb:.3f} {ca / cb:.3f}")


if __name__ == "__main__":
    main()
