"""Fixture files for the end-to-end runs: a few small pictures written byte by
byte (24-bit BMP, no imaging library needed) and a text file that no picture
pattern matches.

Run as a script it fills the folder named on the command line; the tests
import it to know what they should find there.
"""

import os
import struct
import sys

# Name, width and height in pixels. Mixed case on purpose: the program shows
# the selected path in lower case.
PICTURES = [
    ("Sunset.bmp", 40, 30),
    ("beach 2.bmp", 64, 48),
    ("Tall Tree.bmp", 20, 50),
]
OTHER_FILES = {"notes.txt": "A text file the picture pattern leaves out.\n"}
PATTERN = "*.bmp"


def bmp_bytes(width, height):
    """A 24-bit bottom-up BMP with a colour gradient, so it is not blank."""
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(((x * 255) // max(width - 1, 1), (y * 255) // max(height - 1, 1), 128))
        row += bytes(row_size - len(row))
        pixels += row
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels),
                              3780, 3780, 0, 0)
    return file_header + info_header + bytes(pixels)


def write_pictures(folder, pictures):
    os.makedirs(folder, exist_ok=True)
    for name, width, height in pictures:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bmp_bytes(width, height))


def write_fixtures(folder):
    write_pictures(folder, PICTURES)
    for name, text in OTHER_FILES.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: e2e_fixtures.py FOLDER")
    write_fixtures(sys.argv[1])
