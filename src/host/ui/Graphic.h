#pragma once

#include <host/ui/DrawList.h>
#include <host/ui/Sprite.h>
#include <host/ui/Widget.h>

namespace Host::Ui {

/// Something drawn in a rectangle. Unless it is a label, it also stops the pointer there, however transparent it is.
class Graphic : public Widget {
public:
    Ui::Color Color() const { return _color; }
    void SetColor(Ui::Color color);

    void Bind(Fields& fields);

protected:
    explicit Graphic(Ui::Color color = White, bool blocksPointer = true)
        : _color(color), _blocksPointer(blocksPointer) {}

    virtual void Draw(Painter& painter) = 0;

private:
    void Paint(Painter& painter) final;

    Ui::Color _color;
    bool _blocksPointer;
};

/// A rectangle filled with its colour, or only framed in it.
class Panel final : public Graphic {
public:
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);
    void SetOutline(Ui::Color color, float width);

    void Bind(Fields& fields);

private:
    void Draw(Painter& painter) override;

    float _cornerRadius = 0;
    Ui::Color _outline = Transparent;
    float _outlineWidth = 2;
    float _frameWidth = 0;
};

/// A picture tinted with its colour, as large as fits without changing its shape. With no picture it draws nothing.
class Image final : public Graphic {
public:
    const TexturePtr& Texture() const { return _texture; }
    void SetTexture(TexturePtr texture);

    Ui::Sprite Sprite() const { return {_texture}; }
    void SetSprite(const Ui::Sprite& sprite) { SetTexture(sprite.Texture); }

    void Bind(Fields& fields);

private:
    SizeHint Measure(Axis axis) override;
    void Draw(Painter& painter) override;
    float AspectRatio() const;

    TexturePtr _texture;
    bool _isStretched = false;
};

/// An image that is given textures rather than sprites.
using RawImage = Image;

/// A graphic whose geometry a subclass supplies.
class CustomGraphic : public Graphic {
protected:
    /// Adds three vertices for each triangle, in the rectangle's units, to a list that starts empty. Called whenever
    /// the screen is painted anew.
    virtual void BuildGeometry(std::vector<Vertex>& triangles) = 0;

private:
    void Draw(Painter& painter) final;

    std::vector<Vertex> _triangles;
};

} // namespace Host::Ui
