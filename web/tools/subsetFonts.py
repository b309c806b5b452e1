#!/usr/bin/env python3
"""Cuts the game's two fonts down to the characters it can show, for the web build's download.

Text face: printable ASCII, the replacement character, and every character of the language file and
of the sources' string literals: the game shows no text it does not carry (nothing is typed in), so
whole alphabets beyond those would be a download for nothing. Icon face: every code point of
the private-use block written as a 0xfXXX literal in the sources (the icon names in the UI kit).
"""
import argparse
import pathlib
import re
import subprocess
import sys

TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
ICON_FONT = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
TEXT_RANGES = "U+0020-007E,U+FFFD"


def sources(roots):
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if path.suffix in (".cpp", ".hpp"):
                yield path.read_text(encoding="utf-8", errors="replace")


def subset(font, out, unicodes, text_file=None):
    command = ["pyftsubset", font, "--output-file=" + str(out), "--unicodes=" + unicodes,
               "--layout-features=kern", "--no-hinting", "--desubroutinize",
               "--name-IDs=", "--drop-tables+=FFTM,GSUB"]
    if text_file:
        command.append("--text-file=" + str(text_file))
    subprocess.run(command, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--lang", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    texts = list(sources(args.sources))
    shown = set(pathlib.Path(args.lang).read_text(encoding="utf-8"))
    for text in texts:
        for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', text):
            shown.update(ch for ch in literal if ord(ch) >= 0x80)
    characters = out / "characters.txt"
    characters.write_text("".join(sorted(shown)), encoding="utf-8")
    subset(TEXT_FONT, out / "text.ttf", TEXT_RANGES, characters)

    icons = set()
    for text in texts:
        icons.update(int(m, 16) for m in re.findall(r"\b0x([fF][0-9a-fA-F]{3})\b", text))
    if not icons:
        sys.exit("subsetFonts: no icon code points found in the sources")
    subset(ICON_FONT, out / "icons.ttf", ",".join("U+%04X" % c for c in sorted(icons)))


if __name__ == "__main__":
    main()
