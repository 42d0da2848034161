#pragma once
// Outline geometry for polygon colliders: cleaning an authored outline and splitting a concave
// one into convex parts small enough for Box2D (at most 8 vertices each).
#include <vector>

#include "engine/core/Math.h"

namespace ts {

// Points closer than this are one point; turns flatter than this are straight.
constexpr float kOutlineTolerance = 1e-4f;

// Twice the signed area: positive for a counter-clockwise outline.
float TwiceSignedArea(const std::vector<Vec2>& outline);

// How many points remain once points within kOutlineTolerance of an earlier one are merged.
int DistinctPointCount(const std::vector<Vec2>& points);

// The outline counter-clockwise, without repeated points (a closing copy of the first point
// included) and without points on a straight run. Fewer than three points: nothing usable.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& outline);

// Convex, counter-clockwise parts whose union is the outline, each with at most maxVertices
// points: the outline itself when it is already convex and small enough, else the triangles of
// an ear-clipping triangulation merged while the merge stays convex. A self-crossing outline is
// split on a best-effort basis. Empty for an outline without area.
std::vector<std::vector<Vec2>> ConvexParts(const std::vector<Vec2>& outline, int maxVertices = 8);

}  // namespace ts
