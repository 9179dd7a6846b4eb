#!/usr/bin/env python3
"""Assembles the help document's HTML from resources/Help/HelpDocument.html.

The PDF's keywords carry the SHA-256 of HelpDocument.html ("source-sha256-..."), which the
tests compare with the source. The tools chapter is not written twice: the "<!-- TOOLS -->" mark is replaced by every tool of
the Map Tools pane, in the pane's order and groups (read from src/windows/ToolWnd.h), each with
its icon and the guide text the Tutorial pane shows for it (resources/Text Files/*.rtf).

Usage: make-help.py OUTPUT.html   (the images keep their paths relative to resources/Help)
"""
import hashlib
import html
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HELP = os.path.join(ROOT, "resources", "Help")
GROUPS = ["Basic tools", "Overland tools", "Dungeon tools", "City tools"]
GROUP_NOTES = [
    "Selecting, changing and looking at the map, and the items every kind of map can hold.",
    "Continents, islands, regions, heights, borders, water, rivers and roads.",
    "Rooms, corridors, caves, walls and what stands in them.",
    "The blocks, buildings, walls and bridges of a town.",
]


def rtf_paragraphs(path):
    """The paragraphs of a tutorial file as plain text (the files use a small RTF subset)."""
    text = open(path, encoding="latin-1").read()
    text = re.sub(r"\{\\fonttbl.*?\}\}", "", text, flags=re.S)
    text = re.sub(r"\{\\colortbl.*?\}", "", text, flags=re.S)
    text = re.sub(r"\\'([0-9a-fA-F]{2})", lambda m: bytes([int(m.group(1), 16)]).decode("cp1252"), text)
    text = re.sub(r"\\u(-?\d+)\??", lambda m: chr(int(m.group(1)) % 65536), text)
    text = text.replace("\\par", "\n")
    text = re.sub(r"\\[a-z]+-?\d* ?", "", text)
    text = text.replace("{", "").replace("}", "")
    return [" ".join(p.split()) for p in text.split("\n") if p.strip()]


def tutorials():
    by_title = {}
    folder = os.path.join(ROOT, "resources", "Text Files")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".rtf"):
            paragraphs = rtf_paragraphs(os.path.join(folder, name))
            if paragraphs:
                by_title[paragraphs[0]] = paragraphs[1:]
    return by_title


def tools():
    """(group, tip, icon) for every button of the Map Tools pane, in its order."""
    header = open(os.path.join(ROOT, "src", "windows", "ToolWnd.h")).read()
    rows = re.findall(r'X\((\d), \d+, "([^"]+)", \w+, \w+, \d, (\d+)\)', header)
    source = open(os.path.join(ROOT, "src", "windows", "ToolWnd.cpp")).read()
    names = re.search(r"kImageNames\[[^]]*\] = \{(.*?)\};", source, re.S).group(1)
    images = re.findall(r'"(\w+)"', names)
    return [(int(group), tip, images[int(slot)]) for group, tip, slot in rows]


def tools_chapter():
    guides = tutorials()
    out = []
    current = -1
    for group, tip, image in tools():
        if group != current:
            current = group
            out.append('<h3>%s</h3>\n<p>%s</p>' % (GROUPS[group], GROUP_NOTES[group]))
        guide = guides.get(tip)
        if guide is None:
            sys.exit("no tutorial text for the tool %r" % tip)
        icon = "../Toolwnd Buttons/%s.svg" % image
        paragraphs = "".join("<p>%s</p>" % html.escape(p) for p in guide)
        out.append('<div class="tool"><img src="%s" alt=""><h4>%s</h4>%s</div>'
                   % (html.escape(icon), html.escape(tip), paragraphs))
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = open(os.path.join(HELP, "HelpDocument.html"), "rb").read()
    page = source.decode("utf-8")
    if "<!-- TOOLS -->" not in page:
        sys.exit("HelpDocument.html lacks the <!-- TOOLS --> mark")
    page = page.replace("<!-- TOOLS -->", tools_chapter())
    # The PDF's keywords name the source it was made from, so a test can tell a PDF left behind
    # by a change of the source.
    digest = hashlib.sha256(source).hexdigest()
    page = page.replace("</head>", '<meta name="keywords" content="source-sha256-%s">\n</head>' % digest, 1)
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
