#pragma once

#include <host/core/SystemPort.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Backends {

/// The system port on a POSIX machine: its clocks and files, the log on standard error, and the desktop's browser.
class PosixSystem : public Host::SystemPort {
public:
    struct Settings {
        /// Searched in order, so a game's own folder can come before the library's and replace some of its files.
        std::vector<std::filesystem::path> AssetFolders{};
        /// Its folder is made when needed. With no file, preferences last for one run.
        std::filesystem::path PreferencesFile{};
        /// The program that is started with a URL as its one argument.
        std::string Browser = "xdg-open";
        /// The game fills in its own facts. Device, system and language are found out unless they are given.
        Host::SystemFacts Facts{};
    };

    explicit PosixSystem(Settings settings);

    const Host::SystemFacts& Facts() const override { return _settings.Facts; }
    Host::Instant Now() override;
    std::chrono::seconds UtcOffsetAt(Host::Instant instant) override;
    Host::Seconds Uptime() override;
    Host::Text ReadAsset(std::string_view file) override;
    Host::Text ReadPreferences() override;
    void WritePreferences(std::string_view bytes) override;
    void Log(Host::LogLevel level, std::string_view line) override;
    void OpenUrl(const std::string& url) override;

private:
    Settings _settings;
};

} // namespace Backends
