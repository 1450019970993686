#!/usr/bin/env python3
"""Where a running process's resident memory is, from /proc/PID/smaps.

    scripts/rss_breakdown.py PID [--all]

Prints the resident kilobytes by kind: shared libraries (each file with --all, else the
largest), other mapped files (font caches, locale data), the program's own file, the
main heap ([heap]), the arenas malloc keeps for other threads, thread stacks (found from
each thread's stack pointer), the X server's shared-memory picture (SYSV), and the other
anonymous maps, each of 256 KiB or more listed on its own (large malloc blocks: the
music's samples, big textures). The last line is the total, which is VmRSS.
"""
import os
import re
import sys
from collections import defaultdict

HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S{4}) \S+ \S+ \d+\s*(.*)$")
ARENA_ALIGN = 64 << 20  # glibc's HEAP_MAX_SIZE on 64-bit: a thread arena's heap is aligned to it


def read_maps(pid):
    maps = []
    with open(f"/proc/{pid}/smaps") as f:
        current = None
        for line in f:
            m = HEADER.match(line)
            if m:
                current = {
                    "start": int(m.group(1), 16),
                    "end": int(m.group(2), 16),
                    "perms": m.group(3),
                    "path": m.group(4).strip(),
                    "rss": 0,
                }
                maps.append(current)
            elif line.startswith("Rss:") and current is not None:
                current["rss"] = int(line.split()[1])
    return maps


def stack_pointers(pid):
    """The stack pointer of every thread that is blocked in a system call (all of them,
    in a settled program); /proc/PID/task/TID/syscall ends with 'sp pc'."""
    sps = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/syscall") as f:
                fields = f.read().split()
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        if len(fields) >= 3 and fields[0] != "running":
            sps[int(fields[-2], 16)] = f"{name} ({tid})"
    return sps


def classify(maps, pid):
    exe = os.path.realpath(f"/proc/{pid}/exe")
    sps = stack_pointers(pid)
    kinds = defaultdict(int)
    detail = defaultdict(lambda: defaultdict(int))
    for i, m in enumerate(maps):
        path, rss = m["path"], m["rss"]
        if rss == 0:
            continue
        thread = next((n for sp, n in sps.items() if m["start"] <= sp < m["end"]), None)
        if path == "[heap]":
            kind, name = "heap (main arena)", ""
        elif path == "[stack]" or thread:
            kind, name = "thread stacks", thread or "main"
        elif path.startswith("/SYSV") or path.startswith("/dev/shm"):
            kind, name = "shared memory (the window's picture)", path
        elif path.startswith("["):
            kind, name = "kernel ([vdso], [vvar])", path
        elif path == exe:
            kind, name = "the program's file", os.path.basename(path)
        elif path:
            is_lib = ".so" in os.path.basename(path)
            kind = "shared libraries" if is_lib else "other mapped files"
            name = path
        else:
            following = maps[i + 1] if i + 1 < len(maps) else None
            arena = (
                m["start"] % ARENA_ALIGN == 0
                and following is not None
                and following["start"] == m["end"]
                and following["perms"].startswith("---")
            )
            if arena:
                kind, name = "malloc arenas of other threads", hex(m["start"])
            elif rss >= 256:
                kind, name = "anonymous maps of 256 KiB or more", f"{hex(m['start'])} ({(m['end'] - m['start']) >> 10} KiB)"
            else:
                kind, name = "small anonymous maps", ""
        kinds[kind] += rss
        if name:
            detail[kind][name] += rss
    return kinds, detail


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pid = sys.argv[1]
    show_all = "--all" in sys.argv[2:]
    kinds, detail = classify(read_maps(pid), pid)
    libraries = len(detail["shared libraries"])
    for kind, kb in sorted(kinds.items(), key=lambda kv: -kv[1]):
        suffix = f" ({libraries} files)" if kind == "shared libraries" else ""
        print(f"{kb / 1024:8.2f} MB  {kind}{suffix}")
        items = sorted(detail[kind].items(), key=lambda kv: -kv[1])
        for name, item_kb in items if show_all else items[:6]:
            print(f"{item_kb / 1024:12.2f} MB  {name}")
    print(f"{sum(kinds.values()) / 1024:8.2f} MB  total (VmRSS)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
