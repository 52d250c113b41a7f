#!/usr/bin/env python3
"""Writes gravilune.html: the page shell with its style sheet, its loader, its
icon and the program (built with the WebAssembly inside) written into the file itself.
   web_single.py INDEX_HTML START_JS STYLE_CSS PROGRAM_JS FAVICON_PNG OUT_HTML"""
import base64
import re
import sys

LOADER_TAG = '<script src="start.js"></script>'
ICON_HREF = 'href="favicon.png"'
STYLE_TAG = '<link rel="stylesheet" href="style.css">'
# A page opened from the disk can neither fetch a manifest nor be installed.
MANIFEST_LINK = '<link rel="manifest" href="manifest.webmanifest">\n'


def inline_script(code, what):
    # Inside <script>, only "</script" ends the element; the program never writes it.
    if re.search(r"</script", code, re.IGNORECASE):
        sys.exit(f"web_single: {what} holds '</script' and cannot be written inline")
    return f"<script>\n{code}\n</script>"


def main():
    index, start, style, program, icon, out = sys.argv[1:7]
    page = open(index, encoding="utf-8").read()
    loader = open(start, encoding="utf-8").read().replace("@GRAVILUNE_BUILD@", "")
    code = open(program, encoding="utf-8").read()
    icon_data = base64.b64encode(open(icon, "rb").read()).decode("ascii")
    css = open(style, encoding="utf-8").read()
    if any(tag not in page for tag in (LOADER_TAG, ICON_HREF, MANIFEST_LINK, STYLE_TAG)):
        sys.exit("web_single: index.html no longer has the loader tag, the icon link, the manifest link or the style sheet's")
    if re.search(r"</style", css, re.IGNORECASE):
        sys.exit("web_single: style.css holds '</style' and cannot be written inline")
    page = page.replace(STYLE_TAG, f"<style>\n{css}</style>")
    page = page.replace(MANIFEST_LINK, "")
    page = page.replace(ICON_HREF, f'href="data:image/png;base64,{icon_data}"')
    page = page.replace(LOADER_TAG, inline_script(loader, "start.js") + "\n" + inline_script(code, program))
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
