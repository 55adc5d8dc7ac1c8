#!/usr/bin/env python3
"""Draws the pictures of the dial pod's panel (its page buttons, the dial pod, the action ring, the
key badge and the ring's close button), of the "Pomdrel" keyboard's function-key window (the
F1 to F12 keys, white and blue, and the marks of its function list), of the magnetic-key
calibration (the mark on the key to hold and the title icon), as PNG files, and the three scene
buttons (previous, default and next scene: the Plonda's small keys, the Luntra's scene pictures), as
JPEG files on the views' ground, in resources/images.
Run it again after a change:

    scripts/draw-model-pictures.py
"""
import importlib.util
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "images")

spec = importlib.util.spec_from_file_location("builtin_pictures", os.path.join(HERE, "draw-builtin-pictures.py"))
builtin_pictures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(builtin_pictures)
render_png = builtin_pictures.render_png

BLUE = "#1e88ff"
GREY = "#8a8f98"
DARK = "#2b2d33"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


# The page buttons: a 50 x 50 tile with the page's glyph, blue when selected.
def mode_button(glyph, selected):
    colour = BLUE if selected else GREY
    frame = f'  <rect x="2" y="2" width="46" height="46" rx="10" fill="{DARK}" stroke="{colour}" stroke-width="2"/>\n'
    return svg(50, 50, frame + glyph(colour))


def ring_glyph(colour):
    dots = "".join(f'  <circle cx="{25 + 13 * c}" cy="{25 + 13 * s}" r="3" fill="{colour}"/>\n'
                   for c, s in [(0, -1), (-0.7071, -0.7071), (-1, 0), (-0.7071, 0.7071), (0, 1), (0.7071, 0.7071),
                                (1, 0), (0.7071, -0.7071)])
    return f'  <circle cx="25" cy="25" r="13" fill="none" stroke="{colour}" stroke-width="1.5"/>\n' + dots


def dialpod_glyph(colour):
    return (f'  <rect x="11" y="11" width="28" height="28" rx="6" fill="none" stroke="{colour}" stroke-width="2"/>\n'
            f'  <circle cx="25" cy="25" r="8" fill="{colour}"/>\n'
            f'  <circle cx="34" cy="16" r="2.5" fill="{colour}"/>\n')


def keyboard_glyph(colour):
    keys = "".join(f'  <rect x="{12 + 9 * c}" y="{15 + 8 * r}" width="7" height="6" rx="1.5" fill="{colour}"/>\n'
                   for r in range(3) for c in range(3))
    return keys


# The dial pod as the page shows it: a rounded body, its big dial in the middle, the small knob and
# the marks of its keys.
def dialpod_device():
    body = ('  <rect x="40" y="40" width="270" height="270" rx="48" fill="#1d1f24" stroke="#4a4e57" stroke-width="4"/>\n'
            '  <circle cx="175" cy="185" r="92" fill="#2a2d34" stroke="#5d626d" stroke-width="6"/>\n'
            '  <circle cx="175" cy="185" r="70" fill="#23262c"/>\n'
            '  <rect x="171" y="101" width="8" height="26" rx="4" fill="#9ea3ad"/>\n'
            '  <circle cx="268" cy="84" r="20" fill="#2a2d34" stroke="#5d626d" stroke-width="4"/>\n'
            '  <circle cx="80" cy="80" r="11" fill="#3a3e47"/>\n'
            '  <circle cx="80" cy="116" r="11" fill="#3a3e47"/>\n'
            '  <circle cx="80" cy="278" r="11" fill="#3a3e47"/>\n'
            '  <circle cx="270" cy="278" r="11" fill="#3a3e47"/>\n')
    return svg(350, 350, body)


# The action ring: the circle its eight slots sit on, with the centre the overlay closes from.
def ring_device():
    ticks = "".join(f'  <circle cx="{175 + 137 * c:.1f}" cy="{175 + 137 * s:.1f}" r="6" fill="#3b3f48"/>\n'
                    for c, s in [(0, -1), (-0.7071, -0.7071), (-1, 0), (-0.7071, 0.7071), (0, 1), (0.7071, 0.7071),
                                 (1, 0), (0.7071, -0.7071)])
    body = ('  <circle cx="175" cy="175" r="137" fill="none" stroke="#4a4e57" stroke-width="10"/>\n'
            '  <circle cx="175" cy="175" r="60" fill="#1d1f24" stroke="#5d626d" stroke-width="4"/>\n'
            f'  <circle cx="175" cy="175" r="18" fill="{BLUE}"/>\n' + ticks)
    return svg(350, 350, body)


def badge():
    return svg(20, 20, f'  <circle cx="10" cy="10" r="9" fill="{BLUE}"/>\n'
                       '  <path d="M5.5 10.5 L8.5 13.5 L14.5 7" fill="none" stroke="#ffffff" stroke-width="2.2" '
                       'stroke-linecap="round" stroke-linejoin="round"/>\n')


def cancel():
    return svg(25, 25, '  <path d="M7 7 L18 18 M18 7 L7 18" stroke="#111111" stroke-width="3" stroke-linecap="round"/>\n')


# An F-key of the row: its name in a white rounded frame; while its window is open the key is filled
# with the row's blue, its name and frame white, so it reads on the blue the pointer over it gives.
def f_key(number, blue):
    size = 15 if number < 10 else 13
    fill = "#148CD2" if blue else "none"
    return svg(41, 41, f'  <rect x="3" y="3" width="35" height="35" rx="7" fill="{fill}" stroke="#ffffff" stroke-width="2"/>\n'
                       f'  <text x="20.5" y="25.5" font-family="DejaVu Sans" font-size="{size}" font-weight="bold" '
                       f'fill="#ffffff" text-anchor="middle">F{number}</text>\n')


def mark(checked):
    if checked:
        return svg(13, 13, '  <circle cx="6.5" cy="6.5" r="5.5" fill="#01EAD0"/>\n')
    return svg(13, 13, '  <circle cx="6.5" cy="6.5" r="5" fill="none" stroke="#ffffff" stroke-width="1.5"/>\n')


# The key the calibration waits for, drawn over its place in the keypad picture (the key's 24 x 24
# square lies 5 pixels from the left and 1 from the top): lit blue, with a ring and a fingertip.
CALIBRATION_BLUE = "#1688f8"


def press_indicator():
    return svg(42, 42, f'  <rect x="2.75" y="0.75" width="29.5" height="29.5" rx="5" fill="none" stroke="{CALIBRATION_BLUE}" '
                       'stroke-opacity="0.5" stroke-width="1.5"/>\n'
                       f'  <rect x="5" y="1" width="24" height="24" rx="3" fill="{CALIBRATION_BLUE}"/>\n'
                       f'  <circle cx="32" cy="32" r="8.5" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.5"/>\n'
                       f'  <circle cx="32" cy="32" r="5.5" fill="#ffffff" stroke="{CALIBRATION_BLUE}" stroke-width="2"/>\n')


# The title icon of the calibration pages: a magnet in the pages' blue square.
def title_icon():
    return svg(20, 20, '  <rect x="0" y="0" width="20" height="20" rx="5" fill="#5965f2"/>\n'
                       '  <path d="M6 5 L6 10.5 A4 4 0 0 0 14 10.5 L14 5" fill="none" stroke="#ffffff" stroke-width="2.6"/>\n'
                       '  <path d="M4.7 5 L7.3 5 M12.7 5 L15.3 5" stroke="#ffd24a" stroke-width="2.6"/>\n')


# A scene button: a round button on the views' ground, an arrow back or on, or the default scene's dot.
def scene_button(which):
    body = ('  <rect x="0" y="0" width="152" height="152" fill="#232323"/>\n'
            '  <circle cx="76" cy="76" r="72" fill="#2d2d2d" stroke="#474747" stroke-width="4"/>\n')
    if which == 0:
        return svg(152, 152, body + '  <circle cx="76" cy="76" r="19" fill="#c0c0c0"/>\n')
    near, far = (61, 91) if which < 0 else (91, 61)
    return svg(152, 152, body + f'  <path d="M{far} 53 L{near} 76 L{far} 99" fill="none" stroke="#c0c0c0" '
                                'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n')


def render_jpg(text, target):
    png = target + ".png"
    render_png(text, png)
    try:
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", png, "-q:v", "2", target], check=True)
    finally:
        os.unlink(png)


def main():
    orbelk = os.path.join(IMAGES, "OrbelkDevices")
    fkeys = os.path.join(IMAGES, "fkey")
    os.makedirs(orbelk, exist_ok=True)
    os.makedirs(fkeys, exist_ok=True)
    pictures = {}
    for name, glyph in (("Orbelk-Action Ring", ring_glyph), ("Orbelk-Dialpod", dialpod_glyph),
                        ("Orbelk-Keyboard", keyboard_glyph)):
        pictures[os.path.join(orbelk, name + ".png")] = mode_button(glyph, False)
        pictures[os.path.join(orbelk, name + "_Select.png")] = mode_button(glyph, True)
    pictures[os.path.join(orbelk, "Orbelk_Dialpod_Device.png")] = dialpod_device()
    pictures[os.path.join(orbelk, "Orbelk_Action-Ring_device.png")] = ring_device()
    pictures[os.path.join(orbelk, "Orbelk_actionBtn_Settingsed.png")] = badge()
    pictures[os.path.join(orbelk, "Cancel_black.png")] = cancel()
    for number in range(1, 13):
        pictures[os.path.join(fkeys, f"F{number}_white.png")] = f_key(number, False)
        pictures[os.path.join(fkeys, f"F{number}_blue.png")] = f_key(number, True)
    pictures[os.path.join(IMAGES, "pomdrel_checkd.png")] = mark(True)
    pictures[os.path.join(IMAGES, "pomdrel_uncheckd.png")] = mark(False)
    pictures[os.path.join(IMAGES, "kivvel_calibration_press_indicator.png")] = press_indicator()
    pictures[os.path.join(IMAGES, "title_icon.png")] = title_icon()
    for target, text in pictures.items():
        render_png(text, target)
    scenes = {"previousScene.jpg": -1, "defaultScene.jpg": 0, "nextScene.jpg": 1}
    for name, which in scenes.items():
        render_jpg(scene_button(which), os.path.join(IMAGES, name))
    print(f"{len(pictures) + len(scenes)} pictures drawn", file=sys.stderr)


if __name__ == "__main__":
    main()
