#pragma once

#include <host/ui/GraphicsPort.h>

#include <filesystem>
#include <memory>

namespace Backends {

/// One glyph in white, and where its top left corner lies from the pen on the baseline.
struct GlyphPicture {
    Host::Ui::Bitmap Bitmap;
    int Left = 0;
    int Top = 0;
};

/// One font file. Glyphs are neither hinted nor kerned, so a text is as wide as the sum of its characters, at every
/// size and wherever it is cut. A character that the font lacks shows as 〓.
class Typeface {
public:
    /// Sizes and horizontal positions are told apart down to this fraction of a pixel.
    static constexpr int StepsPerPixel = 4;

    /// Opens the file's first face; raises a `GraphicsError` when it cannot.
    explicit Typeface(const std::filesystem::path& file);
    ~Typeface();

    /// For a size of 1.
    Host::Ui::FontMetrics Metrics() const;
    float Advance(char32_t character);

    /// The glyph at a size of `sizeSteps`, with the pen `offsetSteps` to the right of a pixel's edge. The bitmap is
    /// empty when there is nothing to draw.
    GlyphPicture Draw(char32_t character, int sizeSteps, int offsetSteps);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Backends
