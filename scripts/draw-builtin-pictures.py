#!/usr/bin/env python3
"""Draws the pictures the built-in media, brightness, page, profile and knob actions choose by name,
the library pictures of the touch strip's operations and the keyboard lights,
the two icons of the keyboard view's side button, and the application's icon for the desktop
(resources/linux/icons: the SVG and a PNG per hicolor size).

Writes one 144 x 144 SVG per name into the plugin's Images folder under resources/plugins; a name
that carries ".png" is rendered to PNG with ffmpeg (its librsvg decoder), as are the side button's
20 x 92 icons in resources/images. Run it again after a change:

    scripts/draw-builtin-pictures.py

The look follows the name: "_grey" greys it out, the family markers ("Yabbet_", "Yabbetpro_",
"_Yabbetpro", "_sibrowPro", "Luntra_") choose the accent, knob pictures are round.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "plugins")

WHITE = "#ffffff"

# Background, accent and glyph colours by family.
PALETTES = {
    "plain": ("#1b1f2a", "#4fc3f7", WHITE),
    "pro": ("#141a33", "#9575cd", WHITE),
    "sibrow": ("#24201c", "#ff9f43", WHITE),
    "yabbet": ("#16241d", "#66bb6a", WHITE),
    "luntra": ("#26192b", "#f06292", WHITE),
    "grey": ("#26282c", "#6c7078", "#9ea2a8"),
}


def palette(name):
    if "_grey" in name:
        return PALETTES["grey"]
    if name.startswith("Yabbetpro_") or name.startswith("YabbetPro_") or "_Yabbetpro" in name:
        return PALETTES["pro"]
    if "_sibrowPro" in name or "_sibrow_" in name or name.startswith("icon_light_"):
        return PALETTES["sibrow"]
    if name.startswith("Yabbet_"):
        return PALETTES["yabbet"]
    if name.startswith("Luntra_"):
        return PALETTES["luntra"]
    return PALETTES["plain"]


def is_round(name):
    lower = name.lower()
    return any(mark in lower for mark in ("knob", "changepage", "micunmute", "trigger_hotkey", "luntra_")) or (
        name.startswith("Yabbet_btn_media_volume") and name.endswith(".png"))


# Glyphs: SVG fragments drawn in the middle of the picture, fg the glyph colour, ac the accent.
def speaker(fg):
    return f'<path d="M40 60 H54 L72 44 V100 L54 84 H40 Z" fill="{fg}"/>'


def stroke(d, colour, width=7):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def plus(x, y, fg, size=11):
    return stroke(f"M{x - size} {y} H{x + size} M{x} {y - size} V{y + size}", fg, 6)


def minus(x, y, fg, size=11):
    return stroke(f"M{x - size} {y} H{x + size}", fg, 6)


def sun(x, y, r, fg, rays=True):
    parts = [f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fg}"/>']
    if rays:
        d = []
        for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)):
            d.append(f"M{x + dx * (r + 5):.1f} {y + dy * (r + 5):.1f} L{x + dx * (r + 11):.1f} {y + dy * (r + 11):.1f}")
        parts.append(stroke(" ".join(d), fg, 4))
    return "".join(parts)


def keyboard(x, y, fg):
    keys = "".join(f'<rect x="{x - 24 + 12 * i}" y="{y - 6}" width="8" height="6" fill="{fg}"/>' for i in range(5))
    return (f'<rect x="{x - 30}" y="{y - 14}" width="60" height="30" rx="5" fill="none" stroke="{fg}" stroke-width="4"/>'
            + keys + f'<rect x="{x - 16}" y="{y + 4}" width="32" height="5" fill="{fg}"/>')


def triangle(points, fg):
    return f'<path d="M{points[0][0]} {points[0][1]} L{points[1][0]} {points[1][1]} L{points[2][0]} {points[2][1]} Z" fill="{fg}"/>'


def profile_stack(fg, ac):
    return (f'<rect x="50" y="40" width="48" height="40" rx="6" fill="none" stroke="{ac}" stroke-width="5"/>'
            f'<rect x="42" y="50" width="48" height="40" rx="6" fill="#00000000" stroke="{fg}" stroke-width="5"/>')


def arrow(direction, fg, y=104):
    if direction < 0:
        return stroke(f"M92 {y} H52 M64 {y - 10} L52 {y} L64 {y + 10}", fg, 6)
    return stroke(f"M52 {y} H92 M80 {y - 10} L92 {y} L80 {y + 10}", fg, 6)


def circular_arrows(fg, cx=72, cy=72, r=22):
    return (stroke(f"M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r - 4} {cy - 10}", fg, 6)
            + triangle(((cx + r + 6, cy - 18), (cx + r - 2, cy + 2), (cx + r - 14, cy - 12)), fg)
            + stroke(f"M{cx + r} {cy} A{r} {r} 0 0 1 {cx - r + 4} {cy + 10}", fg, 6)
            + triangle(((cx - r - 6, cy + 18), (cx - r + 2, cy - 2), (cx - r + 14, cy + 12)), fg))


def page_glyph(number, fg, ac):
    body = (f'<path d="M50 38 H86 L98 50 V106 H50 Z" fill="none" stroke="{fg}" stroke-width="5" stroke-linejoin="round"/>'
            + stroke("M86 38 V50 H98", fg, 4))
    if number is None:
        return (f'<path d="M42 46 H78 L90 58 V112 H42 Z" fill="none" stroke="{ac}" stroke-width="4" stroke-linejoin="round"/>'
                + body + stroke("M60 78 H88 M80 70 L88 78 L80 86", fg, 5))
    size = 30 if number < 10 else 24
    return body + (f'<text x="74" y="{86 if number < 10 else 84}" font-family="DejaVu Sans" font-size="{size}" '
                   f'font-weight="bold" fill="{ac}" text-anchor="middle">{number}</text>')


def microphone(fg, off):
    glyph = (f'<rect x="60" y="36" width="24" height="44" rx="12" fill="{fg}"/>'
             + stroke("M50 68 A22 22 0 0 0 94 68 M72 90 V104 M60 104 H84", fg, 5))
    if off:
        glyph += stroke("M46 40 L98 104", "#ef5350", 7)
    return glyph


def key_cap_bolt(fg, ac):
    return (f'<rect x="42" y="42" width="60" height="60" rx="10" fill="none" stroke="{fg}" stroke-width="5"/>'
            f'<path d="M78 48 L58 76 H72 L66 96 L88 66 H74 Z" fill="{ac}"/>')


def media(kind, fg, ac):
    if kind == "prev_track":
        return f'<rect x="42" y="48" width="8" height="48" fill="{fg}"/>' + triangle(((98, 48), (98, 96), (54, 72)), fg)
    if kind == "next_track":
        return f'<rect x="94" y="48" width="8" height="48" fill="{fg}"/>' + triangle(((46, 48), (46, 96), (90, 72)), fg)
    if kind == "play_pause":
        return (triangle(((42, 48), (42, 96), (74, 72)), fg) + f'<rect x="82" y="48" width="8" height="48" rx="2" fill="{fg}"/>'
                + f'<rect x="96" y="48" width="8" height="48" rx="2" fill="{fg}"/>')
    if kind == "stop":
        return f'<rect x="48" y="48" width="48" height="48" rx="6" fill="{fg}"/>'
    if kind == "mute":
        return speaker(fg) + stroke("M84 60 L104 84 M104 60 L84 84", ac, 6)
    if kind == "volume_up":
        return speaker(fg) + plus(94, 72, ac)
    if kind == "volume_down":
        return speaker(fg) + minus(94, 72, ac)
    if kind == "volume":
        return speaker(fg) + stroke("M82 60 A16 16 0 0 1 82 84 M90 50 A28 28 0 0 1 90 94", ac, 5)
    if kind == "brightness_up":
        return sun(64, 72, 12, fg) + plus(100, 48, ac, 8)
    if kind == "brightness_down":
        return sun(64, 72, 9, fg) + minus(100, 48, ac, 8)
    if kind in ("contrast_up", "contrast_down"):
        glyph = (f'<circle cx="64" cy="76" r="22" fill="none" stroke="{fg}" stroke-width="5"/>'
                 f'<path d="M64 54 A22 22 0 0 1 64 98 Z" fill="{fg}"/>')
        return glyph + (plus(100, 48, ac, 8) if kind.endswith("up") else minus(100, 48, ac, 8))
    if kind == "eject":
        return triangle(((72, 44), (100, 80), (44, 80)), fg) + f'<rect x="44" y="88" width="56" height="9" rx="2" fill="{fg}"/>'
    if kind == "video_mirror":
        return (triangle(((66, 48), (66, 96), (40, 96)), fg) + triangle(((78, 48), (78, 96), (104, 96)), ac)
                + stroke("M72 40 V104", fg, 2))
    if kind == "fast_forward":
        return triangle(((40, 50), (40, 94), (72, 72)), fg) + triangle(((72, 50), (72, 94), (104, 72)), fg)
    if kind == "rewind":
        return triangle(((104, 50), (104, 94), (72, 72)), fg) + triangle(((72, 50), (72, 94), (40, 72)), fg)
    if kind in ("kbdbrightness_up", "kbdbrightness_down"):
        return keyboard(72, 86, fg) + sun(66, 48, 7, fg) + (plus(96, 48, ac, 8) if kind.endswith("up") else minus(96, 48, ac, 8))
    if kind == "kbdbacklight":
        return keyboard(72, 86, fg) + stroke("M72 38 V54 M50 44 L58 58 M94 44 L86 58", ac, 5)
    raise ValueError(kind)


def brightness(kind, fg, ac):
    glyph = f'<rect x="40" y="48" width="52" height="52" rx="10" fill="none" stroke="{fg}" stroke-width="5"/>' + sun(66, 74, 8, fg)
    if kind == "increase":
        return glyph + stroke("M104 76 V42 M94 52 L104 42 L114 52", ac, 6)
    return glyph + stroke("M104 42 V76 M94 66 L104 76 L114 66", ac, 6)


def monitor(fg, y=40, height=50):
    return (f'<rect x="36" y="{y}" width="72" height="{height}" rx="6" fill="none" stroke="{fg}" stroke-width="5"/>'
            + stroke(f"M72 {y + height} V{y + height + 10} M56 {y + height + 12} H88", fg, 5))


def moon(x, y, r, colour, background):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>'
            f'<circle cx="{x + r * 0.45:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.85:.1f}" fill="{background}"/>')


def speed(fg, ac, faster):
    chevrons = "M44 52 L60 72 L44 92 M64 52 L80 72 L64 92"
    return stroke(chevrons, fg, 6) + (plus(100, 72, ac, 10) if faster else minus(100, 72, ac, 10))


# The touch strip's system operations and the keyboard lights, one glyph each.
def system_glyph(kind, fg, ac, background):
    if kind == "dispatchcenter":
        return "".join(f'<rect x="{x}" y="{y}" width="30" height="22" rx="3" fill="none" stroke="{colour}" stroke-width="4"/>'
                       for x, y, colour in ((38, 44, fg), (76, 44, ac), (38, 78, ac), (76, 78, fg)))
    if kind == "focusonsearch":
        return f'<circle cx="64" cy="64" r="20" fill="none" stroke="{fg}" stroke-width="6"/>' + stroke("M79 79 L100 100", ac, 8)
    if kind == "siri":
        bars = ((44, 16), (56, 30), (68, 44), (80, 30), (92, 20), (104, 10))
        return stroke(" ".join(f"M{x} {72 - h // 2} V{72 + h // 2}" for x, h in bars), ac, 6) + stroke("M40 72 H108", fg, 2)
    if kind == "notificationcenter":
        return (f'<path d="M52 90 V68 A20 20 0 0 1 92 68 V90 L98 96 H46 Z" fill="{fg}"/>'
                f'<circle cx="72" cy="102" r="6" fill="{fg}"/><circle cx="96" cy="48" r="8" fill="{ac}"/>')
    if kind == "dndmode":
        return moon(70, 72, 28, fg, background)
    if kind == "screenshot":
        corners = "M40 56 V40 H56 M88 40 H104 V56 M104 88 V104 H88 M56 104 H40 V88"
        return stroke(corners, fg, 6) + f'<circle cx="72" cy="72" r="12" fill="{ac}"/>'
    if kind == "dictation":
        return (f'<rect x="48" y="38" width="20" height="38" rx="10" fill="{fg}"/>'
                + stroke("M40 66 A18 18 0 0 0 76 66 M58 86 V98", fg, 5) + stroke("M86 50 H106 M86 64 H106 M86 78 H100", ac, 5))
    if kind == "inputmethod":
        return (keyboard(72, 90, fg) + f'<text x="72" y="62" font-family="DejaVu Sans" font-size="26" font-weight="bold" '
                f'fill="{ac}" text-anchor="middle">A</text>')
    if kind == "launchpad":
        return "".join(f'<rect x="{42 + 22 * (i % 3)}" y="{42 + 22 * (i // 3)}" width="16" height="16" rx="4" '
                       f'fill="{ac if i == 4 else fg}"/>' for i in range(9))
    if kind == "showdesktop":
        return monitor(fg) + stroke("M72 50 V76 M62 66 L72 76 L82 66", ac, 5)
    if kind == "desktopsaver":
        return monitor(fg) + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{ac}"/>'
                                     for x, y, r in ((54, 56, 4), (76, 52, 3), (90, 70, 4), (62, 76, 3)))
    if kind == "screenlock":
        return (stroke("M58 66 V54 A14 14 0 0 1 86 54 V66", fg, 6)
                + f'<rect x="46" y="66" width="52" height="40" rx="6" fill="{fg}"/><circle cx="72" cy="84" r="6" fill="{ac}"/>')
    if kind == "sleep":
        return (f'<text x="62" y="98" font-family="DejaVu Sans" font-size="46" font-weight="bold" fill="{fg}" '
                f'text-anchor="middle">Z</text><text x="94" y="68" font-family="DejaVu Sans" font-size="26" '
                f'font-weight="bold" fill="{ac}" text-anchor="middle">z</text>')
    if kind in ("increasescreenbrightness", "decreasescreenbrightness"):
        sign = plus(96, 58, ac, 8) if kind.startswith("increase") else minus(96, 58, ac, 8)
        return monitor(fg) + sun(62, 64, 7, fg) + sign
    if kind == "screen.brightness":
        return monitor(fg) + sun(72, 64, 9, ac)
    if kind in ("LED+", "LED-"):
        return key_cap_glow(fg, ac) + (plus(100, 48, ac, 8) if kind == "LED+" else minus(100, 48, ac, 8))
    if kind in ("LEDSPEED+", "LEDSPEED-"):
        return speed(fg, ac, kind.endswith("+"))
    if kind == "LEDMODECHANGE":
        return circular_arrows(fg) + f'<circle cx="72" cy="72" r="8" fill="{ac}"/>'
    if kind == "WinqMac":
        return keyboard(72, 92, fg) + stroke("M48 48 H96 M86 40 L96 48 L86 56 M96 62 H48 M58 54 L48 62 L58 70", ac, 5)
    raise ValueError(kind)


def key_cap_glow(fg, ac):
    return (f'<rect x="44" y="52" width="44" height="44" rx="8" fill="none" stroke="{fg}" stroke-width="5"/>'
            + stroke("M66 34 V42 M42 40 L48 46 M90 40 L84 46", ac, 4))


# The touch strip's media operations draw as the multimedia keys do.
TOUCHBAR_MEDIA = {"previoustrack": "prev_track", "fastrewind": "rewind", "playpause": "play_pause",
                  "fastforward": "fast_forward", "nexttrack": "next_track", "volumeup": "volume_up",
                  "volumedown": "volume_down", "mute": "mute", "volume": "volume"}


def glyph_of(name, fg, ac):
    base = name.replace("_grey", "").replace("_Yabbetpro", "").replace("_sibrowPro", "").replace(".png", "")
    for prefix in ("Yabbetpro_", "YabbetPro_", "Yabbet_", "Luntra_"):
        if base.startswith(prefix):
            base = base[len(prefix):]
    if base.startswith("icon_touchbar_"):
        kind = base[len("icon_touchbar_"):]
        if kind in TOUCHBAR_MEDIA:
            return media(TOUCHBAR_MEDIA[kind], fg, ac)
        return system_glyph(kind, fg, ac, palette(name)[0])
    if base.startswith("icon_light_"):
        return system_glyph(base[len("icon_light_"):], fg, ac, palette(name)[0])
    if base == "volume/btn_media_volume_sibrow_default":
        return media("volume", fg, ac)
    if base.startswith("btn_media_"):
        return media(base[len("btn_media_"):], fg, ac)
    if base.startswith("btn_keybrightness_"):
        return brightness(base[len("btn_keybrightness_"):], fg, ac)
    if base == "changePage":
        return page_glyph(None, fg, ac)
    if base.startswith("changePage"):
        return page_glyph(int(base[len("changePage"):]), fg, ac)
    if base.startswith("page_"):
        return page_glyph(int(base[len("page_"):]), fg, ac)
    if base == "prevProfile":
        return profile_stack(fg, ac) + arrow(-1, fg)
    if base == "nextProfile":
        return profile_stack(fg, ac) + arrow(1, fg)
    if base == "btn_switchProfile":
        return profile_stack(fg, ac) + stroke("M52 104 H92 M80 96 L92 104 L80 112 M64 96 L52 104", fg, 5)
    if base == "btn_switchProfile_knob":
        return circular_arrows(fg) + f'<circle cx="72" cy="72" r="6" fill="{ac}"/>'
    if base in ("btn_custom_trigger_hotkey", "Knob_btn_custom_trigger_hotkey"):
        return key_cap_bolt(fg, ac)
    if base == "micUnmuteDefaultAction":
        return microphone(fg, False)
    if base == "micUnmuteDefaultAction_off":
        return microphone(fg, True)
    raise ValueError(name)


def svg(name):
    background, accent, glyph_colour = palette(name)
    if is_round(name):
        frame = (f'<circle cx="72" cy="72" r="70" fill="{background}"/>'
                 f'<circle cx="72" cy="72" r="62" fill="none" stroke="{accent}" stroke-width="6"/>')
    else:
        frame = (f'<rect width="144" height="144" fill="{background}"/>'
                 f'<rect x="12" y="12" width="120" height="120" rx="22" fill="none" stroke="{accent}" stroke-width="6"/>')
    body = glyph_of(name, glyph_colour, accent)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="144" height="144" viewBox="0 0 144 144">\n'
            f"  {frame}\n  {body}\n</svg>\n")


def forms(bases, suffixes):
    return [base + suffix for base in bases for suffix in suffixes]


MEDIA_KEY = ["prev_track", "play_pause", "next_track", "stop", "mute", "volume_up", "volume_down"]
MEDIA_GREY_ONLY = ["brightness_up", "brightness_down", "contrast_up", "contrast_down", "eject", "video_mirror",
                   "fast_forward", "rewind", "kbdbrightness_up", "kbdbrightness_down", "kbdbacklight"]
KNOB_GROUP = ["Yabbetpro_Knob_btn_custom_trigger_hotkey", "Yabbet_Knob_btn_custom_trigger_hotkey",
              "Yabbet_Knob_btn_custom_trigger_hotkey_grey"]

TOUCHBAR_OPERATIONS = ["dispatchcenter", "focusonsearch", "siri", "notificationcenter", "dndmode", "screenshot",
                       "dictation", "inputmethod", "launchpad", "showdesktop", "desktopsaver", "screenlock", "sleep",
                       "increasescreenbrightness", "decreasescreenbrightness", "previoustrack", "fastrewind",
                       "playpause", "fastforward", "nexttrack", "volumeup", "volumedown", "mute", "volume",
                       "screen.brightness"]

PICTURES = {
    "com.verrow.orvane.system.multimedia.ovPlugin":
        forms(["btn_media_" + b for b in MEDIA_KEY], ["", "_Yabbetpro", "_grey"])
        + forms(["btn_media_" + b for b in MEDIA_GREY_ONLY], ["", "_grey"])
        + ["btn_media_volume", "btn_media_volume_grey", "Yabbet_btn_media_volume", "Yabbet_btn_media_volume_grey",
           "Yabbetpro_btn_media_volume", "Yabbet_btn_media_volume.png", "Yabbet_btn_media_volume_grey.png",
           "Yabbet_btn_media_play_pause", "Yabbet_btn_media_play_pause_grey", "Yabbetpro_btn_media_play_pause"],
    "com.verrow.orvane.device.brightness.ovPlugin":
        forms(["btn_keybrightness_increase", "btn_keybrightness_decrease"], ["", "_Yabbetpro", "_grey", "_Yabbetpro_grey"])
        + ["Yabbet_btn_keybrightness_increase", "Yabbet_btn_keybrightness_increase_grey",
           "Yabbetpro_btn_keybrightness_increase", "Luntra_btn_keybrightness_increase"],
    "com.verrow.orvane.page.ovPlugin":
        ["changePage", "changePage_grey"] + [f"page_{n}" for n in range(1, 11)]
        + forms([f"Yabbet_changePage{n}" for n in range(1, 11)], ["", "_grey"])
        + forms([f"Yabbetpro_changePage{n}" for n in range(1, 11)], ["", "_grey"]),
    "com.verrow.orvane.profile.rotate.ovPlugin":
        ["Yabbet_btn_switchProfile_knob", "btn_switchProfile_knob_Yabbetpro", "btn_switchProfile_knob_sibrowPro",
         "btn_switchProfile_knob"]
        + forms(["prevProfile", "nextProfile", "btn_switchProfile"], ["", "_sibrowPro", "_Yabbetpro"]),
    "com.verrow.orvane.system.KnobOperatingGroup.ovPlugin": KNOB_GROUP,
    # Knob group items are mostly hotkeys, whose pictures come from the hotkey plugin.
    "com.verrow.orvane.system.hotkey.ovPlugin": ["Yabbet_btn_custom_trigger_hotkey"] + KNOB_GROUP,
    "com.verrow.orvane.touchbar.ovPlugin":
        ["icon_touchbar_" + kind for kind in TOUCHBAR_OPERATIONS] + ["volume/btn_media_volume_sibrow_default"],
    "com.verrow.orvane.device.sibrowproLED+-.ovPlugin":
        ["icon_light_" + kind for kind in ("LED+", "LED-", "LEDSPEED+", "LEDSPEED-", "LEDMODECHANGE", "WinqMac")],
    "com.verrow.orvane.quickcontrol.ovPlugin":
        ["Yabbet_micUnmuteDefaultAction.png", "Yabbet_micUnmuteDefaultAction_off", "YabbetPro_micUnmuteDefaultAction",
         "YabbetPro_micUnmuteDefaultAction_off"],
}


# The side button: a slim bar with a chevron, pointing outwards to widen (1) or inwards to narrow (2).
def side_button(widen):
    tip, back = (13, 7) if widen else (7, 13)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="92" viewBox="0 0 20 92">\n'
            '  <rect x="1" y="1" width="18" height="90" rx="6" fill="#2d2f36" stroke="#5a5e68" stroke-width="2"/>\n'
            f'  <path d="M{back} 34 L{tip} 46 L{back} 58" fill="none" stroke="#e8eaed" stroke-width="3" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n</svg>\n')


# The application's icon: a key-pad of six lit keys on a dark rounded body, drawn at size pixels.
def app_icon(size):
    keys = []
    colours = ["#4fc3f7", "#66bb6a", "#ff9f43", "#9575cd", "#f06292", "#ffd54f"]
    for index, colour in enumerate(colours):
        x = 34 + (index % 3) * 66
        y = 68 + (index // 3) * 66
        keys.append(f'  <rect x="{x}" y="{y}" width="56" height="56" rx="10" fill="{colour}"/>\n')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 256 256">\n'
            '  <rect x="8" y="36" width="240" height="184" rx="32" fill="#1b1f2a" stroke="#5a5e68" stroke-width="6"/>\n'
            + "".join(keys) + '</svg>\n')


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def render_png(text, target):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as source:
        source.write(text)
    try:
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", source.name, "-frames:v", "1", "-pix_fmt", "rgba", target],
                       check=True)
    finally:
        os.unlink(source.name)


def write(folder, name):
    text = svg(name)
    if name.endswith(".png"):
        render_png(text, os.path.join(folder, name))
        return
    os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def main():
    count = 0
    for plugin, names in PICTURES.items():
        folder = os.path.join(ROOT, plugin, "Images")
        os.makedirs(folder, exist_ok=True)
        for name in names:
            write(folder, name)
            count += 1
    images = os.path.join(ROOT, "..", "images")
    render_png(side_button(True), os.path.join(images, "Fendra_btn1.png"))
    render_png(side_button(False), os.path.join(images, "Fendra_btn2.png"))
    count += 2
    icons = os.path.join(ROOT, "..", "linux", "icons")
    os.makedirs(icons, exist_ok=True)
    with open(os.path.join(icons, "orvane.svg"), "w", encoding="utf-8") as out:
        out.write(app_icon(256))
    for size in ICON_SIZES:
        render_png(app_icon(size), os.path.join(icons, f"orvane-{size}.png"))
    count += 1 + len(ICON_SIZES)
    print(f"{count} pictures drawn", file=sys.stderr)


if __name__ == "__main__":
    main()
