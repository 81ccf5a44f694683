#!/usr/bin/env python3
"""The connector's registration in a build's Wine prefix, kept for its
user while the tests that register and unregister the DLL run:

    kept_registration.py --wine-run WINE_RUN --state FILE save
    kept_registration.py --wine-run WINE_RUN --state FILE restore

save notes in FILE the library registered for the class in each registry
view (what `make demo` left, say), then removes the class from both, so that
the tests start from a prefix with nothing registered; restore removes what
the tests left and registers the noted libraries again, each with regsvr32,
as they were, then forgets FILE. A FILE left by an interrupted run is kept
as it is, so that a second save never notes the tests' state as the user's.
A library whose file is gone by the time of restore is not registered again.
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from registry_value import default_value  # noqa: E402

CLSID = "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"
CLASS_KEY = "HKCR\\CLSID\\" + CLSID
PROGID_KEY = "HKCR\\Ledgra.OVConnector"
VIEWS = ("32", "64")


def wine(options, *args):
    return subprocess.run([options.wine_run] + list(args), stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=300, check=False)


def registered_server(options, view):
    return default_value(lambda args: wine(options, *args), CLASS_KEY + "\\InProcServer32", view)


def unix_path(server):
    """The Unix path of a Z: path (Wine's view of the Unix root), else None."""
    return server[2:].replace("\\", "/") if server[:2].upper() == "Z:" else None


def remove_class(options):
    for view in VIEWS:
        server = registered_server(options, view)
        if server:
            wine(options, "regsvr32", "/u", "/s", server)
        wine(options, "reg", "delete", CLASS_KEY, "/f", "/reg:" + view)
    wine(options, "reg", "delete", PROGID_KEY, "/f")


def save(options):
    if not os.path.exists(options.state):
        servers = {view: registered_server(options, view) for view in VIEWS}
        with open(options.state + ".new", "w") as state:
            json.dump(servers, state)
        os.replace(options.state + ".new", options.state)
    remove_class(options)
    left = [view for view in VIEWS if registered_server(options, view)]
    if left:
        sys.exit("the class is still registered in the view(s) " + ", ".join(left))


def restore(options):
    if not os.path.exists(options.state):
        return
    with open(options.state) as state:
        servers = json.load(state)
    remove_class(options)
    failed = []
    for view in VIEWS:
        server = servers.get(view)
        unix = unix_path(server) if server else None
        if server and (unix is None or os.path.exists(unix)):
            if wine(options, "regsvr32", "/s", server).returncode != 0:
                failed.append(server)
    os.remove(options.state)
    if failed:
        sys.exit("could not register again: " + ", ".join(failed))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--state", required=True)
    parser.add_argument("action", choices=["save", "restore"])
    options = parser.parse_args()
    {"save": save, "restore": restore}[options.action](options)


if __name__ == "__main__":
    main()
