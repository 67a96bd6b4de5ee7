#pragma once

#include <host/ui/Controls.h>

#include <functional>
#include <stdexcept>

namespace Testing {

/// What was asked for is not on the screen, or a player could not press it. The message says why.
struct UiDriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads and presses the running engine's dialogs as a player would.
///
/// A dialog is named by its root object or by a component on it. A field is a path of field names or element ids, such
/// as "_cells[1]._toggle".
class UiDriver {
public:
    explicit UiDriver(std::function<void()> runFrame) : _runFrame(std::move(runFrame)) {}

    static bool IsShown(std::string_view dialog);
    static bool IsShown(std::string_view dialog, std::string_view field);

    /// The field's object, shown or not.
    static Host::SceneObject& Find(std::string_view dialog, std::string_view field);
    /// The first text that the field shows, with its tags.
    static std::string TextOf(std::string_view dialog, std::string_view field);

    /// Scrolls to the control, taps it and runs the frame that delivers the tap. If the screen is out of date, a frame
    /// runs first.
    void Press(std::string_view dialog, std::string_view field);
    void Press(const Host::Ref<Host::Ui::Control>& control);
    /// Opens a dropdown and presses one of its options.
    void Choose(std::string_view dialog, std::string_view field, std::size_t option);

    /// Every control that `Press` would reach now.
    std::vector<Host::Ref<Host::Ui::Control>> Pressable();

private:
    void Settle();

    std::function<void()> _runFrame;
};

} // namespace Testing
