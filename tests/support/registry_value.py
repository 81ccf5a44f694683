"""A registry value's exact text, read through Wine's reg.exe.

    default_value(run, key, view)

`reg query` prints in the console's code page, which loses any letter
outside it (a tree in a folder named "é", say); `reg export` writes the
key as UTF-16 text, exactly. run(args) runs a Windows program in the prefix
(reg.exe here); view is "32", "64" or None for the program's own view.
"""
import os
import re
import tempfile

DEFAULT_VALUE = re.compile(r'^@="((?:[^"\\]|\\.)*)"\s*$', re.M)


def default_value(run, key, view=None):
    """The key's default value (a string value), or None when the key, or
    its default value, is not there."""
    with tempfile.TemporaryDirectory(prefix="registry-value-") as folder:
        exported = os.path.join(folder, "key.reg")
        run(["reg", "export", key, exported, "/y"] + (["/reg:" + view] if view else []))
        if not os.path.exists(exported):
            return None
        with open(exported, "rb") as file:
            text = file.read().decode("utf-16")
    # Only the key's own lines, up to its first subkey.
    own = text.split("\n[", 2)[1] if "\n[" in text else ""
    match = DEFAULT_VALUE.search(own.split("\n[", 1)[0])
    return re.sub(r"\\(.)", r"\1", match.group(1)) if match else None
