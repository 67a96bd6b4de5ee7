// The frames of a purchase at 60 a second, over real TLS and with real waiting. The sandbox runs on other threads, and
// nothing is drawn.

#include "bench/Shop.h"
#include "bench/Subjects.h"
#include "bench/Timing.h"
#include "sandbox/https/ServiceServer.h"

#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/SdlHandle.h>

#include <SDL_image.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <map>
#include <thread>
#include <utility>

namespace Bench {
namespace {

constexpr int FreshGames = 5;
constexpr int Rounds = 7;
constexpr std::chrono::milliseconds SlowAnswer{200};

/// A vector picture drawn once, as a PNG file.
std::string AsPng(std::string_view svg) {
    const auto texture = Backends::DecodeImage(svg);
    auto bitmap = texture->Rasterize(texture->Width(), texture->Height());
    const auto surface =
        Backends::Own(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Pixels.data(), bitmap.Width, bitmap.Height, 32,
                                                         bitmap.Width * 4, SDL_PIXELFORMAT_RGBA32),
                      "Cannot make a banner");
    std::string png(bitmap.Pixels.size(), '\0');
    const auto stream = Backends::Own(SDL_RWFromMem(png.data(), static_cast<int>(png.size())), "Cannot write a banner");
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
        Backends::ThrowSdlError("Cannot encode a banner");
    }
    png.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
    return png;
}

/// Under callgrind, each frame's count is written out with `label`, to be read by scripts/bench.
Samples FramesOfPurchase(Shop& shop, const char* label) {
    Samples frames;
    // Timed for this purchase alone: the game's own frames come back however the purchase ends.
    const auto untimed = std::exchange(shop.Game.RunFrame, [&] {
        std::this_thread::sleep_for(Testing::MemoryGame::FrameTime);
        frames.push_back(TimeOf([&] { shop.Game.RunFrames(); }));
        CALLGRIND_DUMP_STATS_AT(label);
    });
    try {
        shop.Buy();
    } catch (...) {
        shop.Game.RunFrame = untimed;
        throw;
    }
    shop.Game.RunFrame = untimed;
    return frames;
}

/// The banners as the sandbox sends them, or else as pictures of a single pixel, which cost nothing to decode.
void SendBanners(Sandbox::ServiceServer& server, bool areLarge) {
    static const auto tiny = AsPng(R"(<svg viewBox="0 0 1 1"><rect width="1" height="1" fill="#888"/></svg>)");
    static const auto large = [] {
        std::map<std::string, std::string> banners;
        for (const auto& coupon : Sandbox::DemoCatalogue().Coupons) {
            banners[coupon.Id] = coupon.Banner;
        }
        return banners;
    }();
    server.With([areLarge](Sandbox::PaymentService& service) {
        for (auto& coupon : service.Catalogue.Coupons) {
            coupon.Banner = areLarge ? large.at(coupon.Id) : tiny;
        }
    });
}

/// The frames of every purchase that the figures are taken from, each kind apart.
struct Purchases {
    /// Of each fresh game's first purchase, and of its second.
    std::vector<Samples> First;
    std::vector<Samples> Later;
    /// Of purchases whose answers come late, and of prompt ones whose banners cost nothing to decode.
    std::vector<Samples> Slow;
    std::vector<Samples> Prompt;
};

/// Under callgrind, the frames of the games' start are counted apart, as "setup".
Purchases BuyInTurn() {
    Sandbox::ServiceServer server;
    server.With([](Sandbox::PaymentService& service) {
        service.Credentials = {};
        AllowEndlessPurchases(service);
    });
    SendBanners(server, true);

    Purchases purchases;
    std::optional<Shop> shop;
    int started = 0;
    const auto framesOf = [&](const char* label) {
        if (RUNNING_ON_VALGRIND != 0) {
            // Each purchase takes seconds there.
            std::printf("Counting the frames of purchase %d of %d (%s)\n", ++started, 2 * (FreshGames + Rounds), label);
            std::fflush(stdout);
        }
        return FramesOfPurchase(*shop, label);
    };
    for (int game = 0; game < FreshGames; ++game) {
        shop.emplace(std::make_shared<Backends::CurlHttp>(server.Https().ClientSettings()));
        CALLGRIND_DUMP_STATS_AT("setup");
        purchases.First.push_back(framesOf("first"));
        purchases.Later.push_back(framesOf("later"));
    }
    const auto buy = [&](bool isSlow) {
        for (const auto& host : Sandbox::HostNames()) {
            server.Https().Delay(host, isSlow ? SlowAnswer : Host::Seconds{});
        }
        SendBanners(server, isSlow);
        (isSlow ? purchases.Slow : purchases.Prompt).push_back(framesOf(isSlow ? "slow" : "prompt"));
    };
    for (int round = 0; round < Rounds; ++round) {
        // They take turns at going first, so that other load falls on both alike.
        buy(round % 2 == 0);
        buy(round % 2 != 0);
    }
    return purchases;
}

Samples Heaviest(const std::vector<Samples>& purchases) {
    Samples heaviest;
    for (const auto& frames : purchases) {
        heaviest.push_back(std::ranges::max(frames));
    }
    return heaviest;
}

Samples Joined(std::initializer_list<const std::vector<Samples>*> kinds) {
    Samples all;
    for (const auto* purchases : kinds) {
        for (const auto& frames : *purchases) {
            all.insert(all.end(), frames.begin(), frames.end());
        }
    }
    return all;
}

} // namespace

Figures MeasureFrames() {
    const auto purchases = BuyInTurn();
    const auto first = Heaviest(purchases.First);
    std::printf("Heaviest frame of a game's first purchase: %.2f ms (%.2f ms in a cold process)\n", Median(first),
                first.front());
    std::printf("Heaviest frame of a later purchase: %.2f ms\n", Median(Heaviest(purchases.Later)));

    // The percentile is taken over all frames of the purchases of each kind. Taken for each purchase alone, it would be
    // the heaviest of a prompt purchase's few dozen frames against a lesser one of a slow purchase's hundreds. The
    // baseline is a prompt purchase whose banners cost nothing to decode, so that the stalls of decoding count.
    const auto slow = Joined({&purchases.Slow});
    const auto prompt = Joined({&purchases.Prompt});
    const Comparison times{Percentile(slow, 99), Percentile(prompt, 99)};
    std::printf("99th-percentile frame of %d purchases: %.2f ms with slow answers (%zu frames, heaviest %.2f), %.2f ms "
                "with prompt ones and banners of one pixel (%zu frames)\n",
                Rounds, times.Subject, slow.size(), Median(Heaviest(purchases.Slow)), times.Baseline, prompt.size());
    const auto all = Joined({&purchases.First, &purchases.Later, &purchases.Slow});
    std::printf("99th-percentile frame of all %zu frames with real banners: %.2f ms\n", all.size(),
                Percentile(all, 99));
    return {{"heaviest_frame_ms", std::max(Median(first), Median(Heaviest(purchases.Later)))},
            {"p99_frame_ms", Percentile(all, 99)},
            {"stall_ratio", times.Ratio()}};
}

Figures MeasureFrameInstructions() {
    if (RUNNING_ON_VALGRIND == 0) {
        throw std::logic_error("Instructions are counted under callgrind: run scripts/bench instructions.");
    }
    BuyInTurn();
    return {};
}

} // namespace Bench
