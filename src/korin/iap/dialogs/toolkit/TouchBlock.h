#pragma once

#include <host/ui/Canvas.h>
#include <host/ui/Graphic.h>

namespace Korin::Games::Sdk::Tessera::Ui {

/// The sort order that lies `offset` above the base that the game chose. It stops at the ends of the range.
int SortOrderAt(int offset);

/// Keeps the pointer from the game for the length of a purchase. It lies just below the dialogs.
class TouchBlock final : public Host::Component {
public:
    /// Does nothing when a block is up or the game has switched it off. A missing template is logged.
    static void Show();
    static void Hide();

    void Bind(Host::Ui::Fields& fields);

private:
    Host::Ref<Host::Ui::Canvas> _canvas;
    Host::Ref<Host::Ui::Graphic> _mask;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
