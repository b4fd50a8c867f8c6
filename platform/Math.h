/*
 * Plain float arithmetic on small types passed by value, with no shared state. Points go through
 * Affine2D::apply(), transforms chain with operator*, and inverse() leads back to the space a
 * point came from. A Vector2 turns into a Vector3 implicitly with z = 0, while the way back needs
 * xy(), which drops z. Equality, where defined, is exact, so values that differ only by rounding
 * compare unequal.
 */
#pragma once

// Small value types of the engine: vectors, colours, rectangles and the 2D affine transform
// that places rectangles in the world.

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0)
        : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Nothing is clamped: 0 to 255 maps to 0 to 1, and 510 would give 2.
    static constexpr Color rgba8(int r8, int g8, int b8, int a8 = 255) {
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
                static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
    }
};

// An axis-aligned rectangle given by its minimum corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the edge shared by two touching rectangles is
    // in both.
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The right operand acts first: (A * B).apply(p) is A.apply(B.apply(p)). Translation (10, 0)
    // times scale (2, 2) sends (1, 1) to (12, 2); the other order gives (22, 2).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    Affine2D inverse() const {
        float det = determinant();
        // A transform that flattens the plane has no inverse; the answer is then the identity, so
        // a caller that must tell the difference has to check determinant() itself.
        if (std::fabs(det) < 1e-12f)
            return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted linear part: scale 2 with tx = 10 gives
        // ia = 0.5 and a new tx of -5, so 12 maps back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine2D translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Positive angles turn +x towards +y: 90 degrees sends (1, 0) to about (0, 1).
    static Affine2D rotationDegrees(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2D scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

// t is not clamped, so lerp(10, 20, 1.5) extrapolates to 25.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {lerp(a.x, b.x, t.x), lerp(a.y, b.y, t.y)};
}

} // namespace Engine
