"""Checks of the pictures a program test wrote, for the runner's NAME.pixels files: a small reader
of the PNG files GDI+ writes (8-bit RGB or RGBA, no interlace) and of uncompressed 24-bit BMP files."""
import os
import struct
import zlib


def read_png(data):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG without interlace."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, lace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or lace:
                raise ValueError("PNG kind %d/%d not read here" % (depth, ctype))
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def read_bmp(data):
    """Width, height and rows of (r, g, b) of an uncompressed 24-bit BMP."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    off, = struct.unpack("<I", data[10:14])
    w, h, _, bits, comp = struct.unpack("<iiHHI", data[18:34])
    if bits != 24 or comp != 0:
        raise ValueError("BMP kind not read here")
    stride = (3 * w + 3) & ~3
    rows = []
    for y in range(abs(h)):
        src = y if h < 0 else abs(h) - 1 - y
        line = data[off + src * stride:off + src * stride + 3 * w]
        rows.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x]) for x in range(w)])
    return w, abs(h), rows


def check_pixels(wanted, work):
    """The differences between the pictures in the work directory and the .pixels file."""
    problems, rows, size, name, seen = [], None, None, None, {}
    for lineno, line in enumerate(wanted.split("\n"), 1):
        line = line.split("#")[0].strip()
        if not line:
            continue
        if "," not in line:
            head, _, same = line.partition("=")
            name, _, dims = head.strip().partition(" ")
            same = same.strip()
            rows = None
            path = os.path.join(work, name)
            if not os.path.exists(path):
                problems.append("%s: not written" % name)
                continue
            with open(path, "rb") as f:
                data = f.read()
            try:
                w, h, rows = read_bmp(data) if data[:2] == b"BM" else read_png(data)
            except ValueError as e:
                problems.append("%s: %s" % (name, e))
                continue
            size = (w, h)
            seen[name] = rows
            if dims and dims != "%dx%d" % size:
                problems.append("%s: size %dx%d, expected %s" % (name, w, h, dims))
            if same and seen.get(same) is None:
                problems.append("%s: %s was not read before it" % (name, same))
            elif same and seen[same] != rows:
                problems.append("%s: pixels differ from %s" % (name, same))
            continue
        if rows is None:
            continue
        point, _, colour = line.partition(" ")
        x, y = (int(v) for v in point.split(","))
        if not (0 <= x < size[0] and 0 <= y < size[1]):
            problems.append("%s line %d: %d,%d lies outside the picture" % (name, lineno, x, y))
            continue
        colour, _, slack = colour.partition("~")
        want = int(colour, 16)
        want = ((want >> 16) & 255, (want >> 8) & 255, want & 255)
        slack = int(slack) if slack else 0
        if any(abs(g - e) > slack for g, e in zip(rows[y][x], want)):
            problems.append("%s: pixel %d,%d is %02X%02X%02X, expected %s%s"
                            % (name, x, y, *rows[y][x], colour.upper(), "~%d" % slack if slack else ""))
    return problems
