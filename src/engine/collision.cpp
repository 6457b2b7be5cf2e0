#include "engine/collision.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math.h"
#include "engine/world.h"

namespace {

constexpr size_t kEllipseSides = 32;

// Where a polygon's bounding box is met: its points of least and greatest x and y (the first of equals).
struct Compass {
  uint8_t left = 0, top = 0, right = 0, bottom = 0;
};

// The bounding box, and the winding from twice the signed area (0: no area); `compass`, where given, is
// set to the points the box's sides pass through.
void PolygonBounds(Mask& m, Compass* compass = nullptr) {
  // In locals: stores to m's fields would have every point read anew.
  const size_t n = m.count;
  double left = m.points[0].x, right = left, top = m.points[0].y, bottom = top;
  size_t il = 0, ir = 0, it = 0, ib = 0;
  double area2 = 0;
  for (size_t i = 0; i < n; i++) {
    const Vec2 p = m.points[i], q = m.points[i + 1 < n ? i + 1 : 0];
    // As std::min and std::max choose.
    if (p.x < left) left = p.x, il = i;
    if (right < p.x) right = p.x, ir = i;
    if (p.y < top) top = p.y, it = i;
    if (bottom < p.y) bottom = p.y, ib = i;
    area2 += p.x * q.y - q.x * p.y;
  }
  m.left = left, m.right = right, m.top = top, m.bottom = bottom;
  m.winding = area2 > 0 ? 1 : (area2 < 0 ? -1 : 0);
  if (compass) *compass = {uint8_t(il), uint8_t(it), uint8_t(ir), uint8_t(ib)};
}

// A point in the ellipse's own frame, where the ellipse is the unit circle.
Vec2 ToUnit(const Mask& e, Vec2 p) {
  const double dx = p.x - e.center.x, dy = p.y - e.center.y;
  // The ellipse's x axis points along (cosA, sinA) in the world, its y axis along (-sinA, cosA).
  return {(dx * e.cosA + dy * e.sinA) / e.rx, (-dx * e.sinA + dy * e.cosA) / e.ry};
}

double DistSqToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const double ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
  double t = len2 > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = a.x + t * ex - p.x, dy = a.y + t * ey - p.y;
  return dx * dx + dy * dy;
}

bool ConvexContains(const Vec2* pts, size_t n, Vec2 p) {
  bool pos = false, neg = false;
  for (size_t i = 0; i < n; i++) {
    const Vec2 a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
    const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (c > 0) pos = true;
    if (c < 0) neg = true;
    if (pos && neg) return false;
  }
  return true;
}

// Whether the unit circle at the origin meets a convex polygon; `hit`, where given, is set to the edge that
// came within reach (left as it was when the polygon holds the centre).
bool UnitCircleMeetsPolygon(const Vec2* pts, size_t n, size_t* hit = nullptr) {
  if (ConvexContains(pts, n, {0, 0})) return true;
  for (size_t i = 0; i < n; i++)
    if (DistSqToSegment({0, 0}, pts[i], pts[i + 1 < n ? i + 1 : 0]) <= 1.0) {
      if (hit) *hit = i;
      return true;
    }
  return false;
}

// `edge`, where given, is an edge to try first (a shape stepped along a line mostly meets the one it met at
// the last step), and is set to the edge that met. The answer is an "or" of tests that change nothing, each
// made from the same points by the same expressions whichever is made first: the order cannot change it.
bool EllipseMeetsPolygon(const Mask& e, const Vec2* pts, size_t n, size_t* edge = nullptr) {
  if (edge && *edge < n) {
    const size_t i = *edge;
    if (DistSqToSegment({0, 0}, ToUnit(e, pts[i]), ToUnit(e, pts[i + 1 < n ? i + 1 : 0])) <= 1.0) return true;
  }
  std::array<Vec2, kMaxShapePoints> local;
  for (size_t i = 0; i < n; i++) local[i] = ToUnit(e, pts[i]);
  return UnitCircleMeetsPolygon(local.data(), n, edge);
}

// One point's projection on an axis. Every projection is made by this one expression, so that a bound
// taken from a single point holds against a whole projection exactly.
double Dot(Vec2 p, double nx, double ny) { return p.x * nx + p.y * ny; }

// Edge e of a polygon with area (from point e to the next) as the overlap test meets it: its normal, turned by
// the winding to point out of the polygon, and where the edge lies along it. An edge of no length has the
// normal (0, 0) and no outside. Made from the points whenever it is wanted, by these expressions alone:
// keeping the edges would cost more in memory read than making them costs in arithmetic.
struct Edge {
  double nx, ny, at;
};
Edge EdgeOf(const Mask& a, size_t e) {
  const Vec2 p = a.points[e], q = a.points[e + 1 < a.count ? e + 1 : 0];
  const double nx = (q.y - p.y) * a.winding, ny = (p.x - q.x) * a.winding;
  return {nx, ny, p.x * nx + p.y * ny};
}

// Whether every point of b lies strictly outside a's edge e. `deep` is b's point deepest along the last
// normal looked at, the likeliest to lie inside this one (the normals turn steadily round a): it is followed
// round b while its projection falls, and only where it lies outside are b's points gone through in full.
bool OutsideEdge(const Mask& a, size_t e, const Mask& b, size_t& deep) {
  const auto [nx, ny, edge] = EdgeOf(a, e);
  if (nx == 0 && ny == 0) return false;
  double v = Dot(b.points[deep], nx, ny);
  if (v <= edge) return false;
  for (size_t moves = 1; moves < b.count && !(v <= edge); moves++) {
    const size_t next = deep + 1 < b.count ? deep + 1 : 0, prev = deep > 0 ? deep - 1 : b.count - 1;
    const double vn = Dot(b.points[next], nx, ny), vp = Dot(b.points[prev], nx, ny);
    if (!(vn < v) && !(vp < v)) break;
    deep = vn <= vp ? next : prev, v = std::min(vn, vp);
  }
  if (v <= edge) return false;
  bool outside = true;
  for (size_t k = 0; k < b.count && outside; k++) outside = Dot(b.points[k], nx, ny) > edge;
  return outside;
}

#if defined(__SSE2__)
// SeparatedByEdgeOf's edges of a (winding positive: kUp) two at a time, from b's point `deep` on: edges i and
// i + 1 made and tried together with the same differences, products and sums as EdgeOf and Dot. Multiplying
// by the winding (1 or -1) is taken as the difference itself or the other way round, which differs only in
// the sign of a zero, and no comparison below tells zeros apart.
template <bool kUp>
bool PairsSeparate(const Mask& a, const Mask& b, size_t deep) {
  static_assert(sizeof(Vec2) == 2 * sizeof(double));
  const size_t n = a.count;
  const Vec2* const pts = a.points.data();
  __m128d px = _mm_set1_pd(b.points[deep].x), py = _mm_set1_pd(b.points[deep].y);
  // Edges i (from p to q) and j (from q to r): whether b's deep point leaves either unsettled and that edge
  // parts them.
  auto pair = [&](__m128d p, __m128d q, __m128d r, size_t i, size_t j) {
    const __m128d fromX = _mm_unpacklo_pd(p, q), fromY = _mm_unpackhi_pd(p, q);
    const __m128d toX = _mm_unpacklo_pd(q, r), toY = _mm_unpackhi_pd(q, r);
    const __m128d nx = kUp ? _mm_sub_pd(toY, fromY) : _mm_sub_pd(fromY, toY);
    const __m128d ny = kUp ? _mm_sub_pd(fromX, toX) : _mm_sub_pd(toX, fromX);
    const __m128d at = _mm_add_pd(_mm_mul_pd(fromX, nx), _mm_mul_pd(fromY, ny));
    const __m128d v = _mm_add_pd(_mm_mul_pd(px, nx), _mm_mul_pd(py, ny));
    const int inside = _mm_movemask_pd(_mm_cmple_pd(v, at));  // bit 0: edge i, bit 1: edge j
    if (inside == 3) return false;
    if (!(inside & 1) && OutsideEdge(a, i, b, deep)) return true;
    if (!(inside & 2) && OutsideEdge(a, j, b, deep)) return true;
    px = _mm_set1_pd(b.points[deep].x), py = _mm_set1_pd(b.points[deep].y);
    return false;
  };
  __m128d p = _mm_loadu_pd(&pts[0].x);
  size_t i = 0;
  for (; i + 2 < n; i += 2) {
    const __m128d q = _mm_loadu_pd(&pts[i + 1].x), r = _mm_loadu_pd(&pts[i + 2].x);
    if (pair(p, q, r, i, i + 1)) return true;
    p = r;
  }
  // The last one or two round to point 0: with an odd count the second is edge 0 again, which changes nothing.
  if (i + 1 < n) return pair(p, _mm_loadu_pd(&pts[i + 1].x), _mm_loadu_pd(&pts[0].x), i, i + 1);
  return pair(p, _mm_loadu_pd(&pts[0].x), _mm_loadu_pd(&pts[1].x), i, 0);
}
#endif

// True when one of a's edges has every point of b strictly outside it (both with area). For two convex
// polygons that is the same as the projections on one of the edge normals not overlapping, tested both ways
// round.
//
// One point of b on the inner side settles an edge, whichever point it is: the deepest point found so far
// is tried against two edges at a time (where the shapes touch it mostly settles them all), and an edge it
// does not settle is looked at alone.
bool SeparatedByEdgeOf(const Mask& a, const Mask& b, const Compass& bc) {
  const size_t n = a.count;
  if (n == 0) return false;
  if (b.count == 0) return true;
  // To start, of b's points on its box's sides, the one farther toward a's middle from b's.
  const double tx = (a.left + a.right) - (b.left + b.right), ty = (a.top + a.bottom) - (b.top + b.bottom);
  const size_t sideX = tx > 0 ? bc.right : bc.left, sideY = ty > 0 ? bc.bottom : bc.top;
  size_t deep = Dot(b.points[sideX], tx, ty) >= Dot(b.points[sideY], tx, ty) ? sideX : sideY;
#if defined(__SSE2__)
  return a.winding > 0 ? PairsSeparate<true>(a, b, deep) : PairsSeparate<false>(a, b, deep);
#else
  for (size_t i = 0; i < n; i++)
    if (OutsideEdge(a, i, b, deep)) return true;
#endif
  return false;
}

// The stretch a polygon covers along the axis (nx, ny), in units of the axis's length.
void Project(const Mask& m, double nx, double ny, double& lo, double& hi) {
  lo = INFINITY, hi = -INFINITY;
  for (size_t k = 0; k < m.count; k++) {
    const double d = Dot(m.points[k], nx, ny);
    lo = std::min(lo, d), hi = std::max(hi, d);
  }
}

// Projections of both polygons on one of a's edge normals that do not overlap; for shapes with no area,
// whose edges have no outside.
bool SeparatedByProjection(const Mask& a, const Mask& b) {
  for (size_t i = 0; i < a.count; i++) {
    const Vec2 p = a.points[i], q = a.points[i + 1 < a.count ? i + 1 : 0];
    const double nx = q.y - p.y, ny = p.x - q.x;
    if (nx == 0 && ny == 0) continue;
    double minA, maxA, minB, maxB;
    Project(a, nx, ny, minA, maxA);
    Project(b, nx, ny, minB, maxB);
    if (maxA < minB || maxB < minA) return true;
  }
  return false;
}

// Where a direction points, as a number that grows with its angle counter-clockwise (with y up), from -2
// (along -x, from below) through -1 (-y), 0 (+x) and 1 (+y) to 2 (-x). Only its order is used.
double DiamondKey(double x, double y) { return std::copysign(1 - x / (std::abs(x) + std::abs(y)), y); }

// A polygon's edge normals (those of edges with length) in the order of their outward directions' angles,
// so that its farthest vertex along any direction is found by angle alone. Round a convex polygon the
// outward normals turn counter-clockwise with the points for a positive winding, against them otherwise.
struct Outline {
  // key[1..n]: the outward normals' DiamondKey, from the first normal on, made to rise (4 is a full turn);
  // the same 4 higher (once more round) follow at key[count + 1], after the last again where edges have no
  // length; -inf before and +inf after, so that a walk needs no other end.
  std::array<double, 2 * kMaxShapePoints + 2> key;
  // The vertex between normal j and the next by angle: the farthest along any direction whose key lies from
  // key[j] up to key[j + 1]. vertex[0] comes round from the last.
  std::array<uint8_t, 2 * kMaxShapePoints + 2> vertex;
  // [1..n]: as the plain search computes them; [n + 1] is 0, so that normals can be taken two at a time.
  std::array<double, kMaxShapePoints + 2> nx, ny;
  // [1..n]: the polygon's own extremes along each normal (hi >= lo: the ends of its projection), and [n + 1]
  // 0. The polygon stands still while the other is pushed, so they are made once, with the outline.
  std::array<double, kMaxShapePoints + 2> hi, lo;
  size_t n = 0;
  // The least |nx| + |ny| of its normals: none so small that a product with it could lose digits to underflow
  // is what the push-out search needs to leave normals unlooked at.
  double least = INFINITY;
  // Whether the keys of the first turn rise (never fall) and stay below the first one a turn higher: then
  // the normals with keys in a stretch lie together.
  bool rising = false;

  void Make(const Mask& m) {
    if (m.winding > 0)
      Walk<true>(m);
    else
      Walk<false>(m);
  }

  // How much to add to a key (from -2 up to 4) to bring it within this outline's first turn.
  double Shift(double from) const { return from < key[1] ? 4 : from >= key[1] + 4 ? -4 : 0; }

 private:
  // Round the points (kUp) or back round them, so that the outward normals turn counter-clockwise.
  template <bool kUp>
  void Walk(const Mask& m) {
    const size_t count = m.count;
    double turns = 0, last = NAN, smallest = INFINITY;  // NAN: no normal yet
    bool up = true;
    size_t i = kUp ? 0 : count - 1, made = 0;  // `made`, not n: the byte stores below could alias a member
    Vec2 p = m.points[i];
    for (size_t j = 0; j < count; j++) {
      // The edge from point i to i + 1; going back round, from i - 1 to i. Either way it shares point `next`
      // with the next normal by angle.
      const size_t next = kUp ? (i + 1 < count ? i + 1 : 0) : (i > 0 ? i - 1 : count - 1);
      const Vec2 q = m.points[next];
      const Vec2 from = kUp ? p : q, to = kUp ? q : p;
      p = q;
      i = next;
      const double x = to.y - from.y, y = from.x - to.x;
      if ((x == 0) & (y == 0)) continue;
      // Each normal turns on from the last by less than half a turn (2), so the key is taken round once more
      // past -x. Rounding can turn a nearly straight corner back a little, across -x too: that stays back.
      double k = DiamondKey(kUp ? x : -x, kUp ? y : -y) + turns;
      if (k < last - 2)
        k += 4, turns += 4;
      else if (k > last + 2)
        k -= 4, turns -= 4;
      up &= made == 0 || k >= last;  // not a number: not rising
      last = k;
      smallest = std::min(smallest, std::abs(x) + std::abs(y));
      made++;
      key[made] = k, key[count + made] = k + 4;
      nx[made] = x, ny[made] = y;
      vertex[made] = vertex[count + made] = uint8_t(next);
    }
    // Edges without length leave a gap before the second turn: filled with the last normal again.
    for (size_t j = made + 1; j <= count; j++) key[j] = key[made], vertex[j] = vertex[made];
    key[0] = -INFINITY, key[count + made + 1] = INFINITY;
    vertex[0] = vertex[made];
    n = made, least = smallest;
    rising = up && made > 0 && key[made] < key[1] + 4;
    // Along a normal the farthest vertex is its edge's; the nearest is the one between the normals on
    // either side of the opposite direction (2 more).
    size_t back = 1;
    for (size_t k = 1; k <= made; k++) {
      while (key[back] <= key[k] + 2) back++;
      const double out = Dot(m.points[vertex[k]], nx[k], ny[k]);
      const double in = Dot(m.points[vertex[back - 1]], nx[k], ny[k]);
      // The normals point out of the polygon for a positive winding, into it otherwise.
      hi[k] = kUp ? out : in, lo[k] = kUp ? in : out;
    }
    nx[made + 1] = ny[made + 1] = hi[made + 1] = lo[made + 1] = 0;
  }
};

// A placed shape with its outline, made the first time the push-out search asks for it.
struct Shape {
  // In the order the overlap test reads them (what it reads of a kept placement fits in few cache lines).
  Compass compass;  // a polygon's, made with it
  bool hasOutline = false;
  Mask mask;
  Outline outline;

  const Outline& OutlineOf() {
    if (!hasOutline) outline.Make(mask), hasOutline = true;
    return outline;
  }
};

// The edges come from the shapes placed for a and b where there are some (sa, sb), else are made here.
bool PolygonsTouch(const Mask& a, const Mask& b, Shape* sa, Shape* sb) {
  if (a.winding == 0 || b.winding == 0) return !SeparatedByProjection(a, b) && !SeparatedByProjection(b, a);
  const Compass none;  // any start gives the same answer
  if (SeparatedByEdgeOf(a, b, sb ? sb->compass : none)) return false;
  return !SeparatedByEdgeOf(b, a, sa ? sa->compass : none);
}

// An ellipse as an inscribed polygon, for the one case with no closed form (ellipse against ellipse).
Mask EllipseAsPolygon(const Mask& e) {
  Mask p;
  p.kind = Mask::Kind::Polygon;
  p.count = kEllipseSides;
  for (size_t i = 0; i < kEllipseSides; i++) {
    const double t = 2 * eng::kPi * double(i) / double(kEllipseSides);
    const double lx = e.rx * std::cos(t), ly = e.ry * std::sin(t);
    p.points[i] = {e.center.x + lx * e.cosA - ly * e.sinA, e.center.y + lx * e.sinA + ly * e.cosA};
  }
  PolygonBounds(p);
  return p;
}

// `edge`, where given, is kept between calls for a shape stepped along a line: an ellipse against a polygon
// tries the edge that met at the last step first (kMaxShapePoints before the first).
bool Meet(const Mask& a, const Mask& b, Shape* sa, Shape* sb, size_t* edge = nullptr) {
  if (a.empty() || b.empty()) return false;
  if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top) return false;
  const bool ae = a.kind == Mask::Kind::Ellipse, be = b.kind == Mask::Kind::Ellipse;
  if (!ae && !be) return PolygonsTouch(a, b, sa, sb);
  if (ae && !be) return EllipseMeetsPolygon(a, b.points.data(), b.count, edge);
  if (!ae && be) return EllipseMeetsPolygon(b, a.points.data(), a.count, edge);
  if (a.rx == a.ry && b.rx == b.ry) {
    const double dx = a.center.x - b.center.x, dy = a.center.y - b.center.y, r = a.rx + b.rx;
    return dx * dx + dy * dy <= r * r;
  }
  // Turn the uneven one into a polygon and test it against the other exactly.
  if (b.rx != b.ry) {
    const Mask pb = EllipseAsPolygon(b);
    return EllipseMeetsPolygon(a, pb.points.data(), pb.count);
  }
  const Mask pa = EllipseAsPolygon(a);
  return EllipseMeetsPolygon(b, pa.points.data(), pa.count);
}

}  // namespace

namespace {

// The shape of sprite s placed, into m as it was made (empty).
void PlaceShape(const SpriteInfo& s, double x, double y, double xscale, double yscale, double angle, Mask& m,
                Compass& compass) {
  const double c = eng::dcos(angle), sn = eng::dsin(angle);
  if (s.shape.kind == SpriteShape::Kind::Circle) {
    if (s.shape.radius <= 0) return;
    m.kind = Mask::Kind::Ellipse;
    m.center = {x, y};
    m.rx = s.shape.radius * std::abs(xscale);
    m.ry = s.shape.radius * std::abs(yscale);
    // The sprite's x axis turned counter-clockwise on screen (y down): (cos a, -sin a).
    m.cosA = c, m.sinA = -sn;
    const double ex = std::hypot(m.rx * c, m.ry * sn), ey = std::hypot(m.rx * sn, m.ry * c);
    m.left = x - ex, m.right = x + ex, m.top = y - ey, m.bottom = y + ey;
    return;
  }
  m.kind = Mask::Kind::Polygon;
  m.count = std::min(s.shape.points.size(), kMaxShapePoints);
  for (size_t i = 0; i < m.count; i++) {
    const double px = s.shape.points[i].x * xscale, py = s.shape.points[i].y * yscale;
    m.points[i] = {x + px * c + py * sn, y - px * sn + py * c};
  }
  PolygonBounds(m, &compass);
}

// Placing a shape turns every point of it, and the collision pass asks for the same few hundred shapes
// again and again while they stand still. A placement depends on nothing but its arguments and the bank's
// contents (a bank's generation is new whenever they change), so recent ones are kept by those, compared
// bit for bit, and handed back as they were made. Each is kept in one of the 32 slots of a set picked by
// its arguments; a new one takes a slot of the set not handed out since the set last made room. (With two
// slots a set, a crowded pass's ~500 shapes kept meeting a third in the same set and were placed anew again
// and again.)
struct alignas(64) Placement {  // the key, the flags and the compass share the first cache line
  unsigned bank = 0;  // 0: nothing kept here
  int sprite = 0;
  uint64_t x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;  // the arguments' bits
  Shape shape;

  bool Holds(unsigned b, int s, uint64_t bx, uint64_t by, uint64_t bxs, uint64_t bys, uint64_t ba) const {
    return bank == b && sprite == s && x == bx && y == by && xscale == bxs && yscale == bys && angle == ba;
  }
};
constexpr size_t kPlacementWays = 32, kPlacementSets = 32;

// 16 bits of the hash of what each slot of a set holds, in one cache line: a lookup finds the slot to
// compare in full there, without reading every slot's key. A tag only picks which slots are compared.
struct alignas(64) PlacementTags {
  uint16_t tag[kPlacementWays] = {};

  // Bit w set where slot w's tag is t.
  uint32_t Matching(uint16_t t) const {
#if defined(__SSE2__)
    static_assert(sizeof tag == 4 * sizeof(__m128i));
    const __m128i k = _mm_set1_epi16(short(t));
    __m128i v[4];
    std::memcpy(v, tag, sizeof v);
    // Each lane's match (all ones or none) packed to a byte: one bit a slot.
    const auto eq = [&](int i) { return _mm_cmpeq_epi16(v[i], k); };
    const uint32_t lo = uint32_t(_mm_movemask_epi8(_mm_packs_epi16(eq(0), eq(1))));
    const uint32_t hi = uint32_t(_mm_movemask_epi8(_mm_packs_epi16(eq(2), eq(3))));
    return lo | hi << 16;
#else
    uint32_t m = 0;
    for (size_t w = 0; w < kPlacementWays; w++) m |= uint32_t(tag[w] == t) << w;
    return m;
#endif
  }
};

// A new placement into the first of the set's slots not handed out since it last made room (`handed`: a bit
// a slot), never `keep`'s; where every slot has been, a new round starts.
[[gnu::noinline]] Shape& PlaceAnew(Placement* set, PlacementTags& tags, uint32_t& handed, uint16_t tag,
                                   const Mask* keep, const SpriteInfo& s, unsigned generation, int sprite, double x,
                                   double y, double xscale, double yscale, double angle) {
  static_assert(kPlacementWays == 32);
  const uintptr_t from = reinterpret_cast<uintptr_t>(keep) - reinterpret_cast<uintptr_t>(&set[0].shape.mask);
  const uint32_t kept = from % sizeof(Placement) == 0 && from / sizeof(Placement) < kPlacementWays
                            ? uint32_t(1) << (from / sizeof(Placement))
                            : 0;
  if ((handed | kept) == ~uint32_t(0)) handed &= kept;
  const size_t w = size_t(std::countr_zero(~(handed | kept)));
  handed |= uint32_t(1) << w;
  Placement& p = set[w];
  tags.tag[w] = tag;
  p.shape.mask = Mask{};
  p.shape.hasOutline = false;
  PlaceShape(s, x, y, xscale, yscale, angle, p.shape.mask, p.shape.compass);
  p.bank = generation, p.sprite = sprite, p.x = std::bit_cast<uint64_t>(x), p.y = std::bit_cast<uint64_t>(y);
  p.xscale = std::bit_cast<uint64_t>(xscale), p.yscale = std::bit_cast<uint64_t>(yscale);
  p.angle = std::bit_cast<uint64_t>(angle);
  return p.shape;
}

// The placed shape of sprite s (id `sprite` in a bank of `generation`; none: nullptr), from the kept ones
// when it is there. The reference holds until the next call; a second shape wanted beside it (`keep`) never
// takes its slot, so both hold until the call after. Mostly a kept one is found: that much is made inline.
[[gnu::always_inline]] inline Shape& PlacedShape(const SpriteInfo* s, unsigned generation, int sprite, double x,
                                                 double y, double xscale, double yscale, double angle,
                                                 const Mask* keep = nullptr) {
  static thread_local std::vector<Placement> kept;
  static thread_local std::array<PlacementTags, kPlacementSets> tags;
  static thread_local std::array<uint32_t, kPlacementSets> handed;
  if (kept.empty()) kept.resize(kPlacementWays * kPlacementSets);
  const uint64_t bx = std::bit_cast<uint64_t>(x), by = std::bit_cast<uint64_t>(y);
  const uint64_t bxs = std::bit_cast<uint64_t>(xscale), bys = std::bit_cast<uint64_t>(yscale);
  const uint64_t ba = std::bit_cast<uint64_t>(angle);
  const uint64_t h = (bx * 0x9E3779B97F4A7C15ull) ^ (by * 0xC2B2AE3D27D4EB4Full) ^ (uint64_t(sprite) * 0x165667B19E3779F9ull);
  // The set from the hash's top bits (the best mixed), the tag from the 16 below them.
  static_assert(kPlacementSets == 32);
  const size_t at = size_t(h >> 59);
  const uint16_t tag = uint16_t(h >> 43);
  Placement* set = &kept[kPlacementWays * at];
  // Looked up before the arguments are checked: a kept placement was made from good ones (and an empty
  // slot's bank, 0, is no loaded bank's generation).
  for (uint32_t m = tags[at].Matching(tag); m != 0; m &= m - 1) {
    const int w = std::countr_zero(m);
    Placement& p = set[w];
    if (p.Holds(generation, sprite, bx, by, bxs, bys, ba)) {
      handed[at] |= uint32_t(1) << w;
      return p.shape;
    }
  }
  static Shape none;  // never written: an empty mask is never asked for its edges or outline
  if (!s || xscale == 0 || yscale == 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(xscale) ||
      !std::isfinite(yscale) || !std::isfinite(angle))
    return none;
  return PlaceAnew(set, tags[at], handed[at], tag, keep, *s, generation, sprite, x, y, xscale, yscale, angle);
}

Shape& PlacedShape(int sprite, double x, double y, double xscale, double yscale, double angle,
                   const Mask* keep = nullptr) {
  const SpriteBank& bank = world().sprites;
  const SpriteInfo* s = bank.Get(sprite);
  return PlacedShape(s, bank.generation(), sprite, x, y, xscale, yscale, angle, keep);
}

const Mask& Placed(int sprite, double x, double y, double xscale, double yscale, double angle,
                   const Mask* keep = nullptr) {
  return PlacedShape(sprite, x, y, xscale, yscale, angle, keep).mask;
}

}  // namespace

Mask MaskPlace(int sprite, double x, double y, double xscale, double yscale, double angle) {
  return Placed(sprite, x, y, xscale, yscale, angle);
}

bool MasksTouch(const Mask& a, const Mask& b) { return Meet(a, b, nullptr, nullptr); }

bool MaskContains(const Mask& m, double x, double y) {
  if (m.empty() || x < m.left || x > m.right || y < m.top || y > m.bottom) return false;
  if (m.kind == Mask::Kind::Ellipse) {
    const Vec2 u = ToUnit(m, {x, y});
    return u.x * u.x + u.y * u.y <= 1.0;
  }
  return ConvexContains(m.points.data(), m.count, {x, y});
}

double MaskReach(const Instance& inst) { return MaskReach(world().sprites, inst); }

Mask InstanceMaskAt(const Instance& inst, double x, double y) {
  return MaskPlace(MaskSprite(inst), x, y, inst.image_xscale, inst.image_yscale, inst.image_angle);
}

Mask InstanceMask(const Instance& inst) { return PlacedMask(inst); }

const Mask& PlacedMask(const Instance& inst) {
  return Placed(MaskSprite(inst), inst.x, inst.y, inst.image_xscale, inst.image_yscale, inst.image_angle);
}

bool Touches(const Instance& a, const Instance& b) { return TouchesAt(a, a.x, a.y, b); }

bool TouchesAt(const Instance& a, double x, double y, const Instance& b) {
  if (&a == &b) return false;
  // Two shapes whose reach circles do not meet cannot touch: that first, each sprite looked up once for its
  // reach and its shape.
  const SpriteBank& bank = world().sprites;
  const int ia = MaskSprite(a), ib = MaskSprite(b);
  const SpriteInfo *ina = bank.Get(ia), *inb = bank.Get(ib);
  const double ra = MaskReach(ina, a), rb = MaskReach(inb, b);
  if (ra < 0 || rb < 0) return false;
  const double dx = x - b.x, dy = y - b.y, r = ra + rb;
  if (!(dx * dx + dy * dy <= r * r)) return false;
  const unsigned generation = bank.generation();
  Shape& sa = PlacedShape(ina, generation, ia, x, y, a.image_xscale, a.image_yscale, a.image_angle);
  Shape& sb = PlacedShape(inb, generation, ib, b.x, b.y, b.image_xscale, b.image_yscale, b.image_angle, &sa.mask);
  return Meet(sa.mask, sb.mask, &sa, &sb);
}

namespace {

// One edge normal of either polygon: where the touching stretch starts and ends along it.
struct Axis {
  double nx, ny, dn;
  double start, end;
};

// The stretch along one normal from the full projections, as the plain search computes it.
void Exactly(const Mask& a, const Mask& b, Axis& ax) {
  double minA, maxA, minB, maxB;
  Project(a, ax.nx, ax.ny, minA, maxA);
  Project(b, ax.nx, ax.ny, minB, maxB);
  if (ax.dn == 0) {
    // No motion along it: the projections overlap for every t or for none.
    const bool meet = !(maxA < minB || maxB < minA);
    ax.start = meet ? -INFINITY : INFINITY, ax.end = meet ? INFINITY : -INFINITY;
    return;
  }
  double lo = (minB - maxA) / ax.dn, hi = (maxB - minA) / ax.dn;
  if (lo > hi) std::swap(lo, hi);
  ax.start = lo, ax.end = hi;
}

// Two polygons, the first moved t along (dx, dy): whether the stretch of t over which they touch holds 0
// (they touch where they stand), and t1, where it ends. On every edge normal of both the projections meet
// over a stretch of t; the shapes touch over the stretch from the greatest start to the least end.
// This one projects every normal in full; TouchingStretch below gives the same answer with less.
bool PlainStretch(const Mask& a, const Mask& b, double dx, double dy, double& t1) {
  t1 = INFINITY;
  for (const Mask* m : {&a, &b})
    for (size_t i = 0; i < m->count; i++) {
      const Vec2 p = m->points[i], q = m->points[i + 1 < m->count ? i + 1 : 0];
      Axis ax{q.y - p.y, p.x - q.x, 0, 0, 0};
      if (ax.nx == 0 && ax.ny == 0) continue;
      ax.dn = dx * ax.nx + dy * ax.ny;
      Exactly(a, b, ax);
      if (ax.start > 0 || ax.end < 0) return false;
      if (ax.dn != 0) t1 = std::min(t1, ax.end);
    }
  return true;
}

// Two doubles worked on at once: each lane gets the same operations, rounded the same, as one double alone,
// so two normals are bounded at a time with the very values one at a time gives.
using Two = double __attribute__((vector_size(16)));
using TwoMask = decltype(Two{} < Two{});

Two Load(const double* p) {
  Two v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
Two Pick(TwoMask m, Two yes, Two no) { return Two((m & TwoMask(yes)) | (~m & TwoMask(no))); }
// Each lane's d where d < e (kHigh: e < d), else e: std::min(e, d) (std::max) of each lane.
template <bool kHigh>
Two Further(Two d, Two e) {
#if defined(__SSE2__)
  return kHigh ? _mm_max_pd(d, e) : _mm_min_pd(d, e);
#else
  return Pick(kHigh ? e < d : d < e, d, e);
#endif
}
bool Both(TwoMask m) {
#if defined(__SSE2__)
  return _mm_movemask_pd(Two(m)) == 3;
#else
  return m[0] && m[1];
#endif
}

// The least (kHigh: the greatest) of m's points' projections on (nx, ny), two points at a time: the least of
// the same values whichever way they are paired (but for the sign of a zero, which no end found from it
// depends on); NaN is passed over as std::min passes it.
template <bool kHigh>
double Extreme(const Mask& m, double nx, double ny) {
  const Two tnx = {nx, nx}, tny = {ny, ny};
  const double none = kHigh ? -INFINITY : INFINITY;
  Two e = {none, none};
  size_t k = 0;
  for (; k + 1 < m.count; k += 2) {
    const Vec2 p = m.points[k], q = m.points[k + 1];
    const Two d = Two{p.x, q.x} * tnx + Two{p.y, q.y} * tny;  // as Dot makes them
    e = Further<kHigh>(d, e);
  }
  double r = kHigh ? std::max(e[0], e[1]) : std::min(e[0], e[1]);
  if (k < m.count) r = kHigh ? std::max(r, Dot(m.points[k], nx, ny)) : std::min(r, Dot(m.points[k], nx, ny));
  return r;
}

// Exactly's end alone, for a normal with motion along it: its start is never above its end (minB - maxA
// is at most maxB - minA, and rounding keeps that order), so the end is the quotient Exactly keeps for the
// sign of dn, and only two of the four extremes are needed.
double ExactEnd(const Mask& a, const Mask& b, double nx, double ny, double dn) {
  // The end is (maxB - minA) / dn, or (minB - maxA) / dn.
  const double lo = Extreme<false>(dn > 0 ? a : b, nx, ny), hi = Extreme<true>(dn > 0 ? b : a, nx, ny);
  return dn > 0 ? (hi - lo) / dn : (lo - hi) / dn;
}

// Where a ray from the origin along (dx, dy) leaves the set of differences b - a of two polygons' points,
// when it starts inside (a moved along the ray comes free of b there): the vertices of that set on either
// side of the edge it leaves through, each as the pair of a's and b's points it is made of, and the edge's
// normal. Only how tight the bounds made from these vertices are depends on them, never an answer.
struct Crossing {
  uint8_t a[2] = {0, 0}, b[2] = {0, 0};
  const Outline* of = nullptr;  // the edge is that of normal `at` of this outline; none where not found
  size_t at = 0;
};

// A place by angle round an outline: between its normal i and the next (1 <= i <= n), keys taken `off`
// higher. Its vertex is the polygon's farthest along every direction there.
struct Cursor {
  const Outline* o;
  size_t i = 1;
  double off;

  // At the direction of key k (from -2 up to 4).
  Cursor(const Outline& outline, double k) : o(&outline), off(-outline.Shift(k)) {
    // The last key at or below k, by halves (n is at most 32); the first where none is (k is NaN).
    static_assert(kMaxShapePoints <= 32);
    const double v = k - off;
    const auto half = [&](size_t step) { i += i + step <= o->n && o->key[i + step] <= v ? step : 0; };
    half(16), half(8), half(4), half(2), half(1);
  }
  uint8_t vertex() const { return o->vertex[i]; }
  double next() const { return (i < o->n ? o->key[i + 1] : o->key[1] + 4) + off; }
  double last() const { return o->key[i] + off; }
  void Forward() { i < o->n ? void(i++) : void((i = 1, off += 4)); }
  void Back() { i > 1 ? void(i--) : void((i = o->n, off -= 4)); }
};

// The difference set's vertex along a direction is b's farthest along it less a's farthest against it (2
// more by key). Going round by angle through the directions the ray faces, the vertex moves steadily from
// the ray's right to its left; the edge where it passes is the one the ray leaves through. Started where
// the ray points (ca at its key + 2, cb at its key), which is mostly a step or two from that edge; the
// cursors are left where the search stopped.
Crossing CrossingOf(const Mask& a, Cursor& ca, const Mask& b, Cursor& cb, double dx, double dy) {
  // How far left of the ray a point lies, times the ray's length.
  const auto left = [&](Vec2 p) { return dx * p.y - dy * p.x; };
  double la = left(a.points[ca.vertex()]), lb = left(b.points[cb.vertex()]);
  Crossing c;
  c.a[0] = c.a[1] = ca.vertex(), c.b[0] = c.b[1] = cb.vertex();
  const bool back = lb - la > 0;  // the vertex lies left: the edge is back by angle
  for (size_t s = 0, most = ca.o->n + cb.o->n; s < most; s++) {
    const uint8_t wasA = ca.vertex(), wasB = cb.vertex();
    // Over the next normal of either outline by angle, back or on.
    const bool byB = back ? cb.last() >= ca.last() - 2 : cb.next() <= ca.next() - 2;
    Cursor& moved = byB ? cb : ca;
    back ? moved.Back() : moved.Forward();
    (byB ? lb : la) = left(byB ? b.points[cb.vertex()] : a.points[ca.vertex()]);
    if ((lb - la > 0) == back) continue;
    // The edge of the normal passed lies between the old place and the new, the one on the right first.
    const uint8_t nowA = ca.vertex(), nowB = cb.vertex();
    c.a[0] = back ? nowA : wasA, c.b[0] = back ? nowB : wasB, c.a[1] = back ? wasA : nowA, c.b[1] = back ? wasB : nowB;
    c.of = moved.o, c.at = back ? (moved.i < moved.o->n ? moved.i + 1 : 1) : moved.i;
    break;
  }
  return c;
}

// A stretch of directions by key (4 a full turn): those whose key, or one a whole number of turns from it,
// lies strictly between lo and hi. Empty where !(lo < hi).
struct Arc {
  double lo, hi;
};

// The directions in both arcs, in a's keys (so within a's stretch; b is taken round to where it lies near a).
// Whichever way round b is taken the result lies in both, so the choice decides only how much is kept.
[[gnu::always_inline]] inline Arc Overlap(Arc a, Arc b) {
  const double apart = (b.lo + b.hi) - (a.lo + a.hi);  // twice the distance of their middles
  const double round = apart > 4 ? -4 : apart < -4 ? 4 : 0;
  return {std::max(a.lo, b.lo + round), std::min(a.hi, b.hi + round)};
}

// Margin (in keys) beyond what rounding can cross: computed keys lie within a few units in the last place
// of their exact values, and so do the arcs' ends made from them.
constexpr double kKeySlack = 0x1p-30;

// The directions m with p.m above `reach` |m|, as far as the computed p shows: those less than a quarter
// turn from p by more than `margin`, at least 2 reach / max(|px|, |py|) radians and the slack (none where
// that is not small or the key is not a number). A key is within a quarter turn less g of another only where the angle between
// them is within a right angle less g radians: a quarter turn is 1 by key from any direction, and a key
// grows at most 1 a radian. Past a right angle less g, p.m is at least |p| sin g |m|.
[[gnu::always_inline]] inline Arc Beyond(double px, double py, double margin) {
  const double k = DiamondKey(px, py);
  if (!(margin < 0.5) || !(std::abs(k) <= 2)) return {0, 0};
  return {k - 1 + margin, k + 1 - margin};
}

// Directions (by key, closed stretches within a right angle and the slack of the motion's) along which a
// normal's projections may still part the polygons or end the stretch before t1: a normal is looked at
// when its outward key lies in one, or 2 higher (its inward direction does). The rest need no look at all.
struct Unsettled {
  Arc stretches[4];
  size_t count = 0;
};

// Which directions leave the stretch unchanged, as far as t1 (the exact end of the edge found first) shows,
// by this argument. Let D be the set of differences b - a of the polygons' points; n a normal, and m = n or
// -n, the one that its computed dn makes the motion d run along (m.d > 0, or a hair below through rounding).
// The full projections are each within e = 2.01 u R (|nx| + |ny|) of their exact values (u = 2^-53, R the
// largest coordinate of either polygon) and dn within 2.01 u (|nx| + |ny|) of d.n. So the computed end is at
// least t1 wherever the exact reach h(m) of D along m, less 2e, is at least t1 (m.d + 2.01 u (|nx| + |ny|))
// a little over (rounding is monotone: a quotient that is at least t1 rounds to at least t1), and the
// computed start is at most 0 wherever h(-m) >= 2e. Any point V of D reaches that far along m where
// W = V - T d (T a little over t1) lies more than about 12 u (R + T) |m| along m, and any point P of D does
// for the start where -P lies more than about 9 u R |m| along m, with the rounding of the computed W and P;
// Beyond takes E = 2^-46 (R + T), ten times over. For W: the differences either side of the edge found first
// (ahead along the motion the stretch between them leaves D near T d, so that nearly every direction ahead
// is more than E along one of them). For the start: where the disc of radius E about the start lies in the
// triangle of those two and the difference farthest back, every direction at once; else each of the three
// taken back as P. A direction more than a right angle
// and the slack from d is none that dn can make m; at a right angle dn may be 0, and then only the starts
// of both n and -n count. So a normal needs no look when each of n and -n is more than a right angle from
// d or meets both tests. None is left unlooked at where t1 is not a moderate positive number or an outline
// has normals small enough for underflow to matter (the caller's test).
bool SettleFar(const Mask& a, const Mask& b, const Crossing& ahead, size_t backA, size_t backB, double dx, double dy,
               double t1, Unsettled& out) {
  const double reach = std::max(std::max(std::max(-a.left, a.right), std::max(-a.top, a.bottom)),
                                std::max(std::max(-b.left, b.right), std::max(-b.top, b.bottom)));
  if (!(reach <= 0x1p500)) return false;
  const double far = t1 * (1 + 0x1p-50);
  const double slack = 0x1p-46 * (reach + far);
  // Directions m not more than a right angle and the slack from d, in d's keys.
  const double kd = DiamondKey(dx, dy);
  const Arc ahead2 = {kd - 1 - kKeySlack, kd + 1 + kKeySlack};
  // The points: W for each side's difference, and the differences themselves taken back (-V, -Q).
  Vec2 p[5];
  for (int i = 0; i < 2; i++) {
    const Vec2 from = a.points[ahead.a[i]], to = b.points[ahead.b[i]];
    p[i] = {(to.x - from.x) - far * dx, (to.y - from.y) - far * dy};
    p[2 + i] = {from.x - to.x, from.y - to.y};
  }
  p[4] = {a.points[backA].x - b.points[backB].x, a.points[backA].y - b.points[backB].y};
  // One margin for each group of points, from the shortest: as large as each one's or larger.
  const auto longest = [](Vec2 q) { return std::max(std::abs(q.x), std::abs(q.y)); };
  const double margin = 2 * slack / std::min(longest(p[0]), longest(p[1])) + kKeySlack;
  Arc end[2], start[3];
  for (int i = 0; i < 2; i++) end[i] = Overlap(ahead2, Beyond(p[i].x, p[i].y, margin));
  // Where the disc of radius `slack` about the start lies inside the triangle of V0, V1 and Q (so inside D),
  // every start test holds at once. Of two points P, R the computed cross product is within about 4.1 u
  // |P|1 |R|1 of the exact points' one, and the start's distance from their line is that over |R - P|, at
  // most |P|1 + |R|1; no product overflows, the coordinates being far below 2^500.
  const auto l1 = [](Vec2 q) { return std::abs(q.x) + std::abs(q.y); };
  const auto cross = [](Vec2 q, Vec2 r) { return q.x * r.y - q.y * r.x; };
  const double n0 = l1(p[2]), n1 = l1(p[3]), nq = l1(p[4]);
  const double c01 = cross(p[2], p[3]), c1q = cross(p[3], p[4]), cq0 = cross(p[4], p[2]);
  const double turn = c01 > 0 ? 1 : -1;
  const auto deep = [&](double c, double np, double nr) { return turn * c >= 2 * slack * (np + nr) + 0x1p-49 * np * nr; };
  size_t starts = 1;
  if (deep(c01, n0, n1) && deep(c1q, n1, nq) && deep(cq0, nq, n0)) {
    start[0] = ahead2;
  } else {
    starts = 3;
    const double back = 2 * slack / std::min({longest(p[2]), longest(p[3]), longest(p[4])}) + kKeySlack;
    for (int i = 0; i < 3; i++) start[i] = Overlap(ahead2, Beyond(p[2 + i].x, p[2 + i].y, back));
  }
  // Where both hold: the stretches of each end test with each start test, sorted by where they begin.
  Arc both[6];
  size_t count = 0;
  for (const Arc& e : end)
    for (size_t j = 0; j < starts; j++) {
      const Arc& s = start[j];
      const Arc o = {std::max(e.lo, s.lo), std::min(e.hi, s.hi)};
      if (!(o.lo < o.hi)) continue;
      size_t k = count++;
      for (; k > 0 && o.lo < both[k - 1].lo; k--) both[k] = both[k - 1];
      both[k] = o;
    }
  // The rest of ahead2 is unsettled, ends and all (those of ahead2 are a right angle and the slack from d,
  // which dn cannot make m: a key that far is an angle at least that far).
  out.count = 0;
  double from = ahead2.lo;  // all below is settled; `from` itself too while it is ahead2's end
  bool fromEnd = true;
  for (size_t k = 0; k < count; k++) {
    if (both[k].lo > from || (both[k].lo == from && !fromEnd)) {
      if (out.count == std::size(out.stretches)) return false;
      out.stretches[out.count++] = {from, both[k].lo};
    }
    if (both[k].hi > from) from = both[k].hi, fromEnd = false;
  }
  if (from < ahead2.hi) {
    if (out.count == std::size(out.stretches)) return false;
    out.stretches[out.count++] = {from, ahead2.hi};
  }
  return true;
}

// One normal (at, of the outline o of `own`) as an axis against `other`, bounded from three of the other's
// points (`near`; any points bound soundly, and these mostly settle it): false when it parts the polygons. t1
// is lowered to its exact end where its bound is below t1, but for normal `known` (1..n; 0: none), whose
// exact end t1 holds already. As the two lanes of BoundOwnNormals below make it.
template <bool kOwnIsA>
bool BoundNormal(const Mask& own, const Outline& o, const Mask& other, const std::array<Vec2, 3>& near, size_t at,
                 double dx, double dy, size_t known, double& t1) {
  const Mask& a = kOwnIsA ? own : other;
  const Mask& b = kOwnIsA ? other : own;
  const double nx = o.nx[at], ny = o.ny[at];
  const Two d = {Dot(near[0], nx, ny), Dot(near[1], nx, ny)};
  const Two d2 = {Dot(near[2], nx, ny), Dot(near[2], nx, ny)};
  const double otherHi = Further<true>(Further<true>(d, Two{d[1], d[1]}), d2)[0];
  const double otherLo = Further<false>(Further<false>(d, Two{d[1], d[1]}), d2)[0];
  const double ownHi = o.hi[at], ownLo = o.lo[at];
  const double aHi = kOwnIsA ? ownHi : otherHi, aLo = kOwnIsA ? ownLo : otherLo;
  const double bHi = kOwnIsA ? otherHi : ownHi, bLo = kOwnIsA ? otherLo : ownLo;
  Axis ax{nx, ny, dx * nx + dy * ny, 0, 0};
  const double end = (ax.dn > 0 ? bHi - aLo : bLo - aHi) / ax.dn;
  const bool meet = ownHi >= otherLo && otherHi >= ownLo;
  if (meet && (end >= t1 || at == known || ax.dn == 0)) return true;
  if (meet) {
    t1 = std::min(t1, ExactEnd(a, b, nx, ny, ax.dn));
    return true;
  }
  Exactly(a, b, ax);
  if (ax.start > 0 || ax.end < 0) return false;
  if (ax.dn != 0) t1 = std::min(t1, ax.end);
  return true;
}

// BoundNormal for the normals of o whose outward key lies in one of the unsettled stretches, or 2 higher;
// the outline's keys rise within one turn, so those are found by stepping from places by angle near the
// motion's direction (`along`) and the opposite one (`against`), and the others are passed over.
template <bool kOwnIsA>
bool BoundUnsettled(const Mask& own, const Outline& o, const Mask& other, const std::array<Vec2, 3>& near,
                    const Unsettled& u, Cursor along, Cursor against, double dx, double dy, size_t known,
                    double& t1) {
  for (size_t s = 0; s < u.count; s++)
    for (int inward = 0; inward < 2; inward++) {
      Cursor& c = inward ? against : along;
      const double lo = u.stretches[s].lo + 2 * inward, hi = u.stretches[s].hi + 2 * inward;
      // To the place between the last normal below lo and the first at or above it, then through those up
      // to hi. Each way at most a turn: the keys rise by 4 a turn.
      for (size_t k = 0; k < o.n && c.last() >= lo; k++) c.Back();
      for (size_t k = 0; k < o.n && c.next() < lo; k++) c.Forward();
      for (size_t k = 0; k < o.n && c.next() <= hi; k++) {
        c.Forward();
        if (!BoundNormal<kOwnIsA>(own, o, other, near, c.i, dx, dy, known, t1)) return false;
      }
    }
  return true;
}

// The normals of `own` as axes against `other`, bounded from three of the other's points (`near`; any
// points bound soundly, and these mostly settle every normal): false when one parts the polygons. t1 is
// lowered to the exact end of each normal whose bound is below it, but normal `known`'s (1..n; 0: none),
// whose exact end it holds already.
template <bool kOwnIsA>
bool BoundOwnNormals(const Mask& own, const Outline& o, const Mask& other, const std::array<Vec2, 3>& near,
                     double dx, double dy, size_t known, double& t1) {
  const Mask& a = kOwnIsA ? own : other;
  const Mask& b = kOwnIsA ? other : own;
  const Two x0 = {near[0].x, near[0].x}, y0 = {near[0].y, near[0].y}, x1 = {near[1].x, near[1].x},
            y1 = {near[1].y, near[1].y}, x2 = {near[2].x, near[2].x}, y2 = {near[2].y, near[2].y};
  const Two zero = {0, 0};
  for (size_t k = 1; k <= o.n; k += 2) {
    const Two nx = Load(&o.nx[k]), ny = Load(&o.ny[k]);
    // As Dot makes them. The other's projection reaches at least as far each way as the farthest of these.
    const Two d0 = x0 * nx + y0 * ny, d1 = x1 * nx + y1 * ny, d2 = x2 * nx + y2 * ny;
    const Two otherHi = Further<true>(Further<true>(d0, d1), d2), otherLo = Further<false>(Further<false>(d0, d1), d2);
    const Two ownHi = Load(&o.hi[k]), ownLo = Load(&o.lo[k]);
    const Two aHi = kOwnIsA ? ownHi : otherHi, aLo = kOwnIsA ? ownLo : otherLo;
    const Two bHi = kOwnIsA ? otherHi : ownHi, bLo = kOwnIsA ? otherLo : ownLo;
    const Two dn = Two{dx, dx} * nx + Two{dy, dy} * ny;
    // Where the projections overlap as they stand the stretch holds 0 (start <= 0 <= end), and ends at most
    // where these extremes' does (no end where nothing moves along the normal: dn is 0).
    const Two end = Pick(dn > zero, bHi - aLo, bLo - aHi) / dn;
    const TwoMask meet = (ownHi >= otherLo) & (otherHi >= ownLo);
    if (Both(meet & (end >= Two{t1, t1}))) continue;
    for (size_t j = 0; j < 2 && k + j <= o.n; j++) {
      const size_t at = k + j;
      if (meet[j] && (end[j] >= t1 || at == known || dn[j] == 0)) continue;
      Axis ax{o.nx[at], o.ny[at], dn[j], 0, 0};
      if (meet[j]) {
        t1 = std::min(t1, ExactEnd(a, b, ax.nx, ax.ny, ax.dn));
        continue;
      }
      // The points alone do not show it: this normal may part them.
      Exactly(a, b, ax);
      if (ax.start > 0 || ax.end < 0) return false;
      if (ax.dn != 0) t1 = std::min(t1, ax.end);
    }
  }
  return true;
}

// Fewer normals than this in both outlines are bounded sooner than settled.
constexpr size_t kFewNormals = 16;

// The same answer as PlainStretch, with few normals projected in full.
//
// Only two things matter: whether every normal's stretch holds 0, and the least end. Each normal is first
// bounded from single points: the polygon's own extremes along it (found by angle with its outline) and
// a few of the other's. Rounding of a difference or a quotient never crosses the order of its operands, so
// a bound taken from any single points by the same expressions holds against the full projection exactly;
// which points are taken decides only how tight it is. A normal is projected in full only where its
// bounds cannot settle it.
//
// The other's points come from the two polygons' difference (the points b - a): the two on either side of
// the edge a ray from where they stand leaves it through, along the motion, and the one farthest back
// along the ray. The start lies between them, so they mostly show the overlap along every normal, and the
// bounds they give on normals turned away from the edge ahead lie beyond its end. That edge's exact end is
// taken first; it is mostly the least. With it, most normals need no look at all (SettleFar).
bool TouchingStretch(Shape& sa, Shape& sb, double dx, double dy, double& t1) {
  const Mask &a = sa.mask, &b = sb.mask;
  if (a.winding == 0 || b.winding == 0) return PlainStretch(a, b, dx, dy, t1);
  const Outline &oa = sa.OutlineOf(), &ob = sb.OutlineOf();
  if (oa.n == 0 || ob.n == 0) return PlainStretch(a, b, dx, dy, t1);
  // The ray's key is k (2 more: back along it); b's farthest along a direction less a's farthest against it
  // is the difference's farthest along it.
  const double k = DiamondKey(dx, dy);
  Cursor ak(oa, k), ak2(oa, k + 2), bk(ob, k), bk2(ob, k + 2);
  const Crossing ahead = CrossingOf(a, ak2, b, bk, dx, dy);
  t1 = INFINITY;
  if (ahead.of) {
    const double nx = ahead.of->nx[ahead.at], ny = ahead.of->ny[ahead.at], dn = dx * nx + dy * ny;
    if (dn != 0) t1 = std::min(t1, ExactEnd(a, b, nx, ny, dn));
  }
  // Behind, the vertex of the difference farthest back along the ray.
  const std::array<Vec2, 3> ofA = {a.points[ahead.a[0]], a.points[ahead.a[1]], a.points[ak.vertex()]};
  const std::array<Vec2, 3> ofB = {b.points[ahead.b[0]], b.points[ahead.b[1]], b.points[bk2.vertex()]};
  const size_t knownA = ahead.of == &oa ? ahead.at : 0, knownB = ahead.of == &ob ? ahead.at : 0;
  // Most normals need no look at all where rounding is sure to leave them as they are (SettleFar); the
  // normals are found by key where an outline's keys rise within one turn.
  Unsettled u;
  if (ahead.of && oa.n + ob.n > kFewNormals && t1 >= 0x1p-100 && t1 <= 0x1p400 && oa.least >= 0x1p-800 && ob.least >= 0x1p-800 &&
      oa.rising && ob.rising && std::abs(dx) <= 1 && std::abs(dy) <= 1 && std::abs(dx) + std::abs(dy) >= 0.5 &&
      SettleFar(a, b, ahead, ak.vertex(), bk2.vertex(), dx, dy, t1, u))
    return BoundUnsettled<true>(a, oa, b, ofB, u, ak, ak2, dx, dy, knownA, t1) &&
           BoundUnsettled<false>(b, ob, a, ofA, u, bk, bk2, dx, dy, knownB, t1);
  return BoundOwnNormals<true>(a, oa, b, ofB, dx, dy, knownA, t1) &&
         BoundOwnNormals<false>(b, ob, a, ofA, dx, dy, knownB, t1);
}
}  // namespace

double FirstFreeAlong(const Instance& a, const Instance& b, double dir, double step, double maximum) {
  return FirstFreeAlong(a, b, LengthDir(dir), step, maximum);
}

double FirstFreeAlong(const Instance& a, const Instance& b, const LengthDir& dir, double step, double maximum) {
  if (!(step > 0) || !std::isfinite(maximum)) return -1;
  // Each sprite looked up once, for its reach and its shape.
  const SpriteBank& bank = world().sprites;
  const int ia = MaskSprite(a), ib = MaskSprite(b);
  const SpriteInfo *ina = bank.Get(ia), *inb = bank.Get(ib);
  const double ra = MaskReach(ina, a), rb = MaskReach(inb, b);
  const unsigned generation = bank.generation();
  Shape& sa = PlacedShape(ina, generation, ia, a.x, a.y, a.image_xscale, a.image_yscale, a.image_angle);
  Shape& sb = PlacedShape(inb, generation, ib, b.x, b.y, b.image_xscale, b.image_yscale, b.image_angle, &sa.mask);
  const Mask &placed = sa.mask, &other = sb.mask;
  const double dx = dir.cos, dy = -dir.sin;
  if (&a == &b || ra < 0 || rb < 0 || placed.empty() || other.empty()) return 0 < maximum ? 0 : -1;
  if (placed.kind == Mask::Kind::Polygon && other.kind == Mask::Kind::Polygon) {
    // Convex shapes moved along a line touch over one stretch of it: the first distance on the grid
    // past that stretch (or 0, when they do not touch where they stand) is the answer.
    double t1;
    double i = 0;
    if (TouchingStretch(sa, sb, dx, dy, t1)) i = (std::floor(t1 / step) + 1) * step;
    return i < maximum ? i : -1;
  }
  Mask moved = placed;
  size_t edge = kMaxShapePoints;
  for (int k = 0;; k++) {
    const double i = k * step;
    if (!(i < maximum)) return -1;
    const double ox = dx * i, oy = dy * i;
    // The reach circles first, as TouchesAt does; then the shape moved along rather than placed anew.
    const double cx = a.x + ox - b.x, cy = a.y + oy - b.y, r = ra + rb;
    if (&a == &b || ra < 0 || rb < 0 || cx * cx + cy * cy > r * r) return i;
    if (placed.kind == Mask::Kind::Polygon) {
      for (size_t p = 0; p < placed.count; p++) moved.points[p] = {placed.points[p].x + ox, placed.points[p].y + oy};
    } else {
      moved.center = {placed.center.x + ox, placed.center.y + oy};
    }
    moved.left = placed.left + ox, moved.right = placed.right + ox;
    moved.top = placed.top + oy, moved.bottom = placed.bottom + oy;
    if (!Meet(moved, other, nullptr, nullptr, &edge)) return i;
  }
}

bool PointIn(double x, double y, const Instance& inst) {
  const double r = MaskReach(inst), dx = x - inst.x, dy = y - inst.y;
  if (r < 0 || dx * dx + dy * dy > r * r) return false;
  return MaskContains(PlacedMask(inst), x, y);
}
