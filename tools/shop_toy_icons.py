#!/usr/bin/env python3
"""Writes the shop's pictures of the toys made of several parts (assets/art/shop/toy_*.svg) from the
toys' own part pictures, laid out as the toy templates stand them. Run from the repository root after
changing a part; the written files are committed."""
import re

TOYS = "assets/art/toys/"


def body(name, colour=None):
    """The inside of a part's <svg>, and its width and height; a tinted part gets its white fill."""
    text = open(TOYS + name + ".svg").read()
    w, h = (float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', text).groups())
    inner = text[text.index(">") + 1:text.rindex("</svg>")].strip()
    if colour:
        inner = inner.replace('fill="#ffffff"', 'fill="%s"' % colour, 1)
    return inner, w, h


def place(name, x, y, w=None, h=None, colour=None):
    """The part with its top left at (x, y), scaled to w x h."""
    inner, pw, ph = body(name, colour)
    sx, sy = (w or pw) / pw, (h or ph) / ph
    return '<g transform="translate(%g %g) scale(%g %g)">\n%s\n</g>' % (x, y, sx, sy, inner)


def write(name, w, h, parts):
    with open("assets/art/shop/%s.svg" % name, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        f.write("\n".join(parts) + "\n</svg>\n")


write("toy_skate", 160, 72, [place("skate_wheel", 30, 40), place("skate_wheel", 106, 40), place("skate_deck", 10, 24)])
write("toy_cannon", 220, 230, [place("cannon_barrel", 60, 0), place("cannon_base", 10, 120)])
write("toy_seesaw", 340, 130, [place("seesaw_base", 110, 60), place("seesaw_board", 0, 16)])
# The templates' numbers, 100 pixels a unit: bars 0.27 wide, 0.95 - 0.04 i high, centred 0.62 above
# the frame's foot at x = -1.35 + 0.3 i; the drums likewise.
BARS = ["#f7a8b8", "#f9c09a", "#fbe08a", "#c8e89a", "#a8d8c0", "#8fd3e8", "#a8b8f0", "#c8a8e8", "#f0b0d8", "#f7a8b8"]
bars = []
for i, c in enumerate(BARS):
    bh = 95 - 4 * i
    bars.append(place("xylophone_bar", 170 - 135 + 30 * i - 13.5, 120 - 62 - bh / 2, 27, bh, c))
write("toy_xylophone", 340, 120, [place("xylophone_frame", 0, 0)] + bars)
drums = [(-110, 75, 110, 100, "#f7a8b8"), (0, 70, 95, 87, "#fbe08a"), (110, 75, 85, 78, "#8fd3e8")]
write("toy_drums", 340, 130, [place("drum_stand", 0, 40)] +
      [place("drum", 170 + x - w / 2, 130 - y - h / 2, w, h, c) for x, y, w, h, c in drums])
