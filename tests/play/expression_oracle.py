"""Checks the expression evaluator against Python's own integer arithmetic.

Random expression trees are rendered in the game's alphabet and valued here with
Python integers: 32-bit wrap after each operation, division truncating toward zero, a
division by zero skipped (the dividend stands). The evaluator under test must agree on
every one.
"""
import random
import subprocess
import sys


def wrap(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


def divide(a, b):
    if b == 0:
        return a
    q = abs(a) // abs(b)
    return wrap(q if (a < 0) == (b < 0) else -q)


OPS = {"+": lambda a, b: wrap(a + b), "-": lambda a, b: wrap(a - b),
       "x": lambda a, b: wrap(a * b), "d": divide}
RANK = {"+": 1, "-": 1, "x": 2, "d": 2}


def generate(rng, depth):
    """Returns (text, value, rank) where rank is 3 for atoms and groups."""
    if depth == 0 or rng.random() < 0.3:
        n = rng.choice([0, 1, 2, 3, 7, 9, 10, 12, 99, 100, 4096, 65536, 2147483647, rng.randrange(1000)])
        if rng.random() < 0.15:
            text, value, _ = generate(rng, depth - 1) if depth > 0 else (str(n), n, 3)
            return "-(" + text + ")", wrap(-value), 3
        return str(n), wrap(n), 3
    op = rng.choice("+-xd")
    lt, lv, lr = generate(rng, depth - 1)
    rt, rv, rr = generate(rng, depth - 1)
    # Parenthesise where the game's own notation needs it, and sometimes where it does not.
    if lr < RANK[op] or rng.random() < 0.2:
        lt = "(" + lt + ")"
    if rr <= RANK[op] or rng.random() < 0.2:
        rt = "(" + rt + ")"
    return lt + op + rt, OPS[op](lv, rv), RANK[op]


def main():
    rng = random.Random(20261212)
    cases = [generate(rng, rng.randrange(1, 6)) for _ in range(5000)]
    # A leading minus with nothing before it.
    cases += [("-" + t, wrap(-v), 3) for t, v, r in cases[:300] if r == 3]
    out = subprocess.run([sys.argv[1]], input="\n".join(t for t, _, _ in cases) + "\n",
                         capture_output=True, text=True, check=True).stdout.split()
    misses = [(t, v, got) for (t, v, _), got in zip(cases, out) if int(got) != v]
    for t, v, got in misses[:20]:
        print(f"{t} = {v}, evaluator says {got}")
    passed = len(cases) - len(misses)
    print(f"{passed} passed, {len(misses)} failed")
    return 0 if not misses and len(out) == len(cases) else 1


if __name__ == "__main__":
    sys.exit(main())
