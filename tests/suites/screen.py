#!/usr/bin/env python3
"""Reads the game's X window for the smoke suite, so one game process can be photographed at
several moments (the game's own --screenshot ends the process) and a stage can wait for what a
player would wait for (a card, a button) instead of sleeping a guessed time. Pixels come through
libX11 (present wherever the SDL window opens); standard library otherwise.

  screen.py shot WINDOW OUT.png          what the window shows now
  screen.py wait WINDOW OUT.png CHECK [--timeout S]
                                         photographs until CHECK holds (exit 0) or S seconds pass
                                         (exit 1, the last picture kept); CHECK is one or more of
                                         these, joined by "|" for any of them
                                           offer          a continuation offer's opaque card
                                           side:left, side:right  the ball on that side (below)
                                           colour:X,Y,RRGGBB[+X,Y,RRGGBB...]
                                                          each pixel (X, Y) near its colour
  screen.py is PNG CHECK                 exit 0 when the picture shows CHECK
  screen.py side PNG                     prints left or right: the side the ball is on, or unsure
  screen.py sky-differs PNG OTHER        exit 1 when both pictures show (nearly) the same sky
  screen.py close WINDOW                 asks the window to close, as its close button would
"""
import ctypes
import ctypes.util
import struct
import sys
import time
import zlib

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
CLIENT_MESSAGE = 33


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as reading the pixels needs.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class XWindowAttributes(ctypes.Structure):
    # Only the position and size are read; the rest of the structure is room for Xlib to fill.
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("rest", ctypes.c_ubyte * 256),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
        ("pad", ctypes.c_long * 24),  # XEvent is 24 longs; room to spare
    ]


def load_xlib():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def grab(window):
    xlib = load_xlib()
    display = xlib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("no X display to read from")
    try:
        attributes = XWindowAttributes()
        if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
            raise RuntimeError(f"window {window:#x} cannot be read")
        width, height = attributes.width, attributes.height
        image_pointer = xlib.XGetImage(display, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
        if not image_pointer:
            raise RuntimeError(f"window {window:#x} gave no image (not mapped?)")
        image = image_pointer.contents
        if image.bits_per_pixel != 32:
            raise RuntimeError(f"unsupported window depth: {image.bits_per_pixel} bits per pixel")
        masks = (image.red_mask, image.green_mask, image.blue_mask)
        if image.byte_order != 0 or masks != (0xFF0000, 0xFF00, 0xFF):
            raise RuntimeError(f"unsupported pixel layout: masks {masks}, byte order {image.byte_order}")
        raw = ctypes.string_at(image.data, image.bytes_per_line * height)
        xlib.XDestroyImage(image_pointer)
        rows = []
        for y in range(height):
            # Little-endian 0x00RRGGBB words: the bytes of a pixel read blue, green, red, pad.
            line = raw[y * image.bytes_per_line:y * image.bytes_per_line + width * 4]
            out = bytearray(width * 3)
            out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(out))
        return width, height, rows
    finally:
        xlib.XCloseDisplay(display)


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


# ---- What the pictures show --------------------------------------------------------------------
# Window points of the default 540 x 960 window (the 1080 x 1920 canvas at half size).
PAPER = (255, 250, 242)  # the face of the game's cards
# The continuation offer's card (900 x 1000 canvas units, centred): two lines clear of its text
# and buttons, one near its top and one between the countdown and the two choices. A lesson card
# of the tutorial ends above the lower line, and the game-end card starts below the upper one.
OFFER_LINES = (245, 555)
OFFER_SPAN = range(70, 471, 4)
# The band of the picture (top to bottom, shares of its height) where the ball flies low and
# lands, above the steering buttons.
BALL_BAND = (0.5, 0.8)
# The sky above the track, between the pause button and the iCoins, over the score.
SKY_ROWS = range(10, 70, 2)
SKY_SPAN = range(110, 431, 4)


def near(pixel, colour, tolerance):
    return max(abs(int(pixel[i]) - colour[i]) for i in range(3)) <= tolerance


def pixel(rows, x, y):
    return rows[y][x * 3:x * 3 + 3]


def shows_offer(width, height, rows):
    hits = sum(near(pixel(rows, x, y), PAPER, 10) for y in OFFER_LINES for x in OFFER_SPAN)
    return hits >= 0.9 * len(OFFER_LINES) * len(OFFER_SPAN)


def ball_side(width, height, rows):
    """The camera looks down the middle of the track, whichever box the ball is on; the ball is
    told by its grey shading and its contact shadow: the boxes are cream, the sky and the scenery
    coloured, so the grey in the band where the ball lands lies on the ball's side."""
    left, right = 0, 0
    for y in range(int(height * BALL_BAND[0]), int(height * BALL_BAND[1]), 2):
        row = rows[y]
        for x in range(int(width * 0.12), int(width * 0.88), 2):
            p = row[x * 3:x * 3 + 3]
            if max(p) - min(p) < 28 and 70 < max(p) < 228:
                if x < width / 2:
                    left += 1
                else:
                    right += 1
    if left + right < 120:
        return "unsure", None
    share = right / (left + right)
    if share > 0.65:
        return "right", share
    if share < 0.35:
        return "left", share
    return "unsure", share


def sky_colour(width, rows):
    sums, n = [0, 0, 0], 0
    for y in SKY_ROWS:
        for x in SKY_SPAN:
            for c in range(3):
                sums[c] += rows[y][x * 3 + c]
            n += 1
    return [v / n for v in sums]


def parse_check(text):
    if "|" in text:
        checks = [parse_check(part) for part in text.split("|")]
        return lambda width, height, rows: any(check(width, height, rows) for check in checks)
    if text == "offer":
        return shows_offer
    if text in ("side:left", "side:right"):
        return lambda width, height, rows: ball_side(width, height, rows)[0] == text[len("side:"):]
    if text.startswith("colour:"):
        points = []
        for point in text[len("colour:"):].split("+"):
            x, y, hex_colour = point.split(",")
            points.append((int(x), int(y), tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))))
        return lambda width, height, rows: all(near(pixel(rows, x, y), colour, 24) for x, y, colour in points)
    raise ValueError(f"unknown check {text!r}")


def read_rgb(path):
    from png_check import read_png

    width, height, channels, rows = read_png(path)
    if channels != 3:
        rows = [bytes(b for i in range(width) for b in row[i * channels:i * channels + 3]) for row in rows]
    return width, height, rows


def wait_for(window, out, check, timeout):
    deadline = time.monotonic() + timeout
    while True:
        width, height, rows = grab(window)
        if check(width, height, rows):
            write_png(out, width, height, rows)
            return 0
        if time.monotonic() > deadline:
            write_png(out, width, height, rows)
            print(f"screen: FAILED: not seen within {timeout:g} s (last picture kept at {out})", file=sys.stderr)
            return 1
        time.sleep(0.1)


def close(window):
    xlib = load_xlib()
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("no X display")
    try:
        protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event = XClientMessageEvent(type=CLIENT_MESSAGE, send_event=1, display=display, window=window,
                                    message_type=protocols, format=32)
        event.data[0] = delete
        event.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
            raise RuntimeError(f"window {window:#x} took no close request")
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    try:
        if command == "shot" and len(args) == 2:
            width, height, rows = grab(int(args[0], 0))
            write_png(args[1], width, height, rows)
            return 0
        if command == "wait" and len(args) in (3, 5):
            timeout = float(args[4]) if len(args) == 5 and args[3] == "--timeout" else 30.0
            return wait_for(int(args[0], 0), args[1], parse_check(args[2]), timeout)
        if command == "is" and len(args) == 2:
            return 0 if parse_check(args[1])(*read_rgb(args[0])) else 1
        if command == "side" and len(args) == 1:
            width, height, rows = read_rgb(args[0])
            side, centre = ball_side(width, height, rows)
            where = "no ball seen" if centre is None else f"{centre:.0%} of the grey on the right"
            print(f"{side} ({where})")
            return 0
        if command == "sky-differs" and len(args) == 2:
            a = sky_colour(*read_rgb(args[0])[::2])
            b = sky_colour(*read_rgb(args[1])[::2])
            distance = max(abs(a[i] - b[i]) for i in range(3))
            print(f"screen: sky {[round(v) for v in a]} against {[round(v) for v in b]}")
            return 0 if distance > 40 else 1
        if command == "close" and len(args) == 1:
            close(int(args[0], 0))
            return 0
    except (OSError, RuntimeError, ValueError) as error:
        print(f"screen: FAILED: {error}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
