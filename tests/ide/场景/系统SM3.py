"""The system's SM3 digest, written here apart from the C++ hasher so a test can check a digest the
programs print against one computed on its own.

It is SM3 with two changes in the compression function: the round constant enters without being
rotated by the round number, and W and W' trade places between TT1 and TT2. With standard=True it
is plain SM3, which 自检 compares with hashlib's, so the shared parts are known to be right."""
import hashlib
import struct

_M = 0xFFFFFFFF
_IV = (0x7380166F, 0x4914B2B9, 0x172442D7, 0xDA8A0600, 0xA96F30BC, 0x163138AA, 0xE38DEE4D, 0xB0FB0E4E)


def 摘要(data, standard=False):
    M = _M
    n = len(data)
    data = bytes(data) + b"\x80" + b"\0" * ((55 - n) % 64) + struct.pack(">Q", n * 8)
    T = [0x79CC4519] * 16 + [0x7A879D8A] * 48
    if standard:
        T = [((t << (j % 32)) | (t >> (32 - j % 32))) & M for j, t in enumerate(T)]
    V = _IV
    words = struct.unpack(">%dI" % (len(data) // 4), data)
    for off in range(0, len(words), 16):
        W = list(words[off:off + 16])
        for j in range(16, 68):
            x = W[j - 16] ^ W[j - 9]
            y = W[j - 3]
            x ^= ((y << 15) | (y >> 17)) & M
            y = W[j - 13]
            W.append(x ^ ((x << 15) | (x >> 17)) & M ^ ((x << 23) | (x >> 9)) & M ^ ((y << 7) | (y >> 25)) & M
                     ^ W[j - 6])
        Wp = [W[j] ^ W[j + 4] for j in range(64)]
        X, Y = (Wp, W) if standard else (W, Wp)  # the words added in TT1 and in TT2
        A, B, C, D, E, F, G, H = V
        for j in range(64):
            a12 = ((A << 12) | (A >> 20)) & M
            s = (a12 + E + T[j]) & M
            SS1 = ((s << 7) | (s >> 25)) & M
            if j < 16:
                TT1 = ((A ^ B ^ C) + D + (SS1 ^ a12) + X[j]) & M
                TT2 = ((E ^ F ^ G) + H + SS1 + Y[j]) & M
            else:
                TT1 = (((A & B) | (A & C) | (B & C)) + D + (SS1 ^ a12) + X[j]) & M
                TT2 = (((E & F) | (~E & G)) + H + SS1 + Y[j]) & M
            D = C
            C = ((B << 9) | (B >> 23)) & M
            B = A
            A = TT1
            H = G
            G = ((F << 19) | (F >> 13)) & M
            F = E
            E = TT2 ^ ((TT2 << 9) | (TT2 >> 23)) & M ^ ((TT2 << 17) | (TT2 >> 15)) & M
        V = (V[0] ^ A, V[1] ^ B, V[2] ^ C, V[3] ^ D, V[4] ^ E, V[5] ^ F, V[6] ^ G, V[7] ^ H)
    return "".join("%08x" % v for v in V)


def 自检():
    """Raises when the standard form disagrees with hashlib's SM3 (padding edges and two blocks)."""
    for m in (b"", b"abc", b"a" * 55, b"a" * 56, bytes(range(64)), b"x" * 200):
        if 摘要(m, standard=True) != hashlib.new("sm3", m).hexdigest():
            raise AssertionError("SM3 of %d bytes differs from hashlib's" % len(m))
