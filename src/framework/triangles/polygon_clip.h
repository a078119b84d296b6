#pragma once
// Cuts a triangle down to the part inside an inclusive clip rectangle, one side at a time.
// Polygons are lists of vertex pointers ended by a null pointer; new vertices live in a pool
// of the calling thread, valid until that thread's next ClipPolygonToRect.
#include "framework/triangles/triangle_fillers.h"

namespace Fw {

inline constexpr int kClipListSize = 64;

// Returns the vertex count of the clipped polygon written to output (room for kClipListSize
// pointers): 0 when nothing lies inside, otherwise 3 to 7.
int ClipPolygonToRect(const TriangleVertex* const corners[3], const TriangleVertex** output,
                      float left, float right, float top, float bottom);

// One pass each: keep x >= bound, x <= bound, y >= bound, y <= bound.
int ClipPolygonLeft(const TriangleVertex* const* input, const TriangleVertex** output, float bound);
int ClipPolygonRight(const TriangleVertex* const* input, const TriangleVertex** output, float bound);
int ClipPolygonTop(const TriangleVertex* const* input, const TriangleVertex** output, float bound);
int ClipPolygonBottom(const TriangleVertex* const* input, const TriangleVertex** output, float bound);

// The point where the edge from the outside vertex to the inside one meets x = bound (y = bound).
void IntersectAtX(const TriangleVertex& outside, const TriangleVertex& inside, float bound,
                  TriangleVertex& result);
void IntersectAtY(const TriangleVertex& outside, const TriangleVertex& inside, float bound,
                  TriangleVertex& result);

}  // namespace Fw
