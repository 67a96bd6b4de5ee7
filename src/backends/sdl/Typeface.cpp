#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlHandle.h>
#include <backends/sdl/Typeface.h>

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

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

/// The same face as `TTF_OpenFont` opens, for its advances alone. SDL_ttf loads a whole glyph to give one, which is
/// what a dialog that opens for the first time would wait for; the font's table of advances has them at once.
class AdvanceTable {
public:
    explicit AdvanceTable(const std::filesystem::path& file) {
        if (FT_Init_FreeType(&_library) != 0) {
            throw GraphicsError("Cannot start FreeType.");
        }
        if (FT_New_Face(_library, file.c_str(), 0, &_face) != 0 || _face->units_per_EM == 0) {
            FT_Done_FreeType(_library);
            throw GraphicsError("Cannot open the font " + file.string());
        }
    }
    ~AdvanceTable() {
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    AdvanceTable(const AdvanceTable&) = delete;
    AdvanceTable& operator=(const AdvanceTable&) = delete;

    /// For a size of 1: unscaled, and so neither hinted nor rounded.
    float Advance(char32_t character) const {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(_face, FT_Get_Char_Index(_face, character), FT_LOAD_NO_SCALE, &advance) != 0) {
            return 0;
        }
        return static_cast<float>(advance) / static_cast<float>(_face->units_per_EM);
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

} // namespace

struct Typeface::State {
    explicit State(const std::filesystem::path& file)
        : Measuring(OpenFont(file)), Drawing(OpenFont(file)), Advances(file) {}

    char32_t Shown(char32_t character) const {
        return TTF_GlyphIsProvided32(Measuring.get(), character) ? character : U'〓';
    }

    FontLibrary Library;
    SdlHandle<TTF_Font> Measuring;
    SdlHandle<TTF_Font> Drawing;
    int DrawingSteps = 0;
    AdvanceTable Advances;
    /// Only characters of the font are kept, which bounds it.
    std::unordered_map<char32_t, float> Known;
};

Typeface::Typeface(const std::filesystem::path& file) : _state(std::make_unique<State>(file)) {}

Typeface::~Typeface() = default;

Host::Ui::FontMetrics Typeface::Metrics() const {
    // The font's own ascent would set a caption visibly below the middle of its button.
    const float half = static_cast<float>(TTF_FontHeight(_state->Measuring.get())) / MeasuringSize / 2;
    return {half + IdeographMiddle, half - IdeographMiddle};
}

float Typeface::Advance(char32_t character) {
    if (const auto known = _state->Known.find(character); known != _state->Known.end()) {
        return known->second;
    }
    if (IsInvisible(character)) {
        return 0;
    }
    const char32_t shown = _state->Shown(character);
    return _state->Known[shown] = _state->Advances.Advance(shown);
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
