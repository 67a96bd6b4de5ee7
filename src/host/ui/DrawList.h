#pragma once

#include <host/ui/Color.h>
#include <host/ui/Geometry.h>
#include <host/ui/GraphicsPort.h>

#include <cstddef>
#include <string_view>
#include <variant>
#include <vector>

namespace Host::Ui {

/// A filled rectangle. Its outline lies inside `Area`, over the fill.
struct DrawRectangle {
    Box Area;
    Color Fill;
    /// At most half of the shorter side.
    float CornerRadius = 0;
    Color Outline{};
    float OutlineWidth = 0;
};

/// A texture stretched over `Area`, and then turned about the middle of it.
struct DrawImage {
    Box Area;
    TexturePtr Texture;
    /// Multiplies the texture's channels.
    Color Tint = White;
    /// In degrees, clockwise.
    float Rotation = 0;
};

/// A piece of one line, in one style.
struct DrawText {
    /// Valid UTF-8 without control characters; never empty.
    std::string_view Text;
    /// Where the pen starts, on the baseline.
    Vector2 Origin;
    Ui::Font Font;
    Ui::Color Color;
    /// How far the pen moves, as `GraphicsPort::Measure` gave it.
    float Width = 0;
};

struct Vertex {
    Vector2 Position;
    Ui::Color Color;
};

/// A range of `DrawList::Vertices`, three to a triangle.
struct DrawTriangles {
    std::size_t First = 0;
    std::size_t Count = 0;
};

struct DrawCommand {
    /// Nothing is drawn outside it. It is never empty and lies on the screen.
    Box Clip;
    std::variant<DrawRectangle, DrawImage, DrawText, DrawTriangles> Shape;
};

/// What one frame shows over the game, back to front, blended by alpha. All measures are in screen pixels from the top
/// left corner, and need not be whole. The list and the texts that it points to are valid until the next frame.
struct DrawList {
    std::vector<DrawCommand> Commands;
    std::vector<Vertex> Vertices;
};

} // namespace Host::Ui
