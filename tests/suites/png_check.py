#!/usr/bin/env python3
"""Checks that a PNG holds a real picture: the expected size, colour spread and many colours;
with --differs-from, also that it is not (nearly) the picture of an earlier step, so a tap that
never landed does not pass as the next screen.

Standard library only (the suites run on bare CI machines). Exits 1 with a reason otherwise.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("unsupported PNG layout")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("png")
    parser.add_argument("--width", type=int)
    parser.add_argument("--height", type=int)
    parser.add_argument("--differs-from", metavar="PNG")
    args = parser.parse_args()
    try:
        width, height, channels, rows = read_png(args.png)
    except (OSError, ValueError, zlib.error, TypeError) as error:
        print(f"png_check: FAILED: {args.png}: {error}", file=sys.stderr)
        return 1
    if (args.width and width != args.width) or (args.height and height != args.height):
        print(f"png_check: FAILED: size {width}x{height}", file=sys.stderr)
        return 1
    colours, total, total_sq, n = set(), 0.0, 0.0, 0
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            px = row[x * channels:x * channels + 3]
            colours.add(bytes(px))
            luma = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2]
            total += luma
            total_sq += luma * luma
            n += 1
    mean = total / n
    spread = max(total_sq / n - mean * mean, 0.0) ** 0.5
    print(f"png_check: {width}x{height}, {len(colours)} colours sampled, luma mean {mean:.1f} spread {spread:.1f}")
    if len(colours) < 200 or spread < 8.0:
        print("png_check: FAILED: the image is blank or nearly one colour", file=sys.stderr)
        return 1
    if args.differs_from:
        return check_differs(args.png, rows, channels, width, height, args.differs_from)
    return 0


def check_differs(path, rows, channels, width, height, other_path):
    """Fails when under 10 % of the sampled pixels differ clearly from the other picture's."""
    try:
        o_width, o_height, o_channels, o_rows = read_png(other_path)
    except (OSError, ValueError, zlib.error, TypeError) as error:
        print(f"png_check: FAILED: {other_path}: {error}", file=sys.stderr)
        return 1
    if (o_width, o_height) != (width, height):
        return 0
    changed, n = 0, 0
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            a = rows[y][x * channels:x * channels + 3]
            b = o_rows[y][x * o_channels:x * o_channels + 3]
            if max(abs(a[i] - b[i]) for i in range(3)) > 24:
                changed += 1
            n += 1
    share = 100.0 * changed / n
    print(f"png_check: {share:.1f} % of the picture differs from {other_path}")
    if share < 10.0:
        print(f"png_check: FAILED: {path} shows the same screen as {other_path}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
