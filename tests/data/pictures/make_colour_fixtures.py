#!/usr/bin/env python3
"""Makes the fixtures of colour management and of the plug-in formats' turns.

Flat pictures of one colour, tagged with profiles of Debian's colord-data, as
JPEG (cjpeg), PNG (written here, with an iCCP chunk), WebP (cwebp) and TIFF
(ImageMagick); a tagged camera-like JPEG whose MPF preview has no profile of
its own; and turned TIFF and WebP pictures. The committed files in colour/
are the output of this script; run it again only to change them. It prints
the sRGB colour each profile's picture must show, as lcms (through
ImageMagick) converts it: the tests hold those values.

Needs cjpeg (libjpeg-turbo-progs), cwebp (webp), convert (imagemagick) and
colord-data.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_preview_fixtures import with_mpf_preview  # noqa: E402

PROFILES = "/usr/share/color/icc/colord"
TAGGED = {"adobe": "AdobeRGB1998.icc", "prophoto": "ProPhotoRGB.icc",
          "swapped": "SwappedRedAndGreen.icc"}
# In the gamut of sRGB after each conversion, and far enough from what each
# shows converted that a picture shown unconverted is told apart.
COLOUR = (150, 100, 70)
# The camera-like photo's main image; its preview has COLOUR.
MAIN_COLOUR = (70, 100, 150)
RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)


def ppm(width, height, colour_at):
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(colour_at(x, y))
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(rows)


def flat(width, height, colour):
    return ppm(width, height, lambda x, y: colour)


def quadrants(width, height):
    """Red, green on top; blue, white below."""
    return ppm(width, height, lambda x, y: (
        (WHITE if x >= width // 2 else BLUE) if y >= height // 2
        else (GREEN if x >= width // 2 else RED)))


def run(args, data=None):
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


def profile(name):
    return os.path.join(PROFILES, name)


def jpeg(picture, icc=None, quality="95"):
    args = ["cjpeg", "-quality", quality, "-sample", "1x1"]
    if icc:
        args += ["-icc", profile(icc)]
    return run(args, picture)


def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))


def png(picture, icc=None):
    header, pixels = picture.split(b"\n255\n", 1)
    width, height = map(int, header.split()[1:3])
    rows = b"".join(b"\0" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))
    out = b"\x89PNG\r\n\x1a\n"
    out += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    if icc:
        with open(profile(icc), "rb") as f:
            out += png_chunk(b"iCCP", b"icc\0\0" + zlib.compress(f.read()))
    out += png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b"")
    return out


def webp(source_path, metadata):
    with tempfile.NamedTemporaryFile(suffix=".webp") as out:
        run(["cwebp", "-quiet", "-lossless", "-metadata", metadata, source_path, "-o", out.name])
        return out.read()


def with_exif_orientation(jpeg_bytes, orientation):
    tiff = b"II*\0" + struct.pack("<IHHHIHHI", 8, 1, 0x0112, 3, 1, orientation, 0, 0)
    app1 = b"Exif\0\0" + tiff
    return jpeg_bytes[:2] + b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + jpeg_bytes[2:]


def expected_srgb(icc, colour=COLOUR):
    """The colour lcms gives `colour` in profile `icc` as sRGB."""
    text = run(["convert", "-size", "1x1", "xc:rgb(%d,%d,%d)" % colour, "-profile", profile(icc),
                "-intent", "relative", "-profile", profile("sRGB.icc"), "-depth", "8", "txt:-"])
    return text.decode().splitlines()[-1].split("#")[0].split(":")[1].strip()


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(os.path.join(here, "colour"), exist_ok=True)
    os.chdir(os.path.join(here, "colour"))
    picture = flat(64, 48, COLOUR)
    for stem, icc in TAGGED.items():
        write(stem + ".jpg", jpeg(picture, icc))
        write(stem + ".png", png(picture, icc))
        write(stem + ".webp", webp(stem + ".png", "icc"))
        print("%s: %s" % (stem, expected_srgb(icc)))
    write("untagged.jpg", jpeg(picture))
    run(["convert", "adobe.png", "-compress", "zip", "adobe.tif"])

    # A camera photo tagged Adobe RGB whose MPF preview carries no profile:
    # the preview stands for the main image, in the main image's colours.
    main_image = jpeg(flat(640, 480, MAIN_COLOUR), TAGGED["adobe"], "75")
    write("adobe_preview.jpg",
          with_mpf_preview(main_image, jpeg(flat(320, 240, COLOUR), quality="75")))
    print("adobe_preview's main image: %s" % expected_srgb(TAGGED["adobe"], MAIN_COLOUR))

    # Stored on their side (EXIF orientation 6): upright they are 32 x 64.
    stored = quadrants(64, 32)
    turned_jpeg = "turned_source.jpg"
    write(turned_jpeg, with_exif_orientation(jpeg(stored), 6))
    write("turned.webp", webp(turned_jpeg, "exif"))
    os.remove(turned_jpeg)
    write("stored.ppm", stored)
    run(["convert", "stored.ppm", "-orient", "RightTop", "-compress", "zip", "turned.tif"])
    os.remove("stored.ppm")


if __name__ == "__main__":
    main()
