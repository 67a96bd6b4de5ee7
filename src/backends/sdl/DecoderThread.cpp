#include <backends/sdl/DecoderThread.h>
#include <backends/sdl/ImageDecoder.h>

namespace Backends {

DecoderThread::~DecoderThread() {
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
        _jobs.clear();
    }
    _wake.notify_one();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void DecoderThread::Decode(std::string bytes, Host::Action<Host::Ui::TextureResult> done) {
    {
        const std::scoped_lock lock(_mutex);
        _jobs.push_back({std::move(bytes), std::move(done)});
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
        }
    }
    _wake.notify_one();
}

void DecoderThread::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _isStopping || !_jobs.empty(); });
            if (_isStopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        auto result = TryDecodeImage(job.Bytes, Trial::DrawVectors);
        // Read under the lock: once the destructor has begun, nobody is called back.
        std::unique_lock lock(_mutex);
        if (_isStopping) {
            return;
        }
        lock.unlock();
        try {
            job.Done(std::move(result));
        } catch (...) { // NOLINT(bugprone-empty-catch): nobody on this thread could hear of it.
        }
    }
}

} // namespace Backends
