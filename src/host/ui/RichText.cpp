/*
 * Turns a string with optional markup into a list of characters that each carry their full style.
 * ReadRichText walks the text once: at each offset TagReader either consumes a tag, after which
 * the style is worked out anew, or leaves the text alone and one code point is decoded, filtered
 * by Shown and stored with the current style. The open tags live in TagReader for the length of
 * one call.
 */
#include <host/core/Text.h>
#include <host/ui/RichText.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Host::Ui {
namespace {

/// The values of the open tags of one kind. Those nested absurdly deep are only counted.
template <class T>
class OpenTags {
public:
    void Open(T value) {
        if (_depth++ < MaxDepth) {
            _values.push_back(value);
        }
    }

    // An end tag without a start leaves the depth at zero. After 33 openings 32 values are stored,
    // so the first Close only lowers the depth to 32 and the second drops a value.
    void Close() {
        _depth -= _depth > 0 ? 1 : 0;
        _values.resize(std::min(_depth, MaxDepth));
    }

    std::optional<T> Innermost() const { return _values.empty() ? std::nullopt : std::optional<T>(_values.back()); }

private:
    static constexpr std::size_t MaxDepth = 32;

    std::vector<T> _values;
    std::size_t _depth = 0;
};

std::optional<float> ParseSize(std::string_view text) {
    float size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text has to be a number, so "12px" fails. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(size) || size < 1) {
        return std::nullopt;
    }
    return std::min(size, MaxFontSize);
}

// Each kind of tag has its own state, so kinds may overlap without nesting, as in
// <b><size=20></b></size>.
class TagReader {
public:
    /// Takes the tag that `text` starts with and gives its length, or zero if it starts with none.
    std::size_t Take(std::string_view text) {
        constexpr std::size_t LongestTag = 32;
        // The closing bracket must be among the first 32 bytes, which also keeps a lone '<' from
        // causing a search through the rest of the text.
        const auto end = text.starts_with('<') ? text.substr(0, LongestTag).find('>') : std::string_view::npos;
        // For "<b>" the bracket is at 2, the name is the one byte between, and the length is 3.
        return end != std::string_view::npos && Apply(text.substr(1, end - 1)) ? end + 1 : 0;
    }

    TextStyle Style(Font font) const {
        return {{_sizes.Innermost().value_or(font.Size), font.IsBold || _boldDepth > 0}, _colors.Innermost()};
    }

private:
    template <class T>
    static bool Open(OpenTags<T>& tags, std::optional<T> value) {
        if (value) {
            tags.Open(*value);
        }
        return value.has_value();
    }

    bool Apply(std::string_view tag) {
        if (constexpr std::string_view Start = "size="; tag.starts_with(Start)) {
            return Open(_sizes, ParseSize(tag.substr(Start.size())));
        }
        if (constexpr std::string_view Start = "color="; tag.starts_with(Start)) {
            return Open(_colors, ParseHtmlColor(tag.substr(Start.size())));
        }
        if (tag == "b") {
            ++_boldDepth;
        } else if (tag == "/b") {
            // The depth is unsigned, so going below zero would wrap and make everything after it
            // bold.
            _boldDepth -= _boldDepth > 0 ? 1 : 0;
        } else if (tag == "/size") {
            _sizes.Close();
        } else if (tag == "/color") {
            _colors.Close();
        } else {
            return false;
        }
        return true;
    }

    std::size_t _boldDepth = 0;
    OpenTags<float> _sizes;
    OpenTags<Color> _colors;
};

/// What a character is shown as; zero for nothing.
char32_t Shown(char32_t code) {
    if (code == U'\n' || code == U'\u2028' || code == U'\u2029') {
        return U'\n';
    }
    if (code == U'\t') {
        return U' ';
    }
    // A carriage return falls in here, so CR LF gives a single line feed.
    const bool isControl = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == U'\uFEFF';
    return isControl ? 0 : code;
}

} // namespace

std::vector<StyledCharacter> ReadRichText(std::string_view text, Font font, bool hasTags) {
    std::vector<StyledCharacter> characters;
    characters.reserve(std::min(text.size(), MaxTextLength));
    TagReader tags;
    TextStyle style{font};
    for (std::size_t offset = 0; offset < text.size() && characters.size() < MaxTextLength;) {
        // NextCodePoint has to advance the offset, as the loop has no other step for plain text.
        // Dropped characters do not count towards MaxTextLength.
        if (const std::size_t length = hasTags ? tags.Take(text.substr(offset)) : 0) {
            offset += length;
            style = tags.Style(font);
        } else if (const char32_t code = Shown(NextCodePoint(text, offset))) {
            characters.push_back({code, style});
        }
    }
    return characters;
}

} // namespace Host::Ui
