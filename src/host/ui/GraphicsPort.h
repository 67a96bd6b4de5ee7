#pragma once

#include <host/core/Action.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Host::Ui {

struct Font {
    /// The height of the em square.
    float Size = 0;
    bool IsBold = false;

    bool operator==(const Font&) const = default;
};

/// How far a line of text reaches above and below its baseline. Both are positive.
struct FontMetrics {
    float Ascent = 0;
    float Descent = 0;
};

/// Rows from the top, four bytes to a pixel: red, green, blue, alpha. The colours are not multiplied by the alpha.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels{};
};

/// A decoded picture. It never changes, so a renderer may keep what it made from one for as long as that one lives.
class Texture {
public:
    virtual ~Texture() = default;

    /// Its own size in pixels; never zero.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// The whole picture at that size. A vector picture is drawn anew, so it is sharp at every size.
    virtual Bitmap Rasterize(int width, int height) const = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;

/// A texture, or else the reason why there is none.
struct TextureResult {
    TexturePtr Texture{};
    std::string Error{};
};

/// The engine's way to fonts and image formats. Main thread only, but for the work that `DecodeInBackground` hands to
/// a thread of the port's own.
///
/// Text is measured once, in canvas units, and then drawn at any scale. Measures must therefore be proportional to
/// the font's size: not hinted, and not rounded to pixels.
class GraphicsPort {
public:
    /// A picture with a longer side than this is refused.
    static constexpr int MaxTextureSide = 4096;

    virtual ~GraphicsPort() = default;

    virtual FontMetrics Metrics(Font font) = 0;
    /// How far the pen moves over `text`, which is valid UTF-8 without control characters.
    virtual float Measure(std::string_view text, Font font) = 0;

    /// Decodes PNG, JPEG or SVG. Broken or huge bytes give an error, and never raise. Downloads are PNG or JPEG only:
    /// `DownloadTexture` refuses other bytes before they reach a port, so that SVG comes only from the game's and the
    /// library's own assets. A vector picture may be only read here and not drawn, which would cost far more: one that
    /// the port then cannot draw is drawn as nothing.
    virtual TextureResult Decode(std::string_view bytes) = 0;

    /// Decodes as `Decode` does, but on a thread of the port's own, so that a large picture does not hold up a frame.
    /// A port that only reads vector pictures in `Decode` draws them once here, so that one that cannot be drawn is an
    /// error. A port may keep a large PNG or JPEG at a reduced size, in its own proportions, so that a picture from the
    /// web holds a few MiB however large it claims to be; the texture then has that size.
    /// `done` is called once, on that thread, or never when the port's destruction begins before the decode ends; the
    /// destructor waits a little for the picture that is being decoded, and no longer, but waits for a `done` that has
    /// begun to return. A port without threads of its own decodes at once, on the calling thread, as this one does.
    virtual void DecodeInBackground(std::string bytes, Action<TextureResult> done) { done(Decode(bytes)); }
};

} // namespace Host::Ui
