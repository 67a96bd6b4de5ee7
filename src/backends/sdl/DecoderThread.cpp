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
    if (_thread.get_id() == std::this_thread::get_id()) { // A `done` let go of the last owner: the call ends later.
        _thread.detach();
        return;
    }
    const auto hasEnded = [this] { return _state->HasEnded; };
    if (!_state->Ended.wait_for(lock, MaxStopWait, hasEnded)) {
        // A decode is bounded, but may take longer: the thread is left to it. A `done` being called is not.
        _state->Ended.wait(lock, [this] { return _state->HasEnded || !_state->IsCallingBack; });
    }
    if (_state->HasEnded) {
        lock.unlock();
        _thread.join();
        return;
    }
    const auto dropped = std::move(_state->Decoding);
    lock.unlock();
    _thread.detach();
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
            state->IsCallingBack = false;
            state->Wake.wait(lock, [&] { return state->IsStopping || !state->Jobs.empty(); });
            if (state->IsStopping) {
                return end(lock);
            }
            job = std::move(state->Jobs.front());
            state->Jobs.pop_front();
            state->Decoding = std::move(job.Done);
        }
        auto result = TryDecodeImage(job.Bytes, Trial::DrawVectors, Origin::Download);
        // Read under the lock: once the destructor has begun, nobody is called back.
        std::unique_lock lock(state->Mutex);
        if (state->IsStopping) {
            return end(lock);
        }
        // Until the next round takes the lock, the destructor waits for this call, and for its captures to go.
        auto done = std::move(state->Decoding);
        state->IsCallingBack = true;
        lock.unlock();
        try {
            done(std::move(result));
        } catch (...) { // NOLINT(bugprone-empty-catch): nobody on this thread could hear of it.
        }
    }
}

} // namespace Backends
