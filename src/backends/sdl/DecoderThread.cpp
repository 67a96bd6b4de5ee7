#include <backends/sdl/DecoderThread.h>
#include <backends/sdl/ImageDecoder.h>

namespace Backends {

DecoderThread::~DecoderThread() {
    std::unique_lock lock(_state->Mutex);
    _state->IsStopping = true;
    _state->Jobs.clear();
    _state->Wake.notify_one();
    if (!_thread.joinable()) {
        return;
    }
    if (_state->Ended.wait_for(lock, MaxStopWait, [this] { return _state->HasEnded; })) {
        lock.unlock();
        _thread.join();
    } else {
        _thread.detach();
    }
}

void DecoderThread::Decode(std::string bytes, Host::Action<Host::Ui::TextureResult> done) {
    {
        const std::scoped_lock lock(_state->Mutex);
        _state->Jobs.push_back({std::move(bytes), std::move(done)});
        if (!_thread.joinable()) {
            _thread = std::thread([state = _state] { Run(state); });
        }
    }
    _state->Wake.notify_one();
}

void DecoderThread::Run(const std::shared_ptr<State>& state) {
    const auto end = [&](std::unique_lock<std::mutex>& lock) {
        state->HasEnded = true;
        lock.unlock();
        state->Ended.notify_all();
    };
    for (;;) {
        Job job;
        {
            std::unique_lock lock(state->Mutex);
            state->Wake.wait(lock, [&] { return state->IsStopping || !state->Jobs.empty(); });
            if (state->IsStopping) {
                return end(lock);
            }
            job = std::move(state->Jobs.front());
            state->Jobs.pop_front();
        }
        auto result = TryDecodeImage(job.Bytes, Trial::DrawVectors, Origin::Download);
        // Read under the lock: once the destructor has begun, nobody is called back.
        std::unique_lock lock(state->Mutex);
        if (state->IsStopping) {
            return end(lock);
        }
        lock.unlock();
        try {
            job.Done(std::move(result));
        } catch (...) { // NOLINT(bugprone-empty-catch): nobody on this thread could hear of it.
        }
    }
}

} // namespace Backends
