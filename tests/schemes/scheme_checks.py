#!/usr/bin/env python3
"""The SDK's schemes under Wine, in a prefix of these checks' own (they set
system colours and the user's theme setting): the schemes in the built DLL
following SetSysColors, the system reader over the registry's values, and
the sample window switching to Dark on a real X server when the setting
changes and another process says so.

    scheme_checks.py --build BUILD_DIR --prefix PREFIX CHECK
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "probe"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "examples", "scheme_window"))
from checker import run_check  # noqa: E402
from screenshots import Window, XDisplay, pixel, window_picture  # noqa: E402
from wine_prefix import WinePrefix, windows_path  # noqa: E402

PERSONALIZE = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"


class Programs:
    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.dll = os.path.join(self.build, "OVConnector.dll")
        self.host = os.path.join(self.build, "scheme_host.exe")
        self.ovprobe = os.path.join(self.build, "ovprobe.exe")
        self.answers = os.path.join(self.build, "dll_answers.exe")


def set_light_theme(prefix, value):
    """AppsUseLightTheme as a DWORD, None to remove it, or text for a value of
    the wrong type."""
    if value is None:
        prefix.run(["reg", "delete", PERSONALIZE, "/v", "AppsUseLightTheme", "/f"])
        return
    kind = "REG_DWORD" if isinstance(value, int) else "REG_SZ"
    result = prefix.run(["reg", "add", PERSONALIZE, "/v", "AppsUseLightTheme", "/t", kind, "/d",
                         str(value), "/f"])
    if result.code != 0:
        raise SystemExit("reg add failed: %r" % result)


def system_colors(prefix, programs):
    return prefix.run([programs.host, "colors"]).out


def check_make_prefix(prefix, programs, check):
    prefix.ensure()
    result = prefix.register(programs.dll)
    check.expect(result.code == 0, "regsvr32 registers the built DLL in the checks' prefix", result, 0)


def check_remove_prefix(prefix, programs, check):
    check.expect(prefix.remove(), "the checks' prefix is removed", os.path.exists(prefix.path), False)


def check_follow_system_colors(prefix, programs, check):
    before = system_colors(prefix, programs)
    # Run from the build folder, so that the host loads the DLL beside it.
    result = prefix.run([programs.host, "follow"])
    check.expect(result.code == 0 and "FAILED" not in result.out,
                 "HighContrast follows SetSysColors at once and Dark does not move", result, "exit 0")
    check.expect(re.search(r"83 HighContrast rows followed two themes, 83 Dark rows stayed", result.out),
                 "every row of both schemes is checked", result.out, "83 ... 83")
    after = system_colors(prefix, programs)
    check.expect(before == after and before.count("\n") == 8,
                 "the system colours are back as they were for the next program", after, before)


def check_system_reader(prefix, programs, check):
    cases = [
        # (AppsUseLightTheme, what the reader sees, the scheme chosen)
        (None, -1, "Normal"),
        (0, 0, "Dark"),
        (1, 1, "Normal"),
        ("0", -1, "Normal"),  # text, not a DWORD: as if absent
    ]
    try:
        for value, seen, scheme in cases:
            set_light_theme(prefix, value)
            result = prefix.run([programs.host, "reader"])
            # Wine cannot switch high contrast on; it answers off.
            want = "highContrast 0 appsUseLightTheme %d scheme %s" % (seen, scheme)
            check.expect(result.out.strip() == want, "AppsUseLightTheme %r" % (value,), result.out.strip(),
                         want)
    finally:
        set_light_theme(prefix, None)


def check_window_follows_dark(prefix, programs, check):
    set_light_theme(prefix, 1)
    try:
        with XDisplay(prefix.env) as display:
            window = Window(programs.build, prefix.env, display.name)
            try:
                if not check.expect(window.wait_for("painted Normal"), "the window opens in Normal",
                                    window.lines(), "painted Normal"):
                    return
                # Only the setting changes: the window keeps its scheme until told.
                set_light_theme(prefix, 0)
                check.expect(not window.wait_for("scheme Dark", timeout=2),
                             "the window waits for the broadcast", window.lines(), "no scheme Dark")
                result = prefix.run([programs.host, "broadcast"])
                check.expect(result.code == 0, "another process broadcasts ImmersiveColorSet", result, 0)
                if not check.expect(window.wait_for("painted Dark"), "the window switches to Dark",
                                    window.lines(), "scheme Dark, painted Dark"):
                    return
                picture = window_picture(display.name)
                check.expect(picture[0] >= 200 and picture[1] >= 150, "the window is at least 200 x 150",
                             picture[:2], ">= (200, 150)")
                # The Dialog panel's background, below its swatches, and List's.
                check.expect(pixel(picture, 4, picture[1] - 4) == "#282828",
                             "the Dialog panel is painted in Dark's background",
                             pixel(picture, 4, picture[1] - 4), "#282828")
                check.expect(pixel(picture, picture[0] - 4, picture[1] - 4) == "#1D1D1D",
                             "the List panel is painted in Dark's background",
                             pixel(picture, picture[0] - 4, picture[1] - 4), "#1D1D1D")
                prefix.run([programs.host, "close"])
            finally:
                window.end()
            check.expect(window.process.returncode == 0, "the window closes cleanly",
                         window.process.returncode, 0)
    finally:
        set_light_theme(prefix, None)


def dll_colors(prefix, programs, scheme):
    """category -> index -> COLORREF, as the built DLL answers with the SDK's
    schemes installed."""
    result = prefix.run([programs.answers, windows_path(programs.dll), "--sdk-schemes", "--scheme", scheme,
                         "Dialog", "List"])
    colors = {"Dialog": {}, "List": {}}
    for line in result.out.splitlines():
        fields = line.split("\t")
        if fields[0] == "color":
            colors[fields[1]][int(fields[2])] = int(fields[3])
    return colors


def check_probe_schemes(prefix, programs, check):
    """ovprobe --scheme HighContrast and Dark answer from the SDK's tables, as
    the DLL does with them installed; the schemes' list names all three."""
    for scheme in ("HighContrast", "Dark"):
        result = prefix.run([programs.ovprobe, "--json", "--scheme", scheme])
        if not check.expect(result.code == 0, "ovprobe --json --scheme " + scheme, result, "exit 0"):
            continue
        report = json.loads(result.out)
        check.expect(report["currentScheme"] == scheme, scheme + ": the current scheme",
                     report["currentScheme"], scheme)
        check.expect([s["name"] for s in report["schemes"]] == ["Normal", "HighContrast", "Dark"],
                     scheme + ": the schemes listed", report["schemes"], "Normal, HighContrast, Dark")
        got = {c["name"]: {row["index"]: row["colorref"] for row in c["colors"]} for c in report["categories"]}
        want = dll_colors(prefix, programs, scheme)
        check.expect(got == want and len(want["Dialog"]) == 49 and len(want["List"]) == 34,
                     scheme + ": every colour as the DLL answers it", got, want)
        text = prefix.run([programs.ovprobe, "--scheme", scheme, "--category", "List"])
        check.expect(text.code == 0 and "Current scheme: %s\n" % scheme in text.out,
                     "ovprobe --scheme %s as a table" % scheme, text, "Current scheme: " + scheme)


def check_probe_system(prefix, programs, check):
    """ovprobe --system: the setting as it stands, the scheme chosen, the
    eight colours as a host reads them and each pair's contrast."""
    colors = {}
    for line in system_colors(prefix, programs).splitlines():
        index, value = line.split()
        colors[int(index)] = int(value, 16)
    try:
        for value, seen, scheme in ((0, 0, "Dark"), (None, None, "Normal")):
            set_light_theme(prefix, value)
            result = prefix.run([programs.ovprobe, "--system", "--json"])
            if not check.expect(result.code == 0, "ovprobe --system --json", result, "exit 0"):
                return
            report = json.loads(result.out)
            got = (report["highContrast"], report["appsUseLightTheme"], report["scheme"])
            check.expect(got == (False, seen, scheme), "AppsUseLightTheme %r: the settings and the scheme" %
                         (value,), got, (False, seen, scheme))
            listed = {c["index"]: c["colorref"] for c in report["systemColors"]}
            check.expect(listed == colors, "the eight system colours", listed, colors)
            pairs = [(p["text"], p["background"]) for p in report["pairs"]]
            want_pairs = [("COLOR_WINDOWTEXT", "COLOR_WINDOW"), ("COLOR_HOTLIGHT", "COLOR_WINDOW"),
                          ("COLOR_GRAYTEXT", "COLOR_WINDOW"), ("COLOR_HIGHLIGHTTEXT", "COLOR_HIGHLIGHT"),
                          ("COLOR_BTNTEXT", "COLOR_BTNFACE")]
            check.expect(pairs == want_pairs, "the contrast theme's pairs", pairs, want_pairs)
        text = prefix.run([programs.ovprobe, "--system"])
        # Wine's own palette is no contrast theme: its link colour is nearly white on white.
        check.expect(text.code == 0 and "AppsUseLightTheme: absent" in text.out and
                     re.search(r"COLOR_HOTLIGHT +on COLOR_WINDOW +1\.32:1", text.out),
                     "ovprobe --system as text", text, "absent, HOTLIGHT on WINDOW 1.32:1")
    finally:
        set_light_theme(prefix, None)


def check_c_and_cpp_hosts(prefix, programs, check):
    """A C host and a C++ host, built from the public headers with every
    warning an error, install the schemes and get a colour of each; the host
    guide's example chooses the system's scheme."""
    try:
        set_light_theme(prefix, 0)
        c = prefix.run([os.path.join(programs.build, "schemes_c_host.exe")])
        check.expect(c.code == 0 and "Dark Dialog 1 = 0x00282828" in c.out and
                     "the system's scheme: Dark" in c.out, "the C host", c, "Dark Dialog 1 = 0x00282828")
        cpp = prefix.run([os.path.join(programs.build, "schemes_cpp_host.exe")])
        check.expect(cpp.code == 0 and "Dark List 2 = 0x001D1D1D" in cpp.out, "the C++ host", cpp,
                     "Dark List 2 = 0x001D1D1D")
        guide = prefix.run([os.path.join(programs.build, "host_schemes.exe")])
        check.expect(guide.code == 0 and guide.out == "Dark List 2 = 0x001D1D1D\n",
                     "the host guide's example chooses Dark", guide, "Dark List 2 = 0x001D1D1D")
    finally:
        set_light_theme(prefix, None)


CHECKS = {
    "make_prefix": check_make_prefix,
    "remove_prefix": check_remove_prefix,
    "follow_system_colors": check_follow_system_colors,
    "system_reader": check_system_reader,
    "window_follows_dark": check_window_follows_dark,
    "probe_schemes": check_probe_schemes,
    "probe_system": check_probe_system,
    "c_and_cpp_hosts": check_c_and_cpp_hosts,
}


def add_arguments(parser):
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)


def call(check_function, options, checker):
    prefix = WinePrefix(options.prefix)
    if check_function is not check_remove_prefix:
        prefix.ensure()
    check_function(prefix, Programs(options.build), checker)


if __name__ == "__main__":
    sys.exit(run_check(CHECKS, add_arguments, call))
