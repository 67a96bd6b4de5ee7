#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlHandle.h>
#include <host/core/Format.h>

#include <SDL.h>

#include <cstring>

namespace Backends {

void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void ThrowSdlError(std::string_view failure) {
    throw GraphicsError(Host::Format("{0}: {1}", failure, SDL_GetError()));
}

Host::Ui::Bitmap ToBitmap(SDL_Surface& surface) {
    const auto rgba = Own(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0), "Cannot convert a picture");
    auto bitmap = BlankBitmap(rgba->w, rgba->h);
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < bitmap.Height; ++y, row += rgba->pitch) {
        std::memcpy(PixelAt(bitmap, 0, y), row, BytesPerPixel * bitmap.Width);
    }
    return bitmap;
}

} // namespace Backends
