/*
 * Ties SDL's objects to owning handles, turns SDL failures into exceptions, and copies surfaces
 * into plain RGBA bitmaps.
 */
#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlHandle.h>
#include <host/core/Format.h>

#include <SDL.h>
#include <SDL_ttf.h>

namespace Backends {

// SDL frees a renderer's textures along with it, so texture handles must be gone before their
// renderer's handle.
void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlDeleter::operator()(SDL_RWops* stream) const {
    SDL_RWclose(stream);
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
void SdlDeleter::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

// Call it straight after the call that failed: SDL keeps one message, which a later failure
// replaces.
void ThrowSdlError(std::string_view failure) {
    throw GraphicsError(Host::Format("{0}: {1}", failure, SDL_GetError()));
}

Host::Ui::Bitmap ToBitmap(SDL_Surface& surface) {
    constexpr auto Format = SDL_PIXELFORMAT_RGBA32;
    constexpr std::string_view Failure = "Cannot convert a picture";
    // Only a palette or a colour key needs the detour over a second surface.
    SdlHandle<SDL_Surface> resolved;
    // `SDL_ConvertPixels` sees only a format and bytes, so it would know neither the palette's
    // colours nor which colour is clear. Converting the surface first writes both into the pixels.
    if (surface.format->palette || SDL_HasColorKey(&surface)) {
        resolved = Own(SDL_ConvertSurfaceFormat(&surface, Format, 0), Failure);
    }
    const SDL_Surface& source = resolved ? *resolved : surface;
    Host::Ui::Bitmap bitmap{source.w, source.h, std::vector<std::uint8_t>(BytesPerPixel * source.w * source.h)};
    // Source rows may be padded, so they are read by `pitch`; the bitmap's rows are packed without
    // gaps.
    if (SDL_ConvertPixels(source.w, source.h, source.format->format, source.pixels, source.pitch, Format,
                          bitmap.Pixels.data(), static_cast<int>(BytesPerPixel) * source.w) != 0) {
        ThrowSdlError(Failure);
    }
    return bitmap;
}

} // namespace Backends
