#pragma once

// Small value types of the UI layer. Canvas units have y pointing up, as in the
// layouts the app describes; window pixels have y pointing down from the top-left.

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vec3&) const = default;
};

// An RGBA colour with components 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: its bottom-left corner in canvas units (y up), or its
// top-left corner in window pixels, and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

inline Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace engine
