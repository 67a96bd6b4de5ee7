#pragma once

#include <host/ui/GraphicsPort.h>

namespace Host::Ui {

/// The whole of a texture, as the picture of an image. It may be empty.
struct Sprite {
    TexturePtr Texture;

    explicit operator bool() const { return Texture != nullptr; }
    bool operator==(const Sprite&) const = default;
};

/// The asset at a resource path such as "Icons/close", to which ".svg", ".png" or ".jpg" is added. It is decoded once
/// and kept while the engine runs. Empty when there is no such asset; raises when it is broken.
TexturePtr LoadTexture(const std::string& path);
Sprite LoadSprite(const std::string& path);

/// Decodes a picture of the game's own, such as an asset. A broken or huge picture gives an error result. A picture
/// from the web goes through `DownloadTexture`, which takes only PNG and JPEG.
TextureResult DecodeTexture(std::string_view bytes);

/// The running engine's graphics port; raises when it has none.
GraphicsPort& Graphics();

} // namespace Host::Ui
