#!/usr/bin/env python3
"""Tests of the screenshot renderer: the palette's colours and what a row draws."""

import unittest

import render_svg


class PaletteColour(unittest.TestCase):
    def test_two_bits_each_of_blue_green_red(self):
        cases = [
            (0, "#000000"), (1, "#0000AA"), (2, "#00AA00"), (4, "#AA0000"),
            (8, "#000055"), (16, "#005500"), (32, "#550000"),
            (20, "#AA5500"),  # the palette's brown: red with a third of green
            (57, "#5555FF"), (63, "#FFFFFF"),
        ]
        for value, colour in cases:
            with self.subTest(value=value):
                self.assertEqual(render_svg.palette_colour(value), colour)


class RowElements(unittest.TestCase):
    def row(self, text, colours):
        return render_svg.row_elements(0, text.ljust(80), colours.ljust(80, "0"))

    def test_blanks_and_colour_zero_show_only_the_background(self):
        self.assertEqual(self.row("  ab", "0000"), [])

    def test_a_run_of_one_colour_is_one_text_at_its_cells(self):
        self.assertEqual(self.row(" ab", "0ff"), ['<text x="10 20" y="15" fill="#FFFFFF">ab</text>'])

    def test_blinking_colours_draw_as_their_steady_colour(self):
        self.assertEqual(self.row("a", "v"), ['<text x="0" y="15" fill="#FFFFFF">a</text>'])

    def test_blocks_join_into_rectangles_and_shades_keep_their_opacity(self):
        self.assertEqual(self.row("██▀▀░", "44444"), [
            '<rect x="0" y="0" width="20" height="20" fill="#AA0000"/>',
            '<rect x="20" y="0" width="20" height="10" fill="#AA0000"/>',
            '<rect x="40" y="0" width="10" height="20" fill="#AA0000" fill-opacity="0.25"/>',
        ])

    def test_text_is_escaped(self):
        self.assertEqual(self.row("<&", "77"), ['<text x="0 10" y="15" fill="#AAAAAA">&lt;&amp;</text>'])


if __name__ == "__main__":
    unittest.main()
