#!/usr/bin/env python3
"""ovprobe's behaviour from outside: its exit codes and messages, its JSON and
table compared with what the library answers when asked directly (by
dll_answers.exe, not by the probe), the unregistered class, --dll, and the
faults of a misbehaving library. Also the host guide's two example programs.

    probe_checks.py --build BUILD_DIR --prefix PREFIX CHECK
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_prefix import WinePrefix, windows_path  # noqa: E402

DEFAULT_CATEGORIES = ["Dialog", "List"]


class Checker:
    """Collects failures, each with what came back and what was wanted."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, what, got=None, want=None):
        if not condition:
            message = what
            if got is not None or want is not None:
                message += "\n  got:  %r\n  want: %r" % (got, want)
            self.failures.append(message)
        return condition

    def finish(self, name):
        for failure in self.failures:
            print("FAIL:", failure)
        print("%s: %s" % (name, "failed" if self.failures else "passed"))
        return 1 if self.failures else 0


class Programs:
    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.ovprobe = os.path.join(self.build, "ovprobe.exe")
        self.dll = os.path.join(self.build, "OVConnector.dll")
        self.stand_in = os.path.join(self.build, "StandInConnector.dll")
        self.answers = os.path.join(self.build, "dll_answers.exe")
        self.example = os.path.join(self.build, "host_example.exe")
        self.tables_example = os.path.join(self.build, "host_tables.exe")


def text_of(hex_bytes):
    return bytes.fromhex(hex_bytes).decode("cp932")


def hex_of(colorref):
    """#RRGGBB of a COLORREF 0x00BBGGRR: red is the low byte."""
    return "#%02X%02X%02X" % (colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF)


def dll_answers(prefix, programs, dll, categories, scheme=None):
    """What the library file answers when its colour table is asked directly."""
    args = [programs.answers, windows_path(dll)] + (["--scheme", scheme] if scheme else []) + categories
    result = prefix.run(args)
    if result.code != 0:
        raise SystemExit("dll_answers failed: %r" % result)
    answers = {"schemes": [], "colors": {c: {} for c in categories}}
    for line in result.out.splitlines():
        fields = line.split("\t")
        if fields[0] == "scheme":
            answers["schemes"].append({"name": text_of(fields[2]), "displayName": text_of(fields[3])})
        elif fields[0] in ("default", "current"):
            answers[fields[0]] = text_of(fields[1])
        elif fields[0] == "color":
            answers["colors"][fields[1]][int(fields[2])] = int(fields[3])
    return answers


def expect_json_matches(check, label, out, answers, categories):
    try:
        probe = json.loads(out)
    except ValueError as error:
        check.expect(False, "%s: the output is not JSON (%s)" % (label, error), out, "JSON")
        return
    check.expect(probe.get("schemes") == answers["schemes"], label + ": scheme list",
                 probe.get("schemes"), answers["schemes"])
    check.expect(probe.get("defaultScheme") == answers["default"], label + ": default scheme",
                 probe.get("defaultScheme"), answers["default"])
    check.expect(probe.get("currentScheme") == answers["current"], label + ": current scheme",
                 probe.get("currentScheme"), answers["current"])
    names = [c.get("name") for c in probe.get("categories", [])]
    check.expect(names == categories, label + ": categories", names, categories)
    for category in probe.get("categories", []):
        want = answers["colors"].get(category.get("name"), {})
        got = {c["index"]: c["colorref"] for c in category.get("colors", [])}
        check.expect(got == want, "%s: colours of %s" % (label, category.get("name")), got, want)
        for colour in category.get("colors", []):
            check.expect(colour.get("hex") == hex_of(colour.get("colorref", -1)),
                         "%s: hex of %s %s" % (label, category.get("name"), colour.get("index")),
                         colour.get("hex"), hex_of(colour.get("colorref", -1)))


def expect_one_sentence(check, label, err, *words):
    lines = err.strip("\n").split("\n")
    check.expect(len(lines) == 1 and lines[0].startswith("ovprobe: ") and lines[0].endswith("."),
                 label + ": one plain sentence on standard error", err, "ovprobe: ....")
    for word in words:
        check.expect(word in err, "%s: the message names %r" % (label, word), err, word)


def check_register(prefix, programs, check):
    """Registers the built DLL in the private prefix, remembering what was
    registered before, so that 'restore' can put it back."""
    prefix.ensure()
    before = prefix.registered_server()
    with open(prefix.path + ".before", "w") as state:
        state.write(before or "")
    result = prefix.register(programs.dll)
    check.expect(result.code == 0, "regsvr32 of the built DLL", result, "exit 0")
    server = prefix.registered_server() or ""
    check.expect(server.lower() == windows_path(programs.dll).lower(), "the registered server file",
                 server, windows_path(programs.dll))


def check_restore(prefix, programs, check):
    state = prefix.path + ".before"
    before = open(state).read() if os.path.exists(state) else ""
    if not before:
        prefix.unregister(programs.dll)
    elif before.lower() != windows_path(programs.dll).lower():
        prefix.run(["regsvr32", "/s", before])
    after = prefix.registered_server() or ""
    check.expect(after.lower() == before.lower(), "registration put back as it was", after, before)


def check_json_matches_dll(prefix, programs, check):
    both = dll_answers(prefix, programs, programs.dll, DEFAULT_CATEGORIES)
    result = prefix.run([programs.ovprobe, "--json"])
    check.expect(result.code == 0 and result.err == "", "ovprobe --json", result, "exit 0, silent stderr")
    expect_json_matches(check, "ovprobe --json", result.out, both, DEFAULT_CATEGORIES)
    check.expect(len(both["colors"]["Dialog"]) > 0 and len(both["colors"]["List"]) > 0,
                 "the library answers for Dialog and List", both["colors"], "colours")

    # Named categories, one of them without colours: the others still answer.
    named = ["List", "NoSuchCategory"]
    result = prefix.run([programs.ovprobe, "--json", "--scheme", "Normal"] +
                        [arg for c in named for arg in ("--category", c)])
    check.expect(result.code == 6, "a category with no colours", result.code, 6)
    expect_json_matches(check, "ovprobe --json --category ...", result.out,
                        dll_answers(prefix, programs, programs.dll, named, "Normal"), named)

    # The table for people shows the same rows, and paints them only when asked.
    plain = prefix.run([programs.ovprobe, "--color=never"])
    auto = prefix.run([programs.ovprobe])
    painted = prefix.run([programs.ovprobe, "--color=always"])
    check.expect(plain.code == 0 and painted.code == 0, "ovprobe table", (plain, painted), "exit 0")
    check.expect("\x1b" not in plain.out and "\x1b" not in auto.out,
                 "no colour sequences with --color=never or into a file", auto.out, "no ESC")
    for scheme in both["schemes"]:
        check.expect(scheme["displayName"] in plain.out, "display name shown as UTF-8",
                     plain.out, scheme["displayName"])
    for category in DEFAULT_CATEGORIES:
        for index, colorref in both["colors"][category].items():
            row = "  %5d  %s  0x%08X" % (index, hex_of(colorref), colorref)
            check.expect(row in plain.out, "table row %s %d" % (category, index), None, row)
            block = row + "  \x1b[48;2;%d;%d;%dm" % (colorref & 0xFF, (colorref >> 8) & 0xFF,
                                                    (colorref >> 16) & 0xFF)
            check.expect(block in painted.out, "painted block %s %d" % (category, index), None, block)


def check_exit_codes(prefix, programs, check):
    not_a_library = os.path.abspath(__file__)
    page_nowhere = windows_path(os.path.join(programs.build, "no-such-folder", "page.html"))
    cases = [
        # (arguments, exit code, what stderr must hold, whether stdout is empty)
        (["--verbose"], 2, ["unknown option --verbose", "Usage: ovprobe"], True),
        (["--color=sometimes"], 2, ["Usage: ovprobe"], True),
        (["--category"], 2, ["--category needs a value"], True),
        (["Dialog"], 2, ["unexpected argument"], True),
        (["--dll", windows_path("/no/such/OVConnector.dll")], 4, ["could not be loaded"], True),
        (["--dll", windows_path(not_a_library)], 4, ["could not be loaded"], True),
        (["--dll", "C:\\windows\\system32\\version.dll"], 4, ["no DllGetClassObject export"], True),
        (["--scheme", "NoSuchScheme"], 5, ["no scheme named \"NoSuchScheme\""], False),
        (["--category", "NoSuchCategory"], 6, ["\"NoSuchCategory\" has no colours"], False),
        (["--html", page_nowhere], 8, ["could not be written"], False),
    ]
    for args, code, words, quiet in cases:
        label = "ovprobe " + " ".join(args)
        result = prefix.run([programs.ovprobe] + args)
        check.expect(result.code == code, label + ": exit code", result, code)
        if code != 2:
            expect_one_sentence(check, label, result.err, *words)
        else:
            for word in words:
                check.expect(word in result.err, label + ": usage on stderr", result.err, word)
        check.expect((result.out == "") == quiet, label + ": standard output", result.out,
                     "empty" if quiet else "the report")
    help_result = prefix.run([programs.ovprobe, "--help"])
    check.expect(help_result.code == 0 and "Usage: ovprobe" in help_result.out, "--help", help_result, 0)
    ok = prefix.run([programs.ovprobe])
    check.expect(ok.code == 0 and ok.err == "", "ovprobe with a registered library", ok, "exit 0")


def check_host_example(prefix, programs, check):
    want = dll_answers(prefix, programs, programs.dll, ["Dialog"])["colors"]["Dialog"].get(9)
    result = prefix.run([programs.example])
    check.expect(result.code == 0, "the host example runs", result, 0)
    match = re.search(r"Dialog 9 = 0x([0-9A-F]{8}) \((#[0-9A-F]{6})\)", result.out)
    if check.expect(match is not None, "the example prints a colour", result.out, "Dialog 9 = ..."):
        check.expect(int(match.group(1), 16) == want, "the example's colour", match.group(1), want)
        check.expect(match.group(2) == hex_of(want), "the example's #RRGGBB", match.group(2), hex_of(want))

    # The guide's own tables: its "Toolbar" index 1 is the COLORREF 0x00336699.
    result = prefix.run([programs.tables_example])
    check.expect(result.code == 0 and result.out == "Night Toolbar 1 = 0x00336699\n",
                 "the host tables example answers from the host's table", result,
                 "exit 0, Night Toolbar 1 = 0x00336699")


def check_unregistered_class(prefix, programs, check):
    prefix.ensure()
    prefix.forget_class()  # whatever an interrupted earlier run left behind
    check.expect(prefix.registered_server() is None, "this prefix has the class unregistered",
                 prefix.registered_server(), None)
    result = prefix.run([programs.ovprobe])
    check.expect(result.code == 3, "ovprobe without a registration", result, 3)
    check.expect(result.out == "", "nothing on standard output", result.out, "")
    # The command names the library beside ovprobe.exe, ready to paste.
    expect_one_sentence(check, "unregistered", result.err, "not registered",
                        '"regsvr32 %s"' % windows_path(programs.dll))

    # A registration whose file is gone, as after the library was moved.
    missing = windows_path(os.path.join(programs.build, "moved-away", "OVConnector.dll"))
    prefix.point_class_at(missing)
    result = prefix.run([programs.ovprobe])
    prefix.forget_class()
    check.expect(result.code == 4, "ovprobe with the registered file gone", result, 4)
    check.expect(result.out == "", "nothing on standard output", result.out, "")
    expect_one_sentence(check, "registered file gone", result.err, missing, "could not be loaded")
    example = prefix.run([programs.example])
    check.expect(example.code == 1 and "regsvr32" in example.out, "the example without a registration",
                 example, "exit 1 naming regsvr32")

    # --dll needs no registration, and leaves none behind.
    result = prefix.run([programs.ovprobe, "--json", "--dll", windows_path(programs.dll)])
    check.expect(result.code == 0 and result.err == "", "ovprobe --dll", result, "exit 0")
    expect_json_matches(check, "ovprobe --dll", result.out,
                        dll_answers(prefix, programs, programs.dll, DEFAULT_CATEGORIES), DEFAULT_CATEGORIES)
    check.expect(prefix.registered_server() is None, "--dll registers nothing", prefix.registered_server(), None)


def check_stand_in_faults(prefix, programs, check):
    prefix.ensure()
    stand_in = ["--dll", windows_path(programs.stand_in)]
    result = prefix.run([programs.ovprobe, "--json"] + stand_in)
    check.expect(result.code == 0, "the stand-in library without faults", result, 0)
    expect_json_matches(check, "stand-in", result.out,
                        dll_answers(prefix, programs, programs.stand_in, DEFAULT_CATEGORIES),
                        DEFAULT_CATEGORIES)
    cases = [
        # (fault, arguments, exit code, what stderr must name, whether stdout is empty)
        ("null-table", [], 1, ["S_OK but handed out no colour table"], True),
        ("no-connect", [], 1, ["did not connect"], True),
        ("leak", [], 7, ["DllCanUnloadNow answered 0x00000001"], False),
        ("", ["--scheme", "Nope"], 5, ["no scheme named \"Nope\""], False),
        ("", ["--scheme", "Night", "--category", "Dialog"], 6, ["has no colours in the scheme \"Night\""], False),
    ]
    for fault, args, code, words, quiet in cases:
        label = "stand-in %s %s" % (fault or "without faults", " ".join(args))
        result = prefix.run([programs.ovprobe] + stand_in + args, extra_env={"STAND_IN_FAULT": fault})
        check.expect(result.code == code, label + ": exit code", result, code)
        expect_one_sentence(check, label, result.err, *words)
        check.expect((result.out == "") == quiet, label + ": standard output", result.out,
                     "empty" if quiet else "the report")


CHECKS = {
    "register": check_register,
    "restore": check_restore,
    "json_matches_dll": check_json_matches_dll,
    "exit_codes": check_exit_codes,
    "host_example": check_host_example,
    "unregistered_class": check_unregistered_class,
    "stand_in_faults": check_stand_in_faults,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("check", choices=sorted(CHECKS))
    options = parser.parse_args()
    check = Checker()
    CHECKS[options.check](WinePrefix(options.prefix), Programs(options.build), check)
    return check.finish(options.check)


if __name__ == "__main__":
    sys.exit(main())
