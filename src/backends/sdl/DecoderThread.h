#pragma once

#include <host/ui/GraphicsPort.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Backends {

/// One thread that decodes pictures in the order they come. It starts with the first picture.
class DecoderThread {
public:
    DecoderThread() = default;
    /// Drops the pictures that wait, and waits for the one that is being decoded. Its `done` is not called unless the
    /// decode ended before the destructor began.
    ~DecoderThread();
    DecoderThread(const DecoderThread&) = delete;
    DecoderThread& operator=(const DecoderThread&) = delete;

    /// From any thread. `done` is called on the decoder's thread; an exception that escapes from it is dropped.
    void Decode(std::string bytes, Host::Action<Host::Ui::TextureResult> done);

private:
    struct Job {
        std::string Bytes;
        Host::Action<Host::Ui::TextureResult> Done;
    };

    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _isStopping = false;
    std::thread _thread;
};

} // namespace Backends
