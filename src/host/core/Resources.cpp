#include <host/core/Engine.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Resources.h>

#include <algorithm>

namespace Host::Resources {

Text Read(std::string_view file) {
    const auto leadsAstray = [](std::string_view segment) {
        return segment.empty() || segment == ".." || segment.find('\0') != std::string_view::npos;
    };
    if (std::ranges::any_of(Split(file, '/'), leadsAstray)) {
        return std::nullopt;
    }
    try {
        return Engine::Ports().System->ReadAsset(file);
    } catch (...) {
        // A game that misses an asset goes on without it, so one that is there but cannot be read does the same.
        Log::Error(Format("Resources.Read:exception | {0} cannot be read and counts as missing: {1}", file,
                          MessageOf(std::current_exception())));
        return std::nullopt;
    }
}

} // namespace Host::Resources
