#pragma once

#include <host/core/Application.h>
#include <host/ui/Layout.h>

#include <optional>

namespace Korin::Games::Sdk::Util {

/// Fits its rectangle to the screen. The tighter side first gives way, down to its minimum; only then does the whole
/// dialog shrink. What the setters change shows at the next change of the screen's or the fitter's size.
class DialogScaler final : public Host::Ui::Widget {
public:
    void SetBaseScale(Host::Ui::Vector2 scale) { _baseScale = scale; }
    void SetOnRefresh(Host::Action<> onRefresh) { _onRefresh = std::move(onRefresh); }
    void OverrideScreenSize(int width, int height) { _screenOverride = Host::ScreenSize{width, height}; }
    void DisableScreenSizeOverride() { _screenOverride.reset(); }

    void Bind(Host::Ui::Fields& fields);

private:
    void OnCreate() override;
    void Update();
    bool FollowFitter(Host::Ui::Axis axis, Host::Ui::FitMode mode);
    bool IsScreenTransform();
    void Refresh();
    Host::ScreenSize CurrentSize() const;

    bool useReferenceResolution = false;
    Host::Ui::Vector2 referenceResolution{2000, 2620};
    Host::Ui::Vector2 dialogMaxSize{2000, 2620};
    Host::Ui::Vector2 dialogMinSize{1280, 2000};
    /// The share of the screen that stays free.
    Host::Ui::Vector2 spaceRates{0.1F, 0.1F};
    /// A child whose size the dialog follows; may be empty.
    Host::Ref<Host::Ui::ContentSizeFitter> contentSizeFitter;

    Host::ScreenSize _prevScreen;
    /// In whole units.
    Host::Ui::Vector2 _prevFitterSize;
    Host::Ui::Vector2 _baseScale{1, 1};
    Host::Action<> _onRefresh;
    std::optional<Host::ScreenSize> _screenOverride;
};

} // namespace Korin::Games::Sdk::Util
