#!/usr/bin/env python3
"""Makes the fuzz seeds of JPEGs with a hostile MPF index, from the camera-like
fixture tests/data/pictures/preview_mpf.jpg (a red main image, a green
preview). The committed seeds are its output; run it again only to change them.

    make_hostile_jpeg_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "..", "data", "pictures", "preview_mpf.jpg")
OFFSET_BASE = 10  # SOI, marker, length, "MPF\0": MP offsets count from here
LARGE_THUMBNAIL = 0x010001


def dissect(photo):
    """The main image and the preview of the fixture."""
    segment_end = 4 + struct.unpack(">H", photo[4:6])[0]
    size, offset = struct.unpack("<II", photo[OFFSET_BASE + 50 + 16 + 4:OFFSET_BASE + 50 + 16 + 12])
    start = OFFSET_BASE + offset
    return photo[:2] + photo[segment_end:start], photo[start:start + size]


def tail_offset(main, count):
    return len(main) + 4 + 4 + 50 + 16 * count


def with_index(main, entries, tail):
    """`main` with an MPF index of (file offset, size) entries and `tail` after it."""
    payload = b"MPF\0II*\0" + struct.pack("<IH", 8, 3)
    payload += struct.pack("<HHI4s", 0xB000, 7, 4, b"0100")
    payload += struct.pack("<HHII", 0xB001, 4, 1, len(entries))
    payload += struct.pack("<HHII", 0xB002, 7, 16 * len(entries), 50)
    payload += struct.pack("<I", 0)
    for offset, size in entries:
        payload += struct.pack("<IIIHH", LARGE_THUMBNAIL, size & 0xFFFFFFFF,
                               (offset - OFFSET_BASE) & 0xFFFFFFFF, 0, 0)
    segment = b"\xFF\xE2" + struct.pack(">H", len(payload) + 2) + payload
    return main[:2] + segment + main[2:] + tail


def main():
    with open(FIXTURE, "rb") as f:
        main_image, preview = dissect(f.read())
    many = 4000
    at_many = tail_offset(main_image, many)
    at_eight = tail_offset(main_image, 8)
    seeds = {
        "mpf_many_entries.jpg": with_index(
            main_image, [(at_many + 16 * i, len(preview)) for i in range(many)], preview),
        "mpf_copies_of_one_entry.jpg": with_index(
            main_image, [(at_many + 1, len(preview) - 1)] * many, preview),
        "mpf_into_the_index.jpg": with_index(
            main_image, [(12 + i, 60000) for i in range(many)], preview),
        "mpf_overlapping.jpg": with_index(
            main_image, [(at_eight + 7 - i, len(preview) - 7 + i) for i in range(8)], preview),
        "mpf_past_the_end.jpg": with_index(
            main_image, [(0x7FFF0000 + i, 4096) for i in range(many)], preview),
    }
    for target in ("picture_loader_fuzz",):
        folder = os.path.join(HERE, "seeds", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
