#!/usr/bin/env python3
"""The sample window on a real X server: Xvfb, the window started under Wine,
and pictures of it taken from the server (xwd, then netpbm's converters).

    screenshots.py --build BUILD_DIR --prefix WINEPREFIX --out DIR

writes DIR/Normal.png, DIR/HighContrast.png and DIR/Dark.png, the window in
each of the SDK's schemes (HighContrast under the values of Windows' black
contrast theme, which the window installs while it runs), from the build's scheme_window.exe in a prefix
where OVConnector.dll is registered. The tests use the same pieces.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

SCHEMES = ["Normal", "HighContrast", "Dark"]
TITLE = "OVConnector schemes"  # the window's title, which X knows it by


def end_wine_session(env):
    """Ends the prefix's Wine server and its session programs and waits for
    them to go."""
    for flag in ("-k", "-w"):
        subprocess.run(["wineserver", flag], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)


class XDisplay:
    """An X server of our own (Xvfb) on a display number it picks itself, and
    the Wine prefix's session on it: Wine's desktop binds a session to the
    display it started on, so the prefix's session is ended before the first
    window and again before the server stops."""

    def __init__(self, wine_env):
        self.wine_env = wine_env

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        end_wine_session(self.wine_env)
        return self

    def __exit__(self, *exc):
        end_wine_session(self.wine_env)
        self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
        return False


class Window:
    """scheme_window.exe running under Wine on a display; its standard output
    goes to a file (never a pipe, which Wine's background programs would hold
    open), which lines() reads as it grows."""

    def __init__(self, build, env, display, args=()):
        self.output = tempfile.TemporaryFile()
        program = os.path.join(os.path.abspath(build), "scheme_window.exe")
        self.process = subprocess.Popen(["wine", program] + list(args),
                                        env=dict(env, DISPLAY=display), stdin=subprocess.DEVNULL,
                                        stdout=self.output, stderr=subprocess.STDOUT)

    def lines(self):
        self.output.seek(0)
        return self.output.read().decode("utf-8", "replace").replace("\r\n", "\n").splitlines()

    def wait_for(self, line, timeout=60):
        """True once the window printed the line; False when it ended or the
        time ran out first."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if line in self.lines():
                return True
            if self.process.poll() is not None:
                return line in self.lines()
            time.sleep(0.1)
        return False

    def end(self, timeout=30):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.output.close()


def window_picture(display, png=None):
    """The window's pixels as the X server shows them: (width, height, RGB
    bytes), and the picture as a PNG file when png names one."""
    env = dict(os.environ, DISPLAY=display)
    dump = subprocess.run(["xwd", "-silent", "-name", TITLE], env=env, capture_output=True,
                          check=True).stdout
    ppm = subprocess.run(["xwdtopnm"], input=dump, capture_output=True, check=True).stdout
    if png:
        with open(png, "wb") as out:
            subprocess.run(["pnmtopng"], input=ppm, stdout=out, stderr=subprocess.DEVNULL, check=True)
    # A binary PPM: P6, width, height, the highest value, one blank, the pixels.
    fields = ppm.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise RuntimeError("xwdtopnm wrote no 8-bit RGB picture")
    return int(fields[1]), int(fields[2]), fields[4]


def pixel(picture, x, y):
    """#RRGGBB of one pixel of a window_picture."""
    width, _, data = picture
    at = (y * width + x) * 3
    return "#%02X%02X%02X" % (data[at], data[at + 1], data[at + 2])


def wine_env(prefix):
    return dict(os.environ, WINEPREFIX=os.path.abspath(prefix), WINEDEBUG="-all",
                WINEDLLOVERRIDES="mscoree=;mshtml=")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    env = wine_env(options.prefix)
    status = 0
    with XDisplay(env) as display:
        for scheme in SCHEMES:
            png = os.path.join(options.out, scheme + ".png")
            if os.path.exists(png):
                os.remove(png)  # a picture left by an earlier run must not pass for this one's
            # Wine has no contrast theme to switch on: the window puts one's
            # colours in place for as long as it runs.
            theme = ["--contrast-theme"] if scheme == "HighContrast" else []
            window = Window(options.build, env, display.name,
                            ["--scheme", scheme, "--close-after", "4000"] + theme)
            try:
                if not window.wait_for("painted " + scheme):
                    print("The sample window did not paint %s:\n%s" % (scheme, "\n".join(window.lines())),
                          file=sys.stderr)
                    status = 1
                    continue
                time.sleep(0.5)  # the last drawing reaches the server
                width, height, _ = window_picture(display.name, png)
                print("%s: %dx%d, %s" % (scheme, width, height, os.path.relpath(png)))
            finally:
                window.end()
    return status


if __name__ == "__main__":
    sys.exit(main())
