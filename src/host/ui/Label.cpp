/*
 * Measures and draws text through a TextBlock that is built on first use and kept. Changing the
 * text or the font drops the block and invalidates the layout; colour is not part of it. Bind sets
 * the fields without dropping the block, so it has to run before anything measures the label.
 */
#include <host/ui/Fields.h>
#include <host/ui/Label.h>
#include <host/ui/Painter.h>

namespace Host::Ui {

void Label::SetText(std::string_view text) {
    if (text != _text) {
        _text = text;
        Forget();
    }
}

void Label::SetFont(Ui::Font font) {
    if (std::exchange(_font, font) != font) {
        Forget();
    }
}

float Label::PreferredWidth() {
    return Block().NaturalWidth();
}

float Label::PreferredHeight() {
    TextBlock& block = Block();
    if (_wraps) {
        // Wraps the kept block itself to the current width, so the width must be settled before
        // the height is asked for.
        block.Wrap(Rect().Width());
    }
    return block.Height();
}

float Label::PreferredHeightOf(std::string_view text) const {
    // A block of its own leaves the label's kept lines untouched.
    TextBlock block(text, _font, _hasTags, _lineSpacing);
    if (_wraps) {
        block.Wrap(Rect().Width());
    }
    return block.Height();
}

void Label::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Optional("text", _text);
    fields.Optional("size", _font.Size);
    fields.Optional("bold", _font.IsBold);
    fields.Optional("underline", _isUnderlined);
    fields.Optional("lineSpacing", _lineSpacing);
    fields.Optional("wrap", _wraps);
    fields.Optional("rich", _hasTags);
    fields.Choice("align", _alignment, {"left", "center", "right"});
    fields.Choice("verticalAlign", _verticalAlignment, {"top", "center", "bottom"});
}

SizeHint Label::Measure(Axis axis) {
    if (axis == Axis::Horizontal) {
        return {_wraps ? 0 : PreferredWidth(), PreferredWidth()};
    }
    const float height = PreferredHeight();
    return {height, height};
}

void Label::Draw(Painter& painter) {
    // PreferredHeight also wraps the block for the loop below, so it must come first. Text taller
    // than the rectangle starts at its top.
    const float top = std::max(0.0F, Rect().Height() - PreferredHeight()) * ShareBefore(_verticalAlignment);
    for (const auto& line : Block().Lines()) {
        DrawLine(painter, line, top);
    }
}

void Label::DrawLine(Painter& painter, const TextBlock::Line& line, float top) {
    // With a share of 0.5, a line of 120 in a width of 200 starts at 40. A line wider than the
    // rectangle starts left of it, at -10 for a width of 100.
    Vector2 pen{(Rect().Width() - line.Width) * ShareBefore(_alignment), top + line.Baseline};
    for (std::size_t next = line.First; next < line.End;) {
        const auto run = Block().NextRun(line, next);
        // A colour from the run's own style wins over the label's.
        const Ui::Color color = run.Style.Color.value_or(Color());
        painter.Draw(DrawText{run.Text, pen, run.Style.Font, color, run.Width});
        if (_isUnderlined) {
            const float size = run.Style.Font.Size;
            // Scales with the run's font: at size 20 the line lies 3.6 below the baseline and is 1
            // thick.
            painter.Draw(DrawRectangle{{pen.X, pen.Y + size * 0.18F, run.Width, size * 0.05F}, color});
        }
        pen.X += run.Width;
    }
}

TextBlock& Label::Block() {
    return _block ? *_block : _block.emplace(_text, _font, _hasTags, _lineSpacing);
}

void Label::Forget() {
    _block.reset();
    InvalidateLayout();
}

} // namespace Host::Ui
