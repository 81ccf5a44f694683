#!/usr/bin/env python3
"""The project's front door as a new user meets it: `make` alone lists every
target of the Makefile with one line each; what `make build` and `make demo`
ask a user to install (the Makefile and scripts/install-deps.sh, run with the
machine made to look bare and the user not root); and that the build behind
`make build` configures with the cross compiler, CMake and Ninja alone.

    make_targets_check.py --source SOURCE_DIR --work WORK_DIR CHECK
"""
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


def check_help(options, check):
    with open(os.path.join(options.source, "Makefile")) as makefile:
        targets = [m.group(1) for m in re.finditer(r"^([A-Za-z0-9_-]+):(?!=)", makefile.read(), re.M)]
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
            ("demo", TOOLCHAIN | {"wine", "wine32:i386"}, True),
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
