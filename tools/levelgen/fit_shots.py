#!/usr/bin/env python3
"""Fits the shot knobs of level_knobs.h (from level 200 on) to what the greedy player needs.

    build/rel/tools/levelgen --features > features.txt
    build/rel/tools/levelcheck --levels 200-2080 --jobs 8 --extra-shots 150 > need.txt
    tools/levelgen/fit_shots.py features.txt need.txt tools/levelgen/level_knobs.h [--extra 150] [--win 0.91]

The need of a won level is its shots (with the board's 5 and the extra ones) less the shots left. The
terms (bubbles, targets, cover, colours and rows at levels 200 and 2080, a tall board, each special) are a
least-squares fit that leaves out the levels no count of shots wins; each band of 100 levels then gets the
spare and scale that win at least --win of its levels with the fewest shots left. The measuring run must
use the levels the knobs make (run levelgen and levelcheck after any other knob change), and the greedy
player does not look at the count of shots left, so the measured need holds for any shot knobs.
"""
import argparse
import math
import re
import sys

FEATURES = ['Bomb', 'Row', 'Column', 'SmallBlast', 'Neutral', 'Spiky', 'Jewel', 'Linked', 'ChainsStraight',
            'ChainsDiagonal', 'QuestionMark', 'RuntimeGroups', 'RandomColours', 'Elves', 'Cloud', 'MeterDrain',
            'GiftBag', 'CoveredClosed', 'CoveredSmall', 'Cannon', 'Spike', 'Leaf', 'Counter', 'Gear',
            'ShotTarget', 'Charge', 'Cage', 'Rock', 'Ghost', 'Dice', 'Lantern']
FIRST, LAST, BAND = 200, 2080, 100
MIN_SHOTS, MAX_SHOTS, BOARD_SHOTS = 10, 81, 5


def read_features(path):
    levels = {}
    with open(path) as f:
        next(f)
        for line in f:
            p = line.split()
            if len(p) != 9:
                continue
            levels[int(p[0])] = dict(shots=int(p[1]), bubbles=int(p[2]), targets=int(p[3]), cover=int(p[4]),
                                     colours=int(p[5]), rows=int(p[6]), tall=int(p[7]),
                                     specials=set() if p[8] == '-' else {int(x) for x in p[8].split(',')})
    return levels


def read_need(path, levels, extra):
    need = {}
    with open(path) as f:
        for line in f:
            m = re.match(r'level (\d+): (won|lost) shots_left (\d+)', line)
            if m and int(m.group(1)) in levels:
                lv = int(m.group(1))
                need[lv] = levels[lv]['shots'] + BOARD_SHOTS + extra - int(m.group(3)) if m.group(2) == 'won' else None
    return need


def terms(lv, f):
    t = (lv - FIRST) / (LAST - FIRST)
    main = [f['bubbles'], f['targets'], f['cover'], f['colours'], f['rows']]
    specials = [1.0 if k in f['specials'] else 0.0 for k in range(len(FEATURES))]
    return [1.0] + [v * (1 - t) for v in main] + [v * t for v in main] + [f['tall']] + specials


def solve(rows, values, ridge=0.1):
    n = len(rows[0])
    a = [[sum(r[i] * r[j] for r in rows) + (ridge if i == j else 0.0) for j in range(n)] for i in range(n)]
    b = [sum(r[i] * v for r, v in zip(rows, values)) for i in range(n)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p], b[c], b[p] = a[p], a[c], b[p], b[c]
        for r in range(n):
            if r != c and a[c][c]:
                k = a[r][c] / a[c][c]
                a[r] = [x - k * y for x, y in zip(a[r], a[c])]
                b[r] -= k * b[c]
    return [b[i] / a[i][i] if a[i][i] else 0.0 for i in range(n)]


def fit(levels, need):
    won = [lv for lv in sorted(need) if need[lv] is not None]
    rows = [terms(lv, levels[lv]) for lv in won]
    values = [need[lv] - BOARD_SHOTS for lv in won]
    keep = [i for i, v in enumerate(values) if v <= MAX_SHOTS + 9]
    w = solve([rows[i] for i in keep], [values[i] for i in keep])
    for _ in range(3):  # leave out what no fit explains, so a few freak levels do not pull the rest
        res = [v - sum(a * b for a, b in zip(r, w)) for r, v in zip(rows, values)]
        mean = sum(res[i] for i in keep) / len(keep)
        sd = math.sqrt(sum((res[i] - mean) ** 2 for i in keep) / len(keep))
        keep = [i for i, v in enumerate(values) if abs(res[i]) < 2.5 * sd and v <= MAX_SHOTS + 9]
        w = solve([rows[i] for i in keep], [values[i] for i in keep])
    w = [round(v, 2) for v in w]
    w[12 + FEATURES.index('RuntimeGroups')] = 0.0  # group codes never show past level 200
    return w


def lround(x):
    return int(math.copysign(math.floor(abs(x) + 0.5), x))


def bands(levels, need, w, win):
    out = []
    for start in range(FIRST + 1, LAST + 1, BAND):
        band = [lv for lv in need if start <= lv < start + BAND]
        counted = {lv: sum(a * b for a, b in zip(terms(lv, levels[lv]), w)) - w[0] for lv in band}
        best = None
        for scale in [round(x * 0.01, 2) for x in range(-40, 71)]:
            for spare in [round(x * 0.1, 1) for x in range(-400, 400)]:
                left = []
                for lv in band:
                    shots = min(max(lround(counted[lv] * (1 + scale) + spare), MIN_SHOTS), MAX_SHOTS) + BOARD_SHOTS
                    if need[lv] is not None and shots >= need[lv]:
                        left.append(shots - need[lv])
                if len(left) >= win * len(band):
                    mean = sum(left) / len(left)
                    if best is None or mean < best[0]:
                        best = (mean, round(scale, 3), spare, 100.0 * len(left) / len(band))
                    break
        if best is None:
            sys.exit(f'band {start}: no spare wins {win:.0%} of its levels within {MAX_SHOTS} shots')
        out.append((start, best))
        print(f'{start}-{min(start + BAND - 1, LAST)}: win {best[3]:.1f} %, mean shots left {best[0]:.1f} '
              f'(spare {best[2]}, scale {best[1]})')
    return out


def number(v):
    return '%g' % round(v, 3)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('features')
    ap.add_argument('need')
    ap.add_argument('knobs')
    ap.add_argument('--extra', type=int, default=150)
    ap.add_argument('--win', type=float, default=0.91)
    args = ap.parse_args()
    levels = read_features(args.features)
    need = read_need(args.need, levels, args.extra)
    lost = [lv for lv in sorted(need) if need[lv] is None]
    print(f'{len(need)} levels measured; {len(lost)} not won even with {args.extra} shots more: {lost}')
    w = fit(levels, need)
    spares = bands(levels, need, w, args.win)

    text = open(args.knobs).read()
    main200, main2080, tall, specials = w[1:6], w[6:11], w[11], w[12:]

    def replace(pattern, new):
        nonlocal text
        text, n = re.subn(pattern, lambda m: new, text, flags=re.S)
        if n != 1:
            sys.exit(f'{args.knobs}: cannot find {pattern}')

    replace(r'    \{200, [^}]*\},\n    \{2080, [^}]*\},\n',
            '    {200, %s, 1.0},\n    {2080, %s, 1.0},\n' % (', '.join(map(number, main200)),
                                                              ', '.join(map(number, main2080))))
    first = spares[0][1][2]
    replace(r'\{200, [-0-9.]+\}\}\};', '{200, %s}}};' % number(first))
    rows = "".join("    {%d, %s, %s},\n" % (start, number(b[2]), number(b[1])) for start, b in spares)
    replace(r'inline constexpr std::array<SpareBand, \d+> kSpareBands = \{\{\n.*?\}\};',
            'inline constexpr std::array<SpareBand, %d> kSpareBands = {{\n%s}};' % (len(spares), rows))
    replace(r'inline constexpr double kTallShots = [-0-9.]+;', 'inline constexpr double kTallShots = %s;' % number(tall))
    chosen = sorted(((FEATURES[k], v) for k, v in enumerate(specials) if abs(v) >= 0.05), key=lambda t: -t[1])
    body = ''.join('    {Feature::%s, %s},\n' % (name, number(v)) for name, v in chosen)
    replace(r'inline constexpr std::array<FeatureShots, \d+> kFeatureShots = \{\{\n.*?\}\};',
            'inline constexpr std::array<FeatureShots, %d> kFeatureShots = {{\n%s}};' % (len(chosen), body))
    open(args.knobs, 'w').write(text)


if __name__ == '__main__':
    main()
