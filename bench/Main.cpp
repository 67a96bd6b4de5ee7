#include "bench/Subjects.h"

#include <host/core/Dictionary.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

int main(int argc, char** argv) try {
    // Frames come first, so that their first purchase finds the process as cold as a player's does. scripts/bench reads
    // the subjects from here, one to a line.
    // clang-format off
    const Host::Dictionary<Bench::Figures (*)()> subjects{{"frames", Bench::MeasureFrames},
                                                          {"requests", Bench::MeasureRequests},
                                                          {"parsing", Bench::MeasureParsing},
                                                          {"catalogue", Bench::MeasureCatalogue},
                                                          {"memory", Bench::MeasureMemory},
                                                          {"pictures", Bench::MeasurePictures}};
    // clang-format on
    // Not among the subjects that run by default: it needs callgrind around it.
    if (argc == 2 && std::string_view(argv[1]) == "frame-instructions") {
        Bench::MeasureFrameInstructions();
        return 0;
    }
    std::vector<std::string> chosen(argv + 1, argv + argc);
    if (chosen.empty()) {
        for (const auto& subject : subjects) {
            chosen.push_back(subject.first);
        }
    }

    // A wrong name is refused before the others take their minutes to measure.
    for (const auto& name : chosen) {
        if (!subjects.Find(name)) {
            throw std::invalid_argument("There is no subject " + name + ".");
        }
    }

    Bench::Figures figures;
    for (const auto& name : chosen) {
        const auto measured = (*subjects.Find(name))();
        figures.insert(figures.end(), measured.begin(), measured.end());
        std::fflush(stdout);
    }

    std::puts("");
    for (const auto& [name, value] : figures) {
        std::printf("%s %.*f\n", name.c_str(), value == std::round(value) ? 0 : 3, value);
    }
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
