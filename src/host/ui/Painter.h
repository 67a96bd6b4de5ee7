#pragma once

#include <host/ui/DrawList.h>
#include <host/ui/Rectangle.h>

#include <span>
#include <string>

namespace Host::Ui {

/// A part of the screen where a rectangle stops the pointer.
struct HitArea {
    Ref<Rectangle> Owner;
    Box Area;
};

/// Fills a draw list. Widgets hand it shapes in the units of their own rectangle, and it leaves out what cannot be
/// seen. It keeps its memory from one picture to the next.
class Painter {
public:
    struct View {
        Rectangle* Owner = nullptr;
        Transform ToScreen;
        Box Clip;
    };

    void Draw(DrawRectangle rectangle);
    void Draw(DrawImage image);
    void Draw(DrawText text);
    void Draw(std::span<const Vertex> triangles);

    /// The pointer stops at this rectangle, and reaches nothing that was painted before.
    void CatchPointer();
    /// The rectangle's children show only inside it.
    void ClipChildren() { _view.Clip = VisibleBox(); }

    const View& CurrentView() const { return _view; }
    void SetView(const View& view) { _view = view; }

    void Begin();
    void End();
    const DrawList& List() const { return _list; }
    /// Back to front.
    const std::vector<HitArea>& HitAreas() const { return _hitAreas; }

private:
    Box VisibleBox() const { return _view.Clip.Intersection(_view.ToScreen.Apply(_view.Owner->Bounds())); }
    bool IsVisible(const Box& area) const { return !_view.Clip.Intersection(area).IsEmpty(); }

    View _view;
    DrawList _list;
    std::vector<HitArea> _hitAreas;
    /// The list's texts, one after the other, so that it outlives the widgets that they came from.
    std::string _texts;
};

} // namespace Host::Ui
