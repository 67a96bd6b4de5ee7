#pragma once

#include <host/ui/GraphicsPort.h>

#include <string_view>

namespace Backends {

/// How far a decode goes with a vector picture. Drawing one costs far more than reading it, so that a frame should not
/// wait for it.
enum class Trial {
    /// It is only read: one that the rasteriser then refuses is drawn as nothing.
    None,
    /// It is drawn once as well, and one that the rasteriser refuses is an error now.
    DrawVectors,
};

/// Where the bytes come from.
enum class Origin {
    /// The game's or the library's own files: a picture is kept whole, and resized on the thread that draws it.
    Asset,
    /// The web: a PNG or JPEG is reduced as it is decoded to `MaxKeptSide`, keeping its proportions, and the painter
    /// resizes it to where it is drawn on a thread of its own.
    Download,
};

/// The longest side that a picture from the web keeps: a banner is drawn far smaller, and one of 4096 pixels a side
/// would hold 64 MiB.
inline constexpr int MaxKeptSide = 1024;

/// Decodes PNG, JPEG or SVG, and raises a `GraphicsError` for anything else. The size that the bytes claim is checked
/// before any memory is taken for pixels. A reduced texture has the reduced size.
Host::Ui::TexturePtr DecodeImage(std::string_view bytes, Trial trial = Trial::DrawVectors,
                                 Origin origin = Origin::Asset);

/// The same, with the error's text in place of the exception. Any thread may decode: the PNG and JPEG libraries keep
/// no state between pictures, and SDL_image none of its own for SVG once it is loaded.
Host::Ui::TextureResult TryDecodeImage(std::string_view bytes, Trial trial = Trial::DrawVectors,
                                       Origin origin = Origin::Asset);

/// Whether the texture is a downloaded PNG or JPEG, which the painter resizes on a thread of its own.
bool IsDownloadedPicture(const Host::Ui::Texture& texture);

} // namespace Backends
