#pragma once

#include <host/ui/Geometry.h>

namespace Host::Ui {

enum class PointerAction {
    Down,
    Move,
    Up,
    /// The press ended without being a click: the system took the touch, or the window lost the focus.
    Cancel,
    Wheel,
};

/// What the one pointer did: the mouse with its first button, or the first finger.
struct PointerEvent {
    PointerAction Action = PointerAction::Move;
    /// In screen pixels from the top left corner.
    Vector2 Position{};
    /// Notches of the wheel. A positive number scrolls towards the end of the content.
    float WheelSteps = 0;
};

} // namespace Host::Ui
