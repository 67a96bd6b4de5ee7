/*
 * Finds, decodes and caches textures by resource path, with the decoding left to the engine's
 * graphics port. Only successful loads are cached, so a missing or broken asset is looked for
 * again on the next call.
 */
#include <host/core/Engine.h>
#include <host/core/Format.h>
#include <host/core/Resources.h>
#include <host/ui/Sprite.h>

namespace Host::Ui {
namespace {

struct LoadedTextures {
    std::map<std::string, TexturePtr> ByPath;
};

} // namespace

TexturePtr LoadTexture(const std::string& path) {
    auto& loaded = Static<LoadedTextures>().ByPath;
    if (const auto known = loaded.find(path); known != loaded.end()) {
        return known->second;
    }
    // The first extension that exists decides: a broken .svg raises even if a .png lies beside it.
    for (const char* extension : {".svg", ".png", ".jpg"}) {
        if (const auto bytes = Resources::Read(path + extension)) {
            auto result = DecodeTexture(*bytes);
            if (!result.Texture) {
                throw InvalidOperationError(Format("{0}{1} is broken: {2}", path, extension, result.Error));
            }
            return loaded[path] = std::move(result.Texture);
        }
    }
    return nullptr;
}

Sprite LoadSprite(const std::string& path) {
    return {LoadTexture(path)};
}

TextureResult DecodeTexture(std::string_view bytes) {
    return Graphics().Decode(bytes);
}

// Looks the port up on each call and keeps no reference to it.
GraphicsPort& Graphics() {
    if (const auto& port = Engine::Ports().Graphics) {
        return *port;
    }
    throw InvalidOperationError("The engine has no graphics port.");
}

} // namespace Host::Ui
