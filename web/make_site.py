#!/usr/bin/env python3
"""Lays out the web build's page beside its script: index.html with its loader, the manifest,
the icons (drawn from the game's own cell sprites), the font's licence and the service
worker that lists every file of the build under a version made of their hash; and each text
and binary file beside its gzip and brotli copies, which the server hands out as they are.

The game's script, WebAssembly and packed assets are renamed after their content's hash
(quorbel.<hash>.wasm): a cache that keeps a file for a while can never hand a page another
build's copy under the same name, and two builds' files never mix.

usage: make_site.py SOURCE_DIR SITE_DIR FONT_LICENCE"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

CELLS = ["cell-blue", "cell-orange", "cell-green", "cell-pink"]


def cell_body(svg_text, prefix):
    """The inside of a cell sprite, its ids made unique so that four can share a file."""
    inner = re.sub(r"(?s)^.*?<svg[^>]*>|</svg>\s*$", "", svg_text)
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}-{m.group(1)}"', inner)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}-{m.group(1)})", inner)


def icon_svg(source, margin):
    """Four cells of the board on the game's night blue; `margin` leaves the safe zone of a
    maskable icon."""
    size = 512
    cell = (size - 2 * margin - 24) / 2
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
             f'viewBox="0 0 {size} {size}">',
             '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#1D2550"/><stop offset="1" stop-color="#0C1026"/>'
             '</linearGradient></defs>',
             f'<rect width="{size}" height="{size}" rx="{0 if margin else 96}" fill="url(#sky)"/>']
    for i, name in enumerate(CELLS):
        text = (source / "assets/sprites/cells" / f"{name}.svg").read_text()
        x = margin + (i % 2) * (cell + 24)
        y = margin + (i // 2) * (cell + 24)
        parts.append(f'<svg x="{x}" y="{y}" width="{cell}" height="{cell}" viewBox="0 0 128 128">'
                     f'{cell_body(text, f"c{i}")}</svg>')
    parts.append("</svg>")
    return "\n".join(parts)


def draw(svg, png, pixels):
    subprocess.run(["rsvg-convert", "-w", str(pixels), "-h", str(pixels), "-o", str(png)],
                   input=svg.encode(), check=True)


COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".txt")


def precompress(site):
    """file.gz and file.br beside each compressible file, at the strongest settings: the
    server sends them as they are, with no work per request."""
    brotli = shutil.which("brotli")
    for path in site.rglob("*"):
        if not path.is_file() or not path.name.endswith(COMPRESSED) or path.name in GAME_FILES:
            continue
        raw = path.read_bytes()
        Path(f"{path}.gz").write_bytes(gzip.compress(raw, compresslevel=9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", f"{path}.br", str(path)], check=True)
            # brotli gives its output the input's time, to the second: the copy would look
            # older than the file it was made from.
            os.utime(f"{path}.br")


GAME_FILES = ["quorbel.js", "quorbel.wasm", "quorbel.data"]


def name_by_content(site):
    """Renames the game's files after their content's hash (dropping any earlier build's);
    returns the plain names mapped to the new ones, and their sizes."""
    for old in site.glob("quorbel.*.*"):
        if re.fullmatch(r"quorbel\.[0-9a-f]{12}\.(js|wasm|data)(\.gz|\.br)?", old.name):
            old.unlink()
    files, sizes = {}, {}
    for name in GAME_FILES:
        path = site / name
        stem, ext = name.split(".")
        hashed = f"{stem}.{hashlib.sha256(path.read_bytes()).hexdigest()[:12]}.{ext}"
        sizes[name] = path.stat().st_size
        shutil.copyfile(path, site / hashed)
        files[name] = hashed
    return files, sizes


def page(source, files, sizes):
    """index.html with the build's names and sizes and its loader inline (no other request
    before the download starts)."""
    text = (source / "web/index.html").read_text()
    loader = (source / "web/loader.js").read_text()
    build = json.dumps({"files": files, "sizes": sizes})
    text = text.replace("@BUILD@", build).replace("@SCRIPT@", files["quorbel.js"])
    return text.replace('<script src="loader.js"></script>', f"<script>\n{loader}</script>")


def main():
    source, site, licence = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    files, sizes = name_by_content(site)
    icons = site / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    plain, maskable = icon_svg(source, 56), icon_svg(source, 104)
    draw(plain, icons / "icon-192.png", 192)
    draw(plain, icons / "icon-512.png", 512)
    draw(maskable, icons / "maskable-512.png", 512)
    (site / "index.html").write_text(page(source, files, sizes))
    shutil.copyfile(source / "web/manifest.webmanifest", site / "manifest.webmanifest")
    (site / "fonts").mkdir(exist_ok=True)
    shutil.copyfile(licence, site / "fonts/LICENSE")

    # The plain names stay for the build's own tools; the site serves the hashed ones.
    kept = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                  if p.is_file() and p.name != "sw.js" and p.name not in GAME_FILES
                  and not p.name.endswith((".gz", ".br")))
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (source / "web/sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + kept))
    (site / "sw.js").write_text(worker)
    precompress(site)


if __name__ == "__main__":
    main()
