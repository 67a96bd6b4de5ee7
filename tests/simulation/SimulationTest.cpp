#include "tests/simulation/Simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace Testing {
namespace {

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::stoull(value) : fallback;
}

TEST(Simulation, TheBooksBalanceWhateverGoesWrong) {
    const auto first = Setting("SIMULATION_FIRST_SEED", 1);
    const auto count = Setting("SIMULATION_SEEDS", 30);
    std::map<std::string, int> payments;

    for (auto seed = first; seed < first + count; ++seed) {
        Simulation simulation(seed);
        try {
            simulation.Run();
        } catch (const std::exception& error) {
            FAIL() << Host::Join(simulation.Story(), "\n") << "\n\n"
                   << error.what() << "\nReplay it with SIMULATION_FIRST_SEED=" << seed << " SIMULATION_SEEDS=1";
        }
        for (const auto& debit : simulation.Books().Ledger) {
            const bool isByCard = debit.Method == Sandbox::PayMethod::ByCard;
            ++payments[isByCard ? "by card" : debit.CouponId.empty() ? "by points" : "with a coupon"];
        }
    }
    for (const auto& [kind, number] : payments) {
        std::cout << number << " payments " << kind << "\n";
    }
}

} // namespace
} // namespace Testing
