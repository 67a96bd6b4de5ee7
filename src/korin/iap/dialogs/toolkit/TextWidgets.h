#pragma once

#include <host/ui/Label.h>
#include <host/ui/Layout.h>
#include <korin/api/v1/Coupon.h>

#include <string>

namespace Korin::Games::Sdk::Tessera::Ui {

/// Shows as much of a text as fits in a number of lines, in the label of its own object. It takes that label over:
/// what anyone else writes there is replaced. The label's width should come from its parent, and not from its text.
class TextTruncater final : public Host::Ui::Widget {
public:
    void SetText(std::string text);

    void Bind(Host::Ui::Fields& fields);

private:
    void OnCreate() override;
    /// Looks up the label and the rectangle, the first time only.
    void Initialize();
    void Update();
    void ShowTruncated();
    std::string Truncate();
    float HeightOf(std::string_view text) const;

    std::string fullText;
    int maxLines = 2;
    std::string suffix = "...";
    Host::Ref<Host::Ui::Label> _uiText;
    Host::Ref<Host::Ui::Rectangle> _rectTransform;
    std::string _lastTruncatedText;
    bool _isInitialized = false;
};

/// One label of a coupon, as a small framed text.
class TagElement final : public Host::Component {
public:
    /// A colour that cannot be read leaves the template's in place.
    void SetTag(const Api::Version1::Coupon::Model::CouponTagLabel& label);

    void Bind(Host::Ui::Fields& fields);

private:
    float spacing = 5;
    Host::Ref<Host::Ui::Graphic> frame;
    Host::Ref<Host::Ui::Label> tagText;
    Host::Ref<Host::Ui::LayoutElement> layoutElement;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
