#include <backends/sdl/SdlPicture.h>

#include <SDL_image.h>

namespace Backends {

SdlPicture::SdlPicture(std::shared_ptr<SdlGraphics> graphics, Host::ScreenSize size)
    : _surface(Own(SDL_CreateRGBSurfaceWithFormat(0, size.Width, size.Height, 32, SDL_PIXELFORMAT_RGB888),
                   "Cannot make a picture")),
      _renderer(Own(SDL_CreateSoftwareRenderer(_surface.get()), "Cannot draw into a picture")),
      _painter(*_renderer, std::move(graphics)) {}

void SdlPicture::Draw(const Host::Ui::DrawList& list, Host::Ui::Color background) {
    _painter.Clear(background);
    _painter.Paint(list);
    // A picture is not a frame: it may wait for the pictures that the painter left out, and is then drawn again. Each
    // round draws some, since the painter keeps a few that are made and not yet drawn; the rounds are bounded, since
    // pictures that outgrow the painter's cache push each other out.
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds && _painter.HasLeftPicturesOut(); ++round) {
        _painter.WaitForPictures();
        _painter.Clear(background);
        _painter.Paint(list);
    }
    SDL_RenderFlush(_renderer.get());
}

Host::Ui::Bitmap SdlPicture::Pixels() const {
    return ToBitmap(*_surface);
}

void SdlPicture::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(_surface.get(), file.c_str()) != 0) {
        ThrowSdlError("Cannot write " + file.string());
    }
}

} // namespace Backends
