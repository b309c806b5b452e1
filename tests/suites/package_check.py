#!/usr/bin/env python3
"""Checks an unpacked hopline .deb: package.sh DEB ROOT.

Every library ldd lists for the game must come from a package the Depends field names or one that
those pull in (their own Depends, as installed here); the libraries the game links directly must
be named outright. The desktop entry, the icons (square PNGs, 48 to 512) and one licence text per
directly linked package must be installed."""
import os
import re
import struct
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def names(field):
    # "libc6 (>= 2.34), libsdl2-2.0-0 (>= 2.0.12) | libfoo" -> every package name in it
    return {re.sub(r"[\s(:].*", "", alternative.strip())
            for entry in field.split(",") if entry.strip()
            for alternative in entry.split("|")}


def owner(path):
    real = os.path.realpath(path)
    for candidate in (real, re.sub(r"^/usr/lib/", "/lib/", real), re.sub(r"^/lib/", "/usr/lib/", real)):
        result = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
        if result.returncode == 0:
            return re.split(r"[:,]", result.stdout, maxsplit=1)[0]
    sys.exit(f"package: no Debian package owns {path}")


def closure(packages):
    seen, todo = set(), list(packages)
    while todo:
        package = todo.pop()
        if package in seen:
            continue
        seen.add(package)
        result = subprocess.run(["dpkg-query", "-W", "-f=${Depends}, ${Pre-Depends}", package],
                                capture_output=True, text=True)
        if result.returncode == 0:
            todo.extend(names(result.stdout) - seen)
    return seen


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"package: {path} is not a PNG")
    return struct.unpack(">II", header[16:24])


def main(deb, root):
    binary = os.path.join(root, "usr/bin/hopline")
    depends = names(run("dpkg-deb", "-f", deb, "Depends"))
    covered = closure(depends)
    linked = {}
    for line in run("ldd", binary).splitlines():
        match = re.match(r"\s*(\S+) => (/\S+)", line)
        if match:
            linked[match.group(1)] = owner(match.group(2))
    if not linked:
        sys.exit("package: ldd lists no libraries")
    direct = set(re.findall(r"\(NEEDED\).*\[(.+)\]", run("readelf", "-d", binary)))
    problems = []
    for library, package in sorted(linked.items()):
        if package not in covered:
            problems.append(f"{library} ({package}) is not covered by Depends")
        if library in direct and package not in depends:
            problems.append(f"{library} is linked directly but {package} is not in Depends")
    for opened in ("libcurl4", "libopenal1"):  # opened at run time, so no NEEDED entry names them
        if opened not in depends:
            problems.append(f"{opened} is not in Depends")

    for package in sorted({linked[library] for library in direct if library in linked}):
        if not os.path.isfile(os.path.join(root, f"usr/share/doc/hopline/licences/{package}.copyright")):
            problems.append(f"no licence text of {package}")
    desktop = os.path.join(root, "usr/share/applications/hopline.desktop")
    if not os.path.isfile(desktop) or "Exec=hopline" not in open(desktop).read():
        problems.append("no desktop entry that starts hopline")
    for size in (48, 64, 128, 256, 512):
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/hopline.png")
        if not os.path.isfile(icon):
            problems.append(f"no {size}x{size} icon")
        elif png_size(icon) != (size, size):
            problems.append(f"the {size}x{size} icon is {png_size(icon)}")
    if problems:
        sys.exit("package: " + "\npackage: ".join(problems))
    print(f"package: {len(linked)} libraries covered by Depends: {', '.join(sorted(depends))}")


if __name__ == "__main__":
    main(*sys.argv[1:])
