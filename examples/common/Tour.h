#pragma once

#include "tests/driver/UiDriver.h"

#include <backends/sdl/SdlPicture.h>
#include <host/core/Engine.h>

#include <set>

namespace Examples {

/// Plays a game with no display, and keeps a picture of each step. Whatever goes wrong raises.
class Tour : public Testing::UiDriver {
public:
    Tour(Host::Engine& engine, std::shared_ptr<Backends::SdlGraphics> graphics, Host::Ui::Color background,
         std::filesystem::path folder, Host::ScreenSize screen);

    /// Runs frames, in real time, until `done` holds. `what` names it if it never does.
    void WaitFor(const std::string& what, const std::function<bool()>& done);
    void WaitForDialog(const std::string& dialog);
    /// Waits until the field's text contains `text`.
    void WaitForText(const std::string& dialog, const std::string& field, const std::string& text);

    /// Saves the screen as "<name>.png", and prints the step. The name is what is on screen, such as "ShowOrderDialog"
    /// or "ShowOrderDialog-coupon"; one that was used already raises, so that no picture replaces another.
    void Step(const std::string& name, std::string_view caption);
    /// Prints a step that has no picture, or one that looks like a picture that was saved before.
    void Note(std::string_view caption);
    bool HasPicture(const std::string& name) const { return _names.contains(name); }

private:
    Host::Engine& _engine;
    Backends::SdlPicture _picture;
    Host::Ui::Color _background;
    std::filesystem::path _folder;
    std::set<std::string> _names;
};

} // namespace Examples
