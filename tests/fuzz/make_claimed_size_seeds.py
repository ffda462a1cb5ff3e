#!/usr/bin/env python3
"""Makes the fuzz seeds of pictures whose header claims far more than their
data can hold: the JPEG fixtures of tests/data/pictures with a frame header
saying 65535 x 65535 over their own small scan, and a DNG whose sensor image
claims 8000 x 6000 samples in a file of 25 KB. A decoder that reserved room by
the header would take hundreds of megabytes for each. The committed seeds are
its output; run it again only to change them.

    make_claimed_size_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "..", "data", "pictures")


def read(name):
    with open(os.path.join(PICTURES, name), "rb") as f:
        return f.read()


def claiming_size(jpeg, width, height):
    """The JPEG with the width and height of its frame header replaced."""
    data = bytearray(jpeg)
    at = 2
    while at + 9 < len(data):
        marker = data[at + 1]
        if 0xC0 <= marker <= 0xC2:
            data[at + 5:at + 9] = struct.pack(">HH", height, width)
            return bytes(data)
        at += 2 + struct.unpack(">H", data[at + 2:at + 4])[0]
    raise ValueError("no frame header")


def claiming_sensor(dng, width, height):
    """The DNG with the size of its first image replaced, its strip claiming
    the bytes of that many 16-bit samples."""
    data = bytearray(dng)
    ifd = struct.unpack("<I", data[4:8])[0]
    for i in range(struct.unpack("<H", data[ifd:ifd + 2])[0]):
        entry = ifd + 2 + 12 * i
        tag = struct.unpack("<H", data[entry:entry + 2])[0]
        value = {256: width, 257: height, 278: height, 279: width * height * 2}.get(tag)
        if value is not None:
            data[entry + 8:entry + 12] = struct.pack("<I", value)
    return bytes(data)


def main():
    jpegs = {
        "claims_65535_baseline.jpg": claiming_size(read("photo_420.jpg"), 65535, 65535),
        "claims_65535_grey.jpg": claiming_size(read("photo_grey.jpg"), 65535, 65535),
        "claims_65535_restart.jpg": claiming_size(read("photo_restart.jpg"), 65535, 65535),
        "claims_65535_progressive.jpg": claiming_size(read("photo_progressive.jpg"), 65535, 65535),
    }
    dngs = {"claims_8000x6000.dng": claiming_sensor(read("raw_no_preview.dng"), 8000, 6000)}
    for target, seeds in (("jpeg_fuzz", jpegs), ("picture_loader_fuzz", jpegs),
                          ("raw_reader_fuzz", dngs)):
        folder = os.path.join(HERE, "seeds", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
