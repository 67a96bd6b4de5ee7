#pragma once

#include <host/ui/Geometry.h>

#include <cmath>
#include <numbers>

namespace Host::Ui {

/// Takes a rectangle's own units to the screen: scales, turns, and then moves.
struct Transform {
    Vector2 Origin{};
    Vector2 Scale{1, 1};
    /// In degrees, clockwise.
    float Rotation = 0;

    Vector2 Apply(Vector2 point) const {
        const Vector2 scaled = point * Scale;
        if (Rotation == 0) {
            return Origin + scaled;
        }
        const float radians = Rotation * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return Origin + Vector2{scaled.X * cosine - scaled.Y * sine, scaled.X * sine + scaled.Y * cosine};
    }

    /// The box stays upright: only its middle is turned.
    Box Apply(const Box& box) const {
        const Vector2 size = Vector2{box.Width, box.Height} * Scale;
        const Vector2 corner = Apply(box.Center()) - size * 0.5F;
        return {corner.X, corner.Y, size.X, size.Y};
    }
};

} // namespace Host::Ui
