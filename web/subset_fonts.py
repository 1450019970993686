#!/usr/bin/env python3
"""The web build's fonts cut down to the characters the game can draw: printable ASCII (the
scores, the coins and every text the code formats) and any other character written in the
assets or the sources. The desktop draws with the whole system font; a page downloads what
it draws, so glyphs no text uses are left out (about 700 KiB a face down to a few dozen).

usage: subset_fonts.py SOURCE_DIR OUT_DIR FONT.ttf...   (needs fontTools: python3-fonttools)"""
import sys
from pathlib import Path

from fontTools import subset

TEXT_FILES = (".json", ".cpp", ".hpp", ".txt")


def characters(source):
    """Printable ASCII and every other printable character found in the game's own files."""
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ("assets", "src"):
        for path in (source / folder).rglob("*"):
            if path.is_file() and path.suffix in TEXT_FILES:
                found |= {c for c in path.read_text(encoding="utf-8", errors="ignore")
                          if ord(c) > 0x7E and c.isprintable()}
    return found


def main():
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = "".join(sorted(characters(source)))
    options = subset.Options()
    options.layout_features = ["kern", "liga"]  # what SDL_ttf's FreeType uses: kerning
    options.name_IDs = ["*"]                    # the copyright and licence names stay
    options.notdef_outline = True               # a character left out shows as a box
    options.hinting = True                      # the same hinted outlines as the desktop's
    options.drop_tables += ["FFTM"]             # FontForge's timestamps
    for face in sys.argv[3:]:
        font = subset.load_font(face, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / Path(face).name), options)


if __name__ == "__main__":
    main()
