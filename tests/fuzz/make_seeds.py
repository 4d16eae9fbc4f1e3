#!/usr/bin/env python3
"""Writes the seed corpus under corpus/<target>/ in the byte encoding that
fuzz_text.h decodes (the alphabet is read from that header, so the two cannot
drift apart). Run from anywhere; the fuzzers add their own finds to a copy."""
import pathlib
import re
import struct

HERE = pathlib.Path(__file__).resolve().parent
RAW, REPEAT, END = 0xFC, 0xFD, 0xFE
SEPARATOR = {'.': 0, ',': 2, '\u066b': 4}


def alphabet():
    header = (HERE / 'fuzz_text.h').read_text()
    block = header[header.index('kAlphabetUnits[] ='):header.index('// NUL, then')]
    units = ''
    for literal in re.findall(r'u"((?:[^"\\]|\\.)*)"', block):
        units += re.sub(r'\\(u[0-9A-Fa-f]{4}|x[0-9A-Fa-f]{4}|t|0)',
                        lambda m: {'t': '\t', '0': '\0'}.get(m.group(1)) or chr(int(m.group(1)[1:], 16)),
                        literal)
    return units


ALPHABET = alphabet()


def text(s):
    """Bytes for one text; '{n}' after a character repeats it n more times."""
    out = bytearray()
    for piece in re.split(r'(\{\d+\})', s):
        if piece.startswith('{') and piece.endswith('}'):
            out += bytes([REPEAT]) + struct.pack('<H', int(piece[1:-1]))
            continue
        for c in piece:
            i = ALPHABET.find(c)
            out += bytes([i]) if i >= 0 else bytes([RAW]) + struct.pack('<H', ord(c))
    return bytes(out)


def write(target, seeds, found=None):
    """Seed i is written as seed-<i>, or under the name `found` gives it: an
    input a fuzzer once failed on, kept by a name that says what it holds."""
    folder = HERE / 'corpus' / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    names = {index: name for name, index in (found or {}).items()}
    for i, data in enumerate(seeds):
        (folder / names.get(i, f'seed-{i:02d}')).write_bytes(data)


reals = [('.', '0.1'), (',', '-2,5'), ('.', '  12  '), ('.', '1E4932'), ('.', '1.2E4932'),
         ('.', '1E-4951'), ('.', '1E-4950'), ('.', '1e+'), ('.', '-.'), ('.', '1E5000'),
         ('.', '10{4930}.0{299}'), ('.', '.0{199}10{4918}'), ('.', '0x10'), (',', '1.5'),
         ('.', '\u22125'), ('.', '\uff11\uff12'), ('.', '\u0661\u0662'), ('.', '1\u00a0000'),
         ('.', '\t1'), ('\u066b', '3\u066b25'), ('.', '12345678901234567890123e-40'),
         ('.', '9{30}E4900'), ('.', '0E4999'), ('.', '1E-4999'), ('.', '1E-5000')]
write('text_to_real', [bytes([SEPARATOR[sep]]) + text(s) for sep, s in reals],
      found={'found-zero-E4999': reals.index(('.', '0E4999'))})

integers = ['42', '  -42', '42 ', '007', '2147483647', '2147483648', '-2147483648',
            '-2147483649', '$1F', 'x1F', 'X1f', '0x1F', '-$10', '$FFFFFFFF', '-$FFFFFFFF',
            '$000000001', '$100000000', '00x1', '$-1', '- 1', '++1', '1.0', '0{40}7',
            '\uff14\uff12', '\u2212' '1']
write('text_to_integer', [text(s) for s in integers])

doubles = [0.1 + 0.2, 1 / 3, 2 / 3, 100 / 6, 1 / 1048576, 0.0001, 0.00009999, -1e-7,
           999999999999999.9, 1e15, 1000000000000005.0, 2.0 ** 63, 9.999999999999999e22,
           1.7976931348623157e308, 2.2250738585072014e-308, 5e-324, 2.0 ** -877, 9.999e-206,
           -0.0]
patterns = [0x420F41E94985D412, 0x3E2D879F5795B943, 0x497E202DCC698469, 0x3F1A36E2EB1C432C]
write('result_text',
      [struct.pack('<d', d) + bytes([i % 2 * 2]) for i, d in enumerate(doubles)] +
      [struct.pack('<Q', p) + bytes([2]) for p in patterns])


def command(row, sep, *operands):
    return bytes([row, SEPARATOR[sep]]) + bytes([END]).join(text(o) for o in operands)


write('command', [
    command(0, ',', '2,5', '4'), command(0, '.', '0.1', '0.2'), command(1, '.', '1E300', '1E300'),
    command(3, ',', '1', '0'), command(3, '.', '0', '0'), command(2, '.', '', 'x'),
    command(4, '.', '1024'), command(13, ',', '1,5'), command(14, '.', '2', '1024'),
    command(14, '.', '-2', '2147483647'), command(14, '.', '3', '-1'), command(14, '.', 'x', ''),
    command(14, '.', '2', '1.5'), command(15, '.', '-4'), command(15, '.', '-0'),
    command(19, '.', '1', '2', '3'), command(22, '.', '1E308'), command(24, '.', '1.1E308'),
    command(26, '.', '-12'), command(31, '.', '2147483647'), command(34, '.', '-2147483648'),
    command(30, '.', '$FFFFFFFF'), command(28, '.', '12,0'),
])
