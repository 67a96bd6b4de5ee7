#pragma once

#include <filesystem>
#include <string_view>

namespace Testing {

/// The folder `name` beside the test program, made if it is not there: pictures that a test draws land in the build
/// tree wherever the program is run from.
inline std::filesystem::path PictureFolder(std::string_view name) {
    auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace Testing
