#include "engine/physics/detail/ConvexParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ts {
namespace {

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The turn at b on the way a -> b -> c: positive to the left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, c - b);
}

bool Near(Vec2 a, Vec2 b) {
  return (a - b).Length() <= kOutlineTolerance;
}

// A turn counts as straight when it is small against the lengths of its two legs, so that the
// test does not depend on the outline's size.
bool IsStraight(Vec2 a, Vec2 b, Vec2 c) {
  const float legs = (b - a).Length() * (c - b).Length();
  return std::fabs(Turn(a, b, c)) <= kOutlineTolerance * legs;
}

bool IsConvex(const std::vector<Vec2>& pts) {
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    if (Turn(a, b, c) < 0.0f && !IsStraight(a, b, c)) return false;
  }
  return true;
}

// Inside the counter-clockwise triangle abc or on its edges.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  if (Near(p, a) || Near(p, b) || Near(p, c)) return false;  // a repeated corner is not in the way
  return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

using Poly = std::vector<int>;

std::vector<Poly> EarClip(const std::vector<Vec2>& pts) {
  std::vector<int> ring(pts.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<Poly> triangles;
  auto emit = [&](std::size_t k) {
    const std::size_t m = ring.size();
    const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
    if (!IsStraight(pts[a], pts[b], pts[c]) && Turn(pts[a], pts[b], pts[c]) > 0.0f)
      triangles.push_back({a, b, c});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
  };
  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    bool clipped = false;
    for (std::size_t k = 0; k < m && !clipped; ++k) {
      const Vec2 a = pts[ring[(k + m - 1) % m]], b = pts[ring[k]], c = pts[ring[(k + 1) % m]];
      if (Turn(a, b, c) <= 0.0f || IsStraight(a, b, c)) continue;
      bool blocked = false;
      for (std::size_t j = 0; j < m && !blocked; ++j) {
        if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
        blocked = InTriangle(pts[ring[j]], a, b, c);
      }
      if (!blocked) {
        emit(k);
        clipped = true;
      }
    }
    if (clipped) continue;
    // No clean ear: the outline crosses itself or folds back. Cut the sharpest left turn (or any
    // corner) so that the work always ends.
    std::size_t best = 0;
    float bestTurn = -INFINITY;
    for (std::size_t k = 0; k < m; ++k) {
      const float t = Turn(pts[ring[(k + m - 1) % m]], pts[ring[k]], pts[ring[(k + 1) % m]]);
      if (t > bestTurn) {
        bestTurn = t;
        best = k;
      }
    }
    emit(best);
  }
  if (ring.size() == 3) emit(1);
  return triangles;
}

// Drops corners of a part that lie on a straight run, so merges can go further.
Poly WithoutStraightCorners(const Poly& poly, const std::vector<Vec2>& pts) {
  Poly out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
    if (!IsStraight(a, b, c)) out.push_back(poly[i]);
  }
  return out.size() >= 3 ? out : poly;
}

// The union of two parts that share the edge a[i] -> a[i+1] (which b runs the other way), or
// empty when they do not share an edge.
Poly MergeAlongSharedEdge(const Poly& a, const Poly& b) {
  const std::size_t na = a.size(), nb = b.size();
  for (std::size_t i = 0; i < na; ++i) {
    const int from = a[i], to = a[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      if (b[j] != to || b[(j + 1) % nb] != from) continue;
      Poly merged;
      for (std::size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);  // to ... from
      for (std::size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);      // b between
      return merged;
    }
  }
  return {};
}

std::vector<Poly> MergeConvex(std::vector<Poly> polys, const std::vector<Vec2>& pts,
                              int maxVertices) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < polys.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < polys.size() && !merged; ++j) {
        Poly m = MergeAlongSharedEdge(polys[i], polys[j]);
        if (m.empty()) continue;
        m = WithoutStraightCorners(m, pts);
        std::vector<Vec2> corners;
        for (int k : m) corners.push_back(pts[k]);
        if (static_cast<int>(m.size()) > maxVertices || !IsConvex(corners)) continue;
        polys[i] = std::move(m);
        polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  return polys;
}

}  // namespace

float TwiceSignedArea(const std::vector<Vec2>& outline) {
  float sum = 0.0f;
  const std::size_t n = outline.size();
  if (n < 3) return 0.0f;
  // Relative to the first point, which keeps round-off small far from the origin.
  for (std::size_t i = 1; i + 1 < n; ++i)
    sum += Cross(outline[i] - outline[0], outline[i + 1] - outline[0]);
  return sum;
}

int DistinctPointCount(const std::vector<Vec2>& points) {
  std::vector<Vec2> kept;
  for (Vec2 p : points)
    if (std::none_of(kept.begin(), kept.end(), [&](Vec2 k) { return Near(k, p); }))
      kept.push_back(p);
  return static_cast<int>(kept.size());
}

std::vector<Vec2> CleanOutline(const std::vector<Vec2>& outline) {
  std::vector<Vec2> pts;
  for (Vec2 p : outline)
    if (pts.empty() || !Near(pts.back(), p)) pts.push_back(p);
  while (pts.size() > 1 && Near(pts.front(), pts.back())) pts.pop_back();
  // Straight runs: drop middle points until every corner turns.
  bool dropped = true;
  while (dropped && pts.size() >= 3) {
    dropped = false;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (IsStraight(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
        break;
      }
    }
  }
  if (pts.size() < 3) return {};
  if (TwiceSignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
  return pts;
}

std::vector<std::vector<Vec2>> ConvexParts(const std::vector<Vec2>& outline, int maxVertices) {
  const std::vector<Vec2> pts = CleanOutline(outline);
  if (pts.empty()) return {};
  if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) return {pts};
  std::vector<Poly> polys = MergeConvex(EarClip(pts), pts, maxVertices);
  std::vector<std::vector<Vec2>> parts;
  for (const Poly& poly : polys) {
    std::vector<Vec2> part;
    for (int k : poly) part.push_back(pts[k]);
    parts.push_back(std::move(part));
  }
  return parts;
}

}  // namespace ts
