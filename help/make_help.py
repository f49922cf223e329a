#!/usr/bin/env python3
"""Prepares one language's help project for chmcmd.

Reads the UTF-8 sources of one language (project.hhp, toc.hhc, index.hhk, the pages) and the
shared files, puts every page into the head and foot all pages share (a page's source is its
<title> line followed by what goes inside <body>), fills in the @NAME@ settings of the build, writes every text in the code page the
help viewer reads for that language, and copies the picture under the name the pages use.
Stops the build when a page is missing from the project or the contents, or when a contents
or index entry points to a file that is not in the project: such a help file would compile but
show blank pages.

The plain lists of the tray menu's Sort commands come from resources/TrayMenu.rc, read as the
tests read it (tests/help/traymenu.py): @SORT_COMMANDS@ (the summary row of index.htm) and an
index keyword for each command, put into index.hhk where its order places it. @SWITCHES@ (an
index keyword) lists the command line's switches of resources/CommandTable.h, as
tests/help/commandtable.py reads them. The prose about the commands is written by hand.
"""
import argparse
import html
import os
import re
import shutil
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "help"))
import commandtable  # noqa: E402
import traymenu  # noqa: E402

# The charset each page declares for the code page it is written in.
CHARSETS = {"cp932": "Shift_JIS", "cp1252": "windows-1252"}
TEXT_SUFFIXES = (".htm", ".hhc", ".hhk", ".hhp", ".css")
# Every page's frame; @CHARSET@ is the page's code page, filled in with the build settings.
PAGE_HEAD = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=@CHARSET@">
%s
<link rel="stylesheet" type="text/css" href="help.css">
</head>
<body>
"""
PAGE_FOOT = """</body>
</html>
"""


def fail(message):
    sys.exit("make_help: " + message)


def project_files(hhp_text):
    """The file names of the [FILES] section."""
    files, in_files = [], False
    for line in hhp_text.splitlines():
        line = line.strip()
        if line.startswith("["):
            in_files = line.upper() == "[FILES]"
        elif in_files and line and not line.startswith(";"):
            files.append(line.replace("\\", "/"))
    return files


def sitemap_locals(text):
    """The pages a contents or index file points to, without any #anchor."""
    return [v.split("#", 1)[0] for v in
            re.findall(r'<param\s+name="Local"\s+value="([^"]*)"', text, re.IGNORECASE)]


def framed(text, where):
    """A page's source inside the shared head and foot."""
    title, _, body = text.partition("\n")
    if not re.fullmatch(r"<title>[^<]+</title>", title.strip()) or re.search(r"<(html|head|body)\b", body, re.I):
        fail("%s: a page starts with its <title> line and holds only the body's content" % where)
    return PAGE_HEAD % title.strip() + body + PAGE_FOOT


def substitute(text, values, where):
    def one(match):
        name = match.group(1)
        if name not in values:
            fail("%s: no value for @%s@" % (where, name))
        return values[name]
    return re.sub(r"@([A-Z][A-Z0-9_]*)@", one, text)


def sort_commands(repo, suffix):
    """The menu texts of the Sort submenu's commands, accelerator marks taken out: "By program",
    "プログラム順(P)"."""
    subs = [item.sub for item in traymenu.tray_menu(repo, suffix) if item.sub is not None]
    if len(subs) != 1:
        fail("the tray menu %s has %d submenus, not the one Sort" % (suffix, len(subs)))
    return [item.text.replace("&", "") for item in traymenu.commands(subs[0]) if item.name]


def command_list(texts, encoding):
    """The commands as the summary row names them: "A, B and C" or "A、B、C"."""
    spans = ['<span class="ui">%s</span>' % html.escape(t, quote=False) for t in texts]
    if encoding == "cp932":
        return "、".join(spans)
    return spans[0] if len(spans) == 1 else ", ".join(spans[:-1]) + " and " + spans[-1]


def with_keywords(hhk, texts, page, where):
    """The index with a keyword for each command (its text without a trailing "(P)"), each before
    the first entry whose name sorts after it."""
    entry = ('  <LI><OBJECT type="text/sitemap"><param name="Name" value="%s">'
             '<param name="Local" value="%s"></OBJECT>\n')
    lines = hhk.splitlines(keepends=True)
    for text in texts:
        name = re.sub(r"\(\w\)$", "", text)
        names = [html.unescape(m.group(1)) if m else None
                 for m in (re.search(r'<param\s+name="Name"\s+value="([^"]*)"', line) for line in lines)]
        if name in names:
            fail("%s: %r is a command of the tray menu, whose keyword is generated" % (where, name))
        at = next((i for i, n in enumerate(names) if n is not None and n.casefold() > name.casefold()), None)
        if at is None:
            at = next(i for i in range(len(lines) - 1, -1, -1) if names[i] is not None) + 1
        lines.insert(at, entry % (html.escape(name), page))
    return "".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True, help="the language's folder")
    ap.add_argument("--shared", action="append", default=[], help="a file shared by the languages")
    ap.add_argument("--picture", required=True, help="SOURCE=NAME: a picture and its name in the help")
    ap.add_argument("--encoding", required=True, choices=sorted(CHARSETS))
    ap.add_argument("--set", action="append", default=[], help="NAME=VALUE for @NAME@")
    ap.add_argument("--menu", required=True, help="the tray menu's suffix, _00 or _01")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    values = dict(item.split("=", 1) for item in args.set)
    values["CHARSET"] = CHARSETS[args.encoding]
    repo = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    commands = sort_commands(repo, args.menu)
    values["SORT_COMMANDS"] = command_list(commands, args.encoding)
    values["SWITCHES"] = ", ".join(commandtable.switches(repo))
    picture_source, picture_name = args.picture.split("=", 1)

    # Emptied rather than removed: the build runs the compiler inside this folder.
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        path = os.path.join(args.out, name)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)

    sources = [os.path.join(args.source, n) for n in sorted(os.listdir(args.source))] + args.shared
    texts = {}
    for path in sources:
        name = os.path.basename(path)
        if not name.endswith(TEXT_SUFFIXES):
            fail("%s: not a help source" % path)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if name.endswith(".htm"):
            text = framed(text, path)
        if name == "index.hhk":
            text = with_keywords(text, commands, "commands.htm", path)
        text = substitute(text, values, path)
        try:
            data = text.encode(args.encoding)
        except UnicodeEncodeError as e:
            fail("%s: %r cannot be written in %s" % (path, e.object[e.start:e.end], args.encoding))
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        texts[name] = text
    shutil.copyfile(picture_source, os.path.join(args.out, picture_name))

    if "project.hhp" not in texts or "toc.hhc" not in texts or "index.hhk" not in texts:
        fail("%s needs project.hhp, toc.hhc and index.hhk" % args.source)
    listed = project_files(texts["project.hhp"])
    for name in listed:
        if not os.path.exists(os.path.join(args.out, name)):
            fail("project.hhp lists %s, which does not exist" % name)
    pages = [n for n in texts if n.endswith(".htm")]
    for name in pages:
        if name not in listed:
            fail("%s is not listed in project.hhp" % name)
        if ('charset=%s"' % values["CHARSET"]) not in texts[name]:
            fail("%s does not declare charset=%s" % (name, values["CHARSET"]))
    toc = sitemap_locals(texts["toc.hhc"])
    for name in pages:
        if name not in toc:
            fail("%s is not in the contents" % name)
    for sitemap in ("toc.hhc", "index.hhk"):
        for name in sitemap_locals(texts[sitemap]):
            if name not in listed:
                fail("%s points to %s, which is not in the project" % (sitemap, name))


if __name__ == "__main__":
    main()
