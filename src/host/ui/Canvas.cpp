#include <host/core/Application.h>
#include <host/core/Static.h>
#include <host/ui/Canvas.h>
#include <host/ui/Fields.h>
#include <host/ui/Stage.h>

namespace Host::Ui {
namespace {

struct Hook {
    Event<> BeforeDraw;
};

Vector2 ScreenPixels() {
    const auto screen = Application::Screen();
    return {static_cast<float>(std::max(1, screen.Width)), static_cast<float>(std::max(1, screen.Height))};
}

} // namespace

Event<>& Canvas::BeforeDraw() {
    return Static<Hook>().BeforeDraw;
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    Repaint();
}

void Canvas::Bind(Fields& fields) {
    fields.Optional("sortOrder", _sortOrder);
    fields.Optional("referenceSize", _referenceSize);
}

void Canvas::OnCreate() {
    Widget::OnCreate();
    Rect()._isCanvas = true;
    Stage::Current().Add(*this);
}

void Canvas::OnSceneChanged() {
    Widget::OnSceneChanged();
    Repaint();
}

bool Canvas::NeedsLayout() const {
    return IsRunning() && (Rect()._needsLayout || _screenSize != ScreenPixels());
}

void Canvas::LayOut() {
    _screenSize = ScreenPixels();
    const bool isScaled = _referenceSize.X > 0 && _referenceSize.Y > 0;
    const float scale = isScaled ? std::min(_screenSize.X / _referenceSize.X, _screenSize.Y / _referenceSize.Y) : 1;
    Rectangle& root = Rect();
    root.SetScale({scale, scale});
    root.Place(Axis::Horizontal, 0, _screenSize.X / scale);
    root.Place(Axis::Vertical, 0, _screenSize.Y / scale);
    root.LayOut();
}

void Canvas::PaintTree(Painter& painter) {
    painter.SetView({&Rect(), Rect().ToScreen(), {0, 0, _screenSize.X, _screenSize.Y}});
    Rect().Paint(painter);
}

} // namespace Host::Ui
