#include "examples/common/Tour.h"

#include <host/core/Format.h>

#include <cstdio>
#include <thread>

namespace Examples {
namespace {

constexpr Host::ScreenSize Screen{1080, 1920};
constexpr Host::Seconds Patience{30};
constexpr std::chrono::milliseconds FramePause{2};

} // namespace

Tour::Tour(Host::Engine& engine, std::shared_ptr<Backends::SdlGraphics> graphics, Host::Ui::Color background,
           std::filesystem::path folder)
    : UiDriver([&engine] { engine.Frame(); }),
      _engine(engine),
      _picture(std::move(graphics), Screen),
      _background(background),
      _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
    _engine.SetScreenSize(Screen);
}

void Tour::WaitFor(const std::string& what, const std::function<bool()>& done) {
    const auto deadline = Host::Clock::Uptime() + Patience;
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

void Tour::Step(std::string_view name, std::string_view caption) {
    const auto file = Host::Format("{0:02}-{1}.png", ++_steps, name);
    _picture.Draw(_engine.Frame(), _background);
    _picture.SavePng(_folder / file);
    std::puts(Host::Format("{0:<28}{1}", file, caption).c_str());
    std::fflush(stdout);
}

} // namespace Examples
