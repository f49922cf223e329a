#!/usr/bin/env python3
"""Checks one compiled help file against its project and the program's resources.

Usage: check_help.py CHM PROJECT_DIR LANG REPO CMAKE_CACHE
Prints one "PASS: ..." or "FAIL: ..." line per check and, last, "P passed, F failed".
The directory and #SYSTEM are read by chmreader; the compressed files (contents, pages) are
taken out with chmls, which comes with the compiler.
"""
import html
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chmreader  # noqa: E402
import commandtable  # noqa: E402

LANGS = {  # LCID, code page of the texts, charset the pages declare, resource suffix
    "ja": (0x411, "cp932", "Shift_JIS", "_00"),
    "en": (0x409, "cp1252", "windows-1252", "_01"),
}

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print("%s: %s%s" % ("PASS" if ok else "FAIL", name, "" if ok or not detail else " (%s)" % detail))


def extract(chm, name, workdir):
    out = os.path.join(workdir, name.strip("/").replace("/", "_"))
    subprocess.run(["chmls", "extract", chm, name, out], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    if not os.path.exists(out):
        return None
    with open(out, "rb") as f:
        return f.read()


def locals_of(sitemap):
    return [v.split("#", 1)[0] for v in
            re.findall(r'<param\s+name="Local"\s+value="([^"]*)"', sitemap, re.IGNORECASE)]


def visible_text(page):
    # Only ASCII white space: the Japanese texts hold ideographic spaces of their own.
    text = re.sub(r"<[^>]*>", " ", page)
    return re.sub(r"[ \t\r\n]+", " ", html.unescape(text))


def project_files(hhp):
    files, in_files = [], False
    for line in hhp.splitlines():
        line = line.strip()
        if line.startswith("["):
            in_files = line.upper() == "[FILES]"
        elif in_files and line and not line.startswith(";"):
            files.append(line)
    return files


def hhp_option(hhp, key):
    m = re.search(r"^%s=(.*)$" % re.escape(key), hhp, re.MULTILINE)
    return m.group(1).strip() if m else None


def resource_texts(repo, suffix):
    """Texts the user sees in the options dialog, the start-up warnings, the tray menu and the
    warnings' message boxes, as displayed: without the & of the access keys."""
    wanted = {"Dialogs.rc": ("AUTOCHECKBOX", "PUSHBUTTON", "DEFPUSHBUTTON", "GROUPBOX"),
              "Warnings.rc": ("AUTOCHECKBOX", "PUSHBUTTON", "LTEXT"),
              "TrayMenu.rc": ("MENUITEM", "POPUP")}
    texts = []
    for rc, kinds in wanted.items():
        block = ""
        with open(os.path.join(repo, "resources", rc), encoding="utf-8") as f:
            for line in f:
                head = re.match(r"^(ID[DM]_\w+)\s+(DIALOGEX|DIALOG|MENU)\b", line)
                if head:
                    block = head.group(1)
                    continue
                if not block.endswith(suffix) or "ABOUT" in block:
                    continue
                m = re.match(r'\s*(\w+)\s+"((?:[^"]|"")*)"', line)
                if m and m.group(1) in kinds and m.group(2):
                    texts.append((block, m.group(2).replace('""', '"').replace("&", "")))
    # The Order page's key rows and the command line's switches, from the command table.
    for text in commandtable.key_labels(repo, suffix):
        texts.append(("CommandTable.h", re.sub(r"\(&\w\)$", "", text).replace("&", "")))
    for switch in commandtable.switches(repo):
        texts.append(("CommandTable.h", switch))
    # The message boxes of the warnings, kept in the code as one constant per language.
    language = "Japanese" if suffix == "_00" else "English"
    with open(os.path.join(repo, "app", "WarningDialogs.cpp"), encoding="utf-8") as f:
        code = f.read()
    for name, text in re.findall(r'\b(k\w+)%s\[\]\s*=\s*L"((?:[^"\\]|\\.)*)"' % language, code):
        texts.append((name, text))
    return texts


def cache_value(cache, key):
    with open(cache, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + ":"):
                return line.split("=", 1)[1].strip()
    return None


def main():
    chm, project, lang, repo, cache = sys.argv[1:6]
    lcid, codepage, charset, suffix = LANGS[lang]
    label = os.path.basename(chm)

    try:
        c = chmreader.ChmFile(chm)
        system = c.system()
    except (OSError, chmreader.ChmError) as e:
        check("%s is a compiled help file" % label, False, str(e))
        return
    names = set(c.names())
    check("%s: ITSF container with language 0x%03X" % (label, lcid), c.lcid == lcid, hex(c.lcid))
    check("%s: #SYSTEM language record 0x%03X" % (label, lcid),
          4 in system and int.from_bytes(system[4][:4], "little") == lcid)

    with open(os.path.join(project, "project.hhp"), "rb") as f:
        hhp = f.read().decode(codepage)
    listed = project_files(hhp)
    toc_name = chmreader.cstring(system.get(0, b"")).decode("ascii", "replace")
    index_name = chmreader.cstring(system.get(1, b"")).decode("ascii", "replace")
    topic = chmreader.cstring(system.get(2, b"")).decode("ascii", "replace")
    check("%s: contents, index and first page named in #SYSTEM are in the file" % label,
          toc_name == "toc.hhc" and index_name == "index.hhk"
          and {"/" + toc_name, "/" + index_name, "/" + topic} <= names,
          "%s, %s, %s" % (toc_name, index_name, topic))
    title = chmreader.cstring(system.get(3, b"")).decode(codepage, "replace")
    check("%s: title in the language's code page" % label, title == hhp_option(hhp, "Title"), title)

    missing, changed = [], []
    for name in listed:
        entry = c.entries.get("/" + name)
        if entry is None:
            missing.append(name)
        elif entry.length != os.path.getsize(os.path.join(project, name)):
            changed.append(name)
    check("%s: every file of the project is in it, whole" % label, not missing and not changed,
          "missing %s, other size %s" % (missing, changed))

    with tempfile.TemporaryDirectory() as work:
        toc_raw = extract(chm, "/toc.hhc", work)
        index_raw = extract(chm, "/index.hhk", work)
        if toc_raw is None or index_raw is None:
            check("%s: contents and index can be read" % label, False, "chmls extract failed")
            return
        toc = toc_raw.decode(codepage, "replace")
        toc_pages = locals_of(toc)
        pages = sorted(n[1:] for n in names if n.endswith(".htm"))
        check("%s: every page of the contents is in the file" % label,
              toc_pages and all("/" + p in names for p in toc_pages),
              str([p for p in toc_pages if "/" + p not in names]))
        check("%s: every page of the file is in the contents" % label,
              pages and set(pages) <= set(toc_pages), str(sorted(set(pages) - set(toc_pages))))
        index_pages = locals_of(index_raw.decode(codepage, "replace"))
        check("%s: the index has entries and every one leads to a page of the file" % label,
              index_pages and all("/" + p in names for p in index_pages),
              str([p for p in index_pages if "/" + p not in names]))
        # The two languages' indexes carry the same keywords: as many leading to each page.
        other = os.path.join(repo, "help", "ja" if lang == "en" else "en", "index.hhk")
        with open(other, encoding="utf-8") as f:
            other_pages = locals_of(f.read())
        own_source = os.path.join(repo, "help", lang, "index.hhk")
        with open(own_source, encoding="utf-8") as f:
            own_pages = locals_of(f.read())
        differ = sorted(p for p in set(own_pages) | set(other_pages) if own_pages.count(p) != other_pages.count(p))
        check("%s: the index has as many keywords for each page as the other language's" % label, not differ,
              ", ".join("%s %d/%d" % (p, own_pages.count(p), other_pages.count(p)) for p in differ))

        texts, undecodable, undeclared, leftovers = {}, [], [], []
        for page in pages:
            raw = extract(chm, "/" + page, work) or b""
            try:
                text = raw.decode(codepage)
            except UnicodeDecodeError:
                undecodable.append(page)
                text = raw.decode(codepage, "replace")
            if 'charset=%s"' % charset not in text:
                undeclared.append(page)
            if re.search(r"@[A-Z][A-Z0-9_]*@", text):
                leftovers.append(page)
            texts[page] = text
        check("%s: every page is %s text and declares charset=%s" % (label, codepage, charset),
              not undecodable and not undeclared, "undecodable %s, undeclared %s" % (undecodable, undeclared))
        check("%s: no build setting left unfilled in a page" % label, not leftovers, str(leftovers))

        picture = re.search(r'<img\s+src="([^"]+)"', texts.get("gestures.htm", ""))
        picture_raw = extract(chm, "/" + picture.group(1), work) if picture else None
        check("%s: the gestures page shows a picture that is in the file" % label,
              picture_raw is not None and picture_raw[:8] == b"\x89PNG\r\n\x1a\n"
              and picture_raw == open(os.path.join(project, picture.group(1)), "rb").read())

        mail = cache_value(cache, "KESTREL_MAKER_EMAIL")
        check("%s: the trace log page gives the maker's address of the build" % label,
              bool(mail) and ("mailto:%s" % mail) in texts.get("tracelog.htm", ""), mail)

        if lang == "ja":
            check("%s: Japanese names in the contents" % label,
                  any(ord(ch) > 0x3000 for ch in toc))
            # Its keywords would be written as single-byte text, that is as question marks.
            check("%s: no binary keyword index" % label, "/$WWKeywordLinks/BTree" not in names)

        seen = visible_text(" ".join(texts.values()))
        absent = ["%s: %s" % (b, t) for b, t in resource_texts(repo, suffix) if t not in seen]
        check("%s: every option, button, menu command and warning text of the program is quoted"
              % label, not absent, "; ".join(absent))


if __name__ == "__main__":
    main()
    print("%d passed, %d failed" % (sum(results), len(results) - sum(results)))
