#pragma once

// Triangles for a rounded rectangle, filled or outlined inside its edge, in window
// pixels. Each edge gets a one-pixel fringe whose alpha falls to zero, which smooths the
// corners on renderers that do not antialias.

#include <vector>

#include "engine/Geometry.h"

namespace sdl {

struct MeshVertex {
    float x = 0;
    float y = 0;
    float alpha = 1;  // multiplies the colour's alpha
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle
};

// How a filled shape's inside is made: all of it in triangles, or (for an opaque colour,
// whose overlaps do not show) only the corners, the rest being interiorCross().
enum class Interior { Triangles, CornersOnly };

// outline 0 fills the rectangle; otherwise it is the width of the edge, drawn inside it.
// The radius is limited to half the shorter side.
Mesh roundedRectMesh(engine::Rect box, float radius, float outline = 0,
                     Interior interior = Interior::Triangles);

// The two rectangles that, with the corners of a CornersOnly mesh, fill the inside of
// a filled shape: the full-width band between the corners and the full-height one.
struct Cross {
    engine::Rect wide;
    engine::Rect tall;
};
Cross interiorCross(engine::Rect box, float radius);

}  // namespace sdl
