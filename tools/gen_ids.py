#!/usr/bin/env python3
"""Writes the command ids of resources/ResourceIds.h for the scripts: OUTDIR/ids.sh (IDM_EXIT=40001
lines, sourced by the scenarios, run.sh and the benchmarks) and OUTDIR/ids.nsh (!define lines,
included by the installer). The header stays the one source of the numbers.

Usage: gen_ids.py RESOURCEIDS_H OUTDIR
"""
import os
import re
import sys


def main():
    header, outdir = sys.argv[1:3]
    with open(header, encoding="utf-8") as f:
        ids = re.findall(r"^#define\s+(IDM_\w+)\s+(\d+)\b", f.read(), re.MULTILINE)
    if not ids:
        sys.exit("gen_ids: no IDM_ ids in %s" % header)
    note = "generated from resources/ResourceIds.h by tools/gen_ids.py"
    outputs = {"ids.sh": ["# %s" % note] + ["%s=%s" % kv for kv in ids],
               "ids.nsh": ["; %s" % note] + ["!define %s %s" % kv for kv in ids]}
    os.makedirs(outdir, exist_ok=True)
    for name, lines in outputs.items():
        text = "\n".join(lines) + "\n"
        with open(os.path.join(outdir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
