#!/usr/bin/python3
"""Generates resources/WingDing.ttf: the small symbol font of the main window's
arrow buttons.

The buttons show one character each: 0xE7 a left arrow, 0xE8 a right arrow,
0xE9 an up arrow, 0xEA a down arrow. The glyphs sit at those code points and
again at U+F0E7..U+F0EA, where symbol fonts keep their characters. The output
is reproducible: running the script again gives the same bytes.

Needs fontTools (Debian: python3-fonttools).
Usage: tools/make_symbol_font.py [output.ttf]
"""

import pathlib
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
ASCENT = 800
DESCENT = 200
ADVANCE = 1000
CENTRE = (500, 350)

# A left arrow around CENTRE, clockwise as TrueType wants outer contours:
# the tip, the head's upper corner, along the shaft and back.
LEFT_ARROW = [(100, 350), (500, 700), (500, 470), (900, 470),
              (900, 230), (500, 230), (500, 0)]

# Quarter turns clockwise from the left arrow; turning keeps the winding.
ARROWS = {
    "arrowleft": (0xE7, 0),
    "arrowright": (0xE8, 2),
    "arrowup": (0xE9, 1),
    "arrowdown": (0xEA, 3),
}

# 1980-01-01 in the font's clock (seconds since 1904), for repeatable output.
FIXED_TIMESTAMP = 2398291200


def turned(points, quarter_turns):
    cx, cy = CENTRE
    out = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        for _ in range(quarter_turns):
            dx, dy = dy, -dx
        out.append((cx + dx, cy + dy))
    return out


def polygon_glyph(contours):
    pen = TTGlyphPen(None)
    for points in contours:
        pen.moveTo(points[0])
        for point in points[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def notdef_glyph():
    outer = [(50, 0), (50, 700), (550, 700), (550, 0)]
    inner = [(100, 50), (500, 50), (500, 650), (100, 650)]  # counter-clockwise hole
    return polygon_glyph([outer, inner])


def build(output):
    names = [".notdef", "space"] + list(ARROWS)
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(names)

    cmap = {0x20: "space", 0xF020: "space"}
    for name, (code, _) in ARROWS.items():
        cmap[code] = name
        cmap[0xF000 + code] = name
    fb.setupCharacterMap(cmap)

    glyphs = {".notdef": notdef_glyph(), "space": TTGlyphPen(None).glyph()}
    for name, (_, quarter_turns) in ARROWS.items():
        glyphs[name] = polygon_glyph([turned(LEFT_ARROW, quarter_turns)])
    fb.setupGlyf(glyphs)

    metrics = {".notdef": (600, 50), "space": (500, 0)}
    for name in ARROWS:
        metrics[name] = (ADVANCE, fb.font["glyf"][name].xMin)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)

    family = "Pictavo Arrows"
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Pictavo Arrows Regular 1.000",
        "fullName": family,
        "psName": "PictavoArrows-Regular",
        "version": "Version 1.000",
        "copyright": "Made for Pictavo; free to use, copy and embed.",
        "licenseDescription": "Free to use, copy, change and embed, without restriction.",
    })
    fb.setupOS2(
        fsType=0,  # installable embedding: no restriction
        sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
        usWinAscent=ASCENT, usWinDescent=DESCENT,
        sxHeight=500, sCapHeight=700,
        usFirstCharIndex=0x20, usLastCharIndex=0xF0EA,
        achVendID="PCTV",
    )
    fb.setupPost()
    fb.updateHead(created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    fb.save(output)


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "resources" / "WingDing.ttf"
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    output.parent.mkdir(parents=True, exist_ok=True)
    build(str(output))
    print(output)


if __name__ == "__main__":
    main()
