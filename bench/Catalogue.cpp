// A game's start with a large catalogue: connecting, fetching, and the replay of unconsumed purchases.

#include "bench/HeapMeter.h"
#include "bench/Shop.h"
#include "bench/Subjects.h"
#include "bench/Tape.h"
#include "bench/Timing.h"

#include <malloc.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace Bench {
namespace {

using Testing::ShopGame;

constexpr int Rounds = 21;
constexpr int ProductsPerReceipt = 100;

class Start {
public:
    explicit Start(int productCount) : _products(StockItems(_tape->Service, productCount)) {
        for (int index = 0; index < productCount; index += ProductsPerReceipt) {
            const auto& id = _products[index].Id;
            const nlohmann::json data{{"purchaseToken", "purchase-of-" + id}, {"productId", id}, {"quantity", 1}};
            _tape->Service.Receipts.push_back({data["purchaseToken"], "order-of-" + id, id, data.dump()});
        }
        TimePerProduct(); // The rehearsal.
    }

    double TimePerProduct() {
        const auto game = SignedInGame();
        const double time = TimeOf([&] { Run(*game); });
        RequireCleanLog(*game);
        _tape->Rewind();
        return time / static_cast<double>(_products.size());
    }

    double BytesPerProduct() {
        const auto game = SignedInGame();
        const HeapMeter heap;
        Run(*game);
        _tape->Rewind();
        return static_cast<double>(heap.HeldBytes) / static_cast<double>(_products.size());
    }

private:
    std::unique_ptr<ShopGame> SignedInGame() const {
        auto game = std::make_unique<ShopGame>(Host::Ports{.Http = _tape});
        game->SignIn();
        return game;
    }

    void Run(ShopGame& game) const {
        game.Connect();
        ShopGame::Store().FetchProducts(_products);
        if (!game.RunUntil([&] { return game.Pending.size() == _tape->Service.Receipts.size(); }, 1000)) {
            throw std::runtime_error("The unconsumed purchases were not replayed.");
        }
    }

    std::shared_ptr<Tape> _tape = std::make_shared<Tape>();
    std::vector<Host::Purchasing::ProductDefinition> _products;
};

} // namespace

Figures MeasureCatalogue() {
    // From here on the allocator keeps what is freed. Otherwise the small catalogue fits into pages that earlier runs
    // left behind, only the large one waits for new pages from the system, and that is all that the ratio shows.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);

    Start large(10'000);
    Start small(1'000);
    const auto times = Compare(Rounds, [&] { return large.TimePerProduct(); }, [&] { return small.TimePerProduct(); });
    std::printf("Connect, fetch and replay, per product: %.2f us at 10,000, %.2f us at 1,000\n", times.Subject * 1000,
                times.Baseline * 1000);
    return {{"catalogue_growth", times.Ratio()}, {"catalogue_bytes_per_product", std::ceil(large.BytesPerProduct())}};
}

} // namespace Bench
