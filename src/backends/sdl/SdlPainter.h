#pragma once

#include <backends/sdl/BoundedCache.h>
#include <backends/sdl/RasterizeThread.h>
#include <backends/sdl/SdlGraphics.h>
#include <host/ui/DrawList.h>

#include <memory>
#include <tuple>

struct SDL_Rect;

namespace Backends {

/// Draws draw lists with an SDL renderer, which must outlive it. Every glyph, corner and image is made at the size it
/// has on screen and copied pixel for pixel, so nothing is blurred by scaling.
class SdlPainter {
public:
    SdlPainter(SDL_Renderer& renderer, std::shared_ptr<SdlGraphics> graphics);

    void Clear(Host::Ui::Color color);
    /// Draws over what is there, and leaves no clip rectangle set. A downloaded PNG or JPEG is resized to where it is
    /// drawn on a thread of the painter's own, so that no frame waits for it: until then it is left out.
    void Paint(const Host::Ui::DrawList& list);

    /// Whether the last `Paint` left a picture out.
    bool HasLeftPicturesOut() const { return _hasLeftPicturesOut; }
    /// Waits until every picture that was left out can be drawn.
    void WaitForPictures() { _rasterizer->WaitForAll(); }

private:
    /// A bitmap in the renderer's hands, and where it lies from the point that it is drawn at.
    struct Stamp {
        SdlHandle<SDL_Texture> Texture;
        int Width = 0;
        int Height = 0;
        int Left = 0;
        int Top = 0;

        std::size_t Bytes() const;
    };

    struct Image {
        /// Keeps the texture's address, which is the key, from being given to another.
        Host::Ui::TexturePtr Source;
        Host::Ui::Bitmap Bitmap;
        Stamp Upright;

        std::size_t Bytes() const;
    };

    void Draw(const Host::Ui::DrawRectangle& rectangle);
    void Draw(const Host::Ui::DrawImage& image);
    void Draw(const Host::Ui::DrawText& text);
    void Draw(const Host::Ui::DrawTriangles& triangles);

    void DrawCorners(const SDL_Rect& area, int radius, int thickness, Host::Ui::Color color);
    void DrawGlyph(char32_t character, Host::Ui::Font font, Host::Ui::Vector2 pen, Host::Ui::Color color);
    void Fill(std::initializer_list<SDL_Rect> areas, Host::Ui::Color color);
    void Print(const Stamp& stamp, int x, int y, Host::Ui::Color tint);
    Stamp Upload(const Host::Ui::Bitmap& bitmap, int left = 0, int top = 0);

    SDL_Renderer* _renderer;
    std::shared_ptr<SdlGraphics> _graphics;
    /// Of the command that is being drawn.
    Host::Ui::Box _clip;
    const std::vector<Host::Ui::Vertex>* _vertices = nullptr;
    bool _hasLeftPicturesOut = false;

    /// By character, boldness, size and offset.
    BoundedCache<std::tuple<char32_t, bool, int, int>, Stamp> _glyphs;
    /// By radius and thickness.
    BoundedCache<std::pair<int, int>, Stamp> _rings;
    /// By texture, width and height.
    BoundedCache<std::tuple<const Host::Ui::Texture*, int, int>, Image> _images;
    /// Held apart, so that a painter can be moved.
    std::unique_ptr<RasterizeThread> _rasterizer = std::make_unique<RasterizeThread>();
};

} // namespace Backends
