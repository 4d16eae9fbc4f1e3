#!/usr/bin/env python3
"""Writes calc-eval input lines: every command that calc-eval lists, with
realistic, extreme and unreadable operands, the same lines for the same seed.

usage: make_lines.py CALC-EVAL COUNT [SEED] > lines.txt
"""
import random
import subprocess
import sys


def listed_commands(calc_eval):
    """(button, routine, whole) for each command of `calc-eval --list-commands`;
    whole: it reads whole numbers."""
    listing = subprocess.run([calc_eval, "--list-commands"], check=True, capture_output=True,
                             text=True).stdout
    rows = [line.split("\t") for line in listing.splitlines()]
    if not rows:
        sys.exit("make_lines.py: calc-eval lists no commands")
    return [(button, routine, operands == "whole") for button, routine, _, _, operands in rows]


def digits(r, n):
    return "".join(r.choice("0123456789") for _ in range(n))


def real_text(r, sep):
    kind = r.random()
    if kind < 0.45:
        t = digits(r, r.randint(1, 6))
        if r.random() < 0.6:
            t += sep + digits(r, r.randint(0, 6))
    elif kind < 0.6:
        t = digits(r, r.randint(1, 3)) + sep + digits(r, r.randint(0, 3))
        t += r.choice("Ee") + r.choice(["", "+", "-"]) + str(r.randint(0, 400))
    elif kind < 0.7:
        t = digits(r, r.randint(15, 40)) + sep + digits(r, r.randint(0, 40))
    elif kind < 0.78:
        t = digits(r, r.randint(1, 3)) + "E" + r.choice(["", "-"]) + str(r.randint(4000, 4999))
    elif kind < 0.82:
        t = "0" + sep + "0" * r.randint(300, 5200) + digits(r, r.randint(1, 3))
    elif kind < 0.9:
        t = r.choice(["", " ", "-", sep, "-" + sep, "abc", "1.5", "1,5", " 12 ", "1E5000",
                      "1E", "1e+", "E5", "1 2", "+-5", "0x10", "INF", "1E4932", "1,2E4932",
                      "1E-4951", "1E-4950", "0E4999"])
    else:
        t = str(r.randint(-10**6, 10**6))
    if r.random() < 0.15 and t[:1] not in ("-", "+"):
        t = r.choice("-+") + t
    return t


def integer_text(r):
    kind = r.random()
    if kind < 0.5:
        return str(r.randint(-1000, 1000))
    if kind < 0.7:
        return str(r.randint(-2**31, 2**31 - 1))
    if kind < 0.8:
        return r.choice(["$", "x", "X", "0x", "0X"]) + format(r.getrandbits(32), "X")
    if kind < 0.9:
        return r.choice(["", " 1", "1 ", "2,5", "00x1", "2147483648", "-2147483648",
                         "-2147483649", "$100000000", "$0000000FF", "abc", "+", "-0"])
    return str(r.randint(0, 30))


def power_operands(r):
    base = r.choice([0, 1, -1, 2, -2, 3, -3, 10, r.randint(-40, 40), r.randint(-2**31, 2**31 - 1),
                     2 ** r.randint(1, 30), -(2 ** r.randint(1, 30)), r.randint(2, 2**16)])
    exponent = r.choice([r.randint(-5, 1100), r.randint(0, 70), r.randint(-2**31, 2**31 - 1),
                         2**31 - 1, 1023, 1024, 646, 647])
    base_text = str(base) if r.random() < 0.9 else integer_text(r)
    exponent_text = str(exponent) if r.random() < 0.9 else integer_text(r)
    return [base_text, exponent_text, ""]


def main():
    args = sys.argv[1:]
    usage = __doc__.split("\n\n", 1)[1]
    if "-h" in args or "--help" in args:
        sys.stdout.write(usage)
        return
    if len(args) not in (2, 3):
        sys.stderr.write(usage)
        sys.exit(2)
    try:
        count = int(args[1])
        seed = int(args[2]) if len(args) > 2 else 1
    except ValueError:
        sys.exit("make_lines.py: COUNT and SEED are whole numbers")
    commands = listed_commands(args[0])
    r = random.Random(seed)
    sep = ","
    out = []
    for _ in range(count):
        button, routine, whole = r.choice(commands)
        if routine == "Potega":
            ops = power_operands(r)
        elif whole:
            ops = [integer_text(r) if r.random() < 0.9 else real_text(r, sep), "", ""]
        else:
            ops = [real_text(r, sep) for _ in range(3)]
        out.append("\t".join([button] + ops))
    sys.stdout.write("\n".join(out) + "\n")


main()
