#!/usr/bin/env python3
"""Puts the web site together next to the linked code: the page and its loader, the manifest, the
home-screen icons (drawn here, in the game's colours: a bright ball hopping over a line; plain ones
with rounded corners, and maskable ones whose art keeps inside the safe circle), the store
screenshots, and the service worker with this build's files, each file's digest, and a version
made from every file's content."""
import argparse
import hashlib
import json
import math
import pathlib
import shutil
import struct
import subprocess
import tempfile
import zlib

BACKGROUND = (20, 26, 46)
BALL = (255, 200, 61)
LINE = (92, 225, 230)
ICON_SIZES = (48, 72, 96, 144, 180, 192, 256, 384, 512)
MASKABLE_SIZES = (192, 512)
# A maskable icon is cut to any shape that holds the circle of 40 % radius round its centre: its
# art is drawn at this scale about the centre, so the ball keeps well inside it.
MASKABLE_ART_SCALE = 0.8
# Bumped whenever the icons' drawing changes, so builds draw them again.
ICON_ART = "rounded and maskable, 1"
# The plain icon's corners, as a fraction of its size (transparent outside).
CORNER = 0.18


def png(width, height, pixel, alpha=False):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def art(u, v, size):
    colour = BACKGROUND
    line = abs(v - 0.72) - 0.025
    colour = mix(colour, LINE, 0.5 - line * size)
    distance = math.hypot(u - 0.5, v - 0.45) - 0.2
    shade = mix(BALL, (255, 240, 190), (0.42 - math.hypot(u - 0.44, v - 0.38)) * 3)
    return mix(colour, shade, 0.5 - distance * size)


def icon(size):
    # A rounded square: the launcher shows it as it is.
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        # Distance outside the rounded square, in pixels (negative inside).
        du, dv = max(abs(u - 0.5) - (0.5 - CORNER), 0.0), max(abs(v - 0.5) - (0.5 - CORNER), 0.0)
        outside = (math.hypot(du, dv) - CORNER) * size
        alpha = round(255 * max(0.0, min(1.0, 0.5 - outside)))
        return art(u, v, size) + (alpha,)
    return png(size, size, pixel, alpha=True)


def maskable(size):
    # Full bleed; the art shrunk about the centre so whatever shape the launcher cuts, the ball
    # and most of the line stay.
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        return art(0.5 + (u - 0.5) / MASKABLE_ART_SCALE, 0.5 + (v - 0.5) / MASKABLE_ART_SCALE,
                   size * MASKABLE_ART_SCALE)
    return png(size, size, pixel)


SCREENSHOT_LABELS = {
    "screenshot-home": "The home menu: play, the shops and the best score",
    "screenshot-run": "A run: the ball hops from box to box along the line",
}


def jpeg_size(data):
    at = 2
    while at < len(data):
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    raise SystemExit("assembleSite: no size in a screenshot")


def minified(script, minifier):
    """`script` without its comments and spaces (emscripten's own whitespace minifier, the one its
    link runs on the code's script): the page's scripts are downloaded on a first visit too."""
    if not minifier:
        return script
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as source:
        source.write(script)
    try:
        return subprocess.run(["node", minifier, source.name, "minifyWhitespace"], check=True,
                              capture_output=True, text=True).stdout
    finally:
        pathlib.Path(source.name).unlink()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--code", required=True)
    parser.add_argument("--icons-from")  # kept for the build's dependency list
    parser.add_argument("--minifier")  # emscripten's tools/acorn-optimizer.js
    args = parser.parse_args()
    shell, site = pathlib.Path(args.shell), pathlib.Path(args.site)

    shutil.copyfile(shell / "index.html", site / "index.html")
    (site / "loader.js").write_text(minified((shell / "loader.js").read_text(), args.minifier))
    # Drawing the icons takes seconds: they are drawn again only when their art changes.
    stamp = site / "icons.stamp"
    redraw = not stamp.exists() or stamp.read_text() != ICON_ART

    icons, later = [], []
    for size in ICON_SIZES:
        name = "icon-%d.png" % size
        if redraw or not (site / name).exists():
            (site / name).write_bytes(icon(size))
        later.append(name)
        if size != 180:
            icons.append({"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png", "purpose": "any"})
    for size in MASKABLE_SIZES:
        name = "icon-maskable-%d.png" % size
        if redraw or not (site / name).exists():
            (site / name).write_bytes(maskable(size))
        later.append(name)
        icons.append({"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png", "purpose": "maskable"})
    stamp.write_text(ICON_ART)
    screenshots = []
    for shot in sorted((shell / "screenshots").glob("*.jpg")):
        shutil.copyfile(shot, site / shot.name)
        later.append(shot.name)
        width, height = jpeg_size(shot.read_bytes())
        screenshots.append({"src": shot.name, "sizes": "%dx%d" % (width, height), "type": "image/jpeg",
                            "form_factor": "narrow" if height > width else "wide",
                            "label": SCREENSHOT_LABELS.get(shot.stem, "Hopline")})
    manifest = {
        "id": "./", "name": "Hopline", "short_name": "Hopline",
        "description": "A one-thumb endless arcade game: steer a bouncing ball from box to box, "
                       "left or right, and see how far it gets.",
        "start_url": "./", "scope": "./", "display": "fullscreen", "orientation": "portrait",
        "background_color": "#141a2e", "theme_color": "#141a2e", "icons": icons,
        "screenshots": screenshots, "categories": ["games"],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, separators=(",", ":")) + "\n")

    # What the service worker keeps at install, each with its digest; the page is kept under its
    # folder's address.
    files = {"./": "index.html"}
    for name in ("loader.js", args.code + ".js", args.code + ".wasm", "manifest.webmanifest"):
        files[name] = name
    digests = {key: hashlib.sha256((site / name).read_bytes()).hexdigest() for key, name in files.items()}
    version = hashlib.sha256()
    for name in sorted(set(files.values()) | set(later)):
        version.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (shell / "sw.js").read_text()
    worker = (worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(digests))
              .replace("@LATER@", json.dumps(later)))
    (site / "sw.js").write_text(minified(worker, args.minifier))


if __name__ == "__main__":
    main()
