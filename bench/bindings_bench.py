"""The Python side of bindings_bench: the same work as its C++ side, through the package
jwwgaibu, timed inside this process so that the interpreter's start is not counted.

Usage: bindings_bench.py DRAWING FOLDER ITERATIONS
Prints "NAME SECONDS" lines, each the fastest iteration in processor time: "mirror" loads the
drawing, mirrors it, writes it back and saves it into FOLDER; "coordinates" reads every line's
four coordinates of a loaded drawing through the bulk copy, record by record (d.lines.raw());
"columns" sums them column by column (d.lines.column(...)), no Python object per record.
"""
import os
import sys
import time

import jwwgaibu


def fastest(work, iterations):
    best = float("inf")
    for _ in range(iterations):
        start = time.process_time()
        work()
        best = min(best, time.process_time() - start)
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

        def columns():
            lines = d.lines
            total[0] = (sum(lines.column("x1")) + sum(lines.column("y1")) +
                        sum(lines.column("x2")) + sum(lines.column("y2")))

        d.lines.raw()  # the copy is taken once, as a loop over the list does
        print("coordinates", fastest(coordinates, iterations))
        print("columns", fastest(columns, iterations))


if __name__ == "__main__":
    main()
