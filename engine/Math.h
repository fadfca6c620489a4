/*
 * Does the basic arithmetic on points, colour channels and areas. The types hold plain floats and
 * check nothing on construction, so ranges are the caller's concern except where a method clamps.
 */
#pragma once
// Small value types shared by every engine part: 2D vectors, colours, rectangles.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero gives infinities or NaN; Normalized tests the length first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float len = Length();
        // (3, 4) has length 5 and gives (0.6, 0.8). A vector of length 1e-6 or less gives zero,
        // which avoids dividing by almost nothing.
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// Colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// Builds a colour from 0-255 channels, as art tools write them.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        // Does not clamp: 510 becomes 2.0, which only the 8-bit readers bring back to 255.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    std::uint8_t R8() const { return Byte(r); }
    std::uint8_t G8() const { return Byte(g); }
    std::uint8_t B8() const { return Byte(b); }
    std::uint8_t A8() const { return Byte(a); }

private:
    static std::uint8_t Byte(float v) {
        // Clamps first, since a larger value would wrap in eight bits. Halves round up: 0.5 gives
        // 127.5 and then 128.
        return static_cast<std::uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f));
    }
};

/// Axis-aligned rectangle: position of its lower-left (world) or upper-left (screen) corner and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the shared edge of two rectangles is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace engine
