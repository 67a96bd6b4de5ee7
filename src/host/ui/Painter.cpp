/*
 * Turns shapes from a rectangle's units into screen units and appends those that may be seen to
 * the draw list, each with the clip of the current view. A picture runs from `Begin` through
 * `SetView` and the draw calls to `End`. Until `End` the listed texts still point into the
 * callers' memory, so that must stay unchanged until then.
 */
#include <host/ui/Painter.h>

namespace Host::Ui {

void Painter::Draw(DrawRectangle rectangle) {
    const Box area = rectangle.Area = _view.ToScreen.Apply(rectangle.Area);
    const bool hasOutline = rectangle.OutlineWidth > 0 && rectangle.Outline.A > 0;
    if (IsVisible(area) && (rectangle.Fill.A > 0 || hasOutline)) {
        const float scale = _view.ToScreen.Scale.Y;
        // More than half of the shorter side would make the corners overlap. A radius of 30 at
        // scale 2 is 60, but on an area of 80 by 200 it is held to 40.
        rectangle.CornerRadius = std::min({rectangle.CornerRadius * scale, area.Width / 2, area.Height / 2});
        rectangle.OutlineWidth *= scale;
        _list.Commands.push_back({_view.Clip, rectangle});
    }
}

void Painter::Draw(DrawImage image) {
    image.Area = _view.ToScreen.Apply(image.Area);
    if (IsVisible(image.Area) && image.Tint.A > 0) {
        image.Rotation += _view.ToScreen.Rotation;
        _list.Commands.push_back({_view.Clip, std::move(image)});
    }
}

void Painter::Draw(DrawText text) {
    text.Origin = _view.ToScreen.Apply(text.Origin);
    text.Font.Size *= _view.ToScreen.Scale.Y;
    text.Width *= _view.ToScreen.Scale.Y;
    const float size = text.Font.Size;
    // The box estimates the glyphs' extent around the origin. For size 40 at Y 100 it spans 50 to
    // 120.
    if (IsVisible({text.Origin.X, text.Origin.Y - size * 1.25F, text.Width, size * 1.75F})) {
        // The command can't point into `_texts` yet, as a later append may move that memory.
        _texts += text.Text;
        _list.Commands.push_back({_view.Clip, text});
    }
}

void Painter::Draw(std::span<const Vertex> triangles) {
    // Leftover vertices that make no full triangle are dropped: of 8, 6 are drawn.
    const std::size_t count = triangles.size() - triangles.size() % 3;
    if (count == 0 || _view.Clip.IsEmpty()) {
        return;
    }
    // Has to precede the loop, because the present vertex count is the index at which this shape
    // starts.
    _list.Commands.push_back({_view.Clip, DrawTriangles{_list.Vertices.size(), count}});
    for (const Vertex& vertex : triangles.first(count)) {
        _list.Vertices.push_back({_view.ToScreen.Apply(vertex.Position), vertex.Color});
    }
}

void Painter::CatchPointer() {
    // Uses the clipped box, so a part that is scrolled out of view doesn't stop the pointer.
    if (const Box area = VisibleBox(); !area.IsEmpty()) {
        _hitAreas.push_back({_view.Owner, area});
    }
}

void Painter::Begin() {
    _list.Commands.clear();
    _list.Vertices.clear();
    _hitAreas.clear();
    _texts.clear();
}

// Commands and `_texts` grew in the same order, so the lengths alone locate each text: after
// "Play" at offset 0, "Quit" starts at 4.
void Painter::End() {
    std::size_t offset = 0;
    for (auto& command : _list.Commands) {
        if (auto* text = std::get_if<DrawText>(&command.Shape)) {
            text->Text = std::string_view(_texts).substr(offset, text->Text.size());
            offset += text->Text.size();
        }
    }
}

} // namespace Host::Ui
