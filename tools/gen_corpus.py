#!/usr/bin/env python3
"""Prints a seeded random corpus of calc-eval input lines over all its commands.

A port of the core must answer every line byte for byte as the x86-64
hardware build does, so the operands lean towards the places where a
different number format shows: long operands, exponents near both ends of
the extended and the double range, exact binary values whose sums and
products round twice (to 64, then to 53 bits), integers near 2^53, 2^63 and
2^64, hexadecimal integers, the other separator, and texts that are no
numbers at all. The commands, the fields each reads and whether it reads
real or whole numbers come from `calc-eval --list-commands`, so a new
command is in the corpus without a word here. The same seed, count and
commands always give the same lines.

    gen_corpus.py --calc-eval build/tools/calc-eval --seed 11 --lines 500000 --sep ,
"""

import argparse
import random
import subprocess
import sys


def listed_commands(calc_eval):
    """(button, routine, kinds) for each command calc-eval lists, where kinds
    holds one letter per operand it reads: "i" for a whole number, "r" for a
    real one."""
    listing = subprocess.run(
        [calc_eval, "--list-commands"], check=True, capture_output=True, text=True
    ).stdout
    commands = []
    for line in listing.splitlines():
        button, routine, fields, _result, operands = line.split("\t")
        kind = "i" if operands == "whole" else "r"
        commands.append((button, routine, kind * len(fields.split(","))))
    if not commands:
        sys.exit("gen_corpus.py: calc-eval lists no commands")
    return commands


# Decimal texts of the format edges, as leading digits: the largest extended
# and double values, the smallest normal and subnormal ones of both.
EDGE_MANTISSAS = [
    ("118973149535723176502", 4932),
    ("118973149535723176508", 4932),
    ("179769313486231570815", 308),
    ("336210314311209350626", -4932),
    ("364519953188247460253", -4951),
    ("222507385850720138309", -308),
    ("494065645841246544177", -324),
]


class Corpus:
    def __init__(self, seed, sep, commands):
        self.r = random.Random(seed)
        self.commands = commands
        self.sep = sep
        self.other = "." if sep == "," else ","

    def digits(self, n, lead_zero_ok=True):
        r = self.r
        s = str(r.randrange(10**n)).rjust(n, "0")
        if not lead_zero_ok and s[0] == "0":
            s = r.choice("123456789") + s[1:]
        return s

    def sign(self):
        x = self.r.random()
        return "-" if x < 0.3 else "+" if x < 0.35 else ""

    def exponent(self, value):
        r = self.r
        letter = "E" if r.random() < 0.8 else "e"
        if value >= 0 and r.random() < 0.2:
            return f"{letter}+{value}"
        return f"{letter}{value}"

    def with_separator(self, digits, point):
        """Digits with the separator after `point` of them (none when None)."""
        if point is None:
            return digits
        return digits[:point] + self.sep + digits[point:]

    def short_real(self):
        r = self.r
        d = self.digits(r.randint(1, 19))
        point = None if r.random() < 0.4 else r.randint(0, len(d))
        text = self.sign() + self.with_separator(d, point)
        if r.random() < 0.25:
            text += self.exponent(r.randint(-40, 40))
        return text

    def long_real(self):
        r = self.r
        n = r.randint(20, 400) if r.random() < 0.97 else r.randint(400, 3000)
        d = self.digits(n)
        point = None if r.random() < 0.3 else r.randint(0, n)
        text = self.sign() + self.with_separator(d, point)
        if r.random() < 0.4:
            text += self.exponent(r.randint(-4999, 4999) if r.random() < 0.3 else r.randint(-30, 30))
        return text

    def edge_real(self):
        """Leading digits of a format edge, perturbed, at the edge's exponent."""
        r = self.r
        lead, e10 = r.choice(EDGE_MANTISSAS)
        keep = r.randint(1, len(lead))
        d = lead[:keep] + self.digits(r.randint(0, 6))
        if r.random() < 0.3:
            # Step the last kept digit to either side of the edge.
            last = int(d[-1]) + r.choice((-1, 1))
            d = d[:-1] + str(min(9, max(0, last)))
        shift = r.randint(-3, 3)
        # d[0].d[1:] times 10^(e10 + shift), written with the point after
        # a random number of digits and the exponent adjusted to match.
        point = r.randint(1, len(d))
        e = e10 + shift - (point - 1)
        return self.sign() + self.with_separator(d, point) + self.exponent(e)

    def range_end_real(self):
        """A short mantissa at exponents near both ends of the range."""
        r = self.r
        d = self.digits(r.randint(1, 20), lead_zero_ok=False)
        point = r.randint(1, len(d))
        around = r.choice((4932, -4932, -4951, 308, -308, -324, 4999, -4999, -5120, 4950, -4950))
        e = around + r.randint(-25, 25) - (point - 1)
        return self.sign() + self.with_separator(d, point) + self.exponent(e)

    def exact_binary(self):
        """An exact binary value: an integer near a power of two, or a
        fraction m / 2^k written out in full, so that sums and products land
        on the ties of the two roundings."""
        r = self.r
        if r.random() < 0.5:
            p = r.choice((53, 54, 63, 64, 65))
            n = (1 << p) + r.randint(-3000, 3000)
            if r.random() < 0.5:
                n = (n >> 11 << 11) | r.choice((0x3FF, 0x400, 0x401, 0x7FF, 0x000))
            return self.sign() + str(max(n, 0))
        k = r.randint(1, 70)
        m = r.getrandbits(r.randint(1, 64)) | 1
        whole, frac = divmod(m * 5**k, 10**k)
        text = str(whole) + self.sep + str(frac).rjust(k, "0")
        return self.sign() + text

    def odd_real(self):
        d = self.digits
        choices = (
            lambda: "",
            lambda: " ",
            lambda: "  " + self.short_real(),
            lambda: self.short_real() + "  ",
            lambda: d(3) + self.other + d(2),
            lambda: "abc",
            lambda: "E5",
            lambda: d(2) + "E",
            lambda: d(2) + "E+",
            lambda: d(2) + "E5000",
            lambda: "-",
            lambda: self.sep,
            lambda: "1" + self.sep + self.sep + "2",
            lambda: "$" + d(2),
            lambda: "½",
            lambda: "ą" + d(2),
            lambda: "-0",
            lambda: "0" + self.sep + "0",
            lambda: d(1) + "E-5119",
            lambda: d(1) + "E-5120",
        )
        return self.r.choice(choices)()

    def real(self):
        x = self.r.random()
        if x < 0.40:
            return self.short_real()
        if x < 0.55:
            return self.exact_binary()
        if x < 0.70:
            return self.long_real()
        if x < 0.80:
            return self.edge_real()
        if x < 0.93:
            return self.range_end_real()
        return self.odd_real()

    def integer(self, small):
        r = self.r
        x = r.random()
        if x < 0.45:
            n = r.randint(-20, 20) if small else r.randint(-(2**31), 2**31 - 1)
            if not small and r.random() < 0.5:
                n = r.randint(-1000, 1000)
            return (" " * r.randint(0, 1)) + str(n)
        if x < 0.55:
            n = r.choice((2**31 - 1, 2**31, -(2**31), -(2**31) - 1, 2**32)) + r.randint(-2, 2)
            return str(n)
        if x < 0.80:
            prefix = r.choice(("$", "0x", "0X", "x", "X"))
            body = format(r.getrandbits(36), "x")[: r.randint(1, 9)]
            if r.random() < 0.5:
                body = body.upper()
            lead = "0" * (r.randint(1, 4) if r.random() < 0.2 else 0)
            return r.choice(("", "", "-", "+")) + prefix + lead + body
        if x < 0.90:
            return r.choice(("", " ", "1,5", "1.5", "2 ", "1E3", "$", "0x", "--1", "$G"))
        return self.short_real()

    def exponent_field(self):
        """The power's exponent: mostly the steps before overflow."""
        r = self.r
        if r.random() < 0.7:
            return str(r.randint(-5, 1100))
        return self.integer(small=False)

    def line(self):
        r = self.r
        button, routine, fields = r.choice(self.commands)
        if routine == "Potega":
            ops = [self.integer(small=r.random() < 0.8), self.exponent_field()]
        else:
            ops = [self.integer(small=False) if f == "i" else self.real() for f in fields]
        if r.random() < 0.02:
            ops.append(self.real())  # a field the button does not read
        return "\t".join([button] + ops[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "--calc-eval", required=True, metavar="PROGRAM",
        help="the calc-eval that lists the commands (a build that runs here)",
    )
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--lines", type=int, required=True)
    parser.add_argument("--sep", choices=(",", "."), required=True)
    args = parser.parse_args()
    corpus = Corpus(args.seed, args.sep, listed_commands(args.calc_eval))
    out = sys.stdout
    batch = []
    for _ in range(args.lines):
        batch.append(corpus.line())
        if len(batch) == 10000:
            out.write("\n".join(batch) + "\n")
            batch.clear()
    if batch:
        out.write("\n".join(batch) + "\n")


if __name__ == "__main__":
    main()
