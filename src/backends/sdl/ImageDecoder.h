#pragma once

#include <host/ui/GraphicsPort.h>

#include <string_view>

namespace Backends {

/// Decodes PNG, JPEG or SVG, and raises a `GraphicsError` for anything else. The size that the bytes claim is checked
/// before any memory is taken for pixels.
Host::Ui::TexturePtr DecodeImage(std::string_view bytes);

/// The same, with the error's text in place of the exception. Any thread may decode; SDL_image keeps no state of its
/// own for these formats once they are loaded.
Host::Ui::TextureResult TryDecodeImage(std::string_view bytes);

} // namespace Backends
