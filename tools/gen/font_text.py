#!/usr/bin/env python3
"""Writes every character the game can draw with its UI font, for the font subsetter.

   font_text.py OUT_FILE CONTENT_DIR...

The text of every UI text and every stage-number format in the scene and template files
(the values of "text" and "format" keys), and all of printable ASCII: the digits, signs and
letters of the texts the code formats (counters, timers, the debug lines) come from there.
"""
import json
import pathlib
import sys

TEXT_KEYS = ("text", "format")


def strings_of(node, found):
    if isinstance(node, dict):
        for key, value in node.items():
            if key in TEXT_KEYS and isinstance(value, str):
                found.update(value)
            strings_of(value, found)
    elif isinstance(node, list):
        for item in node:
            strings_of(item, found)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: font_text.py OUT_FILE CONTENT_DIR...\n")
        return 2
    found = set(chr(c) for c in range(0x20, 0x7F))
    for folder in argv[2:]:
        for path in sorted(pathlib.Path(folder).rglob("*.json")):
            try:
                strings_of(json.loads(path.read_text(encoding="utf-8")), found)
            except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
                sys.stderr.write(f"font_text.py: {path}: {error}\n")
                return 1
    found -= {"\n", "\r", "\t"}  # line breaks are laid out, never drawn
    pathlib.Path(argv[1]).write_text("".join(sorted(found)), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
