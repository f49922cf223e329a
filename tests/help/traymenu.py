#!/usr/bin/env python3
"""The tray menu as resources/TrayMenu.rc gives it, with its ids from resources/ResourceIds.h: the
one source of its texts for the tests.

Usage:
  traymenu.py REPO expect SUFFIX   the menu as the tray-menu scenario reads it from the screen:
                                   "ID<tab>TEXT" per command, ">" for a submenu, "-" a separator
  traymenu.py REPO header FILE     a C++ table of both menus for the Win32 resource test
SUFFIX is "_00" (Japanese) or "_01" (English), as in the menus' names IDM_MENU_TRAYICON_00/01.
"""
import os
import re
import sys


class Item:
    def __init__(self, text=None, name=None, sub=None):
        self.text = text  # None for a separator
        self.name = name  # the command's IDM_ name; None for a separator or a submenu
        self.sub = sub  # the submenu's items


def ids(repo):
    with open(os.path.join(repo, "resources", "ResourceIds.h"), encoding="utf-8") as f:
        return {n: int(v) for n, v in re.findall(r"^#define\s+(IDM_\w+)\s+(\d+)\b", f.read(), re.M)}


def menus(repo):
    """{menu name: [Item]} of the pop-up inside each menu of TrayMenu.rc."""
    result, stack, name = {}, [], None
    with open(os.path.join(repo, "resources", "TrayMenu.rc"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            head = re.match(r"^(IDM_\w+)\s+MENU\b", line)
            if head:
                name, stack = head.group(1), [[]]
                result[name] = stack[0]
                continue
            if name is None:
                continue
            m = re.match(r'^POPUP\s+"((?:[^"]|"")*)"', line)
            if m:
                item = Item(m.group(1).replace('""', '"'), sub=[])
                stack[-1].append(item)
                stack.append(item.sub)
                continue
            if line == "MENUITEM SEPARATOR":
                stack[-1].append(Item())
                continue
            m = re.match(r'^MENUITEM\s+"((?:[^"]|"")*)"\s*,\s*(\w+)', line)
            if m:
                stack[-1].append(Item(m.group(1).replace('""', '"'), m.group(2)))
                continue
            if line == "END":
                stack.pop()
                if not stack:
                    name = None
    # Each menu holds one pop-up, "Kestrel", whose items the tray icon shows.
    return {n: items[0].sub for n, items in result.items() if len(items) == 1 and items[0].sub is not None}


def tray_menu(repo, suffix):
    return menus(repo)["IDM_MENU_TRAYICON" + suffix]


def commands(items):
    """Every command of the menu, depth first, the submenus' commands after the submenu's own text."""
    for item in items:
        if item.sub is not None:
            yield item
            yield from commands(item.sub)
        elif item.text is not None:
            yield item


def expect(repo, suffix):
    numbers = ids(repo)
    lines = []
    for item in tray_menu(repo, suffix):
        if item.text is None:
            lines.append("-")
        elif item.sub is not None:
            lines.append(">\t" + item.text)
        else:
            lines.append("%d\t%s" % (numbers[item.name], item.text))
    return "\n".join(lines)


def cpp_text(text):
    return 'L"%s"' % "".join(ch if 0x20 <= ord(ch) < 0x7F and ch not in '"\\' else "\\u%04x" % ord(ch)
                             for ch in text)


def header(repo):
    out = ["// Generated from resources/TrayMenu.rc by tests/help/traymenu.py: the tray menus as the",
           "// script gives them, for the resource test. Needs MenuItem and the IDM_ ids.", ""]
    tables = []

    def table(var, items):
        subs = {}
        for i, item in enumerate(items):
            if item.sub is not None:
                subs[i] = table("%sSub%d" % (var, i), item.sub)
        rows = []
        for i, item in enumerate(items):
            if item.text is None:
                rows.append("    {0, NULL},")
            elif item.sub is not None:
                rows.append("    {0, %s, %s, %d}," % (cpp_text(item.text), subs[i], len(item.sub)))
            else:
                note = " // " + item.text if cpp_text(item.text) != 'L"%s"' % item.text else ""
                rows.append("    {%s, %s},%s" % (item.name, cpp_text(item.text), note))
        out.append("const MenuItem %s[%d] = {" % (var, len(items)))
        out.extend(rows)
        out.append("};")
        return var

    for name, items in sorted(menus(repo).items()):
        tables.append((name, table("kTrayMenu" + name[-2:], items), len(items)))
    out.append("")
    out.append("struct TrayMenuResource {")
    out.append("    const char* lpszName;")
    out.append("    const MenuItem* lpItems;")
    out.append("    int nItems;")
    out.append("};")
    out.append("const TrayMenuResource kTrayMenus[%d] = {" % len(tables))
    out.extend('    {"%s", %s, %d},' % t for t in tables)
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    repo, mode, arg = sys.argv[1:4]
    if mode == "expect":
        print(expect(repo, arg))
    elif mode == "header":
        with open(arg, "w", encoding="utf-8", newline="\n") as f:
            f.write(header(repo))
    else:
        sys.exit("traymenu.py: unknown mode %s" % mode)


if __name__ == "__main__":
    main()
