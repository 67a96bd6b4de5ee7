#pragma once

#include <host/core/Routine.h>
#include <host/core/Scene.h>

namespace Korin::Games::Sdk::Store {

/// Defers a command by one frame, on a scene object that is thrown away afterwards. The object outlives a scene load,
/// so that a game that signs in and moves straight on to its next scene still sends the command and hears its answer.
class ApiCoroutine : public Host::Component {
public:
    static ApiCoroutine& Initialize() {
        auto& runner = Host::Scene::Create("KorinApiCoroutine");
        runner.KeepAcrossSceneLoads();
        return runner.Add<ApiCoroutine>();
    }

    /// Runs `step` on a runner of its own, which goes whether or not `step` raises.
    static void RunNextFrame(Host::Action<> step) {
        auto& runner = Initialize();
        runner.Execution(runner.Guard([&runner, step = std::move(step)] {
            Host::RunLoggingErrors("ApiCoroutine.Coroutine", step);
            runner.Release();
        }));
    }

    static Host::Routine Coroutine(Host::Action<> action) { return Host::Routine::AfterOneFrame(std::move(action)); }
    void Execution(Host::Action<> action) { StartRoutine(Coroutine(std::move(action))); }
    void Release() { Object().Destroy(); }
};

} // namespace Korin::Games::Sdk::Store
