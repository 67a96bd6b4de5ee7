#include <host/ui/Fields.h>
#include <korin/iap/dialogs/toolkit/DialogScaler.h>

#include <algorithm>
#include <cmath>

namespace Korin::Games::Sdk::Util {

namespace Kit = Host::Ui;

void DialogScaler::Bind(Kit::Fields& fields) {
    fields.Optional("useReferenceResolution", useReferenceResolution);
    fields.Optional("referenceResolution", referenceResolution);
    fields.Optional("dialogMaxSize", dialogMaxSize);
    fields.Optional("dialogMinSize", dialogMinSize);
    fields.Optional("spaceRates", spaceRates);
    fields.Optional("contentSizeFitter", contentSizeFitter);
}

void DialogScaler::OnCreate() {
    Widget::OnCreate();
    _dialogRect = Rect();
    if (contentSizeFitter) {
        _fitterRect = contentSizeFitter->Rect();
    }
    RunBeforeDraw([this] { Update(); });
}

void DialogScaler::Update() {
    bool hasChanged = IsScreenTransform();
    if (contentSizeFitter && _fitterRect) {
        hasChanged |= FollowFitter(Kit::Axis::Horizontal, contentSizeFitter->HorizontalFit(), _prevFitterWidth);
        hasChanged |= FollowFitter(Kit::Axis::Vertical, contentSizeFitter->VerticalFit(), _prevFitterHeight);
    }
    if (hasChanged) {
        Refresh();
    }
}

bool DialogScaler::FollowFitter(Kit::Axis axis, Kit::FitMode mode, std::int32_t& prevSize) {
    const float size = _fitterRect->Size()[axis];
    const auto wholeSize = static_cast<std::int32_t>(std::trunc(size));
    if (mode == Kit::FitMode::Unconstrained || wholeSize == prevSize) {
        return false;
    }
    prevSize = wholeSize;
    dialogMaxSize[axis] = dialogMinSize[axis] = size;
    return true;
}

bool DialogScaler::IsScreenTransform() {
    const auto size = CurrentSize();
    if (size.Width == _prevScreenWidth && size.Height == _prevScreenHeight) {
        return false;
    }
    _prevScreenWidth = size.Width;
    _prevScreenHeight = size.Height;
    return true;
}

void DialogScaler::Refresh() {
    Host::CallIfSet(_onRefresh);
    const Kit::Vector2 screen{static_cast<float>(CurrentSize().Width), static_cast<float>(CurrentSize().Height)};
    const auto available = _baseScale * ((Kit::Vector2{1, 1} - spaceRates) * screen);
    if (!(available.X > 0 && available.Y > 0 && dialogMaxSize.X > 0 && dialogMaxSize.Y > 0)) {
        return; // A minimised window or empty content: there is no scale to work out.
    }
    const auto reference = useReferenceResolution ? referenceResolution : dialogMaxSize;
    const Kit::Vector2 fit{available.X / std::max(dialogMaxSize.X, reference.X),
                           available.Y / std::max(dialogMaxSize.Y, reference.Y)};

    auto size = dialogMaxSize;
    float scale = std::max(fit.X, fit.Y);
    if (fit.X != fit.Y) {
        const auto tighter = fit.X < fit.Y ? Kit::Axis::Horizontal : Kit::Axis::Vertical;
        const float side = dialogMaxSize[tighter] * fit[tighter] / scale;
        scale /= std::max(1.0F, dialogMinSize[tighter] / side);
        size[tighter] = std::max(side, dialogMinSize[tighter]);
    }
    _dialogRect->SetSize(size);
    _dialogRect->SetScale({scale, scale});
}

Host::ScreenSize DialogScaler::CurrentSize() const {
    return _enableScreenOverride ? Host::ScreenSize{_overrideWidth, _overrideHeight} : Host::Application::Screen();
}

} // namespace Korin::Games::Sdk::Util
