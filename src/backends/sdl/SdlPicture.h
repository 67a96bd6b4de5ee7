#pragma once

#include <backends/sdl/SdlPainter.h>
#include <host/core/Application.h>

#include <filesystem>
#include <memory>

namespace Backends {

/// A screen in memory, for frames that are drawn with no display. What fails raises a `GraphicsError`.
class SdlPicture {
public:
    SdlPicture(std::shared_ptr<SdlGraphics> graphics, Host::ScreenSize size);

    /// Replaces the picture with the list, drawn over `background`.
    void Draw(const Host::Ui::DrawList& list, Host::Ui::Color background);

    Host::Ui::Bitmap Pixels() const;
    void SavePng(const std::filesystem::path& file) const;

private:
    SdlHandle<SDL_Surface> _surface;
    SdlHandle<SDL_Renderer> _renderer;
    SdlPainter _painter;
};

} // namespace Backends
