/*
 * Plain value types for positions, sizes and edges, in floats. Indexing by Axis lets layout code
 * serve both directions with the same lines. Equality is exact, which suits noticing that
 * something moved but not comparing computed results.
 */
#pragma once

#include <algorithm>

namespace Host::Ui {

enum class Axis { Horizontal, Vertical };

/// A point or a size. X grows to the right and Y downwards, on screen and in every rectangle.
struct Vector2 {
    float X = 0;
    float Y = 0;

    float& operator[](Axis axis) { return axis == Axis::Horizontal ? X : Y; }
    float operator[](Axis axis) const { return axis == Axis::Horizontal ? X : Y; }

    bool operator==(const Vector2&) const = default;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    // Works on each coordinate apart, as when a size is multiplied by a scale; it is not a dot
    // product.
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    friend Vector2 operator*(Vector2 a, float factor) { return {a.X * factor, a.Y * factor}; }
};

struct Vector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    bool operator==(const Vector3&) const = default;
};

/// An upright box, given by its top left corner and its size.
struct Box {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    // Written as a negation so that a NaN side also counts as empty.
    bool IsEmpty() const { return !(Width > 0 && Height > 0); }
    bool Contains(Vector2 point) const {
        // The right and bottom edges lie outside, so boxes that touch never share a point.
        return point.X >= X && point.X < Right() && point.Y >= Y && point.Y < Bottom();
    }

    Box Intersection(const Box& other) const {
        const float left = std::max(X, other.X);
        const float top = std::max(Y, other.Y);
        // Boxes that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20
        // to 30 give a left of 20 and a width of 0.
        return {left, top, std::max(0.0F, std::min(Right(), other.Right()) - left),
                std::max(0.0F, std::min(Bottom(), other.Bottom()) - top)};
    }

    bool operator==(const Box&) const = default;
};

// The order of the fields matters, since templates fill them by position.
struct Margins {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    float Before(Axis axis) const { return axis == Axis::Horizontal ? Left : Top; }
    float Total(Axis axis) const { return axis == Axis::Horizontal ? Left + Right : Top + Bottom; }

    bool operator==(const Margins&) const = default;
};

} // namespace Host::Ui
