"""A private Wine prefix for the probe's tests, and Windows programs run in it.

Every run sends the program's output to files, never to a pipe: Wine's
background programs (its server, services, device host) inherit whatever
the first program of a prefix was given, and would hold a pipe open so that
the test waited for them. A prefix holds about 1.3 GB: the test that made it
removes it when it ends, with

    wine_prefix.py remove PREFIX
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from registry_value import default_value  # noqa: E402

# Readies every prefix of the project: makes it on first use, one caller at a
# time, and starts its server with the output sent nowhere.
WARM_UP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "wine-warm.sh")

CLSID = "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"
CLASS_KEY = "HKCR\\CLSID\\" + CLSID
SERVER_KEY = CLASS_KEY + "\\InProcServer32"


def windows_path(path):
    """A Unix path as Wine's Z: drive shows it (Z: is the Unix root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Result:
    """A program's exit code and output; raw_out is standard output's bytes
    as the program wrote them."""

    def __init__(self, code, out, err, raw_out=b""):
        self.code, self.out, self.err, self.raw_out = code, out, err, raw_out

    def __repr__(self):
        return "exit %d\n--- stdout\n%s--- stderr\n%s" % (self.code, self.out, self.err)


class WinePrefix:
    def __init__(self, path):
        self.path = os.path.abspath(path)
        # The registry view that the programs under test see: that of their
        # bitness (32 or 64), as their build says in OVC_REGISTRY_VIEW.
        view = os.environ.get("OVC_REGISTRY_VIEW")
        self.view = ["/reg:" + view] if view else []
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree=;mshtml=")

    def _quiet(self, command):
        subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)

    def ensure(self):
        """Creates the prefix on first use and starts its server and session
        programs, with their output sent nowhere."""
        subprocess.run([WARM_UP, "--prefix", self.path], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True)
        return self

    def remove(self):
        """Ends the prefix's programs and server and removes the prefix with
        what its tests kept beside it."""
        self._quiet(["wineserver", "-k"])
        self._quiet(["wineserver", "-w"])
        shutil.rmtree(self.path, ignore_errors=True)
        for kept in (".session-lock", ".before"):
            if os.path.exists(self.path + kept):
                os.remove(self.path + kept)
        try:
            os.rmdir(os.path.dirname(self.path))  # the folder of the prefixes, once the last is gone
        except OSError:
            pass
        return not os.path.exists(self.path)

    def run(self, args, extra_env=None, timeout=180):
        """Runs a Windows program; its output with Windows line ends made Unix."""
        env = dict(self.env, **(extra_env or {}))
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            code = subprocess.run(["wine"] + list(args), env=env, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=err, timeout=timeout, check=False).returncode
            raw = []
            for stream in (out, err):
                stream.seek(0)
                raw.append(stream.read())
        texts = [data.decode("utf-8", "replace").replace("\r\n", "\n") for data in raw]
        return Result(code, texts[0], texts[1], raw[0])

    def registered_server(self):
        """The library file registered for the connector class, or None."""
        return default_value(self.run, SERVER_KEY, self.view[0][5:] if self.view else None)

    def register(self, dll):
        return self.run(["regsvr32", "/s", windows_path(dll)])

    def unregister(self, dll):
        return self.run(["regsvr32", "/u", "/s", windows_path(dll)])

    def point_class_at(self, file):
        """Registers the class by hand, as regsvr32 would, for any file."""
        self.run(["reg", "add", SERVER_KEY, "/ve", "/d", file, "/f"] + self.view)
        self.run(["reg", "add", SERVER_KEY, "/v", "ThreadingModel", "/d", "Apartment", "/f"]
                 + self.view)

    def forget_class(self):
        self.run(["reg", "delete", CLASS_KEY, "/f"] + self.view)

    def other_view(self):
        """The registry view of the other bitness, as a reg.exe option."""
        return ["/reg:%d" % (96 - int(self.view[0][5:]))] if self.view else []

    def point_other_bitness_at(self, file):
        """Registers the class by hand in the other bitness's view only."""
        self.run(["reg", "add", SERVER_KEY, "/ve", "/d", file, "/f"] + self.other_view())

    def forget_other_bitness(self):
        self.run(["reg", "delete", CLASS_KEY, "/f"] + self.other_view())


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "remove":
        sys.exit("usage: wine_prefix.py remove PREFIX")
    sys.exit(0 if WinePrefix(sys.argv[2]).remove() else "could not remove " + sys.argv[2])
