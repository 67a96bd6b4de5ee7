#include <host/core/Engine.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Preferences.h>
#include <host/core/Static.h>
#include <host/json/Json.h>

namespace Host::Preferences {
namespace {

/// The saved preferences, or none when nothing was saved yet. Raises when they cannot be read.
Dictionary<std::string> ReadSaved() {
    const auto saved = Engine::Ports().System->ReadPreferences();
    return saved ? Json::ReadFields<Dictionary<std::string>>(*saved) : Dictionary<std::string>();
}

struct State {
    State() {
        IsRead = RunLoggingErrors("Preferences.Load", [this] { Values = ReadSaved(); });
    }

    /// Puts this run's values over the saved ones, if these could not be read when the run began. Tells whether
    /// `Values` now holds the saved preferences, so that a save keeps what it does not know of.
    bool CatchUpWithTheSaved() {
        if (IsRead) {
            return true;
        }
        Dictionary<std::string> saved;
        try {
            saved = ReadSaved();
        } catch (...) {
            Log::Error(
                Format("Preferences.Save | the saved preferences cannot be read, so they are kept and nothing is "
                       "saved: {0}",
                       Describe(std::current_exception())));
            return false;
        }
        for (const auto& [key, value] : Values) {
            saved.Set(key, value);
        }
        Values = std::move(saved);
        IsRead = true;
        return true;
    }

    Dictionary<std::string> Values;
    bool IsRead = false;
};

} // namespace

Text Get(std::string_view key) {
    const auto* value = Static<State>().Values.Find(key);
    return value ? Text(*value) : std::nullopt;
}

void Set(std::string_view key, std::string value) {
    Static<State>().Values.Set(key, std::move(value));
}

void Save() {
    auto& state = Static<State>();
    if (state.CatchUpWithTheSaved()) {
        RunLoggingErrors("Preferences.Save",
                         [&] { Engine::Ports().System->WritePreferences(Json::WriteGeneral(state.Values)); });
    }
}

} // namespace Host::Preferences
