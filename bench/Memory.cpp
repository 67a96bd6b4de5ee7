// The heap of a game that stands still, and of one that keeps buying.

#include "bench/HeapMeter.h"
#include "bench/Shop.h"
#include "bench/Subjects.h"
#include "bench/Tape.h"

#include <cinttypes>
#include <cstdio>

namespace Bench {
namespace {

constexpr int SettlingFrames = 10;
constexpr int IdleFrames = 600;
constexpr int FewPurchases = 100;
constexpr int ManyPurchases = 1000;

/// Of the worst frame.
std::int64_t IdleAllocations() {
    Shop shop(std::make_shared<Tape>());
    shop.Begin();
    shop.Game.RunFrames(SettlingFrames);

    std::int64_t most = 0;
    for (int frame = 0; frame < IdleFrames; ++frame) {
        // A new meter for each frame starts from zero, so `most` is the count of the worst single
        // frame and not a sum.
        const HeapMeter heap;
        shop.Game.RunFrames();
        most = std::max(most, heap.Allocations.load());
    }
    return most;
}

struct Held {
    std::int64_t AfterFew = 0;
    std::int64_t AfterMany = 0;
};

// Both figures count from the same meter, which starts once the shop exists. The second call adds
// 900 purchases to the first 100, and the braces guarantee that the calls run from left to right.
Held KeepBuying(const std::shared_ptr<Tape>& tape) {
    Shop shop(tape);
    const HeapMeter heap;
    const auto heldAfter = [&](int purchases) {
        for (int purchase = 0; purchase < purchases; ++purchase) {
            shop.Buy();
        }
        shop.Game.RunFrames(SettlingFrames);
        return heap.HeldBytes.load();
    };
    return {heldAfter(FewPurchases), heldAfter(ManyPurchases - FewPurchases)};
}

} // namespace

Figures MeasureMemory() {
    const auto tape = std::make_shared<Tape>();
    AllowEndlessPurchases(tape->Service);
    // A rehearsal whose figures are dropped: what the process allocates once and then keeps is
    // already there when the second run is measured.
    KeepBuying(tape);
    tape->Rewind();
    const auto held = KeepBuying(tape);
    std::printf("Heap held since before the first purchase: %" PRId64 " bytes after %d, %" PRId64 " after %d\n",
                held.AfterFew, FewPurchases, held.AfterMany, ManyPurchases);
    // The meter of KeepBuying is gone by now, so those of IdleAllocations can take its place.
    return {{"idle_allocations", static_cast<double>(IdleAllocations())},
            {"heap_growth_bytes", static_cast<double>(held.AfterMany - held.AfterFew)}};
}

} // namespace Bench
