#include <host/core/Static.h>
#include <korin/store/ios/MainThreadDispatcher.h>

#include <mutex>
#include <queue>
#include <thread>

namespace Korin::Games::Sdk::Store::Ios {

struct MainThreadDispatcher::State {
    std::recursive_mutex Lock;
    std::queue<Host::Action<>> ExecutionQueue;
    Host::Ref<MainThreadDispatcher> _instance;
    std::thread::id _mainThreadId;
};

void MainThreadDispatcher::Initialize() {
    auto& state = Host::Static<State>();
    const std::scoped_lock lock(state.Lock);
    if (!state._instance) {
        auto* running = Host::Scene::FindRunning<MainThreadDispatcher>();
        state._instance = running ? *running : Host::Scene::Create("MainThreadDispatcher").Add<MainThreadDispatcher>();
    }
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    auto& state = Host::Static<State>();
    const std::scoped_lock lock(state.Lock);
    if (!state._instance) {
        throw Host::InvalidOperationError(
            "MainThreadDispatcher has not been initialized. Please call DozurOvozaSdk.Initialize");
    }
    return *state._instance;
}

bool MainThreadDispatcher::IsMainThread() {
    auto& state = Host::Static<State>();
    const std::scoped_lock lock(state.Lock);
    return state._mainThreadId == std::this_thread::get_id();
}

void MainThreadDispatcher::RunOnMainThread(Host::Action<> action) {
    if (!action) {
        return;
    }
    auto& dispatcher = Instance();
    if (IsMainThread()) {
        action();
    } else {
        dispatcher.Enqueue(std::move(action));
    }
}

void MainThreadDispatcher::Enqueue(Host::Action<> action) {
    auto& state = Host::Static<State>();
    const std::scoped_lock lock(state.Lock);
    state.ExecutionQueue.push(std::move(action));
}

void MainThreadDispatcher::OnCreate() {
    auto& state = Host::Static<State>();
    const std::scoped_lock lock(state.Lock);
    state._mainThreadId = std::this_thread::get_id();
    if (!state._instance) {
        state._instance = *this;
        Object().KeepAcrossSceneLoads();
    }
}

void MainThreadDispatcher::OnUpdate() {
    auto& state = Host::Static<State>();
    const std::scoped_lock lock(state.Lock);
    while (!state.ExecutionQueue.empty()) {
        const auto action = std::move(state.ExecutionQueue.front());
        state.ExecutionQueue.pop();
        Host::RunLoggingErrors("MainThreadDispatcher.Update", action);
    }
}

} // namespace Korin::Games::Sdk::Store::Ios
