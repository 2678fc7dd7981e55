#!/usr/bin/python3
"""Writes a picture as Riegenlos64.exe's own bitmap: its pixels as runs of one colour, which the
program reads without an image codec. Usage: picture_runs.py PICTURE.pam OUTPUT.runs

The input is a PAM file (P7, TUPLTYPE RGB_ALPHA, MAXVAL 255), as ImageMagick writes it. The
output, little-endian: b"RUNS", width and height (u32 each), then each run as its length (u32)
and its colour as blue, green, red and alpha bytes, row by row from the top.
"""
import struct
import sys


def read_pam(path):
    data = open(path, "rb").read()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in data[:end].splitlines()[1:-1])
    if fields[b"TUPLTYPE"] != b"RGB_ALPHA" or fields[b"MAXVAL"] != b"255":
        sys.exit(f"{path}: not 8-bit RGBA")
    return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), data[end:]


def main():
    width, height, rgba = read_pam(sys.argv[1])
    out = [b"RUNS", struct.pack("<II", width, height)]
    pixels = [rgba[i:i + 4] for i in range(0, width * height * 4, 4)]
    start = 0
    for i in range(1, len(pixels) + 1):
        if i == len(pixels) or pixels[i] != pixels[start]:
            red, green, blue, alpha = pixels[start]
            out.append(struct.pack("<IBBBB", i - start, blue, green, red, alpha))
            start = i
    open(sys.argv[2], "wb").write(b"".join(out))


main()
