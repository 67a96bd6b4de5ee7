#pragma once

#include "tests/driver/UiDriver.h"

#include <backends/sdl/SdlPicture.h>
#include <host/core/Engine.h>

namespace Examples {

/// Plays a game with no display, and keeps a picture of each step. Whatever goes wrong raises.
class Tour : public Testing::UiDriver {
public:
    Tour(Host::Engine& engine, std::shared_ptr<Backends::SdlGraphics> graphics, Host::Ui::Color background,
         std::filesystem::path folder);

    /// Runs frames, in real time, until `done` holds. `what` names it if it never does.
    void WaitFor(const std::string& what, const std::function<bool()>& done);
    void WaitForDialog(const std::string& dialog);
    /// Waits until the field's text contains `text`.
    void WaitForText(const std::string& dialog, const std::string& field, const std::string& text);

    /// Saves the screen as "<step number>-<name>.png", and prints the step.
    void Step(std::string_view name, std::string_view caption);

private:
    Host::Engine& _engine;
    Backends::SdlPicture _picture;
    Host::Ui::Color _background;
    std::filesystem::path _folder;
    int _steps = 0;
};

} // namespace Examples
