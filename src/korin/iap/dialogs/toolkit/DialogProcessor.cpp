#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/iap/dialogs/toolkit/DialogProcessor.h>

#include <map>

namespace Korin::Games::Sdk::Tessera::Ui {

struct DialogProcessor::State {
    std::map<Host::ListenerId, Host::Action<Host::SceneObject&>> Subscribers;
    std::uint64_t LastId = 0;
};

Host::ListenerId DialogProcessor::Subscribe(Host::Action<Host::SceneObject&> subscriber) {
    auto& state = Host::Static<State>();
    return state.Subscribers.emplace(Host::ListenerId{++state.LastId}, std::move(subscriber)).first->first;
}

void DialogProcessor::Unsubscribe(Host::ListenerId subscriber) {
    Host::Static<State>().Subscribers.erase(subscriber);
}

void DialogProcessor::Publish(Host::SceneObject& dialogObject) {
    const auto subscribers = Host::Static<State>().Subscribers;
    for (const auto& [id, subscriber] : subscribers) {
        try {
            Host::CallIfSet(subscriber, dialogObject);
        } catch (...) {
            Host::Log::Error(Host::Format("DialogProcessor.Publish:callbackException | {0}",
                                          Host::Describe(std::current_exception())));
        }
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui
