#pragma once

#include <host/ui/GraphicsPort.h>

#include <memory>
#include <stdexcept>
#include <string_view>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font; // The font library's own name for TTF_Font.

namespace Backends {

/// A font, a window or a picture could not be opened, made or written.
struct GraphicsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SdlDeleter {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_RWops* stream) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
    void operator()(_TTF_Font* font) const;
};

template <class T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

/// Raises a `GraphicsError` that says what failed, and the reason that SDL gives.
[[noreturn]] void ThrowSdlError(std::string_view failure);

/// Takes over what an SDL call made; raises when it made nothing.
template <class T>
SdlHandle<T> Own(T* made, std::string_view failure) {
    if (!made) {
        ThrowSdlError(failure);
    }
    return SdlHandle<T>(made);
}

Host::Ui::Bitmap ToBitmap(SDL_Surface& surface);

} // namespace Backends
