#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

// All times are milliseconds of the wall clock.
namespace Bench {

using Samples = std::vector<double>;

template <class Work>
double TimeOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// By nearest rank, so the 99th percentile of fewer than 100 samples is the largest.
inline double Percentile(Samples samples, double percent) {
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(std::ceil(percent * static_cast<double>(samples.size()) / 100)) - 1);
}

inline double Median(Samples samples) {
    return Percentile(std::move(samples), 50);
}

struct Comparison {
    double Ratio() const { return Subject / Baseline; }

    double Subject = 0;
    double Baseline = 0;
};

/// Gives the median of each side. They take turns, also at going first, so that other load falls on both alike.
inline Comparison Compare(int rounds, const std::function<double()>& subject, const std::function<double()>& baseline) {
    Samples subjects;
    Samples baselines;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            subjects.push_back(subject());
            baselines.push_back(baseline());
        } else {
            baselines.push_back(baseline());
            subjects.push_back(subject());
        }
    }
    return {Median(subjects), Median(baselines)};
}

} // namespace Bench
