#!/usr/bin/env python3
"""Prints the code points that the browser build's fonts keep, one U+XXXX-YYYY range a line,
for pyftsubset's --unicodes-file.

    python3 tools/web/font_ranges.py SOURCE-FOLDER...

The page fetches its fonts on every first visit, and DejaVu's full faces are two
megabytes; cut down to what the app can show they are a fifth of that. Kept: every letter
of the Latin, Greek and Cyrillic scripts with their punctuation and currency signs (a
user's own words may hold any letter a keyboard types), and every character that the
app's own sources write (symbols on keys, buttons and charts), read from the folders given.
"""

import os
import sys

# Basic Latin and Latin-1, Latin Extended-A and -B, Greek, Cyrillic, Latin Extended
# Additional, General Punctuation, currency signs (the Turkish lira among them).
SCRIPTS = [(0x20, 0x7E), (0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x1E00, 0x1EFF),
           (0x2000, 0x206F), (0x20A0, 0x20CF)]
SOURCE_ENDINGS = (".cpp", ".h", ".cc", ".js", ".html")


def used_characters(folders):
    found = set()
    for folder in folders:
        for directory, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                with open(os.path.join(directory, name), encoding="utf-8", errors="ignore") as source:
                    found.update(ord(c) for c in source.read() if ord(c) > 0x7E)
    return found


def ranges(points):
    points = sorted(points)
    start = previous = points[0]
    for point in points[1:]:
        if point != previous + 1:
            yield start, previous
            start = point
        previous = point
    yield start, previous


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: font_ranges.py SOURCE-FOLDER...")
    points = used_characters(sys.argv[1:])
    for first, last in SCRIPTS:
        points.update(range(first, last + 1))
    # Outside the Basic Multilingual Plane nothing is ever a character of the app.
    points = {p for p in points if p <= 0xFFFF}
    for first, last in ranges(points):
        print(f"U+{first:04X}-{last:04X}" if first != last else f"U+{first:04X}")


if __name__ == "__main__":
    main()
