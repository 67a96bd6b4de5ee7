/*
 * Describes the shop sample to the shared example runner and hands it control. The callbacks
 * capture one world object by reference, so that the ports, the screen with its keys, the strip
 * and the tour all work on the same payment service, which lives until main returns.
 */
#include "examples/common/Example.h"
#include "examples/shop/SandboxWorld.h"
#include "examples/shop/ShopScreen.h"
#include "examples/shop/ShopTour.h"

int main(int argc, char** argv) {
    Shop::SandboxWorld world;
    const Examples::Example example{.Title = "Korin shop sample",
                                    .AssetFolder = EXAMPLE_ASSET_DIR,
                                    .Background = {0x24, 0x1A, 0x16},
                                    .OpenPorts = [&](Host::Ports ports) { return world.OpenPorts(std::move(ports)); },
                                    .Start =
                                        [&](Host::Engine&) {
                                            Shop::ShopScreen::Open(world.Keys());
                                            Shop::SandboxWorld::ShowPlayer(world);
                                        },
                                    .PlayTour = [&](Examples::Tour& tour) { Shop::PlayTour(tour, world); }};
    return Examples::Main(example, argc, argv);
}
