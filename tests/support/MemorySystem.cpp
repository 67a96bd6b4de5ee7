/*
 * Plays the device from plain members: the time is the start plus the uptime, assets come from the
 * test's tables before the disk, and log lines gather in a list. The log alone is behind a mutex,
 * so lines may come from several threads at once.
 */
#include "tests/support/MemorySystem.h"

#include <host/core/Action.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Testing {

std::vector<std::string> MemorySystem::Logged() const {
    const std::scoped_lock lock(_logMutex);
    std::vector<std::string> lines;
    for (const auto& entry : _log) {
        lines.push_back(entry.second);
    }
    return lines;
}

std::vector<std::string> MemorySystem::Logged(Host::LogLevel level) const {
    const std::scoped_lock lock(_logMutex);
    std::vector<std::string> lines;
    for (const auto& [lineLevel, line] : _log) {
        if (lineLevel == level) {
            lines.push_back(line);
        }
    }
    return lines;
}

void MemorySystem::ClearLog() {
    const std::scoped_lock lock(_logMutex);
    _log.clear();
}

Host::Instant MemorySystem::Now() {
    // Rounds to the nearest millisecond and not down, so an uptime a hair short of 16 ms counts as
    // 16.
    return StartTime + std::chrono::round<std::chrono::milliseconds>(_uptime);
}

Host::Text MemorySystem::ReadAsset(std::string_view file) {
    // Comes first, so a file listed here raises even when Assets holds a replacement for it.
    if (UnreadableAssets.contains(file)) {
        throw std::filesystem::filesystem_error("cannot open", file,
                                                std::make_error_code(std::errc::permission_denied));
    }
    if (const auto replaced = Assets.find(file); replaced != Assets.end()) {
        return replaced->second;
    }
    const std::ifstream stream(STORE_SDK_ASSET_DIR "/" + std::string(file), std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void MemorySystem::Log(Host::LogLevel level, std::string_view line) {
    const std::scoped_lock lock(_logMutex);
    _log.emplace_back(level, line);
}

void MemorySystem::OpenUrl(const std::string& url) {
    // Runs before the URL is recorded, since an exception from here has to skip the next line.
    Host::CallIfSet(Browser, url);
    OpenedUrls.push_back(url);
}

} // namespace Testing
