#!/usr/bin/env python3
"""Checks that a screenshot shows more than a blank screen.

usage: png_check.py FILE.png [REGION ...]
A REGION is NAME:X0,Y0,X1,Y1 in fractions of the image (0..1) that must hold
at least MIN distinct colours (quantised to 4 bits a channel; MIN defaults to 6,
or NAME:X0,Y0,X1,Y1:MIN). Reads the PNG with zlib only (8-bit RGB or RGBA).
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB/RGBA non-interlaced PNGs are read")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def colours(image, box):
    width, height, bpp, rows = image
    x0, y0, x1, y1 = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
    seen = set()
    for y in range(y0, max(y1, y0 + 1), 2):
        row = rows[min(y, height - 1)]
        for x in range(x0, max(x1, x0 + 1), 2):
            p = min(x, width - 1) * bpp
            seen.add((row[p] >> 4, row[p + 1] >> 4, row[p + 2] >> 4))
    return len(seen)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    try:
        image = read_png(argv[1])
    except (OSError, ValueError, zlib.error, TypeError, struct.error) as e:
        print(f"{argv[1]}: cannot read: {e}")
        return 1
    ok = True
    for spec in argv[2:]:
        parts = spec.split(":")
        name, box = parts[0], [float(v) for v in parts[1].split(",")]
        need = int(parts[2]) if len(parts) > 2 else 6
        n = colours(image, box)
        status = "ok" if n >= need else "FAIL"
        ok &= n >= need
        print(f"{argv[1]}: {name}: {n} colours (need {need}) {status}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
