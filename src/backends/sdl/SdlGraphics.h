#pragma once

#include <backends/sdl/DecoderThread.h>
#include <backends/sdl/SdlHandle.h>
#include <backends/sdl/Typeface.h>
#include <host/ui/GraphicsPort.h>

#include <filesystem>
#include <vector>

namespace Backends {

/// Fonts and image formats through SDL. It needs no display.
class SdlGraphics final : public Host::Ui::GraphicsPort {
public:
    using Folders = std::vector<std::filesystem::path>;

    /// The folder that the environment variable STORE_SDK_FONT_DIR names, then those where systems keep the font.
    static Folders DefaultFontFolders();

    /// Opens Noto Sans CJK JP, regular and bold, each from the first folder that has it. Raises a `GraphicsError` that
    /// names the file and the folders when one is missing.
    explicit SdlGraphics(const Folders& fontFolders = DefaultFontFolders());

    Host::Ui::FontMetrics Metrics(Host::Ui::Font font) override;
    float Measure(std::string_view text, Host::Ui::Font font) override;
    Host::Ui::TextureResult Decode(std::string_view bytes) override;
    void DecodeInBackground(std::string bytes, Host::Action<Host::Ui::TextureResult> done) override;

    Typeface& TypefaceOf(Host::Ui::Font font) { return font.IsBold ? _bold : _regular; }

private:
    Typeface _regular;
    Typeface _bold;
    // Last, so that it stops before the rest goes.
    DecoderThread _decoder;
};

} // namespace Backends
