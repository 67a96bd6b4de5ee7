#pragma once

#include <host/ui/RichText.h>

#include <memory>

namespace Host::Ui {

/// A text that is measured once, and can then be broken into lines at any width.
class TextBlock {
public:
    /// Characters of one line and one style.
    struct Run {
        std::string_view Text;
        TextStyle Style;
        float Width = 0;
    };

    struct Line {
        std::size_t First = 0;
        /// Past its last character. Blanks at the end of a line are not part of it.
        std::size_t End = 0;
        float Width = 0;
        float Baseline = 0;
    };

    TextBlock(std::string_view text, Font font, bool hasTags, float lineSpacing);

    /// The width at which it breaks only at its line feeds.
    float NaturalWidth() const { return _shaping->NaturalWidth; }

    /// Breaks where the language allows it, and inside a word only if that is wider than a line.
    void Wrap(float width);
    const std::vector<Line>& Lines() const { return _lines; }
    float Height() const { return _height; }

    /// The run that starts at the character `next` of the line, which is moved past it.
    Run NextRun(const Line& line, std::size_t& next) const;

    /// What the shapings kept for blocks to come hold on the heap, give or take the allocator's headers, and the most
    /// they may: room for a thousand lines of the dialogs, or for one text without tags of as many characters as a
    /// block shows; a longer one is kept by its block alone. Only tests read them.
    static std::size_t HeldBytes();
    static constexpr std::size_t MaxHeldBytes = 1 << 20;

private:
    struct Glyph {
        StyledCharacter Character;
        /// Where it starts in `_text`.
        std::size_t Offset = 0;
        float Advance = 0;
        bool MayBreakAfter = false;
    };

    /// What does not depend on the width. Blocks of the same text and font share one.
    struct Shaping {
        std::string Text;
        std::vector<Glyph> Glyphs;
        float NaturalWidth = 0;
    };
    class Shapings;

    static Shaping Shape(std::string_view text, Font font, bool hasTags);
    /// Marks where the language lets a line end.
    static void FindBreaks(Shaping& shaping);
    std::size_t FindBreak(std::size_t first, float width) const;
    void AddLine(std::size_t first, std::size_t end, float& top);

    Font _font;
    float _lineSpacing;
    /// Of a font of size one.
    FontMetrics _metrics;
    std::shared_ptr<const Shaping> _shaping;

    float _wrapWidth = -1;
    std::vector<Line> _lines;
    float _height = 0;
};

} // namespace Host::Ui
