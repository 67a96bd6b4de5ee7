#pragma once

#include <host/core/Event.h>
#include <host/core/Scene.h>

namespace Korin::Games::Sdk::Tessera::Ui {

/// Lets the game see every dialog object right after it is made, before it is filled or shown. Main thread only.
class DialogProcessor {
public:
    /// Functions cannot be compared, so the result stands for the subscriber in `Unsubscribe`.
    static Host::ListenerId Subscribe(Host::Action<Host::SceneObject&> subscriber);
    static void Unsubscribe(Host::ListenerId subscriber);

    /// Calls, in order, those that are subscribed as it starts. An error from one is logged, and the rest still run.
    static void Publish(Host::SceneObject& dialogObject);

private:
    struct State;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
