#!/usr/bin/env python3
"""Runs a command and prints its wall-clock seconds, its peak resident size
and its peak private (anonymous) memory, in kB: "seconds peak_kb private_kb".

The embedded database is read through a memory map, so the resident size
also counts the pages of the database file a report touched: the system's
file cache, shared and reclaimable, not the program's own memory. The private
peak is the program's own; it is sampled every 5 ms from /proc (the kernel
keeps no peak of it), the resident peak comes from the kernel at exit.

    bench/peakmem.py [-o FILE] COMMAND ARGS...   (figures to FILE, else stderr)

The command's standard output and error pass through; the exit status is the
command's.
"""
import os
import subprocess
import sys
import time


def private_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("RssAnon:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main(argv):
    target = None
    if argv[:1] == ["-o"]:
        target, argv = argv[1], argv[2:]
    start = time.monotonic()
    child = subprocess.Popen(argv)
    peak_private = 0
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid:
            break
        peak_private = max(peak_private, private_kb(child.pid))
        time.sleep(0.005)
    seconds = time.monotonic() - start
    figures = f"{seconds:.2f} {usage.ru_maxrss} {peak_private}\n"
    if target:
        with open(target, "w") as out:
            out.write(figures)
    else:
        sys.stderr.write(figures)
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
