/*
 * Builds, combines and inverts 2D affine transforms, and finds the bounds of transformed
 * rectangles.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {c, -s, s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    // Order matters: translation(10, 0).concat(scaling(2, 2)) takes x = 3 to 16, the reverse order
    // to 26.
    return {a * o.a + c * o.b,
            b * o.a + d * o.b,
            a * o.c + c * o.d,
            b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    // A transform that flattens an axis, such as a scale of 0, has no inverse; the caller gets
    // identity instead of a division by zero.
    if (det == 0) return identity();
    const float inv = 1.0f / det;
    return {d * inv,
            -b * inv,
            -c * inv,
            a * inv,
            (c * ty - d * tx) * inv,
            (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // A turn can make any corner the extreme one, so all four are measured: Rect(0, 0, 4, 2)
    // turned by 90 degrees gives about (0, -4, 2, 4).
    const Vec2 corners[] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                            apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
