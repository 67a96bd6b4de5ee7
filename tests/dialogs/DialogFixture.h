#pragma once

#include "tests/driver/UiDriver.h"
#include "tests/support/MemoryGame.h"

#include <backends/sdl/SdlGraphics.h>

#include <gmock/gmock.h>

namespace Testing {

/// A game on an upright phone, with the real templates and the real font.
class DialogFixture : public testing::Test, public MemoryGame {
protected:
    DialogFixture() : MemoryGame({.Graphics = std::make_shared<Backends::SdlGraphics>()}) {
        Engine().SetScreenSize({1080, 1920});
    }

    /// An action that adds `name` to `Calls`.
    Host::Action<> Records(std::string name) {
        return [this, name = std::move(name)] { Calls.push_back(name); };
    }

    UiDriver Player{[this] { RunFrames(); }};
    std::vector<std::string> Calls;
};

} // namespace Testing
