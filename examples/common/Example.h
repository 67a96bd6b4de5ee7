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
    /// Completes the game's ports. It is given the system and graphics ports, and may wrap them.
    std::function<Host::Ports(Host::Ports)> OpenPorts;
    /// Builds the first scene.
    Host::Action<Host::Engine&> Start;
    /// Plays the game as a player would, and raises when it does not behave.
    Host::Action<Tour&> PlayTour;
};

/// All of an example's `main`. It opens the game in a window, or with `--tour DIR [--size WxH]` plays its tour with no
/// display on a screen of that size (1080x1920 unless it is given) and saves the pictures there. Any other command line
/// gets the usage after a line that says what is wrong with it, and the exit status 2.
int Main(const Example& example, int argc, char** argv);

} // namespace Examples
