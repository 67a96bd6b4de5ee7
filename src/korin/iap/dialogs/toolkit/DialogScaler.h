#pragma once

#include <host/core/Application.h>
#include <host/ui/Layout.h>

#include <cstdint>

namespace Korin::Games::Sdk::Util {

/// Fits its rectangle to the screen. The tighter side first gives way, down to its minimum; only then does the whole
/// dialog shrink. What the setters change shows at the next change of the screen's or the fitter's size.
class DialogScaler final : public Host::Ui::Widget {
public:
    void SetBaseScale(Host::Ui::Vector2 scale) { _baseScale = scale; }
    void SetOnRefresh(Host::Action<> onRefresh) { _onRefresh = std::move(onRefresh); }
    void OverrideScreenSize(int width, int height) {
        _enableScreenOverride = true;
        _overrideWidth = width;
        _overrideHeight = height;
    }
    void DisableScreenSizeOverride() { _enableScreenOverride = false; }

    void Bind(Host::Ui::Fields& fields);

private:
    void OnCreate() override;
    void Update();
    bool FollowFitter(Host::Ui::Axis axis, Host::Ui::FitMode mode, std::int32_t& prevSize);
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

    Host::Ref<Host::Ui::Rectangle> _dialogRect;
    Host::Ref<Host::Ui::Rectangle> _fitterRect;
    std::int32_t _prevScreenWidth = 0;
    std::int32_t _prevScreenHeight = 0;
    /// In whole units.
    std::int32_t _prevFitterWidth = 0;
    std::int32_t _prevFitterHeight = 0;
    Host::Ui::Vector2 _baseScale{1, 1};
    Host::Action<> _onRefresh;
    bool _enableScreenOverride = false;
    std::int32_t _overrideWidth = 0;
    std::int32_t _overrideHeight = 0;
};

} // namespace Korin::Games::Sdk::Util
