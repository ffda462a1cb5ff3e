#!/usr/bin/env python3
"""Makes the camera RAW fixtures: small DNG files as a camera writes them, with
a colour-filter-array image of 12-bit samples and, in most, a JPEG preview.

The sensor image is bright on its left half and dark on its right; the preview
is red on its left half and blue on its right, so a test sees which one was
decoded and which way it was turned. The committed files are the output of
this script; run it again only to change them. Needs cjpeg
(libjpeg-turbo-progs).

    make_raw_fixtures.py                                 the test fixtures
    make_raw_fixtures.py --dng WIDTH HEIGHT PREVIEW OUT  a DNG of that sensor
                                                         size with the JPEG file
                                                         PREVIEW (benchmarks)
"""
import os
import struct
import subprocess
import sys

BRIGHT, DARK = 3000, 300
WHITE_LEVEL = 4095

BYTE, ASCII, SHORT, LONG, RATIONAL, SRATIONAL = 1, 2, 3, 4, 5, 10
TYPE_SIZES = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8, SRATIONAL: 8}


def preview_jpeg(width, height):
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes((220, 20, 20) if x < width // 2 else (20, 20, 220))
    ppm = b"P6\n%d %d\n255\n" % (width, height) + bytes(rows)
    return subprocess.run(["cjpeg", "-quality", "85"], input=ppm, capture_output=True,
                          check=True).stdout


def sensor_samples(width, height):
    """RGGB samples: the same level in every colour, so the scene is grey."""
    row = struct.pack("<H", BRIGHT) * (width // 2) + struct.pack("<H", DARK) * (width - width // 2)
    return row * height


def pack_values(kind, values):
    if kind == ASCII:
        return values.encode() + b"\0"
    if kind == BYTE:
        return bytes(values)
    if kind == SHORT:
        return struct.pack("<%dH" % len(values), *values)
    if kind == LONG:
        return struct.pack("<%dI" % len(values), *values)
    if kind == RATIONAL:
        return b"".join(struct.pack("<II", n, d) for n, d in values)
    return b"".join(struct.pack("<ii", n, d) for n, d in values)


class Tiff:
    """A little-endian TIFF file built front to back: header, then blocks."""

    def __init__(self):
        self.data = bytearray(b"II*\0" + struct.pack("<I", 0))

    def append(self, block):
        if len(self.data) % 2:
            self.data += b"\0"
        offset = len(self.data)
        self.data += block
        return offset

    def ifd(self, entries):
        """Writes an IFD of (tag, type, values) with its out-of-line values first."""
        packed = []
        for tag, kind, values in sorted(entries):
            raw = pack_values(kind, values)
            count = len(raw) // TYPE_SIZES[kind]
            if len(raw) <= 4:
                packed.append(struct.pack("<HHI", tag, kind, count) + raw.ljust(4, b"\0"))
            else:
                packed.append(struct.pack("<HHII", tag, kind, count, self.append(raw)))
        return self.append(struct.pack("<H", len(packed)) + b"".join(packed) + struct.pack("<I", 0))


def camera_tags(orientation):
    identity = [(1, 1), (0, 1), (0, 1), (0, 1), (1, 1), (0, 1), (0, 1), (0, 1), (1, 1)]
    return [
        (271, ASCII, "Pictavo"),
        (272, ASCII, "Test Camera"),
        (274, SHORT, [orientation]),
        (50706, BYTE, [1, 4, 0, 0]),
        (50707, BYTE, [1, 1, 0, 0]),
        (50708, ASCII, "Pictavo Test Camera"),
        (50721, SRATIONAL, identity),
        (50728, RATIONAL, [(1, 1), (1, 1), (1, 1)]),
        (50778, SHORT, [21]),
    ]


def sensor_tags(tiff, size):
    width, height = size
    samples = sensor_samples(width, height)
    return [
        (254, LONG, [0]),
        (256, LONG, [width]),
        (257, LONG, [height]),
        (258, SHORT, [16]),
        (259, SHORT, [1]),
        (262, SHORT, [32803]),
        (273, LONG, [tiff.append(samples)]),
        (277, SHORT, [1]),
        (278, LONG, [height]),
        (279, LONG, [len(samples)]),
        (33421, SHORT, [2, 2]),
        (33422, BYTE, [0, 1, 1, 2]),
        (50717, LONG, [WHITE_LEVEL]),
    ]


def jpeg_size(jpeg):
    """The width and height in the frame header of a baseline or progressive JPEG."""
    at = 2
    while True:
        marker, length = jpeg[at + 1], struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", jpeg[at + 5:at + 9])
            return width, height
        at += 2 + length


def dng(preview=None, orientation=1, sensor=(128, 96)):
    tiff = Tiff()
    if preview is None:
        first = tiff.ifd(sensor_tags(tiff, sensor) + camera_tags(orientation))
    else:
        raw_ifd = tiff.ifd(sensor_tags(tiff, sensor))
        preview_size = jpeg_size(preview)
        first = tiff.ifd(camera_tags(orientation) + [
            (254, LONG, [1]),
            (256, LONG, [preview_size[0]]),
            (257, LONG, [preview_size[1]]),
            (258, SHORT, [8, 8, 8]),
            (259, SHORT, [7]),
            (262, SHORT, [6]),
            (273, LONG, [tiff.append(preview)]),
            (277, SHORT, [3]),
            (278, LONG, [preview_size[1]]),
            (279, LONG, [len(preview)]),
            (330, LONG, [raw_ifd]),
        ])
    tiff.data[4:8] = struct.pack("<I", first)
    return bytes(tiff.data)


def main():
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    fixtures = {
        # Turned a quarter clockwise to show upright.
        "raw_preview.dng": dng(preview_jpeg(64, 48), orientation=6),
        "raw_no_preview.dng": dng(),
        # A preview of another shape than the sensor image cannot stand for it.
        "raw_square_preview.dng": dng(preview_jpeg(64, 64)),
    }
    for name, data in fixtures.items():
        with open(name, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    if len(sys.argv) == 6 and sys.argv[1] == "--dng":
        with open(sys.argv[4], "rb") as source:
            data = dng(source.read(), sensor=(int(sys.argv[2]), int(sys.argv[3])))
        with open(sys.argv[5], "wb") as out:
            out.write(data)
    else:
        main()
