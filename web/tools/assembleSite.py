#!/usr/bin/env python3
"""Puts the web site together next to the linked code: the page and its loader, the manifest, the
home-screen icons (drawn here, in the game's colours: a bright ball hopping over a line), and the
service worker with this build's file list and a version made from every file's content."""
import argparse
import hashlib
import json
import math
import pathlib
import shutil
import struct
import zlib

BACKGROUND = (20, 26, 46)
BALL = (255, 200, 61)
LINE = (92, 225, 230)
ICON_SIZES = (48, 72, 96, 144, 180, 192, 256, 384, 512)


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def icon(size):
    # Everything sits inside the middle 80 %, the part a maskable icon always shows.
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        colour = BACKGROUND
        line = abs(v - 0.72) - 0.025
        colour = mix(colour, LINE, 0.5 - line * size)
        distance = math.hypot(u - 0.5, v - 0.45) - 0.2
        shade = mix(BALL, (255, 240, 190), (0.42 - math.hypot(u - 0.44, v - 0.38)) * 3)
        return mix(colour, shade, 0.5 - distance * size)
    return png(size, size, pixel)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--code", required=True)
    parser.add_argument("--icons-from")  # kept for the build's dependency list
    args = parser.parse_args()
    shell, site = pathlib.Path(args.shell), pathlib.Path(args.site)

    for name in ("index.html", "loader.js"):
        shutil.copyfile(shell / name, site / name)
    icons = []
    for size in ICON_SIZES:
        name = "icon-%d.png" % size
        target = site / name
        if not target.exists():
            target.write_bytes(icon(size))
        if size != 180:
            icons.append({"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png",
                          "purpose": "any maskable"})
    manifest = {
        "name": "Hopline", "short_name": "Hopline", "start_url": "./", "scope": "./",
        "display": "fullscreen", "orientation": "portrait",
        "background_color": "#141a2e", "theme_color": "#141a2e", "icons": icons,
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=1) + "\n")

    files = ["./", "index.html", "loader.js", args.code + ".js", args.code + ".wasm", "manifest.webmanifest"]
    files += ["icon-%d.png" % s for s in ICON_SIZES]
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (shell / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (site / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
