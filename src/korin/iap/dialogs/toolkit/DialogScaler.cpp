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
    RunBeforeDraw([this] { Update(); });
}

void DialogScaler::Update() {
    bool hasChanged = IsScreenTransform();
    if (contentSizeFitter) {
        hasChanged |= FollowFitter(Kit::Axis::Horizontal, contentSizeFitter->HorizontalFit());
        hasChanged |= FollowFitter(Kit::Axis::Vertical, contentSizeFitter->VerticalFit());
    }
    if (hasChanged) {
        Refresh();
    }
}

bool DialogScaler::FollowFitter(Kit::Axis axis, Kit::FitMode mode) {
    const float size = contentSizeFitter->Rect().Size()[axis];
    if (mode == Kit::FitMode::Unconstrained || std::trunc(size) == _prevFitterSize[axis]) {
        return false;
    }
    _prevFitterSize[axis] = std::trunc(size);
    dialogMaxSize[axis] = dialogMinSize[axis] = size;
    return true;
}

bool DialogScaler::IsScreenTransform() {
    return std::exchange(_prevScreen, CurrentSize()) != CurrentSize();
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
    Rect().SetSize(size);
    Rect().SetScale({scale, scale});
}

Host::ScreenSize DialogScaler::CurrentSize() const {
    return _screenOverride.value_or(Host::Application::Screen());
}

} // namespace Korin::Games::Sdk::Util
