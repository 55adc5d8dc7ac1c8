#!/usr/bin/env python3
"""Reads the sanitizer log files of a sanitize.sh run and fails on every report the suppression
file does not name. Usage: sanitizer-reports.py <suppression file> <log folder>"""
import os
import re
import sys

ASAN_START = re.compile(r"==\d+==ERROR: AddressSanitizer: ([\w-]+)")
UBSAN_START = re.compile(r"runtime error: ")
FRAME = re.compile(r"^\s*#\d+ ")


def suppressions(path):
    rules = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line and not line.startswith("#"):
                kind, _, text = line.partition(" ")
                rules.append((kind, text.strip()))
    return rules


def reports(text):
    """Yields (kind, lines) for every ASan and UBSan report in a log."""
    current = None
    for line in text.splitlines():
        asan = ASAN_START.search(line)
        if asan or UBSAN_START.search(line):
            if current:
                yield current
            current = (asan.group(1) if asan else "undefined-behavior", [line])
        elif current:
            current[1].append(line)
    if current:
        yield current


def main():
    rules = suppressions(sys.argv[1])
    left = 0
    accepted = 0
    for name in sorted(os.listdir(sys.argv[2])):
        with open(os.path.join(sys.argv[2], name), encoding="utf-8", errors="replace") as file:
            for kind, lines in reports(file.read()):
                frames = [line for line in lines if FRAME.match(line)]
                if any(kind == rule_kind and any(text in frame for frame in frames) for rule_kind, text in rules):
                    accepted += 1
                    continue
                left += 1
                print(f"--- {name}: {kind}")
                print("\n".join(lines[:40]))
    print(f"sanitizer reports: {left} left, {accepted} suppressed")
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
