// The fuzzer over what reaches the libraries from outside; see tests/fuzz/targets. Run: scripts/fuzz [seconds]
#include "tests/fuzz/targets/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzzing::FuzzGame game;
    game.Read({reinterpret_cast<const char*>(data), size});
    return 0;
}
