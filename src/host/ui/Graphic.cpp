/*
 * Draws panels, pictures and custom shapes through one path: Paint claims the pointer if asked to,
 * then calls the subclass's Draw. Setters that change only the look ask for a repaint, while a new
 * texture invalidates the layout because Image measures itself by it. Bind writes the fields
 * directly and asks for neither.
 */
#include <host/ui/Fields.h>
#include <host/ui/Graphic.h>
#include <host/ui/Layout.h>
#include <host/ui/Painter.h>

namespace Host::Ui {

void Graphic::SetColor(Ui::Color color) {
    if (std::exchange(_color, color) != color) {
        Repaint();
    }
}

void Graphic::Bind(Fields& fields) {
    fields.Optional("color", _color);
    fields.Optional("blocksPointer", _blocksPointer);
}

void Graphic::Paint(Painter& painter) {
    if (_blocksPointer) {
        painter.CatchPointer();
    }
    Draw(painter);
}

void Panel::SetCornerRadius(float radius) {
    _cornerRadius = radius;
    Repaint();
}

void Panel::SetOutline(Ui::Color color, float width) {
    _outline = color;
    _outlineWidth = width;
    Repaint();
}

void Panel::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Optional("radius", _cornerRadius);
    fields.Optional("outline", _outline);
    fields.Optional("outlineWidth", _outlineWidth);
    fields.Optional("frame", _frameWidth);
}

void Panel::Draw(Painter& painter) {
    // A frame takes precedence: the colour goes to the border, the inside stays transparent and
    // the outline is ignored. Otherwise an outline with zero alpha gets zero width, whatever width
    // was set.
    if (_frameWidth > 0) {
        painter.Draw(DrawRectangle{Rect().Bounds(), Transparent, _cornerRadius, Color(), _frameWidth});
    } else {
        painter.Draw(DrawRectangle{Rect().Bounds(), Color(), _cornerRadius, _outline, _outline.A ? _outlineWidth : 0});
    }
}

void Image::SetTexture(TexturePtr texture) {
    if (texture != _texture) {
        _texture = std::move(texture);
        InvalidateLayout();
    }
}

void Image::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Optional("source", _texture);
    fields.Optional("stretch", _isStretched);
}

SizeHint Image::Measure(Axis axis) {
    if (!_texture || _isStretched) {
        return {};
    }
    if (axis == Axis::Vertical) {
        // Follows from the current width, so the width must be laid out first: a 200 by 100
        // picture that is 300 wide asks for 150.
        const float height = Rect().Width() / AspectRatio();
        return {height, height};
    }
    const auto* element = Object().Get<LayoutElement>();
    // A negative height means that none is preferred, and the picture's own width in pixels is
    // used.
    const float height = element ? element->Preferred(Axis::Vertical) : -1;
    return {0, height >= 0 ? height * AspectRatio() : static_cast<float>(_texture->Width())};
}

void Image::Draw(Painter& painter) {
    if (!_texture) {
        return;
    }
    const Vector2 room = Rect().Size();
    // The tighter side decides. A picture twice as wide as high gets 200 by 100 in a room of 300
    // by 100, starting at 50 across.
    const float width = _isStretched ? room.X : std::min(room.X, room.Y * AspectRatio());
    const float height = _isStretched ? room.Y : width / AspectRatio();
    painter.Draw(DrawImage{{(room.X - width) / 2, (room.Y - height) / 2, width, height}, _texture, Color()});
}

float Image::AspectRatio() const {
    return static_cast<float>(_texture->Width()) / static_cast<float>(_texture->Height());
}

void CustomGraphic::Draw(Painter& painter) {
    // Clearing keeps the memory, so repeated paints seldom allocate.
    _triangles.clear();
    BuildGeometry(_triangles);
    painter.Draw(_triangles);
}

} // namespace Host::Ui
