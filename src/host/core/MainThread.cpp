#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/MainThread.h>
#include <host/core/Scene.h>

#include <mutex>
#include <vector>

namespace Host {

struct MainThread::Queue {
    std::vector<Action<>> Take() {
        const std::scoped_lock lock(Mutex);
        return std::exchange(Actions, {});
    }

    std::mutex Mutex;
    std::vector<Action<>> Actions;
    bool IsClosed = false;
};

MainThread MainThread::Open() {
    MainThread thread;
    thread._queue = std::make_shared<Queue>();
    return thread;
}

void MainThread::Post(Action<> action) const {
    if (!_queue || !action) {
        return;
    }
    const std::scoped_lock lock(_queue->Mutex);
    if (!_queue->IsClosed) {
        _queue->Actions.push_back(std::move(action));
    }
}

void MainThread::RunPosted() const {
    for (const auto& action : _queue->Take()) {
        RunLoggingErrors("MainThread.Post", action);
    }
}

void MainThread::Close() const {
    {
        const std::scoped_lock lock(_queue->Mutex);
        _queue->IsClosed = true;
    }
    _queue->Take();
}

void PostMessage(std::string objectPath, std::string method, std::string text) {
    MainThread::Current().Post([path = std::move(objectPath), method = std::move(method), text = std::move(text)] {
        const auto object = Scene::Find(path);
        if (!object || !object->Deliver(method, text)) {
            Log::Warning(Format("Host.PostMessage | no receiver for {0}.{1}", path, method));
        }
    });
}

} // namespace Host
