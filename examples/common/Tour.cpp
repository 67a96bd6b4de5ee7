/*
 * Drives the engine frame by frame for a scripted player and writes the screen to PNG files. The
 * base driver is given the same engine's `Frame`, so presses, waits and pictures all act on one
 * running game.
 */
#include "examples/common/Tour.h"

#include <host/core/Format.h>

#include <cstdio>
#include <thread>

namespace Examples {
namespace {

constexpr Host::Seconds Patience{30};
constexpr std::chrono::milliseconds FramePause{2};

} // namespace

Tour::Tour(Host::Engine& engine, std::shared_ptr<Backends::SdlGraphics> graphics, Host::Ui::Color background,
           std::filesystem::path folder, Host::ScreenSize screen)
    : UiDriver([&engine] { engine.Frame(); }),
      _engine(engine),
      _picture(std::move(graphics), screen),
      _background(background),
      _folder(std::move(folder)) {
    // Creates missing parents too, and accepts a folder that exists.
    std::filesystem::create_directories(_folder);
    _engine.SetScreenSize(screen);
}

void Tour::WaitFor(const std::string& what, const std::function<bool()>& done) {
    const auto deadline = Host::Clock::Uptime() + Patience;
    // A frame runs before the first check, so that the game can react to what was just pressed.
    // The deadline is looked at only after `done` has failed.
    for (_engine.Frame(); !done(); _engine.Frame()) {
        if (Host::Clock::Uptime() > deadline) {
            throw std::runtime_error("The tour waited in vain for " + what);
        }
        std::this_thread::sleep_for(FramePause);
    }
}

void Tour::WaitForDialog(const std::string& dialog) {
    WaitFor(dialog, [&] { return IsShown(dialog); });
}

void Tour::WaitForText(const std::string& dialog, const std::string& field, const std::string& text) {
    WaitFor(Host::Format("\"{0}\" in {1}.{2}", text, dialog, field),
            [&] { return IsShown(dialog, field) && TextOf(dialog, field).find(text) != std::string::npos; });
}

void Tour::Step(const std::string& name, std::string_view caption) {
    // The name is taken before the picture is drawn, so it stays taken even if drawing or saving
    // raises.
    if (!_names.insert(name).second) {
        throw std::logic_error("The tour has a picture named " + name + " already.");
    }
    const auto file = name + ".png";
    _picture.Draw(_engine.Frame(), _background);
    _picture.SavePng(_folder / file);
    std::puts(Host::Format("{0:<40}{1}", file, caption).c_str());
    // Shows the line at once, even when the output goes to a pipe.
    std::fflush(stdout);
}

void Tour::Note(std::string_view caption) {
    std::puts(Host::Format("{0:<40}{1}", "", caption).c_str());
    std::fflush(stdout);
}

} // namespace Examples
