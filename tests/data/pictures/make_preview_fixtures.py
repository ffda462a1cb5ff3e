#!/usr/bin/env python3
"""Makes the camera-like JPEG fixtures that carry an embedded preview.

The main image is red and the preview green, so a test sees which one was
decoded. The committed files are the output of this script; run it again
only to change them. Needs cjpeg (libjpeg-turbo-progs).

    make_preview_fixtures.py                        the test fixtures
    make_preview_fixtures.py --mpf MAIN PREVIEW OUT  MAIN with PREVIEW as its
                                                    MPF preview (benchmarks)
"""
import os
import struct
import sys
import subprocess

RED = (200, 30, 30)
GREEN = (30, 200, 30)
BLACK = (0, 0, 0)


def jpeg(width, height, colour_at):
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(colour_at(x, y))
    ppm = b"P6\n%d %d\n255\n" % (width, height) + bytes(rows)
    return subprocess.run(["cjpeg", "-quality", "75"], input=ppm, capture_output=True,
                          check=True).stdout


def plain(width, height, colour):
    return jpeg(width, height, lambda x, y: colour)


def letterboxed(width, height, bar):
    return jpeg(width, height, lambda x, y: BLACK if y < bar or y >= height - bar else GREEN)


def segment(marker, payload):
    return bytes((0xFF, marker)) + struct.pack(">H", len(payload) + 2) + payload


def with_mpf_preview(main, preview, mp_type=0x010001):
    """The main image with an MPF segment after its SOI and the preview after its end."""
    entries_at = 8 + 2 + 3 * 12 + 4
    tiff_start = 2 + 4 + 4  # SOI, marker and length, "MPF\0"
    payload_size = 4 + entries_at + 32
    main_size = len(main) + 4 + payload_size
    ifd = struct.pack("<H", 3)
    ifd += struct.pack("<HHI4s", 0xB000, 7, 4, b"0100")
    ifd += struct.pack("<HHII", 0xB001, 4, 1, 2)
    ifd += struct.pack("<HHII", 0xB002, 7, 32, entries_at)
    ifd += struct.pack("<I", 0)
    entries = struct.pack("<IIIHH", 0x20030000, main_size, 0, 0, 0)
    entries += struct.pack("<IIIHH", mp_type, len(preview), main_size - tiff_start, 0, 0)
    payload = b"MPF\0" + b"II*\0" + struct.pack("<I", 8) + ifd + entries
    assert len(payload) == payload_size
    return main[:2] + segment(0xE2, payload) + main[2:] + preview


def with_exif_thumbnail(main, thumbnail):
    """The main image with an EXIF segment whose second directory holds the thumbnail."""
    ifd0 = struct.pack("<HI", 0, 14)
    ifd1 = struct.pack("<H", 2)
    ifd1 += struct.pack("<HHII", 0x0201, 4, 1, 44)
    ifd1 += struct.pack("<HHII", 0x0202, 4, 1, len(thumbnail))
    ifd1 += struct.pack("<I", 0)
    tiff = b"II*\0" + struct.pack("<I", 8) + ifd0 + ifd1
    assert len(tiff) == 44
    return main[:2] + segment(0xE1, b"Exif\0\0" + tiff + thumbnail) + main[2:]


def make_fixtures():
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    photo = plain(640, 480, RED)
    fixtures = {
        "preview_mpf.jpg": with_mpf_preview(photo, plain(320, 240, GREEN)),
        "preview_exif.jpg": with_exif_thumbnail(photo, plain(320, 240, GREEN)),
        # Same aspect, but the picture inside is wider: bars fill it out.
        "preview_letterbox.jpg": with_mpf_preview(photo, letterboxed(320, 240, 30)),
        "preview_other_shape.jpg": with_mpf_preview(photo, plain(320, 180, GREEN)),
        # The second view of a stereo pair is no preview.
        "preview_stereo.jpg": with_mpf_preview(photo, plain(320, 240, GREEN), 0x020002),
    }
    for name, data in fixtures.items():
        with open(name, "wb") as out:
            out.write(data)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--mpf":
        with open(sys.argv[2], "rb") as main_file, open(sys.argv[3], "rb") as preview_file:
            data = with_mpf_preview(main_file.read(), preview_file.read())
        with open(sys.argv[4], "wb") as out:
            out.write(data)
    elif len(sys.argv) == 1:
        make_fixtures()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
