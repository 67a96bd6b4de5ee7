#pragma once

#include "examples/shop/ShopScreen.h"
#include "sandbox/https/ServiceServer.h"

#include <host/core/Engine.h>

namespace Shop {

/// Everything outside the game, played on this machine, and no part of a real game: the payment service over HTTPS,
/// the store plug-in in a Java VM, and the platform's pages. A page that the game opens takes effect at once, as if
/// the player had charged points or registered a card there, and no browser opens.
class SandboxWorld {
public:
    /// The service keeps the device's time, so that the dates in the dialogs are today's. The player has 1,000 points.
    SandboxWorld();

    /// The keys that the sandbox's plug-in and service accept.
    StoreKeys Keys();

    /// Adds the web and Java ports, and wraps the system port so that it reads the service's link table and opens the
    /// service's pages in place of the browser.
    Host::Ports OpenPorts(Host::Ports ports);

    /// Shows what the service knows of the player, in a strip at the foot of the screen.
    static void ShowPlayer(SandboxWorld& world);

    /// The state behind the service, to be read or changed while no request is handled.
    Sandbox::ServiceServer& Service() { return _server; }

private:
    Sandbox::ServiceServer _server;
};

} // namespace Shop
