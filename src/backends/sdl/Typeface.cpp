#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlHandle.h>
#include <backends/sdl/Typeface.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

namespace Backends {
namespace {

/// At this size a pixel is one of the font's own units, so whole pixels measure exactly.
constexpr int MeasuringSize = 1000;
/// How far above the baseline the middle of a Japanese character lies, for a size of 1.
constexpr float IdeographMiddle = 0.38F;
constexpr unsigned PointsPerInch = 72;

struct FontLibrary {
    FontLibrary() {
        if (TTF_Init() != 0) {
            ThrowSdlError("Cannot start the font library");
        }
    }
    ~FontLibrary() { TTF_Quit(); }
};

SdlHandle<TTF_Font> OpenFont(const std::filesystem::path& file) {
    auto font = Own(TTF_OpenFont(file.c_str(), MeasuringSize), "Cannot open the font " + file.string());
    TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

/// Zero-width spaces, joiners, direction marks and variation selectors.
bool IsInvisible(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE01EF);
}

/// Averages each `StepsPerPixel` columns into one, after moving the picture `shift` columns to the right.
Host::Ui::Bitmap Narrowed(const Host::Ui::Bitmap& wide, int shift) {
    constexpr int Steps = Typeface::StepsPerPixel;
    auto narrow = BlankBitmap((wide.Width + shift + Steps - 1) / Steps, wide.Height);
    for (int y = 0; y < narrow.Height; ++y) {
        for (int x = 0; x < narrow.Width; ++x) {
            const int first = x * Steps - shift;
            int sum = 0;
            for (int from = std::max(first, 0); from < std::min(first + Steps, wide.Width); ++from) {
                sum += PixelAt(wide, from, y)[3];
            }
            PixelAt(narrow, x, y)[3] = static_cast<std::uint8_t>(sum / Steps);
        }
    }
    return narrow;
}

} // namespace

struct Typeface::State {
    explicit State(const std::filesystem::path& file) : Measuring(OpenFont(file)), Drawing(OpenFont(file)) {}

    char32_t Shown(char32_t character) const {
        return TTF_GlyphIsProvided32(Measuring.get(), character) ? character : U'〓';
    }

    FontLibrary Library;
    SdlHandle<TTF_Font> Measuring;
    SdlHandle<TTF_Font> Drawing;
    int DrawingSteps = 0;
    /// Only characters of the font are kept, which bounds it.
    std::unordered_map<char32_t, float> Advances;
};

Typeface::Typeface(const std::filesystem::path& file) : _state(std::make_unique<State>(file)) {}

Typeface::~Typeface() = default;

Host::Ui::FontMetrics Typeface::Metrics() const {
    // The font's own ascent would set a caption visibly below the middle of its button.
    const float half = static_cast<float>(TTF_FontHeight(_state->Measuring.get())) / MeasuringSize / 2;
    return {half + IdeographMiddle, half - IdeographMiddle};
}

float Typeface::Advance(char32_t character) {
    if (const auto known = _state->Advances.find(character); known != _state->Advances.end()) {
        return known->second;
    }
    if (IsInvisible(character)) {
        return 0;
    }
    const char32_t shown = _state->Shown(character);
    int advance = 0;
    TTF_GlyphMetrics32(_state->Measuring.get(), shown, nullptr, nullptr, nullptr, nullptr, &advance);
    return _state->Advances[shown] = static_cast<float>(advance) / MeasuringSize;
}

GlyphPicture Typeface::Draw(char32_t character, int sizeSteps, int offsetSteps) {
    if (IsInvisible(character)) {
        return {};
    }
    TTF_Font* font = _state->Drawing.get();
    if (_state->DrawingSteps != sizeSteps) {
        // A column of the glyph that comes back is one step wide, and a row one pixel high.
        if (TTF_SetFontSizeDPI(font, sizeSteps, PointsPerInch, PointsPerInch / StepsPerPixel) != 0) {
            return {};
        }
        _state->DrawingSteps = sizeSteps;
    }
    const char32_t shown = _state->Shown(character);
    const SdlHandle<SDL_Surface> surface(TTF_RenderGlyph32_Blended(font, shown, {255, 255, 255, 255}));
    if (!surface) {
        return {};
    }
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(font, shown, &left, nullptr, nullptr, &top, nullptr);
    const int start = offsetSteps + std::min(left, 0);
    const int shift = (start % StepsPerPixel + StepsPerPixel) % StepsPerPixel;
    return {Narrowed(ToBitmap(*surface), shift), (start - shift) / StepsPerPixel, -std::max(top, TTF_FontAscent(font))};
}

} // namespace Backends
