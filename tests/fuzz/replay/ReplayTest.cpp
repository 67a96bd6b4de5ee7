#include "tests/fuzz/targets/FuzzTargets.h"

#include <host/core/DateTime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Fuzzing {
namespace {

/// The fuzzer's findings and a few of its seeds, read again as the fuzzer read them. A failure aborts the program.
TEST(FuzzReplay, EveryKeptInputIsReadOrRefused) {
    FuzzGame game;
    int count = 0;
    for (const char* folder : {"regressions", "corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FUZZ_DIR) / folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream input;
            input << file.rdbuf();
            std::cout << "Reading " << entry.path().filename().string() << std::endl;
            game.Read(input.str());
            ++count;
        }
    }
    EXPECT_GT(count, 10);
}

TEST(FuzzReplay, DatesThatTheFuzzerFoundMalformedAreRefused) {
    const FuzzGame game;
    for (const char* text : {"2024-01-31T23:59:593333333333", "2024/1/31 -T", "2024-1-31-2-"}) {
        EXPECT_FALSE(Host::ParseDateTime(text)) << text;
    }
    EXPECT_TRUE(Host::ParseDateTime("2024-01-31T23:59:59.123456789-09:30"));
}

} // namespace
} // namespace Fuzzing
