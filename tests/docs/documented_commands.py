#!/usr/bin/env python3
"""The README and the host guide as a reader follows them: every command
block is run exactly as printed, and the hosts it builds start and answer
under Wine; every output sample is what the command prints today; the
version is named once in each, and is the build's.

Each code block carries a marker just above it, an HTML comment that the
rendered page does not show, saying what the block is:

    <!-- run: win32 -->          commands run line by line from the top of
                                 the tree by the win32 build's test (win64 likewise),
                                 with $SDK the build installed and WINEPREFIX its prefix
    <!-- sample of: win32 -->    "$ COMMAND" and what it prints ("…" stands for
                                 any text, a line of "…" alone for any lines)
    <!-- file: NAME -->          a file the commands find beside them
    <!-- compiled as NAME -->    an example program (host_example.cpp is the
                                 commands' host.cpp, host_example.c their host.c)
    <!-- not run: REASON -->     anything else, and why no test runs it

    documented_commands.py --source DIR [--build DIR --wine-prefix DIR --bits N] [--version V] CHECK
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
from registry_value import default_value  # noqa: E402

DOCUMENTS = ["docs/host-guide.md", "README.md"]  # in the order a reader runs them
MARKER = re.compile(r"^\s*<!-- (run|sample of|file|not run|compiled as):? (.+?) -->\s*$")
FENCE = re.compile(r"^(\s*)(```+)(\w*)\s*$")
HOST_SOURCES = {"host_example.cpp": "host.cpp", "host_example.c": "host.c"}
# The package's example files, each the block with this marker, byte for byte.
EXAMPLE_FILES = {("compiled as", "host_example.cpp"): "examples/host/host.cpp",
                 ("compiled as", "host_example.c"): "examples/host/host.c",
                 ("file", "CMakeLists.txt"): "examples/host/CMakeLists.txt"}
CLSID = "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"
SERVER_KEY = "HKCR\\CLSID\\" + CLSID + "\\InProcServer32"
HOST_ANSWER = re.compile(r"^Dialog 9 = 0x([0-9A-F]{8}) \(#[0-9A-F]{6}\)$", re.M)


class Block:
    def __init__(self, document, lines, kind, argument, text):
        self.document, self.lines, self.kind, self.argument, self.text = document, lines, kind, argument, text
        self.line = lines.start + 1

    def where(self):
        return "%s:%d" % (self.document, self.line)

    def commands(self):
        """The block's lines as commands; a line ending in a backslash goes on."""
        joined = self.text.replace("\\\n", " ")
        return [line for line in joined.splitlines() if line.strip()]


def blocks_of(document, text):
    """Every fenced block and every indented block (four spaces beyond the
    list item it sits in, after a blank line), each with the marker on the
    nearest line above it that is not blank (kind None when there is none)."""
    lines = text.split("\n")
    found = []
    i = 0
    previous = ""  # the last line that is not blank, before the current one
    while i < len(lines):
        line = lines[i]
        fence = FENCE.match(line)
        indent = len(line) - len(line.lstrip(" "))
        after_blank = i > 0 and lines[i - 1].strip() == ""
        list_indent = 2 if re.match(r"^\s*[-*] ", previous) or previous.startswith("  ") else 0
        if fence:
            end = i + 1
            while end < len(lines) and not lines[end].strip().startswith(fence.group(2)):
                end += 1
            body = [l[len(fence.group(1)):] for l in lines[i + 1:end]]
        elif line.strip() and after_blank and indent >= 4 + list_indent:
            end = i
            while end < len(lines) and (lines[end].strip() == "" or lines[end].startswith(" " * indent)):
                end += 1
            while lines[end - 1].strip() == "":
                end -= 1
            body = [l[indent:] for l in lines[i:end]]
            end -= 1
        else:
            if line.strip():
                previous = line
            i += 1
            continue
        marker = MARKER.match(previous)
        found.append(Block(document, range(i, end + 1), marker.group(1) if marker else None,
                           marker.group(2) if marker else None, "\n".join(body) + "\n"))
        previous = lines[end]
        i = end + 1
    return found


def read_blocks(source):
    everything = []
    for document in DOCUMENTS:
        with open(os.path.join(source, document), encoding="utf-8") as page:
            everything += blocks_of(document, page.read())
    return everything


def check_documents(options, check):
    """Every block says what it is; the guide's list of colours that follow
    Windows is the built-in tables'; the version is named once, and is the
    build's; the changelog's newest section is this version."""
    blocks = read_blocks(options.source)
    for block in blocks:
        check.expect(block.kind is not None, block.where() + ": a code block without a marker",
                     block.text[:200], "<!-- run: ... -->, <!-- not run: ... -->, ...")
        if block.kind == "run":
            check.expect(block.argument in ("win32", "win64"), block.where() + ": which build runs it",
                         block.argument, "win32 or win64")
    kinds = {(b.kind, b.argument) for b in blocks}
    for wanted in [("run", "win32"), ("run", "win64"), ("sample of", "win32"), ("file", "CMakeLists.txt")]:
        check.expect(wanted in kinds, "the documents have a block marked %s: %s" % wanted, sorted(kinds, key=str), wanted)

    for (kind, argument), path in EXAMPLE_FILES.items():
        marked = [b for b in blocks if (b.kind, b.argument) == (kind, argument)]
        with open(os.path.join(options.source, path), encoding="utf-8") as example:
            text = example.read()
        check.expect(len(marked) == 1 and marked[0].text == text,
                     "%s is the guide's block marked %s: %s" % (path, kind, argument),
                     [b.text for b in marked], text)

    builtin = builtin_system_colors(options.source)
    check.expect(builtin and guide_system_colors(options.source) == builtin,
                 "the host guide lists every built-in colour that follows Windows, and no other",
                 sorted(guide_system_colors(options.source)), sorted(builtin))

    # Versions in the code (a host's own manifest, say) are not ours.
    version = re.compile(r"\b\d+\.\d+\.\d+\.\d+\b")
    for document in DOCUMENTS:
        with open(os.path.join(options.source, document), encoding="utf-8") as page:
            lines = page.read().split("\n")
        in_code = {n for b in blocks if b.document == document for n in b.lines}
        named = version.findall("\n".join(l for n, l in enumerate(lines) if n not in in_code))
        check.expect(named == [options.version], document + ": names the version once, the build's",
                     named, [options.version])
    changelog = os.path.join(options.source, "CHANGELOG.md")
    sections = []
    if check.expect(os.path.exists(changelog), "CHANGELOG.md exists", None, changelog):
        with open(changelog, encoding="utf-8") as text:
            sections = re.findall(r"^## (\S+)", text.read(), re.M)
    check.expect(sections[:1] == [options.version], "CHANGELOG.md: the newest section is this version",
                 sections[:1], [options.version])


def builtin_system_colors(source):
    """(scheme, category, index, system colour) of every built-in colour that
    is a Windows system colour, read from the built-in tables' source."""
    with open(os.path.join(source, "connector/color/builtin_tables.cpp")) as tables:
        text = tables.read()
    arrays = dict(re.findall(r"const \w+ (k\w+)\[\] = \{(.*?)\n\};", text, re.S))
    found = set()
    for schemes in arrays.values():
        for scheme, categories in re.findall(r'\{"([^"]+)", (k\w+Categories), ', schemes):
            for category, rows in re.findall(r'\{"([^"]+)", (k\w+Rows), ', arrays.get(categories, "")):
                for index, color in re.findall(r"\{Index\((\d+)\), \{kSystemColorKind, (0x[0-9A-Fa-f]+)\}\}",
                                               arrays.get(rows, "")):
                    found.add((scheme, category, int(index), int(color, 16)))
    return found


def guide_system_colors(source):
    """The same, from the host guide's table of colours that follow Windows."""
    with open(os.path.join(source, "docs/host-guide.md"), encoding="utf-8") as guide:
        text = guide.read()
    found = set()
    for scheme, category, indices, color in re.findall(
            r"^\| `(\w+)` \| `(\w+)` \| ([\d, ]+) \| `COLOR_\w+` \((\d+)\)", text, re.M):
        for index in indices.split(","):
            found.add((scheme, category, int(index), int(color)))
    return found


class Tree:
    """A folder laid out as the top of the tree for the commands: build/winNN
    is this build, build/wineprefix the build's prefix, SDK the package of
    this build installed (what the unpacked zip holds for one bitness)."""

    def __init__(self, options, folder):
        self.options, self.folder = options, folder
        self.build_name = "win%d" % options.bits
        os.makedirs(os.path.join(folder, "build"))
        os.symlink(options.build, os.path.join(folder, "build", self.build_name))
        os.symlink(options.wine_prefix, os.path.join(folder, "build", "wineprefix"))
        self.sdk = os.path.join(folder, "sdk")
        self.wine_run = os.path.join(options.build, "wine-run")
        # A reader's shell, whose Wine prefix is theirs (WINEPREFIX): here the
        # build's, and nothing else of the tests' Wine settings.
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("WINE")}
        self.env["WINEPREFIX"] = options.wine_prefix
        self.env["SDK"] = self.sdk

    # Windows programs print in the console's code page, which need not be
    # UTF-8 (a path with "é" in it, say): such bytes are read as U+FFFD.
    def shell(self, command, timeout=600):
        return subprocess.run(["bash", "-c", command], cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, errors="replace", timeout=timeout, check=False)

    def wine(self, args):
        return subprocess.run([self.wine_run] + args, cwd=self.folder, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, errors="replace", timeout=300, check=False)

    def registered_server(self):
        return default_value(self.wine, SERVER_KEY, str(self.options.bits))

    def unregister(self):
        server = self.registered_server()
        if server:
            self.wine(["regsvr32", "/u", "/s", server])
        if self.registered_server():
            self.wine(["reg", "delete", "HKCR\\CLSID\\" + CLSID, "/f", "/reg:%d" % self.options.bits])

    def restore_registration(self, server):
        """Puts back the registration found before the commands ran; one that
        named a file gone by now is not put back."""
        self.unregister()
        unix = server[2:].replace("\\", "/") if server and server[:2].upper() == "Z:" else None
        if server and (unix is None or os.path.exists(unix)):
            self.wine(["regsvr32", "/s", server])

    def programs(self):
        """Every .exe under the folder but the build and the package, with its
        time of change."""
        found = {}
        for root, folders, files in os.walk(self.folder):
            # CMake's own trial programs are no hosts.
            folders[:] = [f for f in folders if f != "CMakeFiles" and os.path.join(root, f) not in
                          (os.path.join(self.folder, "build"), self.sdk)]
            for name in files:
                if name.endswith(".exe"):
                    path = os.path.join(root, name)
                    found[path] = os.stat(path).st_mtime_ns
        return found


def dialog_9(tree):
    """What the build's probe reads for Dialog 9 from the library, to hold
    the hosts' answers against."""
    probe = tree.wine([os.path.join(tree.options.build, "ovprobe.exe"), "--json", "--category", "Dialog",
                       "--dll", "Z:" + os.path.join(tree.options.build, "OVConnector.dll").replace("/", "\\")])
    colours = json.loads(probe.stdout)["categories"][0]["colors"]
    return next(c["colorref"] for c in colours if c["index"] == 9)


def expect_host_answers(check, tree, label, program, want):
    result = tree.wine([program])
    answer = HOST_ANSWER.search(result.stdout)
    check.expect(result.returncode == 0 and answer is not None and int(answer.group(1), 16) == want,
                 label + ": the host starts and answers Dialog 9",
                 (result.returncode, result.stdout, result.stderr), "exit 0, Dialog 9 = 0x%08X" % want)


def expect_sample(check, block, result):
    """The sample's lines after its "$ " line against what the command
    printed: "…" in a line stands for any text, a line of "…" for any lines."""
    want = block.text.rstrip("\n").split("\n")[1:]
    pattern = ""
    for line in want:
        if line.strip() == "…":
            pattern += r"(?:.*\n)*?"
        else:
            pattern += ".*?".join(re.escape(part) for part in line.split("…")) + r"\n"
    check.expect(result.returncode == 0 and re.fullmatch(pattern, result.stdout) is not None,
                 block.where() + ": the sample is what the command prints", result.stdout, "\n".join(want))


def check_imports(options, check):
    """The README's Windows versions rest on the DLL's imports: the DLLs it
    names are those the built DLL imports, and the function it names as the
    newest import is imported."""
    with open(os.path.join(options.source, "README.md"), encoding="utf-8") as readme:
        text = " ".join(readme.read().split())
    claim = re.search(r"The DLL imports only (.+?), and of those .*?its newest import, `(\w+)`", text)
    if not check.expect(claim is not None, "README.md names the DLL's imports", None, "The DLL imports only ..."):
        return
    named = sorted(n.lower() for n in re.split(r", | and ", claim.group(1)))
    objdump = ("i686" if options.bits == 32 else "x86_64") + "-w64-mingw32-objdump"
    table = subprocess.run([objdump, "-p", os.path.join(options.build, "OVConnector.dll")], capture_output=True,
                           text=True, check=False).stdout
    imported = sorted(n.lower() for n in re.findall(r"DLL Name: (\S+?)\.dll", table, re.I))
    check.expect(named == imported, "README.md: the DLLs the DLL imports", named, imported)
    check.expect(re.search(r"\b%s\b" % claim.group(2), table) is not None,
                 "README.md: the newest import is imported", claim.group(2), "in the import table")


def check_commands(options, check):
    """The blocks marked for this build, in the documents' order: each
    command exits 0 and warns of nothing; each sample matches; each program
    a command makes starts and answers under Wine, once every block has run
    (and so registered the library), as a reader runs a host after
    following the guide. The build's prefix is left registered as it was."""
    blocks = [b for b in read_blocks(options.source) if b.kind in ("run", "sample of", "file", "compiled as")]
    with tempfile.TemporaryDirectory(dir=options.build, prefix="documented-") as folder:
        tree = Tree(options, folder)
        install = subprocess.run(["cmake", "--install", options.build, "--prefix", tree.sdk],
                                 capture_output=True, text=True, check=False)
        if not check.expect(install.returncode == 0, "the package installs", install.stderr, "exit 0"):
            return
        for block in blocks:
            if block.kind == "file":
                name = block.argument
            elif block.kind == "compiled as":
                name = HOST_SOURCES.get(block.argument)
            else:
                continue
            if name:
                with open(os.path.join(folder, name), "w") as file:
                    file.write(block.text)
        check_imports(options, check)
        want = dialog_9(tree)
        registered_before = tree.registered_server()
        try:
            made = run_blocks(check, tree, [b for b in blocks if b.argument == tree.build_name])
            check.expect(len(made) >= 3, "hosts made by the commands for " + tree.build_name, made, "3 or more")
            for label, program in made:
                expect_host_answers(check, tree, label, program, want)
            run_without_registry(check, tree, want)
        finally:
            tree.restore_registration(registered_before)


def run_blocks(check, tree, blocks):
    """Runs the blocks; answers each program a command made, as a copy taken
    right after the command (a later command may make one of the same name)."""
    made = []
    kept = os.path.join(tree.folder, "made")
    os.makedirs(kept)
    for block in blocks:
        if block.kind == "sample of":
            command = block.commands()[0]
            check.expect(command.startswith("$ "), block.where() + ": a sample starts with \"$ COMMAND\"",
                         command, "$ ...")
            expect_sample(check, block, tree.shell(command[2:]))
            continue
        for command in block.commands():
            before = tree.programs()
            result = tree.shell(command)
            label = "%s: %s" % (block.where(), command)
            check.expect(result.returncode == 0, label + ": exit code", (result.stdout, result.stderr), 0)
            if command.split()[0].endswith(("gcc", "g++")):
                check.expect(result.stderr == "", label + ": no warning", result.stderr, "")
            for program, changed in tree.programs().items():
                if before.get(program) != changed and not program.startswith(kept):
                    copy = os.path.join(kept, "%d-%s" % (len(made), os.path.basename(program)))
                    shutil.copy(program, copy)
                    made.append(("%s made %s" % (label, os.path.relpath(program, tree.folder)), copy))
    return made


def run_without_registry(check, tree, want):
    """The guide's manifest beside the last host built and the DLL: the
    host answers with the class unregistered."""
    manifest = os.path.join(tree.folder, "host.exe.manifest")
    host = os.path.join(tree.folder, "host.exe")
    if not (os.path.exists(manifest) and os.path.exists(host)):
        check.expect(False, "the guide's manifest and a host built by its lines", None, "host.exe.manifest")
        return
    alone = os.path.join(tree.folder, "registration-free")
    os.makedirs(alone)
    for file in (host, manifest, os.path.join(tree.options.build, "OVConnector.dll")):
        shutil.copy(file, alone)
    tree.unregister()
    check.expect(tree.registered_server() is None, "the class unregistered for the manifest's test",
                 tree.registered_server(), None)
    expect_host_answers(check, tree, "registration-free, through the guide's manifest",
                        os.path.join(alone, "host.exe"), want)


CHECKS = {"documents": check_documents, "commands": check_commands}


def add_arguments(parser):
    parser.add_argument("--source", required=True)
    parser.add_argument("--build")
    parser.add_argument("--wine-prefix")
    parser.add_argument("--bits", type=int)
    parser.add_argument("--version")


def main():
    def call(check_function, options, check):
        options.source = os.path.abspath(options.source)
        for folder in ("build", "wine_prefix"):
            if getattr(options, folder):
                setattr(options, folder, os.path.abspath(getattr(options, folder)))
        check_function(options, check)
    return run_check(CHECKS, add_arguments, call)


if __name__ == "__main__":
    sys.exit(main())
