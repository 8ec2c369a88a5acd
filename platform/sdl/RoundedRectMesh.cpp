#include "platform/sdl/RoundedRectMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

// One contour at a signed distance from the edge (positive outside), with its alpha.
struct Stop {
    float offset;
    float alpha;
};

// A radius past half the shorter side would make the corners cross.
float clampedRadius(engine::Rect box, float radius) {
    return std::clamp(radius, 0.0f, std::min(box.w, box.h) / 2);
}

}  // namespace

Cross interiorCross(engine::Rect box, float radius) {
    const float half = std::min(box.w, box.h) / 2;
    // The corners' centres on the fill's innermost contour (half a pixel inside the edge).
    const float inset = std::min(std::max(clampedRadius(box, radius), 0.5f), half);
    const float edge = std::min(0.5f, half);
    return {{box.x + edge, box.y + inset, box.w - 2 * edge, box.h - 2 * inset},
            {box.x + inset, box.y + edge, box.w - 2 * inset, box.h - 2 * edge}};
}

Mesh roundedRectMesh(engine::Rect box, float radius, float outline, Interior interior) {
    Mesh mesh;
    if (box.w <= 0 || box.h <= 0) return mesh;
    const float half = std::min(box.w, box.h) / 2;
    radius = clampedRadius(box, radius);
    outline = std::max(outline, 0.0f);
    // Enough segments per corner that no chord strays half a pixel from the arc.
    const int segments = radius < 0.5f ? 1 : std::clamp(static_cast<int>(std::ceil(radius / 2)), 2, 24);

    std::vector<Stop> stops{{0.5f, 0}};
    if (outline <= 0 || outline >= half) {
        stops.push_back({-0.5f, 1});
    } else if (outline >= 1) {
        stops.push_back({-0.5f, 1});
        stops.push_back({-outline + 0.5f, 1});
        stops.push_back({-outline - 0.5f, 0});
    } else {
        // A hairline: a ramp up and down whose area per unit of length is its width.
        stops.push_back({-outline / 2, 2 * outline / (outline + 1)});
        stops.push_back({-outline - 0.5f, 0});
    }
    const bool filled = stops.back().alpha > 0;

    // Corners clockwise from the top-left (window pixels, y down): the direction from
    // the corner's centre to the box corner, and the angle where its arc starts.
    const float pi = std::numbers::pi_v<float>;
    struct Corner {
        float sx, sy, start;
    };
    const Corner corners[4] = {{-1, -1, pi}, {1, -1, 1.5f * pi}, {1, 1, 0}, {-1, 1, 0.5f * pi}};
    const float cx = box.x + box.w / 2;
    const float cy = box.y + box.h / 2;
    const int perContour = 4 * (segments + 1);
    for (const Stop& stop : stops) {
        // Inside the corners' radius the contour turns into a sharp rectangle.
        const float inset = std::min(std::max(radius, -stop.offset), half);
        const float arc = std::max(radius + stop.offset, 0.0f);
        for (const Corner& corner : corners) {
            const float centreX = cx + corner.sx * (box.w / 2 - inset);
            const float centreY = cy + corner.sy * (box.h / 2 - inset);
            for (int i = 0; i <= segments; ++i) {
                const float angle = corner.start + 0.5f * pi * static_cast<float>(i) / static_cast<float>(segments);
                mesh.vertices.push_back(
                    {centreX + arc * std::cos(angle), centreY + arc * std::sin(angle), stop.alpha});
            }
        }
    }
    for (size_t s = 0; s + 1 < stops.size(); ++s) {
        const int outer = static_cast<int>(s) * perContour;
        const int inner = outer + perContour;
        for (int i = 0; i < perContour; ++i) {
            const int next = (i + 1) % perContour;
            mesh.indices.insert(mesh.indices.end(), {outer + i, outer + next, inner + next});
            mesh.indices.insert(mesh.indices.end(), {outer + i, inner + next, inner + i});
        }
    }
    const int last = static_cast<int>(stops.size() - 1) * perContour;
    if (filled && interior == Interior::Triangles) {
        const int centre = static_cast<int>(mesh.vertices.size());
        mesh.vertices.push_back({cx, cy, 1});
        for (int i = 0; i < perContour; ++i) {
            mesh.indices.insert(mesh.indices.end(), {centre, last + i, last + (i + 1) % perContour});
        }
    } else if (filled) {
        // Each corner's arc fanned from its centre, which is a corner of the cross.
        const float inset = std::min(std::max(radius, -stops.back().offset), half);
        for (int c = 0; c < 4; ++c) {
            const int centre = static_cast<int>(mesh.vertices.size());
            mesh.vertices.push_back({cx + corners[c].sx * (box.w / 2 - inset),
                                     cy + corners[c].sy * (box.h / 2 - inset), 1});
            const int first = last + c * (segments + 1);
            for (int i = 0; i < segments; ++i) {
                mesh.indices.insert(mesh.indices.end(), {centre, first + i, first + i + 1});
            }
        }
    }
    return mesh;
}

}  // namespace sdl
