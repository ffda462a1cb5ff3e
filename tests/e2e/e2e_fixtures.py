"""Fixture files for the end-to-end runs: a few small pictures written byte by
byte (24-bit BMP, no imaging library needed) and a text file that no picture
pattern matches; and a stand-in web browser, the desktop's default for web
pages, that only writes down the arguments it was started with.

Run as a script it fills the folder named on the command line, or with
--browser HOME sets up the browser in that home folder; the tests import it
to know what they should find there.
"""

import json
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


BROWSER_CALLS = "browser-calls.jsonl"  # in HOME: one JSON list of arguments a start


def write_browser(home):
    """A browser program in HOME/bin, its desktop entry and the mimeapps.list
    that makes it the default for web pages."""
    program = os.path.join(home, "bin", "web-browser")
    os.makedirs(os.path.dirname(program), exist_ok=True)
    with open(program, "w") as f:
        f.write(f"#!{sys.executable}\n"
                "import json, os, sys\n"
                f"with open(os.path.join(os.environ['HOME'], {BROWSER_CALLS!r}), 'a') as f:\n"
                "    f.write(json.dumps(sys.argv[1:]) + '\\n')\n")
    os.chmod(program, 0o755)
    applications = os.path.join(home, ".local", "share", "applications")
    os.makedirs(applications, exist_ok=True)
    with open(os.path.join(applications, "web-browser.desktop"), "w") as f:
        f.write(f"[Desktop Entry]\nType=Application\nName=Web Browser\nExec={program} %u\n"
                "MimeType=text/html;x-scheme-handler/http;\n")
    with open(os.path.join(home, ".config", "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\ntext/html=web-browser.desktop\n"
                "x-scheme-handler/http=web-browser.desktop\n")
    return program


def browser_calls(home):
    """The argument lists the browser was started with, in order."""
    path = os.path.join(home, BROWSER_CALLS)
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--browser":
        write_browser(sys.argv[2])
    elif len(sys.argv) == 2:
        write_fixtures(sys.argv[1])
    else:
        sys.exit("usage: e2e_fixtures.py FOLDER | --browser HOME")
