#!/usr/bin/env python3
"""Writes the mini-games' SVG art (games list, colouring pictures, tools, hats, stickers) into
assets/art/minigames. Flat pastel shapes with dark warm outlines; only what the game's SVG loader
handles (paths, circles, ellipses, rects, round strokes, plain #rrggbb colours)."""
import math
import os

INK = "#5a3a2a"
ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "art", "minigames")


def write(rel, w, h, body):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def star_path(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def circle_path(cx, cy, r):
    return f"M{cx - r} {cy} A{r} {r} 0 1 0 {cx + r} {cy} A{r} {r} 0 1 0 {cx - r} {cy} Z"


def ellipse_path(cx, cy, rx, ry):
    return f"M{cx - rx} {cy} A{rx} {ry} 0 1 0 {cx + rx} {cy} A{rx} {ry} 0 1 0 {cx - rx} {cy} Z"


# --- Colouring pictures: parts (one fill colour each, the paint masks) and line art ------------------
PW, PH = 1000, 750


def part_colour(k):
    # Part k is told apart by its red channel alone: 12 + 20 k, well apart from its neighbours.
    return f"#{12 + 20 * k:02x}80c0"


PICTURES = {
    "picture_cat": [
        f"M0 0 L{PW} 0 L{PW} {PH} L0 {PH} Z",                                   # sky
        f"M0 560 Q250 500 500 550 Q750 600 {PW} 540 L{PW} {PH} L0 {PH} Z",       # grass
        circle_path(860, 120, 70),                                              # sun
        "M600 560 Q760 520 740 380 Q735 350 760 345 Q790 350 780 390 Q790 580 610 610 Z",  # tail
        ellipse_path(470, 520, 170, 140),                                       # body
        "M330 190 L350 60 L440 150 Z",                                          # left ear
        "M560 150 L650 60 L670 190 Z",                                          # right ear
        ellipse_path(500, 250, 180, 140),                                       # head
        ellipse_path(430, 240, 30, 38),                                         # left eye
        ellipse_path(570, 240, 30, 38),                                         # right eye
        "M475 300 L525 300 L500 330 Z",                                         # nose
    ],
    "picture_house": [
        f"M0 0 L{PW} 0 L{PW} {PH} L0 {PH} Z",
        f"M0 600 Q500 560 {PW} 600 L{PW} {PH} L0 {PH} Z",
        circle_path(130, 120, 75),
        "M300 330 L640 330 L640 620 L300 620 Z",                                # wall
        "M260 340 L470 150 L680 340 Z",                                         # roof
        "M430 470 L510 470 L510 620 L430 620 Z",                                # door
        "M335 390 L405 390 L405 450 L335 450 Z",                                # window
        "M540 390 L610 390 L610 450 L540 450 Z",                                # window
        "M790 460 L830 460 L830 620 L790 620 Z",                                # trunk
        circle_path(810, 390, 100),                                             # crown
        "M60 230 Q100 190 150 220 Q200 180 250 225 Q290 240 250 270 L70 270 Q30 260 60 230 Z",  # cloud
    ],
    "picture_fish": [
        f"M0 0 L{PW} 0 L{PW} {PH} L0 {PH} Z",                                   # water
        f"M0 660 Q250 620 500 660 Q750 700 {PW} 650 L{PW} {PH} L0 {PH} Z",       # sand
        "M110 660 Q60 540 120 460 Q160 400 120 330 Q190 400 160 470 Q110 560 170 660 Z",  # seaweed
        "M700 360 L880 230 L860 360 L880 490 Z",                                # tail
        "M450 235 Q520 110 610 250 Z",                                          # top fin
        "M460 485 Q520 600 590 470 Z",                                          # bottom fin
        ellipse_path(500, 360, 230, 150),                                       # body
        circle_path(380, 330, 40),                                              # eye
        circle_path(230, 170, 30),                                              # bubble
        circle_path(180, 90, 20),                                               # bubble
        "M560 300 Q600 360 560 420 Q620 360 560 300 Z",                         # stripe
    ],
    "picture_flower": [
        f"M0 0 L{PW} 0 L{PW} {PH} L0 {PH} Z",
        f"M0 620 Q500 590 {PW} 620 L{PW} {PH} L0 {PH} Z",
        "M485 330 L515 330 L515 640 L485 640 Z",                                # stem
        "M515 520 Q620 430 700 480 Q620 570 515 550 Z",                         # leaf
    ] + [circle_path(500 + 115 * math.cos(math.radians(a)), 240 + 115 * math.sin(math.radians(a)), 75)
         for a in range(-90, 270, 72)] + [
        circle_path(500, 240, 70),                                              # centre
        "M800 200 Q730 100 690 170 Q700 230 800 215 Z",                         # wing
        "M800 200 Q870 100 910 170 Q900 230 800 215 Z",                         # wing
    ],
}


def write_pictures():
    for name, parts in PICTURES.items():
        fills = "\n".join(f'<path d="{d}" fill="{part_colour(k)}"/>' for k, d in enumerate(parts))
        write(f"coloring/{name}_parts.svg", PW, PH, fills)
        # Each part white with its outline, in the parts' order: a later part hides the outline of
        # what lies under it. The game keys the white out, leaving only the visible lines.
        lines = "\n".join(
            f'<path d="{d}" fill="#ffffff" stroke="{INK}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>'
            if k else f'<path d="{d}" fill="#ffffff"/>' for k, d in enumerate(parts))
        frame = f'<path d="M4 4 L{PW - 4} 4 L{PW - 4} {PH - 4} L4 {PH - 4} Z" fill="none" stroke="{INK}" stroke-width="8"/>'
        write(f"coloring/{name}_lines.svg", PW, PH, lines + "\n" + frame)
    return {name: len(parts) for name, parts in PICTURES.items()}


# --- Round buttons with an icon ----------------------------------------------------------------------
def round_button(rel, face, edge, icon):
    write(rel, 200, 200, f"""
<circle cx="100" cy="100" r="92" fill="{edge}" stroke="{INK}" stroke-width="7"/>
<circle cx="100" cy="95" r="80" fill="{face}"/>
<ellipse cx="96" cy="52" rx="48" ry="22" fill="#ffffff" fill-opacity="0.3"/>
{icon}""")


def write_tools():
    round_button("tool_brush.svg", "#fde3a7", "#e7a948", f"""
<path d="M62 150 Q50 130 70 118 L84 132 Q80 152 62 150 Z" fill="#ff7387" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M78 114 L140 52 Q150 46 154 56 L92 128 Z" fill="#c98b5a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>""")
    round_button("tool_bucket.svg", "#c8ecff", "#6ab7e6", f"""
<path d="M58 80 L142 80 L130 152 Q100 162 70 152 Z" fill="#9bd8ff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<ellipse cx="100" cy="80" rx="42" ry="12" fill="#ff7387" stroke="{INK}" stroke-width="6"/>
<path d="M66 76 Q100 30 134 76" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
<path d="M142 86 Q160 110 150 130 Q140 120 142 86 Z" fill="#ff7387" stroke="{INK}" stroke-width="5"/>""")
    round_button("tool_eraser.svg", "#ffd9e4", "#f08aa8", f"""
<path d="M50 128 L104 70 L150 112 L110 154 L72 154 Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M50 128 L80 96 L126 138 L110 154 L72 154 Z" fill="#ff9fb8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>""")
    round_button("tool_clear.svg", "#e8e0ff", "#a38be0", f"""
<path d="M66 78 L134 78 L126 152 L74 152 Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M56 70 L144 70" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
<path d="M86 62 L114 62" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
<path d="M90 92 L92 138 M110 92 L108 138" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>""")
    round_button("button_done.svg", "#c9f5b0", "#5cc55a", f"""
<path d="M58 102 L88 134 L146 70" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M58 102 L88 134 L146 70" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>""")
    round_button("button_send.svg", "#ffe7a8", "#f0b84a", f"""
<path d="M50 70 L150 70 L150 136 L50 136 Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M50 70 L100 110 L150 70" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="{star_path(150, 62, 20, 9)}" fill="#ff7387" stroke="{INK}" stroke-width="4"/>""")
    round_button("button_add_coins.svg", "#ffe7a8", "#f0b84a", f"""
<path d="M100 56 L100 144 M56 100 L144 100" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>
<path d="M100 56 L100 144 M56 100 L144 100" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>""")
    round_button("button_home.svg", "#c8ecff", "#6ab7e6", f"""
<path d="M50 104 L100 58 L150 104 L136 104 L136 148 L64 148 L64 104 Z" fill="#ffffff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
<path d="M90 148 L90 118 L110 118 L110 148" fill="#ff9fb8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>""")
    write("swatch.svg", 120, 120, f"""
<path d="M60 8 Q100 10 110 50 Q116 96 70 110 Q24 118 10 74 Q2 28 60 8 Z" fill="#ffffff" stroke="{INK}" stroke-width="6"/>
<ellipse cx="48" cy="36" rx="18" ry="10" fill="#ffffff" fill-opacity="0.5"/>""")
    write("palette_mark.svg", 140, 140, f"""
<circle cx="70" cy="70" r="62" fill="none" stroke="#ffffff" stroke-width="12"/>
<circle cx="70" cy="70" r="62" fill="none" stroke="{INK}" stroke-width="5"/>""")
    write("tool_mark.svg", 200, 200, f"""
<circle cx="100" cy="100" r="96" fill="none" stroke="#ffd45c" stroke-width="10"/>""")
    write("game_card.svg", 420, 250, f"""
<rect x="6" y="6" width="408" height="238" rx="36" ry="36" fill="#fff5e1" stroke="{INK}" stroke-width="7"/>
<rect x="20" y="20" width="380" height="90" rx="26" ry="26" fill="#ffffff" fill-opacity="0.6"/>""")
    write("lock.svg", 120, 140, f"""
<path d="M30 64 L30 44 Q30 10 60 10 Q90 10 90 44 L90 64" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>
<rect x="14" y="60" width="92" height="72" rx="16" ry="16" fill="#ffd45c" stroke="{INK}" stroke-width="7"/>
<circle cx="60" cy="92" r="10" fill="{INK}"/>
<path d="M60 96 L60 114" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>""")
    write("badge.svg", 100, 100, f"""
<circle cx="50" cy="50" r="45" fill="#ff7387" stroke="{INK}" stroke-width="6"/>
<circle cx="50" cy="50" r="34" fill="#ffffff"/>""")
    write("background.svg", 1920, 1080, f"""
<rect x="0" y="0" width="1920" height="1080" fill="#cdeefd"/>
<circle cx="200" cy="180" r="120" fill="#e4f6ff"/>
<circle cx="1700" cy="900" r="200" fill="#e4f6ff"/>
<circle cx="1650" cy="160" r="70" fill="#fff1c9"/>
<circle cx="320" cy="920" r="90" fill="#fde3ef"/>""")


def write_game_pictures():
    write("game_drawing.svg", 300, 220, f"""
<rect x="30" y="20" width="200" height="170" rx="14" fill="#ffffff" stroke="{INK}" stroke-width="7"/>
<circle cx="95" cy="90" r="38" fill="#ffd45c" stroke="{INK}" stroke-width="6"/>
<path d="M50 170 Q110 120 200 170 Z" fill="#8fdc7a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M190 196 Q176 176 196 164 L210 178 Q206 198 190 196 Z" fill="#ff7387" stroke="{INK}" stroke-width="5"/>
<path d="M204 160 L270 94 Q280 88 284 98 L218 174 Z" fill="#c98b5a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>""")
    write("game_postcard.svg", 300, 220, f"""
<path d="M60 170 Q150 40 240 170 Z" fill="#b79cff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
<ellipse cx="150" cy="172" rx="120" ry="24" fill="#8f6fe0" stroke="{INK}" stroke-width="7"/>
<path d="{star_path(150, 110, 30, 13)}" fill="#ffd45c" stroke="{INK}" stroke-width="5"/>
<circle cx="102" cy="146" r="12" fill="#ff7387" stroke="{INK}" stroke-width="4"/>
<circle cx="198" cy="146" r="12" fill="#8fdc7a" stroke="{INK}" stroke-width="4"/>""")
    write("game_jumper.svg", 300, 220, f"""
<rect x="40" y="170" width="110" height="24" rx="12" fill="#8fdc7a" stroke="{INK}" stroke-width="6"/>
<rect x="160" y="100" width="110" height="24" rx="12" fill="#9bd8ff" stroke="{INK}" stroke-width="6"/>
<circle cx="150" cy="70" r="34" fill="#ffd9a8" stroke="{INK}" stroke-width="6"/>
<path d="M120 120 Q150 140 180 120" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
<path d="M150 110 L150 150" stroke="{INK}" stroke-width="5" stroke-dasharray="6 8" stroke-linecap="round"/>""")
    write("game_basketball.svg", 300, 220, f"""
<circle cx="120" cy="120" r="70" fill="#ff9d4d" stroke="{INK}" stroke-width="7"/>
<path d="M50 120 L190 120 M120 50 L120 190 M70 70 Q120 120 70 170 M170 70 Q120 120 170 170" fill="none" stroke="{INK}" stroke-width="5"/>
<rect x="210" y="40" width="70" height="10" rx="5" fill="#ff7387" stroke="{INK}" stroke-width="5"/>
<path d="M215 50 L230 100 L260 100 L275 50" fill="none" stroke="#ffffff" stroke-width="5"/>""")


# --- Hats (the decorating canvas is 640 x 480) ----------------------------------------------------------
HATS = [
    ("hat1", "#ff9fb8", "party cone", lambda c: f"""
<path d="M320 60 L450 400 L190 400 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<path d="M255 230 L385 230 M225 320 L415 320" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>
<circle cx="320" cy="60" r="32" fill="#ffd45c" stroke="{INK}" stroke-width="8"/>"""),
    ("hat2", "#9bd8ff", "beanie", lambda c: f"""
<path d="M150 360 Q150 120 320 120 Q490 120 490 360 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<rect x="130" y="330" width="380" height="70" rx="30" fill="#ffffff" stroke="{INK}" stroke-width="10"/>
<circle cx="320" cy="105" r="40" fill="#ffffff" stroke="{INK}" stroke-width="9"/>"""),
    ("hat3", "#ffd45c", "crown", lambda c: f"""
<path d="M150 400 L130 150 L230 260 L320 110 L410 260 L510 150 L490 400 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<circle cx="320" cy="320" r="26" fill="#ff7387" stroke="{INK}" stroke-width="7"/>
<circle cx="220" cy="340" r="18" fill="#8fdc7a" stroke="{INK}" stroke-width="6"/>
<circle cx="420" cy="340" r="18" fill="#9bd8ff" stroke="{INK}" stroke-width="6"/>"""),
    ("hat4", "#c98b5a", "cowboy hat", lambda c: f"""
<path d="M60 340 Q320 440 580 340 Q560 400 320 420 Q80 400 60 340 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<path d="M200 350 Q190 160 260 150 Q320 190 380 150 Q450 160 440 350 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<path d="M205 300 Q320 330 435 300" fill="none" stroke="#ff7387" stroke-width="22"/>"""),
    ("hat5", "#b79cff", "wizard hat", lambda c: f"""
<path d="M100 380 Q320 440 540 380 Q520 420 320 430 Q120 420 100 380 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<path d="M190 385 Q300 250 330 50 Q380 220 450 385 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<path d="{star_path(320, 280, 40, 17)}" fill="#ffd45c" stroke="{INK}" stroke-width="6"/>"""),
    ("hat6", "#8fdc7a", "sun hat", lambda c: f"""
<ellipse cx="320" cy="360" rx="280" ry="70" fill="{c}" stroke="{INK}" stroke-width="10"/>
<path d="M190 360 Q190 170 320 170 Q450 170 450 360 Z" fill="{c}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<path d="M192 320 Q320 350 448 320" fill="none" stroke="#ffd45c" stroke-width="24"/>
<circle cx="420" cy="315" r="30" fill="#ff9fb8" stroke="{INK}" stroke-width="7"/>"""),
]


def write_hats():
    for name, colour, _, body in HATS:
        write(f"hats/{name}.svg", 640, 480, body(colour))


# --- Stickers (160 x 160) ---------------------------------------------------------------------------
def write_stickers():
    s = {}
    s["star"] = f'<path d="{star_path(80, 84, 70, 30)}" fill="#ffd45c" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s["heart"] = f'<path d="M80 140 Q10 90 20 50 Q32 14 80 44 Q128 14 140 50 Q150 90 80 140 Z" fill="#ff7387" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s["flower"] = "".join(f'<circle cx="{80 + 40 * math.cos(math.radians(a)):.1f}" cy="{80 + 40 * math.sin(math.radians(a)):.1f}" r="30" fill="#ff9fb8" stroke="{INK}" stroke-width="6"/>' for a in range(0, 360, 72)) + f'<circle cx="80" cy="80" r="26" fill="#ffd45c" stroke="{INK}" stroke-width="6"/>'
    s["moon"] = f'<path d="M100 18 Q30 30 34 90 Q44 146 110 140 Q60 120 62 78 Q66 36 100 18 Z" fill="#fff1a8" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s["sun"] = f'<path d="{star_path(80, 80, 72, 50, 12)}" fill="#ffb347" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/><circle cx="80" cy="80" r="42" fill="#ffd45c" stroke="{INK}" stroke-width="6"/>'
    s["rainbow"] = "".join(f'<path d="M{14 + 12 * i} 130 A{66 - 12 * i} {66 - 12 * i} 0 0 1 {146 - 12 * i} 130" fill="none" stroke="{c}" stroke-width="13"/>' for i, c in enumerate(["#ff7387", "#ffb347", "#ffd45c", "#8fdc7a", "#9bd8ff"])) + f'<path d="M8 130 A72 72 0 0 1 152 130" fill="none" stroke="{INK}" stroke-width="5"/>'
    s["bow"] = f'<path d="M80 80 L20 40 Q8 80 20 120 Z M80 80 L140 40 Q152 80 140 120 Z" fill="#b79cff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/><circle cx="80" cy="80" r="18" fill="#8f6fe0" stroke="{INK}" stroke-width="6"/>'
    s["feather"] = f'<path d="M40 140 Q30 60 120 16 Q140 90 40 140 Z" fill="#9bd8ff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/><path d="M40 140 Q80 80 118 22" fill="none" stroke="{INK}" stroke-width="5"/>'
    s["diamond"] = f'<path d="M40 40 L120 40 L148 72 L80 146 L12 72 Z" fill="#c8ecff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/><path d="M12 72 L148 72 M56 40 L80 146 L104 40" fill="none" stroke="{INK}" stroke-width="4"/>'
    s["cherry"] = f'<path d="M56 110 Q70 50 110 20 M104 110 Q100 60 110 20" fill="none" stroke="#3f9a46" stroke-width="8" stroke-linecap="round"/><circle cx="52" cy="112" r="30" fill="#ff5a6e" stroke="{INK}" stroke-width="6"/><circle cx="108" cy="116" r="30" fill="#ff5a6e" stroke="{INK}" stroke-width="6"/>'
    s["butterfly"] = f'<path d="M80 80 Q30 10 16 60 Q20 96 80 84 Q30 100 40 136 Q70 140 80 84 Q90 140 120 136 Q130 100 80 84 Q140 96 144 60 Q130 10 80 80 Z" fill="#ffb347" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/><path d="M80 50 L80 120" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
    s["note"] = f'<path d="M60 120 L60 30 L130 16 L130 104" fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/><ellipse cx="44" cy="122" rx="24" ry="18" fill="#8f6fe0" stroke="{INK}" stroke-width="6"/><ellipse cx="114" cy="106" rx="24" ry="18" fill="#8f6fe0" stroke="{INK}" stroke-width="6"/>'
    s["dots"] = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="5"/>' for x, y, r, c in [(50, 50, 28, "#ff7387"), (110, 60, 22, "#8fdc7a"), (70, 112, 24, "#9bd8ff"), (124, 118, 16, "#ffd45c")])
    s["leaf"] = f'<path d="M20 140 Q20 30 140 20 Q140 130 20 140 Z" fill="#8fdc7a" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/><path d="M20 140 Q70 80 130 30" fill="none" stroke="{INK}" stroke-width="5"/>'
    s["cloud"] = f'<path d="M30 120 Q4 116 14 88 Q20 66 46 70 Q50 30 90 36 Q122 40 124 70 Q154 70 150 100 Q146 122 120 120 Z" fill="#ffffff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s["bolt"] = f'<path d="M96 10 L34 92 L76 92 L58 150 L128 62 L86 62 Z" fill="#ffd45c" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s["paw"] = f'<ellipse cx="80" cy="108" rx="36" ry="30" fill="#ff9fb8" stroke="{INK}" stroke-width="6"/>' + "".join(f'<circle cx="{x}" cy="{y}" r="15" fill="#ff9fb8" stroke="{INK}" stroke-width="5"/>' for x, y in [(36, 66), (64, 44), (96, 44), (124, 66)])
    s["candy"] = f'<path d="M30 80 L6 56 L6 104 Z M130 80 L154 56 L154 104 Z" fill="#ff9fb8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/><circle cx="80" cy="80" r="46" fill="#9bd8ff" stroke="{INK}" stroke-width="7"/><path d="M50 60 Q80 90 110 60" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>'
    for name, body in s.items():
        write(f"stickers/{name}.svg", 160, 160, body)
    return list(s.keys())


if __name__ == "__main__":
    counts = write_pictures()
    write_tools()
    write_game_pictures()
    write_hats()
    names = write_stickers()
    print("pictures", counts)
    print("stickers", names)
