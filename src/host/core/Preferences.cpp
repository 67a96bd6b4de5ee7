#include <host/core/Engine.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Preferences.h>
#include <host/core/Static.h>
#include <host/json/Json.h>

#include <exception>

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

    /// Puts this run's values over the saved ones, if these could not be read when the run began, so that `Values`
    /// holds all that a save must keep. Gives why they still cannot be read, or null.
    std::exception_ptr CatchUpWithTheSaved() {
        if (IsRead) {
            return nullptr;
        }
        Dictionary<std::string> saved;
        try {
            saved = ReadSaved();
        } catch (...) {
            return std::current_exception();
        }
        for (const auto& [key, value] : Values) {
            saved.Set(key, value);
        }
        Values = std::move(saved);
        IsRead = true;
        return nullptr;
    }

    Dictionary<std::string> Values;
    bool IsRead = false;
};

} // namespace

Text Get(std::string_view key) {
    auto& state = Static<State>();
    if (!state.IsRead && !state.Values.Find(key)) {
        // The saved preferences may hold the key after all. A caller that took it for absent would make a value anew,
        // and a save would put that over the saved one. Why they cannot be read was logged at the start, and a save
        // logs it again.
        state.CatchUpWithTheSaved();
    }
    const auto* value = state.Values.Find(key);
    return value ? Text(*value) : std::nullopt;
}

void Set(std::string_view key, std::string value) {
    Static<State>().Values.Set(key, std::move(value));
}

void Save() {
    auto& state = Static<State>();
    if (const auto why = state.CatchUpWithTheSaved()) {
        Log::Error(Format("Preferences.Save | the saved preferences cannot be read, so they are kept and nothing is "
                          "saved: {0}",
                          Describe(why)));
        return;
    }
    RunLoggingErrors("Preferences.Save",
                     [&] { Engine::Ports().System->WritePreferences(Json::WriteGeneral(state.Values)); });
}

} // namespace Host::Preferences
