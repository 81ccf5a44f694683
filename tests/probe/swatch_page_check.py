#!/usr/bin/env python3
"""The swatch page in a real browser: ovprobe writes the page for the
registered library, headless Chromium renders it in light and in dark mode,
and the pixel at the centre of every square is compared with the colour that
the library answers for that index, in that square's scheme, when asked
directly with the SDK's schemes installed. A COLORREF is 0x00BBGGRR, so a
page that mixed up red and blue would fail here. Each square's label shows
its contrast against its category's background, worked out here again, and
the squares of live system colours name them.

    swatch_page_check.py --build BUILD_DIR --prefix PREFIX [--dll LIBRARY]
"""
import argparse
import html
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checker import Checker  # noqa: E402
from probe_checks import DEFAULT_CATEGORIES, Programs, dll_answers  # noqa: E402
from wine_prefix import WinePrefix, windows_path  # noqa: E402

WIDTH = 1280
TOLERANCE = 2  # per channel, for the renderer's rounding; a swap moves far more

# Appended to a copy of the page to read its layout back; the page itself is
# rendered unchanged for the pixels.
MEASURE = """<pre id="ovprobe-measure"></pre><script>
const css = text => text.match(/\\d+(\\.\\d+)?/g).slice(0, 3).map(Number);
document.getElementById("ovprobe-measure").textContent = JSON.stringify({
  dark: matchMedia("(prefers-color-scheme: dark)").matches,
  height: document.documentElement.scrollHeight,
  page: css(getComputedStyle(document.body).backgroundColor),
  labels: [...document.querySelectorAll(".label")].map(l => css(getComputedStyle(l).color)),
  chips: [...document.querySelectorAll(".chip")].map(chip => {
    const box = chip.getBoundingClientRect();
    return {scheme: chip.closest("[data-scheme]").dataset.scheme,
            category: chip.closest("section").dataset.category,
            index: Number(chip.closest("li").dataset.index),
            label: chip.closest("li").querySelector(".label").innerText,
            x: box.x, y: box.y, width: box.width, height: box.height};
  })});
</script>"""


def chromium_command(profile, dark):
    binary = shutil.which("chromium") or shutil.which("chromium-browser")
    if binary is None:
        raise SystemExit("chromium is not installed (Debian package chromium)")
    command = [binary, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1",
               "--force-color-profile=srgb"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    if dark:
        command.append("--force-dark-mode")
    return command


def run_chromium(args, workdir):
    # A fresh profile for every run, so that nothing of an earlier run counts.
    # Its crash reports and caches go there too, not into the user's home.
    profile = tempfile.mkdtemp(dir=workdir)
    env = dict(os.environ, XDG_CONFIG_HOME=profile, XDG_CACHE_HOME=profile)
    with tempfile.TemporaryFile() as out:
        subprocess.run(chromium_command(profile, args[0]) + args[1:], stdin=subprocess.DEVNULL,
                       stdout=out, stderr=subprocess.DEVNULL, env=env, timeout=120, check=True)
        out.seek(0)
        return out.read().decode("utf-8", "replace")


def measure(page, workdir, dark):
    copy = os.path.join(workdir, "measure.html")
    with open(page, encoding="utf-8") as source, open(copy, "w", encoding="utf-8") as target:
        target.write(source.read().replace("</body>", MEASURE + "</body>"))
    dom = run_chromium([dark, "--window-size=%d,800" % WIDTH, "--dump-dom", "file://" + copy], workdir)
    found = re.search(r'<pre id="ovprobe-measure">(.*?)</pre>', dom, re.S)
    if found is None:
        raise SystemExit("the browser did not run the measuring script:\n" + dom[:2000])
    return json.loads(html.unescape(found.group(1)))


def read_png(path):
    """Rows of RGB(A) pixels of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as image:
        data = image.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(path + " is not a PNG")
    pos, compressed = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise SystemExit("unexpected PNG format: depth %d, colour type %d" % (depth, colour_type))
    bpp = 3 if colour_type == 2 else 4
    raw, stride = zlib.decompress(compressed), width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                corner = previous[i - bpp] if i >= bpp else 0
                guess = left + up - corner
                a, b, c = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if a <= b and a <= c else up if b <= c else corner)) & 0xFF
        rows.append(line)
        previous = line
    return lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


# The index each built-in category paints its background with.
BACKGROUND_INDEX = {"Dialog": 1, "List": 2}

# The rows that read a live system colour, as the SDK's tables have them:
# (scheme, category, index) for a few, and the name the label must show.
LIVE_ROWS = {("Normal", "Dialog", 1): "COLOR_BTNFACE", ("Normal", "Dialog", 120): "COLOR_BTNTEXT",
             ("HighContrast", "Dialog", 9): "COLOR_HOTLIGHT", ("HighContrast", "List", 2): "COLOR_WINDOW",
             ("HighContrast", "List", 114): "COLOR_HIGHLIGHT"}


def rgb_of(colorref):
    return (colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF)


def check_marks(check, layout, mode):
    """Live system colours are named, fixed colours are not."""
    labels = {(chip["scheme"], chip["category"], chip["index"]): chip["label"] for chip in layout["chips"]}
    for row, name in LIVE_ROWS.items():
        check.expect(name in labels.get(row, ""), "%s: %s %s %d is marked %s" % ((mode,) + row + (name,)),
                     labels.get(row), name)
    for row in (("Normal", "Dialog", 9), ("Dark", "Dialog", 1), ("Dark", "List", 2)):
        check.expect("COLOR_" not in labels.get(row, "COLOR_"), "%s: %s %s %d is a fixed colour" % ((mode,) + row),
                     labels.get(row), "no system colour name")


def check_mode(check, page, workdir, answers, dark):
    mode = "dark" if dark else "light"
    layout = measure(page, workdir, dark)
    check.expect(layout["dark"] == dark, mode + ": the browser's colour preference", layout["dark"], dark)
    for label in layout["labels"]:
        ratio = contrast(label, layout["page"])
        if not check.expect(ratio >= 4.5, mode + ": labels readable on the page", round(ratio, 2), ">= 4.5"):
            break

    on_page = {(chip["scheme"], chip["category"], chip["index"]) for chip in layout["chips"]}
    answered = {(s, c, i) for s, scheme in answers.items() for c, colours in scheme["colors"].items()
                for i in colours}
    check.expect(on_page == answered, mode + ": one square per answered index in each scheme",
                 sorted(on_page ^ answered), [])

    shot = os.path.join(workdir, mode + ".png")
    height = max(600, int(layout["height"]))
    run_chromium([dark, "--window-size=%d,%d" % (WIDTH, height), "--screenshot=" + shot, "file://" + page],
                 workdir)
    pixel = read_png(shot)
    check_marks(check, layout, mode)
    telling = 0
    for chip in layout["chips"]:
        colours = answers.get(chip["scheme"], {"colors": {}})["colors"].get(chip["category"], {})
        want_ref = colours.get(chip["index"])
        if want_ref is None:
            continue
        want = (want_ref & 0xFF, (want_ref >> 8) & 0xFF, (want_ref >> 16) & 0xFF)
        check.expect(chip["width"] >= 40 and chip["height"] >= 40,
                     "%s: square %s %d is large enough to see" % (mode, chip["category"], chip["index"]),
                     (chip["width"], chip["height"]), ">= 40 x 40")
        got = pixel(int(chip["x"] + chip["width"] / 2), int(chip["y"] + chip["height"] / 2))
        where = "%s %s %d" % (chip["scheme"], chip["category"], chip["index"])
        check.expect(all(abs(g - w) <= TOLERANCE for g, w in zip(got, want)),
                     "%s: pixel of %s (COLORREF 0x%08X)" % (mode, where, want_ref), got, want)
        background = BACKGROUND_INDEX.get(chip["category"])
        if background in colours:
            ratio = "%.2f:1" % contrast(want, rgb_of(colours[background]))
            check.expect(ratio in chip["label"], "%s: the label of %s gives its contrast" % (mode, where),
                         chip["label"], ratio)
        telling += abs(want[0] - want[2]) > 8
    check.expect(telling > 0, mode + ": some square whose red and blue differ, so a swap would show",
                 telling, "> 0")
    return pixel(2, 2)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--dll", help="probe this library file instead of the registered class")
    options = parser.parse_args()
    programs, prefix, check = Programs(options.build), WinePrefix(options.prefix), Checker()

    workdir = tempfile.mkdtemp(prefix="swatch-page-", dir=programs.build)
    try:
        page = os.path.join(workdir, "swatches.html")
        source = ["--dll", windows_path(options.dll)] if options.dll else []
        result = prefix.run([programs.ovprobe, "--json", "--html", windows_path(page)] + source)
        if not check.expect(result.code == 0 and os.path.exists(page), "ovprobe writes the page", result, 0):
            return check.finish("swatch page")
        answers = {scheme: dll_answers(prefix, programs, options.dll or programs.dll, DEFAULT_CATEGORIES,
                                       scheme=scheme, sdk_schemes=True)
                   for scheme in ("Normal", "HighContrast", "Dark")}
        light_page = check_mode(check, page, workdir, answers, dark=False)
        dark_page = check_mode(check, page, workdir, answers, dark=True)
        check.expect(luminance(light_page) > 0.5 and luminance(dark_page) < 0.2,
                     "the page is light in light mode and dark in dark mode", (light_page, dark_page),
                     "light, then dark")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return check.finish("swatch page")


if __name__ == "__main__":
    sys.exit(main())
