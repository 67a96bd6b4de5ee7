#pragma once

#include <host/core/SystemPort.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Testing {

/// A device in memory, whose clock moves only when it is told to. It outlives an engine, as a device outlives a run.
class MemorySystem : public Host::SystemPort {
public:
    void Advance(Host::Seconds duration) { _uptime += duration; }

    /// The lines logged so far: all of them, or those of one level.
    std::vector<std::string> Logged() const;
    std::vector<std::string> Logged(Host::LogLevel level) const;
    void ClearLog();

    const Host::SystemFacts& Facts() const override { return Device; }
    Host::Instant Now() override;
    std::chrono::seconds UtcOffsetAt(Host::Instant) override { return UtcOffset; }
    Host::Seconds Uptime() override { return _uptime; }
    Host::Text ReadAsset(std::string_view file) override;
    Host::Text ReadPreferences() override { return SavedPreferences; }
    void WritePreferences(std::string_view bytes) override { SavedPreferences = bytes; }
    void Log(Host::LogLevel level, std::string_view line) override;
    void OpenUrl(const std::string& url) override;

    Host::SystemFacts Device{.ApplicationId = "test.game",
                             .ApplicationVersion = "1.2.3",
                             .CommandLine = {"game"},
                             .DeviceModel = "Test device",
                             .OperatingSystem = "Test system",
                             .Language = Host::SystemLanguage::Japanese};
    /// The time of day when the clock has not moved yet: noon of 2024/1/31 in Japan.
    Host::Instant StartTime = std::chrono::sys_days(std::chrono::year(2024) / 1 / 31) + std::chrono::hours(3);
    std::chrono::seconds UtcOffset = std::chrono::hours(9);

    /// Files that take the place of the project's own assets. An absent one hides the asset.
    std::map<std::string, Host::Text, std::less<>> Assets;
    /// Files that are there but cannot be read: reading one raises, as it does on a device.
    std::set<std::string, std::less<>> UnreadableAssets;
    Host::Text SavedPreferences;

    std::vector<std::string> OpenedUrls;
    /// Stands for the browser. It may raise, and the URL then does not count as opened.
    std::function<void(const std::string&)> Browser;

private:
    Host::Seconds _uptime{};
    mutable std::mutex _logMutex;
    std::vector<std::pair<Host::LogLevel, std::string>> _log;
};

} // namespace Testing
