/*
 * Walks a draw list in order and turns each command into SDL calls under that command's clip
 * rectangle. Rectangles are built from plain fills and tinted corner pieces, text from cached
 * glyphs, and images from bitmaps cached by size. Textures that are kept hold no tint of their
 * own: it is set before each copy, so one texture serves many colours. Downloaded pictures come
 * from the rasterizing thread, and while one isn't ready the painter skips it and sets a flag that
 * callers can read after `Paint`.
 */
#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/SdlPainter.h>
#include <host/core/Text.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace Backends {
namespace {

namespace Ui = Host::Ui;

constexpr std::size_t Megabyte = std::size_t{1} << 20;
/// A guess at what a texture costs besides its pixels.
constexpr std::size_t StampOverhead = 512;
/// Larger text is left out: one glyph of it would take many megabytes.
constexpr float MaxFontPixels = 1024;
// A corner texture is twice the radius on each side, so this holds it to 2048 pixels.
constexpr int MaxCornerRadius = 1024;

// Clamps first, so that the result fits an `int` however far away a box lies. Halves go away from
// zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float pixels) {
    constexpr float FarOffScreen = 1e6F;
    return static_cast<int>(std::lround(std::clamp(pixels, -FarOffScreen, FarOffScreen)));
}

/// Boxes that touch still touch afterwards. A thin line has the same thickness wherever it lies, and never none.
int SnapLength(float start, float length) {
    constexpr float ThinLine = 4;
    // A box at 10.4 with length 20.3 ends at 30.7, so it covers 31 - 10 = 21 pixels, and a
    // neighbour that starts at 30.7 begins at pixel 31. A length of 1.4 gives 1 at any start, and
    // 0.3 is raised from 0 to 1.
    return std::max(1, length < ThinLine ? Round(length) : Round(start + length) - Round(start));
}

SDL_Rect SnapEdges(const Ui::Box& box) {
    return {Round(box.X), Round(box.Y), SnapLength(box.X, box.Width), SnapLength(box.Y, box.Height)};
}

// SDL multiplies the texture's pixels by these values and keeps them on the texture until they are
// set again, so a shared texture needs this before every copy.
void SetTint(SDL_Texture* texture, Ui::Color tint) {
    SDL_SetTextureColorMod(texture, tint.R, tint.G, tint.B);
    SDL_SetTextureAlphaMod(texture, tint.A);
}

} // namespace

// The fixed part also gives a weight to stamps without pixels, such as those of blank glyphs.
std::size_t SdlPainter::Stamp::Bytes() const {
    return StampOverhead + BytesPerPixel * Width * Height;
}

// Counts the texture, the bitmap kept for rotation, and the source that the entry keeps alive. At
// four bytes a pixel, a 400 x 200 source shown at 100 x 50 counts 512 + 20,000 + 20,000 + 320,000
// bytes.
std::size_t SdlPainter::Image::Bytes() const {
    return Upright.Bytes() + Bitmap.Pixels.size() + BytesPerPixel * Source->Width() * Source->Height();
}

SdlPainter::SdlPainter(SDL_Renderer& renderer, std::shared_ptr<SdlGraphics> graphics)
    : _renderer(&renderer),
      _graphics(std::move(graphics)),
      _glyphs(24 * Megabyte),
      _rings(8 * Megabyte),
      _images(160 * Megabyte) {}

void SdlPainter::Clear(Ui::Color color) {
    SDL_SetRenderDrawColor(_renderer, color.R, color.G, color.B, color.A);
    SDL_RenderClear(_renderer);
}

void SdlPainter::Paint(const Ui::DrawList& list) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Triangle commands hold only a range into these vertices, so the list must live until `Paint`
    // returns.
    _vertices = &list.Vertices;
    _hasLeftPicturesOut = false;
    for (const auto& command : list.Commands) {
        _clip = command.Clip;
        const SDL_Rect clip = SnapEdges(_clip);
        SDL_RenderSetClipRect(_renderer, &clip);
        std::visit([this](const auto& shape) { Draw(shape); }, command.Shape);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlPainter::Draw(const Ui::DrawRectangle& rectangle) {
    if (rectangle.Area.IsEmpty()) {
        return;
    }
    const SDL_Rect area = SnapEdges(rectangle.Area);
    const auto [x, y, width, height] = area;
    const int half = std::min(width, height) / 2;
    // Half the shorter side is the largest radius at which corners don't overlap: a 100 x 40 box
    // that asks for 30 gets 20.
    const int radius = std::clamp(Round(rectangle.CornerRadius), 0, std::min(half, MaxCornerRadius));
    if (rectangle.Fill.A > 0) {
        DrawCorners(area, radius, radius, rectangle.Fill);
        // The three bands and the corners meet without overlapping, so a translucent fill isn't
        // blended twice. For a 100 x 40 box with radius 8 the bands are 84 x 8, 100 x 24 and 84 x
        // 8.
        Fill({{x + radius, y, width - 2 * radius, radius},
              {x, y + radius, width, height - 2 * radius},
              {x + radius, y + height - radius, width - 2 * radius, radius}},
             rectangle.Fill);
    }
    if (rectangle.OutlineWidth > 0 && rectangle.Outline.A > 0) {
        const int line = std::max(1, std::min(Round(rectangle.OutlineWidth), half));
        DrawCorners(area, radius, line, rectangle.Outline);
        Fill({{x + radius, y, width - 2 * radius, line}, {x + radius, y + height - line, width - 2 * radius, line}},
             rectangle.Outline);
        // With square corners the top and bottom lines already cover the corners, so the sides
        // start below them: a line of 2 on a box 40 high leaves sides of 36. With round corners
        // the sides run between the corner pieces.
        const int inset = radius > 0 ? radius : line;
        Fill({{x, y + inset, line, height - 2 * inset}, {x + width - line, y + inset, line, height - 2 * inset}},
             rectangle.Outline);
    }
}

void SdlPainter::DrawCorners(const SDL_Rect& area, int radius, int thickness, Ui::Color color) {
    if (radius == 0) {
        return;
    }
    // The texture holds all four quarters of one ring. A thickness equal to the radius is what the
    // fill asks for.
    const Stamp& ring = _rings.Get({radius, thickness}, [&] { return Upload(Ring(radius, thickness)); });
    SetTint(ring.Texture.get(), color);
    for (const int row : {0, 1}) {
        for (const int column : {0, 1}) {
            const SDL_Rect quarter{column * radius, row * radius, radius, radius};
            // For radius 8 in a 100 x 40 box at the origin, the lower right quarter is read from
            // (8, 8) and lands at (92, 32).
            const SDL_Rect corner{area.x + column * (area.w - radius), area.y + row * (area.h - radius), radius,
                                  radius};
            SDL_RenderCopy(_renderer, ring.Texture.get(), &quarter, &corner);
        }
    }
}

void SdlPainter::Draw(const Ui::DrawImage& image) {
    if (!image.Texture || image.Area.IsEmpty()) {
        return;
    }
    // The size is rounded apart from the place, so that an image that scrolls is not made anew.
    const SDL_Rect area{Round(image.Area.X), Round(image.Area.Y), Round(image.Area.Width), Round(image.Area.Height)};
    const int width = std::clamp(area.w, 1, Ui::GraphicsPort::MaxTextureSide);
    const int height = std::clamp(area.h, 1, Ui::GraphicsPort::MaxTextureSide);
    const auto key = std::tuple(image.Texture.get(), width, height);
    const Image* made = _images.Find(key);
    if (!made) {
        // Other textures are rasterized here, within the frame. A downloaded one gives nothing
        // until its thread is done; nothing is cached then, so the next `Paint` asks again.
        auto bitmap = IsDownloadedPicture(*image.Texture) ? _rasterizer->Take(image.Texture, width, height)
                                                          : image.Texture->Rasterize(width, height);
        if (!bitmap) {
            _hasLeftPicturesOut = true;
            return;
        }
        made = &_images.Get(key, [&] {
            // The upload must come before the bitmap is moved into the entry, because it reads the
            // pixels.
            auto upright = Upload(*bitmap);
            return Image{image.Texture, std::move(*bitmap), std::move(upright)};
        });
    }
    // Zero, infinity and NaN are not normal numbers, so such rotations draw the upright texture.
    if (std::isnormal(image.Rotation)) {
        const auto turned = Rotated(made->Bitmap, image.Rotation);
        // The turned bitmap can be larger than the area, so it is centred on it: 142 pixels over
        // an area of 100 start 21 to the left. Its texture lasts for this one copy.
        Print(Upload(turned), area.x + (area.w - turned.Width) / 2, area.y + (area.h - turned.Height) / 2, image.Tint);
    } else {
        SetTint(made->Upright.Texture.get(), image.Tint);
        SDL_RenderCopy(_renderer, made->Upright.Texture.get(), nullptr, &area);
    }
}

void SdlPainter::Draw(const Ui::DrawText& text) {
    const float size = text.Font.Size;
    // Written as a negated range so that a NaN size is refused too.
    if (!(size >= 1 && size <= MaxFontPixels)) {
        return;
    }
    Typeface& typeface = _graphics->TypefaceOf(text.Font);
    Ui::Vector2 pen = text.Origin;
    for (std::size_t offset = 0; offset < text.Text.size() && pen.X - size < _clip.Right();) {
        const char32_t character = Host::NextCodePoint(text.Text, offset);
        const float advance = typeface.Advance(character) * size;
        // Glyphs left of the clip are skipped but still move the pen. One font size is allowed on
        // both sides for ink that reaches past the advance: at size 20 with the clip at 100, a
        // glyph of advance 10 is skipped at 60 and drawn at 75.
        if (pen.X + advance + size > _clip.X) {
            DrawGlyph(character, text.Font, pen, text.Color);
        }
        pen.X += advance;
    }
}

void SdlPainter::DrawGlyph(char32_t character, Ui::Font font, Ui::Vector2 pen, Ui::Color color) {
    constexpr int Steps = Typeface::StepsPerPixel;
    const int size = Round(font.Size * Steps);
    const int position = Round(pen.X * Steps);
    // The second remainder keeps the offset from being negative left of the screen. If a pixel had
    // 4 steps, a pen at -0.25 would be position -1, giving offset 3 and whole pixel -1.
    const int offset = (position % Steps + Steps) % Steps;
    const Stamp& stamp = _glyphs.Get({character, font.IsBold, size, offset}, [&] {
        const auto glyph = _graphics->TypefaceOf(font).Draw(character, size, offset);
        // A glyph without pixels is cached as an empty stamp, which `Print` skips; SDL makes no
        // texture of size zero.
        return glyph.Bitmap.Pixels.empty() ? Stamp() : Upload(glyph.Bitmap, glyph.Left, glyph.Top);
    });
    Print(stamp, (position - offset) / Steps, Round(pen.Y), color);
}

void SdlPainter::Draw(const Ui::DrawTriangles& triangles) {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles.Count);
    for (const auto& [position, color] : std::span(*_vertices).subspan(triangles.First, triangles.Count)) {
        vertices.push_back({{position.X, position.Y}, {color.R, color.G, color.B, color.A}, {}});
    }
    // Without an index list, SDL takes the vertices three at a time as triangles.
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlPainter::Fill(std::initializer_list<SDL_Rect> areas, Ui::Color color) {
    SDL_SetRenderDrawColor(_renderer, color.R, color.G, color.B, color.A);
    for (const SDL_Rect& area : areas) {
        // Callers may pass bands with no or negative size: a square box 1 pixel high with an
        // outline of 1 has sides of 1 - 2 = -1.
        if (!SDL_RectEmpty(&area)) {
            SDL_RenderFillRect(_renderer, &area);
        }
    }
}

void SdlPainter::Print(const Stamp& stamp, int x, int y, Ui::Color tint) {
    if (stamp.Texture) {
        const SDL_Rect area{x + stamp.Left, y + stamp.Top, stamp.Width, stamp.Height};
        SetTint(stamp.Texture.get(), tint);
        SDL_RenderCopy(_renderer, stamp.Texture.get(), nullptr, &area);
    }
}

// Expects packed RGBA rows. `left` and `top` are only stored, for `Print` to add to the drawing
// point.
SdlPainter::Stamp SdlPainter::Upload(const Ui::Bitmap& bitmap, int left, int top) {
    auto texture =
        Own(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.Width, bitmap.Height),
            "Cannot make a texture");
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels.data(), static_cast<int>(BytesPerPixel) * bitmap.Width);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return {std::move(texture), bitmap.Width, bitmap.Height, left, top};
}

} // namespace Backends
