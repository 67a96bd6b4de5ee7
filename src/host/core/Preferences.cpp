#include <host/core/Engine.h>
#include <host/core/Preferences.h>
#include <host/core/Static.h>
#include <host/json/Json.h>

namespace Host::Preferences {
namespace {

struct State {
    State() {
        RunLoggingErrors("Preferences.Load", [this] {
            if (const auto saved = Engine::Ports().System->ReadPreferences()) {
                Values = Json::ReadFields<Dictionary<std::string>>(*saved);
            }
        });
    }

    Dictionary<std::string> Values;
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
    RunLoggingErrors("Preferences.Save",
                     [] { Engine::Ports().System->WritePreferences(Json::WriteGeneral(Static<State>().Values)); });
}

} // namespace Host::Preferences
