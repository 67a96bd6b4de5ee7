#pragma once

#include <cstdint>
#include <random>

namespace Testing {

/// Chance that repeats itself: a seed gives the same throws with every compiler.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : _generator(seed) {}

    int Below(std::size_t limit) { return static_cast<int>(_generator() % limit); }
    bool OneIn(std::size_t throws) { return Below(throws) == 0; }

    template <class Choices>
    auto& Among(Choices& choices) {
        return choices[Below(std::size(choices))];
    }

private:
    std::mt19937_64 _generator;
};

} // namespace Testing
