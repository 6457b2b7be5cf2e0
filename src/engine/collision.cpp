#include "engine/collision.h"

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/world.h"

namespace {

constexpr size_t kEllipseSides = 32;

// The bounding box, and the winding from twice the signed area (0: no area).
void PolygonBounds(Mask& m) {
  m.left = m.right = m.points[0].x;
  m.top = m.bottom = m.points[0].y;
  double area2 = 0;
  for (size_t i = 0; i < m.count; i++) {
    const Vec2 p = m.points[i], q = m.points[i + 1 < m.count ? i + 1 : 0];
    m.left = std::min(m.left, p.x), m.right = std::max(m.right, p.x);
    m.top = std::min(m.top, p.y), m.bottom = std::max(m.bottom, p.y);
    area2 += p.x * q.y - q.x * p.y;
  }
  m.winding = area2 > 0 ? 1 : (area2 < 0 ? -1 : 0);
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

// Whether the unit circle at the origin meets a convex polygon.
bool UnitCircleMeetsPolygon(const Vec2* pts, size_t n) {
  if (ConvexContains(pts, n, {0, 0})) return true;
  for (size_t i = 0; i < n; i++)
    if (DistSqToSegment({0, 0}, pts[i], pts[i + 1 < n ? i + 1 : 0]) <= 1.0) return true;
  return false;
}

bool EllipseMeetsPolygon(const Mask& e, const Vec2* pts, size_t n) {
  std::array<Vec2, kMaxShapePoints> local;
  for (size_t i = 0; i < n; i++) local[i] = ToUnit(e, pts[i]);
  return UnitCircleMeetsPolygon(local.data(), n);
}

// True when one of a's edges has every point of b strictly outside it (with a positive winding the
// edge's (dy, -dx) points out of the polygon, with a negative one into it). For two convex polygons that is
// the same as the projections on one of the edge normals not overlapping, tested both ways round; it
// stops at the first point of b on the inner side, so overlapping shapes are found out quickly.
bool SeparatedByEdgeOf(const Mask& a, double winding, const Mask& b) {
  for (size_t i = 0; i < a.count; i++) {
    const Vec2 p = a.points[i], q = a.points[i + 1 < a.count ? i + 1 : 0];
    // The edge's normal, turned to point away from the polygon.
    const double nx = (q.y - p.y) * winding, ny = (p.x - q.x) * winding;
    if (nx == 0 && ny == 0) continue;
    const double edge = p.x * nx + p.y * ny;
    bool outside = true;
    for (size_t k = 0; k < b.count && outside; k++) outside = b.points[k].x * nx + b.points[k].y * ny > edge;
    if (outside) return true;
  }
  return false;
}

// One point's projection on an axis. Every projection is made by this one expression, so that a bound
// taken from a single point holds against a whole projection exactly.
double Dot(Vec2 p, double nx, double ny) { return p.x * nx + p.y * ny; }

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

bool PolygonsTouch(const Mask& a, const Mask& b) {
  if (a.winding == 0 || b.winding == 0) return !SeparatedByProjection(a, b) && !SeparatedByProjection(b, a);
  return !SeparatedByEdgeOf(a, a.winding, b) && !SeparatedByEdgeOf(b, b.winding, a);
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

}  // namespace

Mask MaskPlace(int sprite, double x, double y, double xscale, double yscale, double angle) {
  Mask m;
  const SpriteInfo* s = world().sprites.Get(sprite);
  if (!s || xscale == 0 || yscale == 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(xscale) ||
      !std::isfinite(yscale) || !std::isfinite(angle))
    return m;
  const double c = eng::dcos(angle), sn = eng::dsin(angle);
  if (s->shape.kind == SpriteShape::Kind::Circle) {
    if (s->shape.radius <= 0) return m;
    m.kind = Mask::Kind::Ellipse;
    m.center = {x, y};
    m.rx = s->shape.radius * std::abs(xscale);
    m.ry = s->shape.radius * std::abs(yscale);
    // The sprite's x axis turned counter-clockwise on screen (y down): (cos a, -sin a).
    m.cosA = c, m.sinA = -sn;
    const double ex = std::hypot(m.rx * c, m.ry * sn), ey = std::hypot(m.rx * sn, m.ry * c);
    m.left = x - ex, m.right = x + ex, m.top = y - ey, m.bottom = y + ey;
    return m;
  }
  m.kind = Mask::Kind::Polygon;
  m.count = std::min(s->shape.points.size(), kMaxShapePoints);
  for (size_t i = 0; i < m.count; i++) {
    const double px = s->shape.points[i].x * xscale, py = s->shape.points[i].y * yscale;
    m.points[i] = {x + px * c + py * sn, y - px * sn + py * c};
  }
  PolygonBounds(m);
  return m;
}

bool MasksTouch(const Mask& a, const Mask& b) {
  if (a.empty() || b.empty()) return false;
  if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top) return false;
  const bool ae = a.kind == Mask::Kind::Ellipse, be = b.kind == Mask::Kind::Ellipse;
  if (!ae && !be) return PolygonsTouch(a, b);
  if (ae && !be) return EllipseMeetsPolygon(a, b.points.data(), b.count);
  if (!ae && be) return EllipseMeetsPolygon(b, a.points.data(), a.count);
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

bool MaskContains(const Mask& m, double x, double y) {
  if (m.empty() || x < m.left || x > m.right || y < m.top || y > m.bottom) return false;
  if (m.kind == Mask::Kind::Ellipse) {
    const Vec2 u = ToUnit(m, {x, y});
    return u.x * u.x + u.y * u.y <= 1.0;
  }
  return ConvexContains(m.points.data(), m.count, {x, y});
}

int MaskSprite(const Instance& inst) { return inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index; }

double MaskReach(const Instance& inst) { return MaskReach(world().sprites, inst); }

double MaskReach(const SpriteBank& bank, const Instance& inst) {
  const SpriteInfo* s = bank.Get(MaskSprite(inst));
  if (!s) return -1;
  return s->shape.reach * std::max(std::abs(inst.image_xscale), std::abs(inst.image_yscale));
}

namespace {
// The cheap test before any shape is placed: two shapes whose reach circles do not meet cannot touch.
bool MayTouch(const Instance& a, double ax, double ay, const Instance& b) {
  const double ra = MaskReach(a), rb = MaskReach(b);
  if (ra < 0 || rb < 0) return false;
  const double dx = ax - b.x, dy = ay - b.y, r = ra + rb;
  return dx * dx + dy * dy <= r * r;
}
}  // namespace

Mask InstanceMaskAt(const Instance& inst, double x, double y) {
  return MaskPlace(MaskSprite(inst), x, y, inst.image_xscale, inst.image_yscale, inst.image_angle);
}

Mask InstanceMask(const Instance& inst) { return InstanceMaskAt(inst, inst.x, inst.y); }

bool Touches(const Instance& a, const Instance& b) { return TouchesAt(a, a.x, a.y, b); }

bool TouchesAt(const Instance& a, double x, double y, const Instance& b) {
  if (&a == &b || !MayTouch(a, x, y, b)) return false;
  return MasksTouch(InstanceMaskAt(a, x, y), InstanceMask(b));
}

namespace {
// Project, and which vertices give the least and the greatest projection.
void ProjectAt(const Mask& m, double nx, double ny, double& lo, double& hi, size_t& iLo, size_t& iHi) {
  // Kept in locals, written back once: the loop then holds them in registers.
  double l = INFINITY, h = -INFINITY;
  size_t il = iLo, ih = iHi;
  for (size_t k = 0; k < m.count; k++) {
    const double d = Dot(m.points[k], nx, ny);
    il = d < l ? k : il;
    ih = d > h ? k : ih;
    l = std::min(l, d), h = std::max(h, d);
  }
  lo = l, hi = h, iLo = il, iHi = ih;
}

// Two polygons, the first moved t along (dx, dy): whether the stretch of t over which they touch holds 0
// (they touch where they stand), and t1, where it ends. The stretch is found on every edge normal of both
// (they touch where their projections on each normal meet): it starts at the greatest start any normal gives
// and ends at the least end.
//
// So the normals may be taken in any order, and a normal may be passed over when it can neither end the
// stretch sooner nor start it after 0. Each is first bounded from the vertices that gave the extremes along
// the last normal projected in full, which lie near this one's (a's projection reaches at least as low as any
// of its vertices, b's at least as high, ...); only a normal whose bounds leave room to matter is projected
// in full. The normal most along the motion is taken first: it ends the stretch soonest.
bool TouchingStretch(const Mask& a, const Mask& b, double dx, double dy, double& t1) {
  double t0 = -INFINITY;
  t1 = INFINITY;
  auto normalOf = [](const Mask& m, size_t i, double& nx, double& ny) {
    const Vec2 p = m.points[i], q = m.points[i + 1 < m.count ? i + 1 : 0];
    nx = q.y - p.y, ny = p.x - q.x;
  };
  size_t aMax = 0, aMin = 0, bMax = 0, bMin = 0;  // the extremes along the last normal projected in full
  // False once the stretch cannot hold 0.
  auto take = [&](double nx, double ny) {
    if (nx == 0 && ny == 0) return true;
    const double dn = dx * nx + dy * ny;
    if (dn != 0 && std::isfinite(t1)) {
      const double bHi = Dot(b.points[bMax], nx, ny), aLo = Dot(a.points[aMin], nx, ny);
      const double bLo = Dot(b.points[bMin], nx, ny), aHi = Dot(a.points[aMax], nx, ny);
      // The end this normal gives is at least (endAt / dn) and its start at most (startAt / dn), rounding
      // included. It is passed over when the end is past t1 and the start not after 0; compared without
      // dividing, with a margin far above the rounding of the product and of the projections.
      const double endAt = dn > 0 ? bHi - aLo : bLo - aHi, startAt = dn > 0 ? bLo - aHi : bHi - aLo;
      const double reach = t1 * dn, margin = 1e-12 * (std::abs(reach) + std::abs(bHi) + std::abs(aLo) +
                                                      std::abs(bLo) + std::abs(aHi));
      const bool endPast = dn > 0 ? endAt >= reach + margin : endAt <= reach - margin;
      const bool startBefore = dn > 0 ? startAt <= -margin : startAt >= margin;
      if (endPast && startBefore) return true;
    }
    double minA, maxA, minB, maxB;
    ProjectAt(a, nx, ny, minA, maxA, aMin, aMax);
    ProjectAt(b, nx, ny, minB, maxB, bMin, bMax);
    // Moved t along, a's projection shifts by t * dn; it meets b's while maxA + t dn >= minB and
    // minA + t dn <= maxB.
    if (dn == 0) return !(maxA < minB || maxB < minA);
    double lo = (minB - maxA) / dn, hi = (maxB - minA) / dn;
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo), t1 = std::min(t1, hi);
    return !(t0 > t1) && !(t0 > 0) && !(t1 < 0);
  };
  // The normal most along the motion, by the square of its cosine with it.
  const Mask* bestOf = nullptr;
  size_t best = 0;
  double bestDn2 = 0, bestN2 = 1;
  for (const Mask* m : {&a, &b})
    for (size_t i = 0; i < m->count; i++) {
      double nx, ny;
      normalOf(*m, i, nx, ny);
      // dn² / n2 against the best so far, cross-multiplied rather than divided.
      const double dn = dx * nx + dy * ny, n2 = nx * nx + ny * ny;
      if (n2 > 0 && (!bestOf || dn * dn * bestN2 > bestDn2 * n2)) bestOf = m, best = i, bestDn2 = dn * dn, bestN2 = n2;
    }
  if (bestOf) {
    double nx, ny;
    normalOf(*bestOf, best, nx, ny);
    if (!take(nx, ny)) return false;
  }
  for (const Mask* m : {&a, &b})
    for (size_t i = 0; i < m->count; i++) {
      double nx, ny;
      normalOf(*m, i, nx, ny);
      if ((m != bestOf || i != best) && !take(nx, ny)) return false;
    }
  return t0 <= 0 && 0 <= t1;
}
}  // namespace

double FirstFreeAlong(const Instance& a, const Instance& b, double dir, double step, double maximum) {
  if (!(step > 0) || !std::isfinite(maximum)) return -1;
  const double ra = MaskReach(a), rb = MaskReach(b);
  const Mask placed = InstanceMask(a), other = InstanceMask(b);
  const double dx = eng::dcos(dir), dy = -eng::dsin(dir);
  if (&a == &b || ra < 0 || rb < 0 || placed.empty() || other.empty()) return 0 < maximum ? 0 : -1;
  if (placed.kind == Mask::Kind::Polygon && other.kind == Mask::Kind::Polygon) {
    // Convex shapes moved along a line touch over one stretch of it: the first distance on the grid
    // past that stretch (or 0, when they do not touch where they stand) is the answer.
    double t1;
    double i = 0;
    if (TouchingStretch(placed, other, dx, dy, t1)) i = (std::floor(t1 / step) + 1) * step;
    return i < maximum ? i : -1;
  }
  Mask moved = placed;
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
    if (!MasksTouch(moved, other)) return i;
  }
}

bool PointIn(double x, double y, const Instance& inst) {
  const double r = MaskReach(inst), dx = x - inst.x, dy = y - inst.y;
  if (r < 0 || dx * dx + dy * dy > r * r) return false;
  return MaskContains(InstanceMask(inst), x, y);
}
