#include <backends/posix/PosixSystem.h>
#include <host/core/Crypto.h>
#include <host/core/Format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>

namespace Backends {
namespace {

namespace Files = std::filesystem;

[[noreturn]] void RaiseLastError(const char* what, const Files::path& path) {
    throw Files::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

/// Closes the file when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
    }

    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

/// The whole of one file, or absent when there is none. All is read from the file that was opened, so a save that
/// renames another file over it meanwhile changes nothing of what this read sees. Anything but a plain file, such as a
/// pipe that would never end, is refused.
std::optional<std::string> ReadFileIfThere(const Files::path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (file.Get() < 0) {
        RaiseLastError("cannot open", path);
    }
    struct stat facts{};
    if (fstat(file.Get(), &facts) != 0) {
        RaiseLastError("cannot read", path);
    }
    if (!S_ISREG(facts.st_mode)) {
        throw Files::filesystem_error("not a plain file", path, std::make_error_code(std::errc::invalid_argument));
    }
    // The size only spares copying: the file is read to its end, however much it grew since.
    std::string bytes(static_cast<std::size_t>(facts.st_size) + 1, '\0');
    std::size_t end = 0;
    for (;;) {
        if (end == bytes.size()) {
            bytes.resize(2 * bytes.size());
        }
        const ssize_t got = read(file.Get(), bytes.data() + end, bytes.size() - end);
        if (got == 0) {
            break;
        }
        if (got < 0 && errno != EINTR) {
            RaiseLastError("cannot read", path);
        }
        end += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    bytes.resize(end);
    return bytes;
}

void WriteAll(const Descriptor& file, std::string_view bytes, const Files::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            RaiseLastError("cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
    }
}

void Sync(const Descriptor& file, const Files::path& path) {
    if (file.Get() < 0 || fsync(file.Get()) != 0) {
        RaiseLastError("cannot sync", path);
    }
}

/// Puts `bytes` in the place of `path`'s at once, and for good: a kill, or a power cut once this has returned, leaves
/// the old bytes or the new, and so do several processes that do this at once.
void ReplaceFileDurably(const Files::path& path, std::string_view bytes) {
    const auto folder = Files::absolute(path).parent_path();
    Files::create_directories(folder);
    // A name of its own, in the same folder so that the rename stays on one disk. The file is made here and now, so
    // that no other save shares it, and nothing planted under its name can send the bytes elsewhere.
    const auto draft = Files::path(path) += Host::Format(".{0}.new", Host::NewGuid());
    const Descriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        RaiseLastError("cannot create", draft);
    }
    try {
        // The new bytes are whole on the disk before they take the old ones' name.
        WriteAll(file, bytes, draft);
        Sync(file, draft);
        if (std::rename(draft.c_str(), path.c_str()) != 0) {
            RaiseLastError("cannot rename", draft);
        }
    } catch (...) {
        unlink(draft.c_str());
        throw;
    }
    // Until the folder is synced, a power cut may bring the old name back.
    Sync(Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), folder);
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
            return ReadFileIfThere(folder / file);
        }
    }
    return std::nullopt;
}

Host::Text PosixSystem::ReadPreferences() {
    return _settings.PreferencesFile.empty() ? std::nullopt : ReadFileIfThere(_settings.PreferencesFile);
}

void PosixSystem::WritePreferences(std::string_view bytes) {
    const auto& path = _settings.PreferencesFile;
    if (path.empty()) {
        return;
    }
    ReplaceFileDurably(path, bytes);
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
