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

/// Decodes PNG, JPEG or SVG, and raises a `GraphicsError` for anything else. The size that the bytes claim is checked
/// before any memory is taken for pixels.
Host::Ui::TexturePtr DecodeImage(std::string_view bytes, Trial trial = Trial::DrawVectors);

/// The same, with the error's text in place of the exception. Any thread may decode; SDL_image keeps no state of its
/// own for these formats once they are loaded.
Host::Ui::TextureResult TryDecodeImage(std::string_view bytes, Trial trial = Trial::DrawVectors);

} // namespace Backends
