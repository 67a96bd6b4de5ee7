// The frames of a purchase at 60 a second, over real TLS and with real waiting. The sandbox runs on other threads, and
// nothing is drawn.

#include "bench/Shop.h"
#include "bench/Subjects.h"
#include "bench/Timing.h"
#include "sandbox/https/ServiceServer.h"

#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/SdlHandle.h>

#include <SDL_image.h>

#include <cstdio>
#include <thread>

namespace Bench {
namespace {

constexpr int FreshGames = 5;
constexpr int Rounds = 7;
constexpr std::chrono::milliseconds SlowAnswer{200};

/// The sandbox draws its banners as SVG, which is cheap until it is drawn. A real service sends pixels.
std::string AsPng(std::string_view svg) {
    const auto texture = Backends::DecodeImage(svg);
    auto bitmap = texture->Rasterize(texture->Width(), texture->Height());
    const auto surface =
        Backends::Own(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Pixels.data(), bitmap.Width, bitmap.Height, 32,
                                                         bitmap.Width * 4, SDL_PIXELFORMAT_RGBA32),
                      "Cannot make a banner");
    std::string png(bitmap.Pixels.size(), '\0');
    SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    IMG_SavePNG_RW(surface.get(), stream, 0);
    png.resize(SDL_RWtell(stream));
    SDL_RWclose(stream);
    return png;
}

Samples FramesOfPurchase(Shop& shop) {
    Samples frames;
    shop.Game.RunFrame = [&] {
        std::this_thread::sleep_for(Testing::MemoryGame::FrameTime);
        frames.push_back(TimeOf([&] { shop.Game.RunFrames(); }));
    };
    shop.Buy();
    shop.Game.RunFrame = nullptr;
    return frames;
}

} // namespace

Figures MeasureFrames() {
    Sandbox::ServiceServer server;
    server.With([](Sandbox::PaymentService& service) {
        service.Credentials = {};
        AllowEndlessPurchases(service);
        for (auto& coupon : service.Catalogue.Coupons) {
            coupon.Banner = AsPng(coupon.Banner);
        }
    });

    std::optional<Shop> shop;
    Samples first;
    Samples later;
    for (int game = 0; game < FreshGames; ++game) {
        shop.emplace(std::make_shared<Backends::CurlHttp>(server.Https().ClientSettings()));
        first.push_back(std::ranges::max(FramesOfPurchase(*shop)));
        later.push_back(std::ranges::max(FramesOfPurchase(*shop)));
    }
    std::printf("Heaviest frame of a game's first purchase: %.2f ms (%.2f ms in a cold process)\n", Median(first),
                first.front());
    std::printf("Heaviest frame of a later purchase: %.2f ms\n", Median(later));

    // The percentile is taken over all frames of the purchases of each kind. Taken for each purchase alone, it would be
    // the heaviest of a prompt purchase's few dozen frames against a lesser one of a slow purchase's hundreds.
    Samples slow;
    Samples prompt;
    Samples heaviestWhenSlow;
    const auto buy = [&](Host::Seconds delay, Samples& into) {
        for (const auto& host : Sandbox::HostNames()) {
            server.Https().Delay(host, delay);
        }
        const auto frames = FramesOfPurchase(*shop);
        into.insert(into.end(), frames.begin(), frames.end());
        return frames;
    };
    for (int round = 0; round < Rounds; ++round) {
        // They take turns at going first, so that other load falls on both alike.
        if (round % 2 == 1) {
            buy({}, prompt);
        }
        const auto frames = buy(SlowAnswer, slow);
        heaviestWhenSlow.push_back(std::ranges::max(frames));
        if (round % 2 == 0) {
            buy({}, prompt);
        }
    }
    const Comparison times{Percentile(slow, 99), Percentile(prompt, 99)};
    std::printf("99th-percentile frame of %d purchases: %.2f ms with slow answers (%zu frames, heaviest %.2f), %.2f ms "
                "with prompt ones (%zu frames)\n",
                Rounds, times.Subject, slow.size(), Median(heaviestWhenSlow), times.Baseline, prompt.size());
    return {{"stall_ratio", times.Ratio()}};
}

} // namespace Bench
