#include <backends/posix/PosixSystem.h>
#include <host/core/Format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>

namespace Backends {
namespace {

namespace Files = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

[[noreturn]] void RaiseLastError(const char* what, const Files::path& path) {
    throw Files::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

std::string ReadFile(const Files::path& path) {
    const File file(std::fopen(path.c_str(), "rbe"));
    if (!file) {
        RaiseLastError("cannot open", path);
    }
    std::string bytes(Files::file_size(path), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        RaiseLastError("cannot read", path);
    }
    return bytes;
}

void WriteFileDurably(const Files::path& path, std::string_view bytes) {
    const File file(std::fopen(path.c_str(), "wbe"));
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0) {
        RaiseLastError("cannot write", path);
    }
}

Host::SystemLanguage DetectLanguage() {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && locale.empty()) {
            locale = value;
        }
    }
    if (locale.starts_with("zh")) {
        const bool isTraditional = locale.starts_with("zh_TW") || locale.starts_with("zh_HK");
        return isTraditional ? Host::SystemLanguage::ChineseTraditional : Host::SystemLanguage::ChineseSimplified;
    }
    if (locale.starts_with("ja")) {
        return Host::SystemLanguage::Japanese;
    }
    return locale.starts_with("en") ? Host::SystemLanguage::English : Host::SystemLanguage::Unknown;
}

} // namespace

PosixSystem::PosixSystem(Settings settings) : _settings(std::move(settings)) {
    auto& facts = _settings.Facts;
    utsname machine{};
    uname(&machine);
    if (facts.DeviceModel.empty()) {
        facts.DeviceModel = machine.machine;
    }
    if (facts.OperatingSystem.empty()) {
        facts.OperatingSystem = Host::Format("{0} {1}", machine.sysname, machine.release);
    }
    if (facts.Language == Host::SystemLanguage::Unknown) {
        facts.Language = DetectLanguage();
    }
    tzset();
}

Host::Instant PosixSystem::Now() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds PosixSystem::UtcOffsetAt(Host::Instant instant) {
    const std::time_t time = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    std::tm local{};
    return std::chrono::seconds(localtime_r(&time, &local) ? local.tm_gmtoff : 0);
}

Host::Seconds PosixSystem::Uptime() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

Host::Text PosixSystem::ReadAsset(std::string_view file) {
    for (const auto& folder : _settings.AssetFolders) {
        if (std::error_code ignored; Files::is_regular_file(folder / file, ignored)) {
            return ReadFile(folder / file);
        }
    }
    return std::nullopt;
}

Host::Text PosixSystem::ReadPreferences() {
    return Files::exists(_settings.PreferencesFile) ? Host::Text(ReadFile(_settings.PreferencesFile)) : std::nullopt;
}

void PosixSystem::WritePreferences(std::string_view bytes) {
    const auto& path = _settings.PreferencesFile;
    if (path.empty()) {
        return;
    }
    Files::create_directories(Files::absolute(path).parent_path());
    // The new bytes are whole on the disk before they take the old ones' name.
    const auto draft = Files::path(path) += ".new";
    WriteFileDurably(draft, bytes);
    Files::rename(draft, path);
}

void PosixSystem::Log(Host::LogLevel level, std::string_view line) {
    constexpr std::array labels{"info", "warning", "error"};
    const auto entry = Host::Format("[{0}] {1}\n", labels.at(static_cast<std::size_t>(level)), line);
    std::fwrite(entry.data(), 1, entry.size(), stderr);
}

void PosixSystem::OpenUrl(const std::string& url) {
    auto argument = url;
    const std::array<char*, 3> arguments{_settings.Browser.data(), argument.data(), nullptr};
    pid_t browser = 0;
    if (const int error = posix_spawnp(&browser, arguments[0], nullptr, nullptr, arguments.data(), environ)) {
        throw std::system_error(error, std::generic_category(), "cannot start " + _settings.Browser);
    }
    // Someone has to collect its exit status, and a browser may stay open for hours.
    std::thread([browser] { waitpid(browser, nullptr, 0); }).detach();
}

} // namespace Backends
