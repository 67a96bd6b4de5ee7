#include <host/core/Boundaries.h>
#include <host/core/Static.h>
#include <host/ui/Sprite.h>
#include <host/ui/TextBlock.h>

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace Host::Ui {
namespace {

std::string Encode(char32_t code) {
    std::string text;
    utf8::append(code, std::back_inserter(text));
    return text;
}

/// Measures for a font of size one, and remembers. All texts share it, so a dialog that opens again measures nothing.
class Ruler {
public:
    FontMetrics Metrics() {
        if (!_metrics) {
            const FontMetrics metrics = Graphics().Metrics({MeasuredSize});
            _metrics = {metrics.Ascent / MeasuredSize, metrics.Descent / MeasuredSize};
        }
        return *_metrics;
    }

    /// How far `code` moves the pen after `previous`, which is zero at the start of a run.
    float Advance(char32_t previous, char32_t code, bool isBold) {
        constexpr char32_t FirstIdeograph = 0x3400; // These are never kerned, and their pairs would be too many.
        if (previous == 0 || previous >= FirstIdeograph || code >= FirstIdeograph) {
            return Width(0, code, isBold);
        }
        return std::max(0.0F, Width(previous, code, isBold) - Width(0, previous, isBold));
    }

private:
    static constexpr float MeasuredSize = 100;
    static constexpr std::size_t MaxRemembered = 32'768;

    float Width(char32_t first, char32_t second, bool isBold) {
        const auto key = std::uint64_t{first} << 32 | std::uint64_t{second} << 1 | (isBold ? 1 : 0);
        if (const auto known = _widths.find(key); known != _widths.end()) {
            return known->second;
        }
        if (_widths.size() == MaxRemembered) {
            _widths.clear();
        }
        const std::string text = first == 0 ? Encode(second) : Encode(first) + Encode(second);
        return _widths[key] = Graphics().Measure(text, {MeasuredSize, isBold}) / MeasuredSize;
    }

    std::optional<FontMetrics> _metrics;
    std::unordered_map<std::uint64_t, float> _widths;
};

/// Small kana and the long-vowel mark belong to the character before them, though Unicode lets them start a line.
bool ContinuesSyllable(char32_t code) {
    constexpr std::u32string_view Marks = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーｧｨｩｪｫｬｭｮｯｰ";
    return Marks.find(code) != std::u32string_view::npos;
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\n';
}

} // namespace

/// The shapings of the texts shown lately, so that a label laid out again, or a dialog opened again, breaks no line
/// anew. Held to a number of bytes in all, keys included, so that texts that show nothing count too; emptied when full.
/// A block keeps its own shaping alive.
class TextBlock::Shapings {
public:
    FontMetrics Metrics() { return _ruler.Metrics(); }

    std::shared_ptr<const Shaping> Find(std::string_view text, Font font, bool hasTags) {
        auto known = _shapings.find(text);
        if (known != _shapings.end()) {
            for (const auto& kept : known->second) {
                if (kept.Font == font && kept.HasTags == hasTags) {
                    return kept.Shaping;
                }
            }
        }
        auto shaping = std::make_shared<const Shaping>(Shape(text, font, hasTags));
        const std::size_t cost = Cost(text, *shaping);
        if (cost > MaxHeldBytes) {
            return shaping; // Its block alone keeps it.
        }
        if (_heldBytes + cost > MaxHeldBytes) {
            _shapings.clear();
            _heldBytes = 0;
            known = _shapings.end();
        }
        if (known == _shapings.end()) {
            known = _shapings.try_emplace(std::string(text)).first;
        }
        known->second.push_back({font, hasTags, shaping});
        _heldBytes += cost;
        return shaping;
    }

    std::size_t HeldBytes() const {
        std::size_t held = 0;
        for (const auto& [text, kept] : _shapings) {
            held += NodeBytes + text.capacity() + kept.capacity() * sizeof(Kept);
            for (const auto& [font, hasTags, shaping] : kept) {
                held += ShapingBytes(*shaping);
            }
        }
        return held;
    }

private:
    struct Kept {
        Ui::Font Font;
        bool HasTags = false;
        std::shared_ptr<const TextBlock::Shaping> Shaping;
    };

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    using Map = std::unordered_map<std::string, std::vector<Kept>, Hash, std::equal_to<>>;

    /// A key's node holds a link and the key's hash besides its pair, and has a bucket.
    static constexpr std::size_t NodeBytes = sizeof(Map::value_type) + 3 * sizeof(void*);

    /// With the counts that `std::make_shared` puts beside it.
    static std::size_t ShapingBytes(const Shaping& shaping) {
        return sizeof(Shaping) + 2 * sizeof(void*) + shaping.Text.capacity() +
               shaping.Glyphs.capacity() * sizeof(Glyph);
    }

    /// The most that keeping `shaping` for `text` adds. A text kept in several fonts counts its key and node for each,
    /// and a key's list counts twice its length for the room that it grows into.
    static std::size_t Cost(std::string_view text, const Shaping& shaping) {
        return NodeBytes + text.size() + 2 * sizeof(Kept) + ShapingBytes(shaping);
    }

    // Made first, so destroyed after this.
    Ruler& _ruler = Static<Ruler>();
    Map _shapings;
    std::size_t _heldBytes = 0;
};

TextBlock::TextBlock(std::string_view text, Font font, bool hasTags, float lineSpacing)
    : _font(font), _lineSpacing(lineSpacing) {
    auto& shapings = Static<Shapings>();
    _metrics = shapings.Metrics();
    _shaping = shapings.Find(text, font, hasTags);
    Wrap(std::numeric_limits<float>::max());
}

std::size_t TextBlock::HeldBytes() {
    return Static<Shapings>().HeldBytes();
}

TextBlock::Shaping TextBlock::Shape(std::string_view text, Font font, bool hasTags) {
    auto& ruler = Static<Ruler>();
    const auto characters = ReadRichText(text, font, hasTags);

    Shaping shaping;
    shaping.Glyphs.reserve(characters.size());
    StyledCharacter previous;
    float pen = 0;
    for (const auto& character : characters) {
        const auto& [code, style] = character;
        const char32_t before = previous.Style == style && previous.Code != U'\n' ? previous.Code : 0;
        const float advance = code == U'\n' ? 0 : ruler.Advance(before, code, style.Font.IsBold) * style.Font.Size;
        shaping.Glyphs.push_back({character, shaping.Text.size(), advance});
        utf8::append(code, std::back_inserter(shaping.Text));
        previous = character;
        // As wide as its widest line when it breaks only at line feeds, which end no line before their blanks.
        pen = code == U'\n' ? 0 : pen + advance;
        if (!IsBlank(code)) {
            shaping.NaturalWidth = std::max(shaping.NaturalWidth, pen);
        }
    }
    FindBreaks(shaping);
    return shaping;
}

void TextBlock::Wrap(float width) {
    if (_wrapWidth == width || (width >= NaturalWidth() && _wrapWidth >= NaturalWidth())) {
        return;
    }
    _wrapWidth = width;
    _lines.clear();
    float top = 0;
    for (std::size_t first = 0; first < _shaping->Glyphs.size();) {
        const std::size_t end = FindBreak(first, width);
        AddLine(std::exchange(first, end), end, top);
    }
    if (_lines.empty()) {
        AddLine(0, 0, top);
    }
}

TextBlock::Run TextBlock::NextRun(const Line& line, std::size_t& next) const {
    const auto& [text, glyphs, naturalWidth] = *_shaping;
    const Glyph& first = glyphs[next];
    float width = 0;
    for (; next < line.End && glyphs[next].Character.Style == first.Character.Style; ++next) {
        width += glyphs[next].Advance;
    }
    const std::size_t end = next < glyphs.size() ? glyphs[next].Offset : text.size();
    return {std::string_view(text).substr(first.Offset, end - first.Offset), first.Character.Style, width};
}

void TextBlock::FindBreaks(Shaping& shaping) {
    auto& glyphs = shaping.Glyphs;
    auto next = glyphs.begin();
    for (const std::size_t offset : FindBoundaries(shaping.Text, BoundaryKind::Line)) {
        next = std::find_if(next, glyphs.end(), [offset](const Glyph& glyph) { return glyph.Offset >= offset; });
        if (next != glyphs.end() && next->Offset == offset && !ContinuesSyllable(next->Character.Code)) {
            std::prev(next)->MayBreakAfter = true;
        }
    }
}

std::size_t TextBlock::FindBreak(std::size_t first, float width) const {
    constexpr float RoundingError = 0.05F;
    float pen = 0;
    std::size_t allowed = first;
    const auto& glyphs = _shaping->Glyphs;
    for (std::size_t i = first; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.Character.Code == U'\n') {
            return i + 1;
        }
        pen += glyph.Advance;
        if (pen - RoundingError > width && i > first && glyph.Advance > 0 && !IsBlank(glyph.Character.Code)) {
            return allowed > first ? allowed : i;
        }
        if (glyph.MayBreakAfter) {
            allowed = i + 1;
        }
    }
    return glyphs.size();
}

void TextBlock::AddLine(std::size_t first, std::size_t end, float& top) {
    Line line{first, first};
    float size = first == end ? _font.Size : 0;
    float pen = 0;
    for (std::size_t i = first; i < end; ++i) {
        const Glyph& glyph = _shaping->Glyphs[i];
        const auto& [code, style] = glyph.Character;
        pen += glyph.Advance;
        if (code != U'\n' || i == first) {
            size = std::max(size, style.Font.Size);
        }
        if (!IsBlank(code)) {
            line.End = i + 1;
            line.Width = pen;
        }
    }
    line.Baseline = top + _metrics.Ascent * size;
    _lines.push_back(line);
    _height = line.Baseline + _metrics.Descent * size;
    top += (_metrics.Ascent + _metrics.Descent) * size * _lineSpacing;
}

} // namespace Host::Ui
