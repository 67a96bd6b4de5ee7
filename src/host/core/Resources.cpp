#include <host/core/Engine.h>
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
    return Engine::Ports().System->ReadAsset(file);
}

} // namespace Host::Resources
