#pragma once

#include <host/core/Clock.h>
#include <host/core/Log.h>
#include <host/core/Text.h>

#include <string>
#include <string_view>
#include <vector>

namespace Host {

enum class SystemLanguage { Unknown, English, Japanese, ChineseSimplified, ChineseTraditional };

std::string_view NameOf(SystemLanguage language);

/// What does not change while the game runs.
struct SystemFacts {
    std::string ApplicationId{};
    std::string ApplicationVersion{};
    bool IsDevelopmentBuild = false;
    /// The program itself comes first.
    std::vector<std::string> CommandLine{};
    std::string DeviceModel{};
    std::string OperatingSystem{};
    SystemLanguage Language = SystemLanguage::Unknown;
};

/// The engine's way to the device: clock, files, log and browser. Called on the main thread, except for `Log`.
class SystemPort {
public:
    virtual ~SystemPort() = default;

    virtual const SystemFacts& Facts() const = 0;

    virtual Instant Now() = 0;
    virtual std::chrono::seconds UtcOffsetAt(Instant instant) = 0;
    virtual Seconds Uptime() = 0;

    /// The bytes of a file that ships with the game, or absent. `file` is a relative path that never climbs.
    virtual Text ReadAsset(std::string_view file) = 0;

    /// What `WritePreferences` last wrote, or absent: always one whole save, even while another process saves. Raises
    /// when it is there but cannot be read.
    virtual Text ReadPreferences() = 0;
    /// Replaces the saved bytes all at once: a kill leaves the old ones or the new ones, and so do two processes that
    /// save at the same time. Raises on failure.
    virtual void WritePreferences(std::string_view bytes) = 0;

    /// Called from any thread, one line at a time. It must not raise, or write to the log itself.
    virtual void Log(LogLevel level, std::string_view line) = 0;

    /// Shows an absolute URL in the system browser without waiting for it. Raises when it cannot.
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace Host
