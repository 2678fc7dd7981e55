#!/usr/bin/python3
"""Writes a copy of a face whose line metrics leave out the accents of capitals, as Debian 13's
Liberation Sans Narrow does for Qt 6.8: USE_TYPO_METRICS set, and the typographic ascent and
descent (here also the hhea and Windows ones, which older Qt reads) are the face's line."""
import sys

from fontTools.ttLib import TTFont

source, target = sys.argv[1], sys.argv[2]
face = TTFont(source)
os2, hhea = face["OS/2"], face["hhea"]
if os2.version < 4:  # USE_TYPO_METRICS and the fields that come with it
    os2.version = 4
    os2.sxHeight = os2.sCapHeight = 0
    os2.usDefaultChar = 0
    os2.usBreakChar = 32
    os2.usMaxContext = 0
os2.fsSelection |= 1 << 7
os2.sTypoLineGap = hhea.lineGap = 0
os2.usWinAscent = hhea.ascent = os2.sTypoAscender
os2.usWinDescent = -os2.sTypoDescender
hhea.descent = os2.sTypoDescender
for record in face["name"].names:
    if record.nameID in (1, 4, 16):
        record.string = "Riegenlos Tight"
    elif record.nameID == 6:
        record.string = "RiegenlosTight"
face.save(target)
