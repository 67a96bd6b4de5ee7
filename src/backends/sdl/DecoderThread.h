#pragma once

#include <host/ui/GraphicsPort.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Backends {

/// One thread that decodes pictures in the order they come, as downloads (`Origin::Download`). It starts with the
/// first picture.
class DecoderThread {
public:
    DecoderThread() = default;
    /// Drops the pictures that wait, and waits for the one that is being decoded for no more than `MaxStopWait`. A
    /// decode that takes longer goes on to its own end, bounded as every decode is, on a thread that is left to it;
    /// it then touches nothing of this object, and its `done` is dropped here. A `done` is not called unless the
    /// decode ended before the destructor began; one that is being called is waited for, however long it takes.
    ~DecoderThread();
    DecoderThread(const DecoderThread&) = delete;
    DecoderThread& operator=(const DecoderThread&) = delete;

    static constexpr auto MaxStopWait = std::chrono::milliseconds(100);

    /// From any thread. `done` is called on the decoder's thread; an exception that escapes from it is dropped.
    void Decode(std::string bytes, Host::Action<Host::Ui::TextureResult> done);

private:
    struct Job {
        std::string Bytes;
        Host::Action<Host::Ui::TextureResult> Done;
    };

    /// Shared with the thread, which may outlive this object.
    struct State {
        std::mutex Mutex;
        std::condition_variable Wake;
        std::condition_variable Ended;
        std::deque<Job> Jobs;
        /// The `done` of the picture that is being decoded, kept here so that it is dropped with this object.
        Host::Action<Host::Ui::TextureResult> Decoding;
        bool IsCallingBack = false;
        bool IsStopping = false;
        bool HasEnded = false;
    };

    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state = std::make_shared<State>();
    std::thread _thread;
};

} // namespace Backends
