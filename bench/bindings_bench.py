"""The Python side of bindings_bench: the same work as its C++ side, through the package
jwwgaibu, timed inside this process so that the interpreter's start is not counted.

Usage: bindings_bench.py DRAWING FOLDER ITERATIONS
Prints two lines, "mirror SECONDS" and "coordinates SECONDS", each the fastest iteration:
load the drawing, mirror it, write it back and save it into FOLDER; and read every line's
four coordinates through the bulk copy (d.lines.raw()) of a loaded drawing.
"""
import os
import sys
import time

import jwwgaibu


def fastest(work, iterations):
    best = float("inf")
    for _ in range(iterations):
        start = time.perf_counter()
        work()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    drawing, folder, iterations = sys.argv[1], sys.argv[2], int(sys.argv[3])
    answer = os.path.join(folder, "python-answer.txt")

    def mirror():
        with jwwgaibu.load(drawing) as d:
            d.mirror(0, 0, 0, 1)
            d.save(answer)

    print("mirror", fastest(mirror, iterations))
    with jwwgaibu.load(drawing) as d:
        total = [0.0]

        def coordinates():
            s = 0.0
            for r in d.lines.raw():
                s += r.x1 + r.y1 + r.x2 + r.y2
            total[0] = s

        d.lines.raw()  # the copy is taken once, as a loop over the list does
        print("coordinates", fastest(coordinates, iterations))
        print("checksum", total[0])


if __name__ == "__main__":
    main()
