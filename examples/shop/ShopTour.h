#pragma once

#include "examples/common/Tour.h"
#include "examples/shop/SandboxWorld.h"

namespace Shop {

/// Buys items and subscriptions as a player would, keeps a picture of every dialog on the way, and raises when an
/// outcome or the player's balance of points is not what the dialogs said it would be.
void PlayTour(Examples::Tour& tour, SandboxWorld& world);

} // namespace Shop
