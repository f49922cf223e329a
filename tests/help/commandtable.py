"""Reads the command table of the program (resources/CommandTable.h) for the help's build and
its tests: the switches of the command line and the labels of the user's keys."""
import os
import re


def _table(repo):
    with open(os.path.join(repo, "resources", "CommandTable.h"), encoding="utf-8") as f:
        # The rows as the preprocessor sees them: one line each.
        return re.sub(r"\\\n", " ", f.read())


def switches(repo):
    """The switches in the order the program's box lists them, "/exit" last: ["/sort:program", ...]."""
    text = _table(repo).replace("CMD_SWITCH(", "SWITCH(")
    return [m.group(1) for m in re.finditer(r'\bSWITCH\(\s*\d+,\s*"(/[^"]*)"', text)]


def key_labels(repo, suffix):
    """The Order page's labels of the commands that take a key, in the language of the suffix
    ("_00" Japanese, "_01" English), with their accelerators: ["Sort by &program", ...]."""
    column = 0 if suffix == "_00" else 1
    return [m.group(column + 1) for m in
            re.finditer(r'\bCMD_KEY\(\s*\w+,\s*\d+,\s*\w+,\s*\w+,\s*"([^"]*)",\s*"([^"]*)"\)', _table(repo))]


def key_names(repo):
    """The INI names of the user's keys in Kestrel.ini's "KEYS" section: ["MoveLeft", ...]."""
    return re.findall(r'\bCMD_KEY\(\s*\w+,\s*\d+,\s*(\w+),', _table(repo))
