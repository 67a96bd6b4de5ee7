#pragma once

#include <host/core/Event.h>
#include <host/ui/Rectangle.h>

namespace Host::Ui {

/// A component that takes part in the layout or the drawing of its object's rectangle, while it is enabled.
class Widget : public Component {
public:
    ~Widget() override;

    /// Its object's rectangle, which is added if there is none.
    Rectangle& Rect() const {
        Rectangle* rectangle = _rectangle.Get();
        return rectangle ? *rectangle : FindRect();
    }

protected:
    // An override of these two calls them as well.
    void OnCreate() override { InvalidateLayout(); }
    void OnSceneChanged() override { InvalidateLayout(); }

    /// Listens to `Canvas::BeforeDraw` for as long as it lives, and is called only while it is running. For work that
    /// follows from a rectangle's size and has to show in the same frame. A second call replaces the first.
    void RunBeforeDraw(Action<> action);

    void InvalidateLayout() const;
    static void Repaint();

    /// The room that its content asks for. When the height is asked, the rectangle has its new width.
    virtual SizeHint Measure(Axis /*axis*/) { return {}; }
    /// Has the last word on what the rectangle's content asks for.
    virtual void Constrain(Axis /*axis*/, SizeHint& /*hint*/) const {}
    /// Whether the rectangle takes its preferred size, whatever its anchors say.
    virtual bool Fits(Axis /*axis*/) const { return false; }
    virtual bool ArrangesChildren() const { return false; }
    /// The rectangle has its size along the axis.
    virtual void Arrange(Axis /*axis*/) {}

    /// Draws under the rectangle's children, and `PaintOver` over them. Neither may change the scene.
    virtual void Paint(Painter& /*painter*/) {}
    virtual void PaintOver(Painter& /*painter*/) {}

private:
    friend class Rectangle;

    Rectangle& FindRect() const;

    mutable Ref<Rectangle> _rectangle;
    ListenerId _beforeDraw = ListenerId::None;
};

/// Every `T` on the object and under it, also on inactive objects, parents first.
template <class T>
std::vector<Ref<T>> FindAll(const SceneObject& object) {
    std::vector<Ref<T>> found;
    const auto visit = [&found](const auto& self, const SceneObject& next) -> void {
        if (T* component = ComponentOf<T>(next)) {
            found.emplace_back(component);
        }
        for (const auto& child : next.Children()) {
            self(self, *child);
        }
    };
    visit(visit, object);
    return found;
}

/// The nearest `T` on the object or above it, or null.
template <class T>
T* FindAbove(const SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (T* component = ComponentOf<T>(*object)) {
            return component;
        }
    }
    return nullptr;
}

} // namespace Host::Ui
