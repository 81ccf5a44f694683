#!/usr/bin/env python3
"""ovprobe's behaviour from outside: its exit codes and messages, its JSON and
table compared with what the library answers when asked directly (by
dll_answers.exe, not by the probe), the unregistered class, --dll, --version,
the page on standard output, colour on a terminal through wine-run, and the
faults of a misbehaving library. Also the host guide's two example programs.

    probe_checks.py --build BUILD_DIR --prefix PREFIX [--version V] CHECK
"""
import json
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checker import run_check  # noqa: E402
from wine_prefix import CLSID, WinePrefix, windows_path  # noqa: E402

DEFAULT_CATEGORIES = ["Dialog", "List"]
TRY_HELP = "Try 'ovprobe --help'.\n"
PAINT = "\x1b[48;2;"  # the start of a painted colour block


class Programs:
    def __init__(self, build, version=None):
        self.build = os.path.abspath(build)
        self.version = version  # the product's version, which ovprobe carries
        self.wine_run = os.path.join(self.build, "wine-run")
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


def file_version(path):
    """The file version of a module's version resource, read from the file's
    bytes: its fixed part starts with the signature 0xFEEF04BD, and the
    version's two halves follow the structure's own version."""
    with open(path, "rb") as module:
        data = module.read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    high, low = struct.unpack_from("<II", data, at + 8)
    return "%d.%d.%d.%d" % (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)


def dll_answers(prefix, programs, dll, categories, scheme=None, sdk_schemes=False):
    """What the library file answers when its colour table is asked directly;
    with sdk_schemes, once the SDK's three schemes are installed in it."""
    args = ([programs.answers, windows_path(dll)] + (["--sdk-schemes"] if sdk_schemes else []) +
            (["--scheme", scheme] if scheme else []) + categories)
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


def expect_json_error(check, label, out, code, *words):
    """The document carries the failure: its message and the exit code."""
    try:
        error = json.loads(out).get("error") or {}
    except ValueError as failure:
        check.expect(False, "%s: the output is not JSON (%s)" % (label, failure), out, "JSON")
        return {}
    check.expect(error.get("exitCode") == code, label + ": error.exitCode", error, code)
    for word in words:
        check.expect(word in error.get("message", ""), "%s: error.message names %r" % (label, word),
                     error, word)
    return json.loads(out)


def expect_one_sentence(check, label, err, *words, command=None):
    """One line on standard error: a plain sentence, or, when the message
    names its fix, a sentence that ends in that command (with no full stop,
    which a paste would take along)."""
    lines = err.strip("\n").split("\n")
    ending = ": " + command if command else "."
    check.expect(len(lines) == 1 and lines[0].startswith("ovprobe: ") and lines[0].endswith(ending),
                 label + ": one line on standard error, ending in " + ending, err, "ovprobe: ..." + ending)
    check.expect("%1" not in err, label + ": no insert left unfilled", err, "no %1")
    for word in words:
        check.expect(word in err, "%s: the message names %r" % (label, word), err, word)


def posix_quoted(text):
    """A word as the probe quotes it for a POSIX shell, for the paths these
    checks use (no $, `, " or !): as it is, or in double quotes."""
    return text if re.fullmatch(r"[A-Za-z0-9_./:,+@%-]+", text) else '"' + text + '"'


def wine_command(prefix, program, *args):
    """The command line the probe prints for a program run in the prefix."""
    return " ".join(["WINEPREFIX=" + posix_quoted(prefix.path), "wine", posix_quoted(program)] +
                    [posix_quoted(a) for a in args])


def paste(command, cwd):
    """Runs a line as a user pasting it into a shell does: no WINEPREFIX of
    the caller's, so the line must carry its own."""
    env = {k: v for k, v in os.environ.items() if k != "WINEPREFIX"}
    env["WINEDEBUG"] = "-all"
    with tempfile.TemporaryFile() as out:
        code = subprocess.run(["bash", "-c", command], cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.STDOUT, timeout=180, check=False).returncode
        out.seek(0)
        return code, out.read().decode("utf-8", "replace").replace("\r\n", "\n")


def probe_bits():
    return int(os.environ.get("OVC_REGISTRY_VIEW", "32"))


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
    # Refused arguments: one line with the reason, one pointing to --help.
    usage_cases = [
        (["--verbose"], "unknown option --verbose"),
        (["--color=sometimes"], "--color must be auto, always or never, not \"sometimes\""),
        (["--category"], "--category needs a value"),
        (["Dialog"], "unexpected argument \"Dialog\""),
        (["--", "--json"], "unexpected argument \"--json\""),
        (["--json", "--html", "-"], "--json and --html - cannot both write to standard output"),
        # Asked for JSON, wherever --json stands, the error is in the document too.
        (["--json", "--bogus"], "unknown option --bogus"),
        (["--bogus", "--json"], "unknown option --bogus"),
        (["--json", "--scheme"], "--scheme needs a value"),
    ]
    for args, reason in usage_cases:
        label = "ovprobe " + " ".join(args)
        result = prefix.run([programs.ovprobe] + args)
        check.expect(result.code == 2, label + ": exit code", result, 2)
        check.expect(result.err == "ovprobe: %s.\n%s" % (reason, TRY_HELP), label + ": standard error",
                     result.err, "ovprobe: %s.\n%s" % (reason, TRY_HELP))
        if "--json" in args[:args.index("--") if "--" in args else len(args)]:
            document = expect_json_error(check, label, result.out, 2, reason, "ovprobe --help")
            check.expect(sorted(document) == ["error"], label + ": only the error", document, ["error"])
        else:
            check.expect(result.out == "", label + ": standard output", result.out, "")

    cases = [
        # (arguments, exit code, what stderr must hold, whether stdout is empty)
        (["--dll", windows_path("/no/such/OVConnector.dll")], 4, ["could not be loaded"], True),
        # The system's message names the file where its text has an insert.
        (["--dll", windows_path(not_a_library)], 4,
         ["could not be loaded", '"%s" (error 193)' % windows_path(not_a_library)], True),
        (["--dll", "C:\\windows\\system32\\version.dll"], 4, ["no DllGetClassObject export"], True),
        (["--scheme", "NoSuchScheme"], 5, ["no scheme named \"NoSuchScheme\""], False),
        (["--html", "-", "--scheme", "NoSuchScheme"], 5, ["no scheme named \"NoSuchScheme\""], True),
        (["--category", "NoSuchCategory"], 6, ["\"NoSuchCategory\" has no colours"], False),
        # The system's reason follows, with its number; nothing is asked of
        # the connector, so no table comes before it.
        (["--html", page_nowhere], 8, ["could not be written", "(error 3)"], True),
        (["--html", "C:\\windows"], 8, ["could not be written", "(error 5)"], True),
    ]
    for args, code, words, quiet in cases:
        label = "ovprobe " + " ".join(args)
        result = prefix.run([programs.ovprobe] + args)
        check.expect(result.code == code, label + ": exit code", result, code)
        expect_one_sentence(check, label, result.err, *words)
        check.expect((result.out == "") == quiet, label + ": standard output", result.out,
                     "empty" if quiet else "the report")
    document = expect_json_error(check, "ovprobe --json --html NOWHERE",
                                 prefix.run([programs.ovprobe, "--json", "--html", page_nowhere]).out, 8,
                                 "could not be written")
    check.expect(sorted(document) == ["error"], "a page that cannot be written: only the error in the JSON",
                 document, ["error"])
    reason = re.search(r'could not be written to "[^"]*": (.+) \(error 3\)\.', prefix.run(
        [programs.ovprobe, "--html", page_nowhere]).err)
    check.expect(reason is not None and reason.group(1).strip() != "", "the system's words for error 3",
                 reason and reason.group(0), "...: <message> (error 3).")

    for help_option in ("--help", "/?"):
        help_result = prefix.run([programs.ovprobe, help_option])
        check.expect(help_result.code == 0 and help_result.out.startswith("Usage: ovprobe") and
                     help_result.err == "", help_option, help_result, "exit 0, the usage")
    ok = prefix.run([programs.ovprobe, "--"])
    check.expect(ok.code == 0 and ok.err == "", "ovprobe -- with a registered library", ok, "exit 0")

    # The failure is in the JSON document too; the table's answer after the
    # refusal is what the table itself says.
    refused = prefix.run([programs.ovprobe, "--json", "--scheme", "Nope"])
    check.expect(refused.code == 5, "ovprobe --json --scheme Nope: exit code", refused, 5)
    document = expect_json_error(check, "ovprobe --json --scheme Nope", refused.out, 5,
                                 "no scheme named \"Nope\"")
    want = dll_answers(prefix, programs, programs.dll, [], "Nope")["current"]
    check.expect(document.get("currentScheme") == want, "current scheme after the refusal",
                 document.get("currentScheme"), want)
    check.expect(document.get("categories") == [], "no category asked after the refusal",
                 document.get("categories"), [])
    expect_one_sentence(check, "ovprobe --json --scheme Nope", refused.err, "Nope")
    # Said plainly: the scheme is unknown, and these are the ones there are.
    names = [s["name"] for s in document.get("schemes", [])]
    schemes = " and ".join([", ".join(names[:-1]), names[-1]] if len(names) > 1 else names)
    check.expect(schemes != "", "the table lists its schemes", document.get("schemes"), "a scheme or more")
    expect_json_error(check, "ovprobe --json --scheme Nope", refused.out, 5, "its schemes are " + schemes)
    plain = prefix.run([programs.ovprobe, "--scheme", "Nope"])
    line = "Current scheme: none, as the colour table has no scheme named \"Nope\"; its schemes are %s\n" % schemes
    check.expect(line in plain.out, "the refused scheme, said to be unknown beside those there are", plain.out,
                 line)


def check_version(prefix, programs, check):
    """--version: ovprobe's own version, then the registered connector's."""
    result = prefix.run([programs.ovprobe, "--version"])
    server = prefix.registered_server()
    want = "ovprobe %s (%d-bit)\nConnector: %s, file version %s\n" % (programs.version, probe_bits(), server,
                                                                     file_version(programs.dll))
    check.expect(result.code == 0 and result.err == "" and result.out == want, "ovprobe --version",
                 result, want)
    stand_in = prefix.run([programs.ovprobe, "--version", "--dll", windows_path(programs.stand_in)])
    want = "ovprobe %s (%d-bit)\nConnector: %s, which has no file version\n" % (
        programs.version, probe_bits(), windows_path(programs.stand_in))
    check.expect(stand_in.code == 0 and stand_in.out == want, "ovprobe --version --dll STAND-IN",
                 stand_in, want)
    nowhere = windows_path(os.path.join(programs.build, "no-such-folder", "OVConnector.dll"))
    missing = prefix.run([programs.ovprobe, "--version", "--dll", nowhere])
    want = "ovprobe %s (%d-bit)\nConnector: \"%s\" does not exist\n" % (programs.version, probe_bits(), nowhere)
    check.expect(missing.code == 0 and missing.out == want, "ovprobe --version --dll MISSING", missing, want)


def check_page_to_standard_output(prefix, programs, check):
    """--html - writes the page, and only the page, to standard output: the
    same bytes as the file that --html FILE writes. The page's address is
    printed percent-encoded; a run that makes no page leaves an existing
    file as it was and no new one."""
    with tempfile.TemporaryDirectory(dir=programs.build) as folder:
        page = os.path.join(folder, "my pages", "page #1.html")
        os.makedirs(os.path.dirname(page))
        to_file = prefix.run([programs.ovprobe, "--html", windows_path(page)])
        check.expect(to_file.code == 0 and os.path.exists(page), "ovprobe --html FILE", to_file, "exit 0")
        with open(page, "rb") as written:
            want = written.read()
        address = "file://" + urllib.parse.quote(os.path.realpath(page))
        check.expect(to_file.out.endswith("\nOpen it in a browser: %s\n" % address),
                     "the page's address, percent-encoded, ends the output", to_file.out[-300:], address)
        check.expect(urllib.parse.unquote(address[len("file://"):]) == os.path.realpath(page),
                     "the address names the page", address, page)

        refused = prefix.run([programs.ovprobe, "--html", windows_path(page), "--scheme", "Nope"])
        with open(page, "rb") as kept:
            check.expect(refused.code == 5 and kept.read() == want,
                         "a run that makes no page leaves the existing one as it was", refused, "exit 5")
        fresh = os.path.join(folder, "fresh.html")
        refused = prefix.run([programs.ovprobe, "--html", windows_path(fresh), "--scheme", "Nope"])
        check.expect(refused.code == 5 and not os.path.exists(fresh),
                     "a run that makes no page leaves no new file", refused, "exit 5, no file")
    result = prefix.run([programs.ovprobe, "--html", "-"])
    check.expect(result.code == 0 and result.err == "", "ovprobe --html -", result, "exit 0")
    check.expect(result.raw_out == want, "ovprobe --html -: the page's bytes on standard output",
                 result.raw_out[:200], want[:200])
    check.expect(not os.path.exists(os.path.join(programs.build, "-")), "no file named -", None, None)
    schemes = dll_answers(prefix, programs, programs.dll, [], sdk_schemes=True)["schemes"]
    for scheme in schemes:
        heading = "<h2>%s (%s)</h2>" % (scheme["name"], scheme["displayName"])
        check.expect(heading in result.out, "the page names each scheme and its display name",
                     result.out[:1200], heading)


def run_on_terminal(args, env):
    """Runs a program with a terminal (a pseudo-terminal) as standard output
    and a pipe as standard error: its exit code, its terminal output, its
    standard error."""
    controller, terminal = pty.openpty()
    with tempfile.TemporaryFile() as err:
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=terminal, stderr=err, env=env)
        os.close(terminal)
        out = b""
        # Until the program ends, then whatever is left: Wine's own programs
        # may keep the terminal open after it.
        while True:
            ended = process.poll() is not None
            ready, _, _ = select.select([controller], [], [], 0.2)
            if not ready:
                if ended:
                    break
                continue
            try:
                data = os.read(controller, 65536)
            except OSError:
                break
            if not data:
                break
            out += data
        code = process.wait(timeout=180)
        os.close(controller)
        err.seek(0)
        return code, out.decode("utf-8", "replace"), err.read().decode("utf-8", "replace")


def check_terminal(prefix, programs, check):
    """Through build/win32/wine-run: a terminal stays a terminal, so that
    --color=auto paints unless NO_COLOR is set; files and pipes get Unix line
    ends on both streams. Runs in the build's own prefix with --dll, so that
    no registration is needed or made."""
    probe = [programs.wine_run, programs.ovprobe, "--dll", windows_path(programs.dll), "--category", "Dialog"]
    env = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
    cases = [
        # (extra arguments, NO_COLOR, whether it paints)
        ([], None, True),
        ([], "1", False),
        (["--color=always"], "1", True),
        (["--color=never"], None, False),
    ]
    for extra, no_color, paints in cases:
        label = "on a terminal, NO_COLOR=%s %s" % (no_color, " ".join(extra))
        run_env = dict(env, **({"NO_COLOR": no_color} if no_color is not None else {}))
        code, out, err = run_on_terminal(probe + extra, run_env)
        check.expect(code == 0 and "Dialog: " in out, label + ": runs", (code, out[:300], err), "exit 0")
        check.expect((PAINT in out) == paints, label + ": painted blocks", out[:300],
                     "painted" if paints else "not painted")
    code, out, err = run_on_terminal([programs.wine_run, programs.ovprobe, "--verbose"], env)
    check.expect(code == 2 and err == "ovprobe: unknown option --verbose.\n" + TRY_HELP,
                 "standard error through a pipe beside a terminal: Unix line ends", err, "no CR")

    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        code = subprocess.run(probe + ["--bogus"], stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                              env=env, timeout=180).returncode
        err.seek(0)
        got = err.read()
    check.expect(code == 2 and got == b"ovprobe: unknown option --bogus.\n" + TRY_HELP.encode(),
                 "standard error into a file: Unix line ends", got, "no CR")
    with tempfile.TemporaryFile() as out:
        code = subprocess.run(probe, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                              env=env, timeout=180).returncode
        out.seek(0)
        got = out.read()
    check.expect(code == 0 and b"Dialog: " in got and b"\r" not in got and PAINT.encode() not in got,
                 "standard output into a file: Unix line ends, not painted", got[:300], "no CR, no paint")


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
    register = wine_command(prefix, "regsvr32", windows_path(programs.dll))
    result = prefix.run([programs.ovprobe])
    check.expect(result.code == 3, "ovprobe without a registration", result, 3)
    check.expect(result.out == "", "nothing on standard output", result.out, "")
    # The line ends in the command that registers the library beside
    # ovprobe.exe in this very prefix.
    expect_one_sentence(check, "unregistered", result.err, "not registered", "--dll PATH", command=register)
    result = prefix.run([programs.ovprobe, "--json"])
    document = expect_json_error(check, "unregistered --json", result.out, 3, "not registered", register)
    check.expect(sorted(document) == ["error"], "unregistered --json: only the error", document, ["error"])
    want = "ovprobe %s (%d-bit)\nConnector: none registered for the class %s; register it with: %s\n" % (
        programs.version, probe_bits(), CLSID, register)
    result = prefix.run([programs.ovprobe, "--version"])
    check.expect(result.code == 0 and result.out == want, "--version with no connector registered", result, want)

    # Pasted into a shell as it stands, the command registers the library.
    code, output = paste(register, programs.build)
    server = prefix.registered_server() or ""
    prefix.forget_class()
    check.expect(code == 0 and server.lower() == windows_path(programs.dll).lower(),
                 "the pasted regsvr32 command registers the library", (code, output, server),
                 windows_path(programs.dll))

    # Registered for the other bitness only (as after installing the other
    # MSI alone): the probe says so, names that file, and what serves this
    # bitness, ending in the command that registers its library.
    others = 96 - probe_bits()
    elsewhere = "C:\\Program Files\\Ledgra\\OVConnector\\OVConnector.dll"
    prefix.point_other_bitness_at(elsewhere)
    result = prefix.run([programs.ovprobe])
    version = prefix.run([programs.ovprobe, "--version"])
    example = prefix.run([programs.example])
    prefix.forget_other_bitness()
    arch = "x86" if probe_bits() == 32 else "x64"
    check.expect(result.code == 3 and result.out == "", "ovprobe with the other bitness registered only", result, 3)
    expect_one_sentence(check, "the other bitness registered only", result.err,
                        "registered for %d-bit hosts only" % others, '("%s")' % elsewhere,
                        "install the %s MSI" % arch, command=register)
    check.expect(version.code == 0 and ("registered for %d-bit hosts only" % others) in version.out,
                 "--version with the other bitness registered only", version, "names the %d-bit registration" % others)
    check.expect(example.code == 1 and ("registered for %d-bit hosts only" % others) in example.out,
                 "the guide's example with the other bitness registered only", example,
                 "exit 1 naming the %d-bit registration" % others)

    # A registration whose file is gone, as after the library was moved.
    missing = windows_path(os.path.join(programs.build, "moved-away", "OVConnector.dll"))
    prefix.point_class_at(missing)
    result = prefix.run([programs.ovprobe])
    version = prefix.run([programs.ovprobe, "--version"])
    prefix.forget_class()
    check.expect(result.code == 4, "ovprobe with the registered file gone", result, 4)
    check.expect(result.out == "", "nothing on standard output", result.out, "")
    expect_one_sentence(check, "registered file gone", result.err, missing, "could not be loaded")
    want = "Connector: the registered file \"%s\" does not exist; register it again with: %s\n" % (missing,
                                                                                                 register)
    check.expect(version.code == 0 and version.out.endswith("-bit)\n" + want), "--version with the file gone",
                 version, want)
    example = prefix.run([programs.example])
    check.expect(example.code == 1 and "regsvr32" in example.out, "the example without a registration",
                 example, "exit 1 naming regsvr32")

    # --dll needs no registration, and leaves none behind.
    result = prefix.run([programs.ovprobe, "--json", "--dll", windows_path(programs.dll)])
    check.expect(result.code == 0 and result.err == "", "ovprobe --dll", result, "exit 0")
    expect_json_matches(check, "ovprobe --dll", result.out,
                        dll_answers(prefix, programs, programs.dll, DEFAULT_CATEGORIES), DEFAULT_CATEGORIES)
    check.expect(prefix.registered_server() is None, "--dll registers nothing", prefix.registered_server(), None)


def check_other_bitness(prefix, programs, check):
    """A library of the other bitness: the probe says what it is and names
    the probe that loads it, by the command that runs that probe on it when
    it lies where a build tree or the package puts it (here a copy of this
    probe in bin/x86 beside a stand-in in bin/x64)."""
    prefix.ensure()
    # Wine's own system DLLs of the other bitness, by their Unix path, which
    # no file-system redirection touches.
    other = "system32" if probe_bits() == 32 else "syswow64"
    dll = windows_path(os.path.join(prefix.path, "drive_c", "windows", other, "version.dll"))
    mine, theirs = ("x86", "x64") if probe_bits() == 32 else ("x64", "x86")
    what = "is a %d-bit DLL, which this %d-bit ovprobe cannot load" % (96 - probe_bits(), probe_bits())
    with tempfile.TemporaryDirectory(dir=programs.build) as folder:
        for arch in (mine, theirs):
            os.makedirs(os.path.join(folder, "bin", arch))
            shutil.copy(programs.ovprobe, os.path.join(folder, "bin", arch, "ovprobe.exe"))
        probe = os.path.join(folder, "bin", mine, "ovprobe.exe")
        command = wine_command(prefix, windows_path(os.path.join(folder, "bin", theirs, "ovprobe.exe")),
                               "--dll", dll)
        result = prefix.run([probe, "--dll", dll])
        check.expect(result.code == 4 and result.out == "", "a DLL of the other bitness: exit code", result, 4)
        expect_one_sentence(check, "other bitness", result.err, '"%s" %s' % (dll, what), command=command)
        # Pasted, the command runs the probe it names (here one that cannot
        # load the file either, and says so in the same words).
        code, output = paste(command, folder)
        check.expect(code == 4 and what in output, "the pasted command runs the other probe", (code, output),
                     what)

        os.remove(os.path.join(folder, "bin", theirs, "ovprobe.exe"))
        result = prefix.run([probe, "--dll", dll])
        expect_one_sentence(check, "other bitness, no other probe beside", result.err, what,
                            "run the %d-bit ovprobe on it (with --dll)" % (96 - probe_bits()))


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
        document = prefix.run([programs.ovprobe, "--json"] + stand_in + args,
                              extra_env={"STAND_IN_FAULT": fault})
        expect_json_error(check, label + " --json", document.out, code, *words)


CHECKS = {
    "register": check_register,
    "restore": check_restore,
    "json_matches_dll": check_json_matches_dll,
    "exit_codes": check_exit_codes,
    "version": check_version,
    "page_to_standard_output": check_page_to_standard_output,
    "terminal": check_terminal,
    "host_example": check_host_example,
    "unregistered_class": check_unregistered_class,
    "stand_in_faults": check_stand_in_faults,
    "other_bitness": check_other_bitness,
}


def add_arguments(parser):
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--version", help="the product's version, which ovprobe --version shows")


def main():
    return run_check(CHECKS, add_arguments, lambda check_function, options, check: check_function(
        WinePrefix(options.prefix), Programs(options.build, options.version), check))


if __name__ == "__main__":
    sys.exit(main())
