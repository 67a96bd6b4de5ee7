/*
 * Finds the two font files and opens them as typefaces, then answers text measurements from them
 * and passes image bytes to the decoder. Sizes are applied here, since the typefaces give their
 * figures for a font of size 1. Decoding runs either at once, while the caller waits, or through
 * the decoder's thread.
 */
#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/SdlGraphics.h>
#include <host/core/Format.h>

#include <SDL_image.h>

#include <cstdlib>

namespace Backends {
namespace {

namespace Ui = Host::Ui;

std::filesystem::path FindFont(std::string_view file, const SdlGraphics::Folders& folders) {
    std::vector<std::string> searched;
    for (const auto& folder : folders) {
        // The overload with an error code treats a folder that is missing or can't be read as one
        // without the font, so the search goes on instead of raising.
        if (std::error_code ignored; std::filesystem::is_regular_file(folder / file, ignored)) {
            return folder / file;
        }
        searched.push_back(folder.string());
    }
    throw GraphicsError(Host::Format("The font {0} is not in {1}. Install the package fonts-noto-cjk, or set "
                                     "STORE_SDK_FONT_DIR to the folder that holds it.",
                                     file, Host::Join(searched, ", ")));
}

} // namespace

SdlGraphics::Folders SdlGraphics::DefaultFontFolders() {
    Folders folders{"/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk", "/usr/local/share/fonts"};
    if (const char* chosen = std::getenv("STORE_SDK_FONT_DIR")) {
        folders.emplace(folders.begin(), chosen);
    }
    return folders;
}

// The Japanese face is the first of each collection.
SdlGraphics::SdlGraphics(const Folders& fontFolders)
    : _regular(FindFont("NotoSansCJK-Regular.ttc", fontFolders)), _bold(FindFont("NotoSansCJK-Bold.ttc", fontFolders)) {
    // SDL_image loads its codecs on first use. Loaded here, before the decoder's thread starts, they are never loaded
    // by two threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

Ui::FontMetrics SdlGraphics::Metrics(Ui::Font font) {
    const auto metrics = TypefaceOf(font).Metrics();
    return {metrics.Ascent * font.Size, metrics.Descent * font.Size};
}

// Adds up the same advances that the painter moves its pen by, so measured and drawn widths agree.
// `NextCodePoint` moves `offset` on, which is why the loop has no step of its own. Empty text
// measures 0.
float SdlGraphics::Measure(std::string_view text, Ui::Font font) {
    float width = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        width += TypefaceOf(font).Advance(Host::NextCodePoint(text, offset));
    }
    return width * font.Size;
}

Ui::TextureResult SdlGraphics::Decode(std::string_view bytes) {
    return TryDecodeImage(bytes, Trial::None);
}

void SdlGraphics::DecodeInBackground(std::string bytes, Host::Action<Ui::TextureResult> done) {
    _decoder.Decode(std::move(bytes), std::move(done));
}

} // namespace Backends
