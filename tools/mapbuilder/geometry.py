"""Line work for the map builder: joining cut pieces, ranking vertices, fitting a budget.

Everything here works on plain lists of (x, y) tuples so that it needs nothing beyond the
standard library.
"""

import bisect
import math

INF = float("inf")


def join_pieces(pieces, eps=1e-6):
    """Chains pieces whose end points meet into longer lines.

    The binned shorelines, rivers and borders come cut at the edges of their storage bins;
    without joining, every cut would cost a pen-up record and leave visible gaps once the
    pieces are simplified on their own.
    """

    def key(p):
        return (round(p[0] / eps), round(p[1] / eps))

    # the border dumps hand out some pieces twice (once per bin side); joined with its own
    # copy a piece would become an out-and-back ring of no width
    unique = []
    seen = set()
    for pc in pieces:
        k = tuple(key(p) for p in pc)
        if k in seen or k[::-1] in seen:
            continue
        seen.add(k)
        unique.append(pc)
    pieces = unique
    ends = {}
    for i, pc in enumerate(pieces):
        if len(pc) < 2:
            continue
        ends.setdefault(key(pc[0]), []).append(i)
        ends.setdefault(key(pc[-1]), []).append(i)
    used = [False] * len(pieces)
    out = []

    def take(k, avoid):
        for j in ends.get(k, ()):
            if not used[j] and j != avoid:
                return j
        return -1

    for i, pc in enumerate(pieces):
        if used[i] or len(pc) < 2:
            continue
        used[i] = True
        chain = list(pc)
        for direction in (0, 1):
            while True:
                if key(chain[0]) == key(chain[-1]) and len(chain) > 2:
                    break  # closed ring
                k = key(chain[-1])
                j = take(k, i)
                if j < 0:
                    break
                used[j] = True
                other = pieces[j]
                if key(other[0]) == k:
                    chain.extend(other[1:])
                else:
                    chain.extend(reversed(other[:-1]))
            if direction == 0:
                chain.reverse()
        out.append(chain)
    return out


def _seg_dist(p, a, b):
    ax, ay = a
    dx = b[0] - ax
    dy = b[1] - ay
    px = p[0] - ax
    py = p[1] - ay
    den = dx * dx + dy * dy
    if den == 0:
        return math.hypot(px, py)
    t = (px * dx + py * dy) / den
    if t < 0:
        t = 0.0
    elif t > 1:
        t = 1.0
    return math.hypot(px - t * dx, py - t * dy)


def _dp_importance(pts, lo, hi, imp):
    """Douglas-Peucker ranks for pts[lo+1 .. hi-1], each capped by its parent's rank.

    The cap makes the ranks nested, so keeping every vertex whose rank reaches a
    threshold gives exactly the Douglas-Peucker result for that tolerance.
    """
    stack = [(lo, hi, INF)]
    while stack:
        i, j, cap = stack.pop()
        if j - i < 2:
            continue
        a = pts[i]
        b = pts[j]
        best = -1.0
        k = i + 1
        for m in range(i + 1, j):
            d = _seg_dist(pts[m], a, b)
            if d > best:
                best = d
                k = m
        v = min(best, cap)
        imp[k] = v
        stack.append((i, k, v))
        stack.append((k, j, v))


class Line:
    """One polyline in integer map units, ranked for simplification."""

    def __init__(self, code, pts, weight, xscale):
        self.code = code
        self.pts = pts
        self.closed = len(pts) > 3 and pts[0] == pts[-1]
        sp = [(x * xscale, y) for x, y in pts]
        n = len(pts)
        imp = [0.0] * n
        imp[0] = imp[-1] = INF
        if self.closed:
            far = max(range(n), key=lambda m: math.hypot(sp[m][0] - sp[0][0], sp[m][1] - sp[0][1]))
            imp[far] = INF
            _dp_importance(sp, 0, far, imp)
            _dp_importance(sp, far, n - 1, imp)
            inner = [v for m, v in enumerate(imp) if 0 < m < n - 1 and m != far]
            self.rank = max(inner) * weight if inner else 0.0
            self.base = 3
        else:
            _dp_importance(sp, 0, n - 1, imp)
            chord = math.hypot(sp[-1][0] - sp[0][0], sp[-1][1] - sp[0][1])
            inner = imp[1:-1]
            self.rank = max([chord] + inner) * weight
            self.base = 2
        self.imp = [v * weight for v in imp]
        self.sorted_inner = sorted(v * weight for v in imp if v != INF)

    def kept_count(self, t):
        if self.rank < t:
            return 0
        return self.base + len(self.sorted_inner) - bisect.bisect_left(self.sorted_inner, t)

    def kept_points(self, t):
        return [p for p, v in zip(self.pts, self.imp) if v >= t]


def records_for(n, chunk):
    """Records a polyline of n vertices costs: one pen-up per stored piece plus the vertices."""
    if n < 2:
        return 0
    if chunk is None or n <= chunk:
        return n + 1
    pieces = math.ceil((n - 1) / (chunk - 1))
    return n + (pieces - 1) + pieces


def fit_budget(lines, budget, chunk=None):
    """Smallest threshold whose kept vertices fit within budget records; returns (t, lines)."""

    def total(t):
        return sum(records_for(ln.kept_count(t), chunk) for ln in lines)

    if total(0.0) <= budget:
        t = 0.0
    else:
        lo, hi = 0.0, max([ln.rank for ln in lines] + [1.0]) * 2
        while total(hi) > budget:
            hi *= 2
        for _ in range(48):
            mid = (lo + hi) / 2
            if total(mid) > budget:
                lo = mid
            else:
                hi = mid
        t = hi
    out = []
    for ln in lines:
        if ln.kept_count(t) >= 2:
            pts = ln.kept_points(t)
            if len(pts) >= 2:
                out.append((ln.code, pts))
    return t, out


def split_chunks(pts, chunk):
    """Cuts a long polyline into pieces of at most chunk vertices that share their joints."""
    if chunk is None or len(pts) <= chunk:
        return [pts]
    out = []
    i = 0
    while i < len(pts) - 1:
        out.append(pts[i:i + chunk])
        i += chunk - 1
    return out


def ring_area(pts):
    """Planar area of a closed ring in the units of its coordinates (absolute value)."""
    s = 0.0
    for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
        s += x1 * y2 - x2 * y1
    return abs(s) / 2


def ring_centroid(pts):
    s = cx = cy = 0.0
    for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
        c = x1 * y2 - x2 * y1
        s += c
        cx += (x1 + x2) * c
        cy += (y1 + y2) * c
    if s == 0:
        n = len(pts)
        return (sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n)
    return (cx / (3 * s), cy / (3 * s))


def point_in_ring(x, y, pts):
    inside = False
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def clip_polyline(pts, xmin, xmax, ymin, ymax):
    """Cuts a polyline to a rectangle; returns the pieces inside (Liang-Barsky per segment).

    The coast dumps hand out whole storage bins that touch the region, so their lines reach
    past the map's edge and must be cut there.
    """
    out = []
    cur = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx = x1 - x0
        dy = y1 - y0
        t0, t1 = 0.0, 1.0
        ok = True
        for p, q in ((-dx, x0 - xmin), (dx, xmax - x0), (-dy, y0 - ymin), (dy, ymax - y0)):
            if p == 0:
                if q < 0:
                    ok = False
                    break
            else:
                t = q / p
                if p < 0:
                    if t > t1:
                        ok = False
                        break
                    t0 = max(t0, t)
                else:
                    if t < t0:
                        ok = False
                        break
                    t1 = min(t1, t)
        if not ok:
            if len(cur) >= 2:
                out.append(cur)
            cur = []
            continue
        a = (x0 + t0 * dx, y0 + t0 * dy)
        b = (x0 + t1 * dx, y0 + t1 * dy)
        if not cur or cur[-1] != a:
            if len(cur) >= 2:
                out.append(cur)
            cur = [a]
        cur.append(b)
        if t1 < 1.0:
            out.append(cur)
            cur = []
    if len(cur) >= 2:
        out.append(cur)
    return out


def share_network_rank(lines):
    """Gives every line the rank of the best line it is joined to through shared ends.

    Borders and rivers are networks cut at every junction; ranking the short pieces alone
    would drop them and leave gaps in an otherwise kept border or river.
    """
    parent = list(range(len(lines)))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    at = {}
    for i, ln in enumerate(lines):
        if ln.closed:
            continue
        for p in (ln.pts[0], ln.pts[-1]):
            if p in at:
                a, b = find(i), find(at[p])
                if a != b:
                    parent[a] = b
            else:
                at[p] = i
    best = {}
    for i, ln in enumerate(lines):
        r = find(i)
        best[r] = max(best.get(r, 0.0), ln.rank)
    for i, ln in enumerate(lines):
        ln.rank = best[find(i)]
