#!/usr/bin/env python3
"""Checks that each readme names every command of the tray menu in its language, as
resources/TrayMenu.rc writes them (without the access key and the dots of a command that opens
a window), and every switch of the command line; README.md also every INI name of a user's key
(resources/CommandTable.h).

Usage: check_readmes.py REPO
Prints one "PASS: ..." or "FAIL: ..." line per readme and, last, "P passed, F failed".
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commandtable  # noqa: E402
import traymenu  # noqa: E402

# The readme, the menu's suffix, the code page it ships in: tools/package.sh writes Readme.txt
# in Shift_JIS (code page 932) and Readme_EN.txt in ASCII from the UTF-8 sources.
READMES = [("README.md", "_01", "utf-8"),
           ("installer/Readme_EN.txt", "_01", "ascii"),
           ("installer/Readme.txt", "_00", "cp932")]


def command_name(text):
    """"オプション(&O) ..." -> "オプション", "E&xit" -> "Exit", "&About ..." -> "About"."""
    text = re.sub(r"\(&\w\)", "", text).replace("&", "")
    return re.sub(r"\s*\.\.\.$", "", text).strip()


def main():
    repo = sys.argv[1]
    results = []
    for path, suffix, codec in READMES:
        names = [command_name(item.text) for item in traymenu.commands(traymenu.tray_menu(repo, suffix))]
        with open(os.path.join(repo, path), encoding="utf-8") as f:
            text = f.read()
        try:  # strict, as the package writes it: a text outside the code page is a fault here too
            shipped = text.encode(codec)
            missing = [n for n in names if n.encode(codec) not in shipped]
        except UnicodeEncodeError as e:
            missing = ["(not %s: %s)" % (codec, e.object[e.start:e.end])]
        ok = bool(names) and not missing
        results.append(ok)
        print("%s: %s names every tray command (%s)%s" % ("PASS" if ok else "FAIL", path, ", ".join(names),
                                                          "" if ok else "; missing: " + ", ".join(missing)))
        words = commandtable.switches(repo) + (commandtable.key_names(repo) if path == "README.md" else [])
        unnamed = [w for w in words if w not in text]
        results.append(not unnamed)
        print("%s: %s names every switch%s (%s)%s" % ("PASS" if not unnamed else "FAIL", path,
                                                      " and key name" if path == "README.md" else "",
                                                      ", ".join(words),
                                                      "" if not unnamed else "; missing: " + ", ".join(unnamed)))
    print("%d passed, %d failed" % (sum(results), len(results) - sum(results)))


if __name__ == "__main__":
    main()
