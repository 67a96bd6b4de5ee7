#include "tests/simulation/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numeric>

namespace Testing {
namespace {

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::stoull(value) : fallback;
}

std::string ReplayOf(std::uint64_t seed) {
    return "Replay it with SIMULATION_FIRST_SEED=" + std::to_string(seed) + " SIMULATION_SEEDS=1";
}

/// Runs on past a broken promise, so that a long run names every seed that fails. Only the first story is told, since
/// each is thousands of lines long.
void RunSeeds(const std::vector<std::uint64_t>& seeds) {
    std::map<std::string, int> payments;
    std::map<std::string, int> outcomes;
    std::vector<std::uint64_t> failed;
    for (const auto seed : seeds) {
        Simulation simulation(seed);
        try {
            simulation.Run();
        } catch (const std::exception& error) {
            ADD_FAILURE() << (failed.empty() ? Host::Join(simulation.Story(), "\n") + "\n\n" : "") << "Seed " << seed
                          << ": " << error.what() << "\n"
                          << ReplayOf(seed);
            failed.push_back(seed);
        }
        for (const auto& [kind, number] : simulation.Outcomes()) {
            outcomes[kind] += number;
        }
        for (const auto& debit : simulation.Books().Ledger) {
            const bool isByCard = debit.Method == Sandbox::PayMethod::ByCard;
            ++payments[isByCard ? "by card" : debit.CouponId.empty() ? "by points" : "with a coupon"];
        }
    }
    for (const auto& [kind, number] : payments) {
        std::cout << number << " payments " << kind << "\n";
    }
    for (const auto& [kind, number] : outcomes) {
        std::cout << number << " purchases first heard as " << kind << "\n";
    }
    if (!failed.empty()) {
        std::vector<std::string> names;
        std::ranges::transform(failed, std::back_inserter(names), [](auto seed) { return std::to_string(seed); });
        std::cout << failed.size() << " of " << seeds.size() << " seeds failed: " << Host::Join(names, " ") << "\n";
    }
}

TEST(Simulation, TheBooksBalanceWhateverGoesWrong) {
    const auto first = Setting("SIMULATION_FIRST_SEED", 1);
    std::vector<std::uint64_t> seeds(Setting("SIMULATION_SEEDS", 10));
    std::iota(seeds.begin(), seeds.end(), first);
    RunSeeds(seeds);
}

/// Seeds that once found a fault, in the store or in the auditor, run whatever the settings say.
TEST(Simulation, TheBooksBalanceInTheSeedsThatOnceFailed) {
    // After a logout, a fault answered a refused confirmation with {}; a later confirmation took effect, but its answer
    // was lost, so the store rightly delivered the payment again.
    RunSeeds({12006738});
}

} // namespace
} // namespace Testing
