#pragma once

#include <glm/glm.hpp>

namespace Platform {

// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Platform
