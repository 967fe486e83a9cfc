"""mirror: an example external transform in Python, on the jwwgaibu package.

It reads the drawing that the host handed over in JWC_TEMP.TXT (beside this script), mirrors
every entity about the line through two points, writes the drawing back as it came (each
entity where it stood), answers "hr" and saves the exchange file for the host. It answers as
the C++ example mirror does, byte for byte.

Usage: python mirror.py X1 Y1 X2 Y2   (numbers with a point as decimal separator)
mirror-python.bat, beside this file, asks the host's user for the two points and runs it.

A point that is not a number, a point missing, or two equal points (no line) are refused: the
answer is empty, so the host reads "hq" alone and keeps its drawing as it was. So is a mirror
whose result could not be drawn, and an Escape that stops the writing back.
"""
import sys
from typing import List, Optional

import jwwgaibu


def read_line(args: List[str]) -> Optional[List[float]]:
    """The two points from the command line; None when one is missing or mistyped, or when
    they are equal."""
    if len(args) < 4:
        return None
    try:
        p = [jwwgaibu.parse_number(a) for a in args[:4]]
    except ValueError:
        return None
    return None if (p[0] == p[2] and p[1] == p[3]) else p


def main() -> int:
    exchange_file = jwwgaibu.exchange_file()
    p = read_line(sys.argv[1:])
    with jwwgaibu.Drawing() as d:
        if p is not None:
            try:
                d.read(exchange_file)
            except jwwgaibu.Error:
                pass  # nothing handed over: an empty drawing, mirrored as it is
            if d.mirror(*p) and d.write_back():
                d.comment("mirror " + " ".join(jwwgaibu.number_text(v) for v in p))
                d.send("hr")
            else:
                d.stop()  # not even the closing layer lines: "hq" alone keeps the drawing
        try:
            d.save_output(exchange_file)
        except jwwgaibu.Error:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
