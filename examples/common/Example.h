#pragma once

#include "examples/common/Tour.h"

#include <host/core/Engine.h>

namespace Examples {

/// What sets one example game apart from the others.
struct Example {
    std::string Title;
    /// Searched before the library's own assets.
    std::filesystem::path AssetFolder;
    Host::Ui::Color Background;
    /// The game's ports, other than system and graphics.
    std::function<Host::Ports()> OpenPorts;
    /// Builds the first scene.
    Host::Action<Host::Engine&> Start;
    /// Plays the game as a player would, and raises when it does not behave.
    Host::Action<Tour&> PlayTour;
};

/// All of an example's `main`. It opens the game in a window, or with `--tour DIR` plays its tour with no display and
/// saves the pictures there.
int Main(const Example& example, int argc, char** argv);

} // namespace Examples
