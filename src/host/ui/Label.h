#pragma once

#include <host/ui/Graphic.h>
#include <host/ui/TextBlock.h>

namespace Host::Ui {

/// A text, with the tags that `ReadRichText` knows. It wraps at its rectangle's width, and is never cut off.
class Label final : public Graphic {
public:
    Label() : Graphic(Black, false) {}

    /// As it was set, with its tags.
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);

    Ui::Font Font() const { return _font; }
    void SetFont(Ui::Font font);

    /// The distance between lines, as a multiple of their height.
    float LineSpacing() const { return _lineSpacing; }

    /// Both hold for the present text at once, without a layout. The height is that at the rectangle's width.
    float PreferredWidth();
    float PreferredHeight();
    /// What `PreferredHeight` would be with another text. The label keeps its own.
    float PreferredHeightOf(std::string_view text) const;

    void Bind(Fields& fields);

private:
    SizeHint Measure(Axis axis) override;
    void Draw(Painter& painter) override;
    void DrawLine(Painter& painter, const TextBlock::Line& line, float top);

    TextBlock& Block();
    void Forget();

    std::string _text;
    Ui::Font _font{48};
    float _lineSpacing = 1;
    Alignment _alignment = Alignment::Start;
    Alignment _verticalAlignment = Alignment::Center;
    bool _wraps = true;
    bool _hasTags = true;
    bool _isUnderlined = false;
    std::optional<TextBlock> _block;
};

} // namespace Host::Ui
