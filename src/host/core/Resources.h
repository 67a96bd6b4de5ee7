#pragma once

#include <host/core/Static.h>
#include <host/core/Text.h>

#include <map>
#include <memory>
#include <string>

/// The files that ship with the game, named by their path below the asset folder: "KORIN/Links/ProdLinks.json".
/// Main thread only.
namespace Host::Resources {

/// The file's bytes. Absent when there is no such file, or the path would leave the asset folder, or the file cannot
/// be read, which is logged.
Text Read(std::string_view file);

/// The file as a `T`, made by `parse` from its bytes on first use and then kept for as long as the engine runs. Null
/// when there is no such file; an error of `parse` reaches the caller. Neither outcome is kept.
template <class T, class Parse>
std::shared_ptr<const T> Load(const std::string& file, Parse&& parse) {
    auto& loaded = Static<std::map<std::string, std::shared_ptr<const T>>>();
    if (const auto known = loaded.find(file); known != loaded.end()) {
        return known->second;
    }
    const auto bytes = Read(file);
    if (!bytes) {
        return nullptr;
    }
    auto resource = std::make_shared<const T>(parse(*bytes));
    return loaded[file] = std::move(resource);
}

} // namespace Host::Resources
