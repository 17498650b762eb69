#!/usr/bin/env python3
"""Draws one screen record of a gourd-replay transcript as an SVG picture.

The record holds 25 rows of text (UTF-8), 25 rows of colour digits (base 32:
0 to 15, 16 and above blinking) and the background's palette value (two bits
each of blue, green and red). Cells are drawn in the VGA text colours with a
monospace font; the block and shade characters are drawn as rectangles, so
that pictures made of them join up whatever font the viewer has.
"""

import argparse
import json
import sys
from xml.sax.saxutils import escape

ROWS, COLUMNS = 25, 80
CELL_WIDTH, CELL_HEIGHT = 10, 20
FONT_SIZE = 16
BASELINE = 15
FONT = "DejaVu Sans Mono, Liberation Mono, Menlo, Consolas, monospace"

VGA = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
       "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"]

# Block characters as (left, top, width, height) in halves of a cell, and shades as opacity.
BLOCKS = {"█": (0, 0, 2, 2), "▀": (0, 0, 2, 1), "▄": (0, 1, 2, 1), "▌": (0, 0, 1, 2), "▐": (1, 0, 1, 2)}
SHADES = {"░": 0.25, "▒": 0.5, "▓": 0.75}


def palette_colour(value):
    """A 64-colour palette value: bits 0 to 2 are blue, green and red at two
    thirds, bits 3 to 5 the same at one third."""
    def channel(high_bit, low_bit):
        return 0xAA * ((value >> high_bit) & 1) + 0x55 * ((value >> low_bit) & 1)
    return "#%02X%02X%02X" % (channel(2, 5), channel(1, 4), channel(0, 3))


def cell_colour(digit):
    return VGA[int(digit, 32) & 15]


def block_rect(row, column, char, colour):
    """[x, y, width, height, colour, opacity] of a block or shade character."""
    x, y = column * CELL_WIDTH, row * CELL_HEIGHT
    if char in SHADES:
        return [x, y, CELL_WIDTH, CELL_HEIGHT, colour, SHADES[char]]
    left, top, width, height = BLOCKS[char]
    return [x + left * CELL_WIDTH // 2, y + top * CELL_HEIGHT // 2,
            width * CELL_WIDTH // 2, height * CELL_HEIGHT // 2, colour, 1]


def add_rect(rects, rect):
    """Adds a rectangle, joining it to the one before when they make one."""
    last = rects[-1] if rects else None
    if last and last[0] + last[2] == rect[0] and last[1] == rect[1] and last[3:] == rect[3:]:
        last[2] += rect[2]
    else:
        rects.append(rect)


def rect_element(rect):
    x, y, width, height, colour, opacity = rect
    shade = "" if opacity == 1 else ' fill-opacity="%s"' % opacity
    return '<rect x="%d" y="%d" width="%d" height="%d" fill="%s"%s/>' % (x, y, width, height, colour, shade)


def text_run(row, start, chars, colour):
    xs = " ".join(str((start + i) * CELL_WIDTH) for i in range(len(chars)))
    return ['<text x="%s" y="%d" fill="%s">%s</text>'
            % (xs, row * CELL_HEIGHT + BASELINE, colour, escape("".join(chars)))]


def row_elements(row, text, colours):
    """Rectangles for blocks and one text element for each run of glyphs in
    one colour. Blanks and glyphs of colour 0 show only the background."""
    elements, rects, run, run_start, run_colour = [], [], [], 0, None
    for column, (char, digit) in enumerate(zip(text, colours)):
        visible = char != " " and int(digit, 32) & 15 != 0
        colour = cell_colour(digit)
        is_text = visible and char not in BLOCKS and char not in SHADES
        if run and (not is_text or colour != run_colour):
            elements += text_run(row, run_start, run, run_colour)
            run = []
        if is_text:
            if not run:
                run_start, run_colour = column, colour
            run.append(char)
        elif visible:
            add_rect(rects, block_rect(row, column, char, colour))
    if run:
        elements += text_run(row, run_start, run, run_colour)
    return [rect_element(rect) for rect in rects] + elements


def render(record, title):
    width, height = COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (width, height, width, height),
             "<title>%s</title>" % escape(title),
             '<rect width="100%%" height="100%%" fill="%s"/>' % palette_colour(record["bg"]),
             '<g font-family="%s" font-size="%d" xml:space="preserve">' % (FONT, FONT_SIZE)]
    for row in range(ROWS):
        lines += row_elements(row, record["text"][row], record["fg"][row])
    lines += ["</g>", "</svg>"]
    return "\n".join(lines) + "\n"


def pick_screen(transcript, at, nth):
    """The nth screen record (from 1) taken at `at` ("waitKey", "readLine", "clearScreen", ...)."""
    count = 0
    with open(transcript, encoding="utf-8") as lines:
        for line in lines:
            record = json.loads(line)
            if record.get("event") == "screen" and record.get("at") == at:
                count += 1
                if count == nth:
                    return record
    sys.exit("%s: only %d screens at %s, not %d" % (transcript, count, at, nth))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("transcript")
    parser.add_argument("at")
    parser.add_argument("nth", type=int)
    parser.add_argument("out")
    parser.add_argument("--title", default="gourd-feud")
    args = parser.parse_args()
    record = pick_screen(args.transcript, args.at, args.nth)
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(render(record, args.title))


if __name__ == "__main__":
    main()
