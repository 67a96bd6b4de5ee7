#include <host/core/Boundaries.h>
#include <host/ui/Fields.h>
#include <korin/iap/dialogs/toolkit/TextWidgets.h>

#include <algorithm>
#include <utility>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

/// The offset past each character, so that a cut never halves a flag or an emoji sequence.
std::vector<std::size_t> CharacterEnds(std::string_view text) {
    auto ends = Host::FindBoundaries(text, Host::BoundaryKind::Character);
    if (!text.empty()) {
        ends.push_back(text.size());
    }
    return ends;
}

void SetHexColor(Host::Ui::Graphic& graphic, const Host::Text& digits) {
    if (const auto color = Host::Ui::ParseHtmlColor("#" + Host::OrEmpty(digits))) {
        graphic.SetColor(*color);
    }
}

} // namespace

void TextTruncater::SetText(std::string text) {
    Initialize();
    fullText = std::move(text);
    ShowTruncated();
}

void TextTruncater::Bind(Host::Ui::Fields& fields) {
    fields.Optional("fullText", fullText);
    fields.Optional("maxLines", maxLines);
    fields.Optional("suffix", suffix);
}

void TextTruncater::OnCreate() {
    Widget::OnCreate();
    RunBeforeDraw([this] { Update(); });
}

void TextTruncater::Initialize() {
    if (!std::exchange(_isInitialized, true)) {
        _uiText = Object().Get<Host::Ui::Label>();
        _rectTransform = Rect();
    }
}

void TextTruncater::Update() {
    Initialize();
    if (_uiText->Text() != _lastTruncatedText || _rectTransform->HasChanged()) {
        ShowTruncated();
        _rectTransform->ClearChanged();
    }
}

void TextTruncater::ShowTruncated() {
    // Before the first layout there is no width to cut to.
    _lastTruncatedText = _rectTransform->Width() > 0 ? Truncate() : fullText;
    _uiText->SetText(_lastTruncatedText);
}

std::string TextTruncater::Truncate() {
    const float allowed = (HeightOf("あ") * _uiText->LineSpacing() + 1) * static_cast<float>(maxLines);
    if (HeightOf(fullText) <= allowed) {
        return fullText;
    }
    const auto cutAt = [this](std::size_t end) { return fullText.substr(0, end) + suffix; };
    const auto ends = CharacterEnds(fullText);
    const auto tooLong =
        std::ranges::partition_point(ends, [&](std::size_t end) { return HeightOf(cutAt(end)) <= allowed; });
    return tooLong == ends.begin() ? std::string() : cutAt(*std::prev(tooLong));
}

float TextTruncater::HeightOf(std::string_view text) const {
    return _uiText->PreferredHeightOf(text);
}

void TagElement::SetTag(const Api::Version1::Coupon::Model::CouponTagLabel& label) {
    tagText->SetText(Host::OrEmpty(label.Description));
    SetHexColor(*tagText, label.FontColor);
    SetHexColor(*frame, label.BorderColor);
    layoutElement->SetMinWidth(tagText->PreferredWidth() + spacing);
}

void TagElement::Bind(Host::Ui::Fields& fields) {
    fields.Optional("spacing", spacing);
    fields.Required("frame", frame);
    fields.Required("tagText", tagText);
    fields.Required("layoutElement", layoutElement);
}

} // namespace Korin::Games::Sdk::Tessera::Ui
