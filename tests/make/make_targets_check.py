#!/usr/bin/env python3
"""The project's front door as a new user meets it: `make` alone lists every
target of the Makefile with one line each; each target is one line calling
one script, which installs what it needs once; one script readies Wine
prefixes; every build folder is one preset's, and a test preset that finds
no tests fails; what `make build` and `make demo` ask a user to install (the
Makefile and scripts/install-deps.sh, run with the machine made to look bare
and the user not root); and that the build behind `make build` configures
with the cross compiler, CMake and Ninja alone.

    make_targets_check.py --source SOURCE_DIR --work WORK_DIR CHECK
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checker import run_check  # noqa: E402

# The packages of the cross toolchain, CMake and Ninja: all `make build` needs.
TOOLCHAIN = {"cmake", "ninja-build", "g++-mingw-w64-i686", "clang", "lld", "llvm"}


def run(args, **kwargs):
    return subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=300, check=False, **kwargs)


def makefile_targets(source):
    """Each target of the Makefile, in order, with its recipe's lines."""
    targets = {}
    current = None
    with open(os.path.join(source, "Makefile")) as makefile:
        for line in makefile.read().splitlines():
            rule = re.match(r"^([A-Za-z0-9_-]+):(?!=)", line)
            if rule:
                current = targets.setdefault(rule.group(1), [])
            elif current is not None and line.startswith("\t"):
                current.append(line[1:])
            elif not line.strip() or not line.startswith("\t"):
                current = None
    return targets


def check_help(options, check):
    targets = list(makefile_targets(options.source))
    check.expect("help" in targets and "build" in targets, "the Makefile's targets", targets, "help, build, ...")
    plain = run(["make", "-s", "-C", options.source])
    helped = run(["make", "-s", "-C", options.source, "help"])
    check.expect(plain.returncode == 0 and plain.stdout == helped.stdout and plain.stderr == "",
                 "`make` alone is `make help`", plain.stdout + plain.stderr, helped.stdout)
    lines = helped.stdout.splitlines()
    for target in targets:
        described = [l for l in lines if re.match(r"^  make %s +\S" % re.escape(target), l)]
        check.expect(len(described) == 1, "one line for `make %s`" % target, helped.stdout, target)
    check.expect(len(lines) == len(targets), "one line per target, and nothing else", lines, targets)


INSTALL_STEP = re.compile(r"^\s*(?:exec\s+)?scripts/install-deps\.sh\b", re.M)
# What installs nothing: the list of targets, and removing build/.
INSTALL_NOTHING = {"help", "clean"}


def check_one_line_one_script(options, check):
    for target, recipe in makefile_targets(options.source).items():
        label = "make %s" % target
        script = re.match(r"^@(scripts/[A-Za-z0-9_-]+\.sh)(?: .*)?$", recipe[0]) if len(recipe) == 1 else None
        check.expect(script is not None, label + " is one line that calls one script", recipe,
                     ["@scripts/NAME.sh ARGUMENTS"])
        if script is None:
            continue
        path = os.path.join(options.source, script.group(1))
        check.expect(os.access(path, os.X_OK), label + ": its script is there and runs", path, "executable")
        if not os.path.exists(path):
            continue
        with open(path) as text:
            steps = len(INSTALL_STEP.findall(text.read()))
        if script.group(1) == "scripts/install-deps.sh":
            steps = 1
        want = 0 if target in INSTALL_NOTHING else 1
        check.expect(steps == want, label + ": the install steps in " + script.group(1), steps, want)


def code_files(source):
    skipped = {".git", "build", "__pycache__"}
    for folder, folders, files in os.walk(source):
        folders[:] = [f for f in folders if f not in skipped]
        for name in files:
            if name.endswith((".sh", ".in", ".py", ".cmake")) or name in ("CMakeLists.txt", "Makefile"):
                yield os.path.join(folder, name)


def check_one_wine_warm_up(options, check):
    # Making a prefix or starting its server: what only the warm-up does.
    warm_up = re.compile(r"\bwineboot\b|wineserver\s+(?:--persistent|-p)")
    found = []
    this_check = os.path.abspath(__file__)  # whose stand-ins of Wine's programs are no warm-up
    for path in code_files(options.source):
        if os.path.abspath(path) == this_check:
            continue
        with open(path, errors="replace") as text:
            if warm_up.search(text.read()):
                found.append(os.path.relpath(path, options.source))
    check.expect(found == ["scripts/wine-warm.sh"], "one script makes Wine prefixes and starts their servers",
                 sorted(found), ["scripts/wine-warm.sh"])


def wine_stand_ins(folder, log, server_running):
    """Stand-ins for Wine's programs that write each call to the log: a
    wineboot that makes a prefix with both sides, a wineserver that either
    starts (none ran) or finds one running, a 64-bit loader that is there."""
    stubs = {
        "wineboot": 'mkdir -p "$WINEPREFIX/drive_c/windows/syswow64"; touch "$WINEPREFIX/system.reg"',
        "wineserver": 'case "$1" in --persistent*) exit %d ;; esac' % (1 if server_running else 0),
        "wine": "",
        "wine64": "",
    }
    for name, body in stubs.items():
        path = os.path.join(folder, name)
        with open(path, "w") as stub:
            stub.write('#!/bin/sh\necho "%s $*" >> "%s"\n%s\n' % (name, log, body))
        os.chmod(path, 0o755)
    return dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])


def check_wine_warm_up(options, check):
    warm = os.path.join(options.source, "scripts", "wine-warm.sh")
    cases = [
        # (what the prefix holds, a server runs, made again, session started, what it says)
        ("nothing", False, True, True, "Making the Wine prefix"),
        ("a 32-bit side only", False, True, True, "again, with its 64-bit side"),
        ("both sides", False, False, True, ""),
        ("both sides", True, False, False, ""),
    ]
    for holds, running, made, session, says in cases:
        with tempfile.TemporaryDirectory(dir=options.work) as folder:
            label = "the warm-up of a prefix with %s%s" % (holds, ", its server running" if running else "")
            prefix, tools, log = (os.path.join(folder, name) for name in ("prefix", "tools", "calls"))
            os.mkdir(tools)
            open(log, "w").close()
            if holds != "nothing":
                os.makedirs(os.path.join(prefix, "drive_c", "windows"))
                for kept in ("system.reg", "left-by-an-earlier-run"):
                    open(os.path.join(prefix, kept), "w").close()
            if holds == "both sides":
                os.mkdir(os.path.join(prefix, "drive_c", "windows", "syswow64"))
            result = run([warm, "--prefix", prefix], env=wine_stand_ins(tools, log, running))
            with open(log) as text:
                calls = text.read().splitlines()
            check.expect(result.returncode == 0, label + ": succeeds", result.stderr, "exit 0")
            check.expect(("wineboot --init" in calls) == made, label + ": makes the prefix", calls,
                         "wineboot" if made else "no wineboot")
            kept = os.path.exists(os.path.join(prefix, "left-by-an-earlier-run"))
            check.expect(kept == (holds == "both sides"), label + ": keeps the prefix it had", kept,
                         holds == "both sides")
            check.expect(("wine cmd.exe /c exit" in calls) == session, label + ": starts the session",
                         calls, session)
            lines = result.stderr.splitlines()
            check.expect(len(lines) == (1 if says else 0) and says in result.stderr,
                         label + ": what it says", result.stderr, says or "nothing")


def resolved(presets, name, field):
    """A preset's field as inheritance gives it: its own, else the first
    inherited preset's that has it. A nested object's fields each resolve
    alone in the same way, as CMake resolves them."""
    preset = presets[name]
    parents = preset.get("inherits", [])
    parents = [parents] if isinstance(parents, str) else parents
    values = [preset.get(field)] + [resolved(presets, parent, field) for parent in parents]
    values = [value for value in values if value is not None]
    if not values or not isinstance(values[0], dict):
        return values[0] if values else None
    merged = {}
    for value in reversed(values):
        merged.update(value)
    return merged


def check_presets(options, check):
    with open(os.path.join(options.source, "CMakePresets.json")) as text:
        document = json.load(text)
    configure = {p["name"]: p for p in document["configurePresets"]}
    folders = {}
    for name, preset in configure.items():
        if preset.get("hidden"):
            continue
        folder = (resolved(configure, name, "binaryDir") or "").replace("${presetName}", name)
        check.expect(folder.startswith("${sourceDir}/build/"), "the %s preset's folder is in build/" % name,
                     folder, "${sourceDir}/build/...")
        folders.setdefault(folder, []).append(name)
    shared = {folder: names for folder, names in folders.items() if len(names) > 1}
    check.expect(not shared, "no two configure presets share a build folder", shared, {})
    for name in ("bench-native", "bench-win32", "bench-win64"):
        check.expect(name in configure, "the benchmark builds' preset " + name, sorted(configure), name)
    tests = {p["name"]: p for p in document["testPresets"]}
    for name, preset in tests.items():
        if preset.get("hidden"):
            continue
        execution = resolved(tests, name, "execution") or {}
        check.expect(execution.get("noTestsAction") == "error",
                     "the %s test preset fails when it finds no tests" % name, execution, "noTestsAction error")


def bare_machine(folder):
    """Stand-ins that make the machine look bare to install-deps.sh: no
    package installed, no foreign architecture, a user who is not root."""
    stubs = {
        "dpkg-query": "exit 1",
        "dpkg": 'if [ "$1" = --print-foreign-architectures ]; then exit 0; fi; exit 1',
        "id": 'if [ "$1" = -u ]; then echo 1000; else exec /usr/bin/id "$@"; fi',
        # Nothing gets past the missing packages: not an install, not a build.
        "apt-get": 'echo "apt-get must not run" >&2; exit 99',
        "cmake": 'echo "cmake must not run" >&2; exit 98',
    }
    for name, body in stubs.items():
        path = os.path.join(folder, name)
        with open(path, "w") as stub:
            stub.write("#!/bin/sh\n%s\n" % body)
        os.chmod(path, 0o755)
    return dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])


def asked_for(stderr):
    """The packages in the command that the hint gives, and the command."""
    commands = [l.strip() for l in stderr.splitlines() if "apt-get install" in l]
    if len(commands) != 1:
        return None, None
    packages = commands[0].split("--no-install-recommends", 1)[1].split()
    return set(packages), commands[0]


def check_asks_for(options, check):
    with tempfile.TemporaryDirectory(dir=options.work) as folder:
        env = bare_machine(folder)
        cases = [
            # (make target, the packages it must ask for, whether it needs i386)
            ("build", TOOLCHAIN, False),
            # Both Windows builds as the tests configure them, and Wine's two sides.
            ("demo", TOOLCHAIN | {"g++-mingw-w64-x86-64-posix", "googletest", "python3",
                                  "wine", "wine32:i386", "wine64",
                                  "xvfb", "x11-apps", "netpbm"}, True),
        ]
        for target, want, i386 in cases:
            result = run(["make", "-s", "-C", options.source, target], env=env)
            label = "make %s on a bare machine, not as root" % target
            check.expect(result.returncode != 0, label + ": stops", result.returncode, "non-zero")
            check.expect("as root:" in result.stderr and "sudo" not in result.stderr,
                         label + ": says to run the command as root", result.stderr, "... as root:")
            packages, command = asked_for(result.stderr)
            check.expect(packages == want, label + ": the packages asked for", packages, want)
            check.expect(command is not None and
                         ("dpkg --add-architecture i386 && " in command) == i386 and
                         command.startswith("dpkg" if i386 else "apt-get update && "),
                         label + ": the command, ready to paste", command, "i386" if i386 else "no i386")
        test = run([os.path.join(options.source, "scripts", "install-deps.sh"), "test"], env=env)
        packages, _ = asked_for(test.stderr)
        for needed in ("chromium", "clang", "googletest", "libgtest-dev", "libgmock-dev", "python3"):
            check.expect(packages is not None and needed in packages, "make test asks for " + needed,
                         packages, needed)


def toolchain_only_path(folder):
    """A PATH with the cross compiler's tools (clang, lld and LLVM's tools
    over mingw-w64), CMake and Ninja and nothing else: no Python, no Wine, no
    browser."""
    wanted = ["cmake", "ninja", "clang", "clang++", "ld.lld", "llvm-objcopy", "llvm-strip", "llvm-ar",
              "llvm-ranlib"]
    wanted += [name for name in os.listdir("/usr/bin") if name.startswith("i686-w64-mingw32-")]
    for name in wanted:
        found = shutil.which(name)
        if found:
            os.symlink(found, os.path.join(folder, name))
    return folder


def check_build_needs_only_the_toolchain(options, check):
    with tempfile.TemporaryDirectory(dir=options.work) as folder:
        tools = os.path.join(folder, "bin")
        os.mkdir(tools)
        binary = os.path.join(folder, "build")
        env = dict(os.environ, PATH=toolchain_only_path(tools))
        # What is installed on this machine anyway must not be looked for.
        hidden = ["-DCMAKE_DISABLE_FIND_PACKAGE_%s=ON" % package
                  for package in ("GTest", "GoogleTestSources", "Python3", "benchmark")]
        configure = run(["cmake", "--preset", "win32-dll", "-B", binary] + hidden, cwd=options.source, env=env)
        check.expect(configure.returncode == 0, "the win32-dll preset configures with the toolchain alone",
                     configure.stdout[-2000:] + configure.stderr[-2000:], "exit 0")
        if configure.returncode != 0:
            return
        listed = run(["ninja", "-C", binary, "-t", "targets", "all"], env=env)
        targets = {line.split(":")[0] for line in listed.stdout.splitlines()}
        for wanted in ("OVConnector.dll", "ovprobe.exe"):
            check.expect(wanted in targets, "the build has " + wanted, sorted(targets)[:20], wanted)
        extra = sorted(t for t in targets if t.endswith("_tests.exe") or t.startswith("ovc_bench"))
        check.expect(extra == [], "no tests or benchmark in the build of the product", extra, [])


CHECKS = {
    "help": check_help,
    "one_line_one_script": check_one_line_one_script,
    "one_wine_warm_up": check_one_wine_warm_up,
    "wine_warm_up": check_wine_warm_up,
    "presets": check_presets,
    "asks_for": check_asks_for,
    "build_needs_only_the_toolchain": check_build_needs_only_the_toolchain,
}


def add_arguments(parser):
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)


def run_one(check_function, options, check):
    os.makedirs(options.work, exist_ok=True)
    check_function(options, check)


def main():
    return run_check(CHECKS, add_arguments, run_one)


if __name__ == "__main__":
    sys.exit(main())
