#pragma once

#include <host/ui/GraphicsPort.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace Backends {

/// Makes a texture's bitmap at the size that it is drawn at, on a thread of its own, so that no frame waits for it.
/// Main thread only, but for that thread.
class RasterizeThread {
public:
    RasterizeThread() = default;
    /// Drops the bitmaps that wait, and waits for the one that is being made. A picture that takes this way is one
    /// that a decoder reduced, so that one bitmap is made in a few milliseconds.
    ~RasterizeThread();
    RasterizeThread(const RasterizeThread&) = delete;
    RasterizeThread& operator=(const RasterizeThread&) = delete;

    /// The bitmap once it is made, and none before: the first call for a texture and size starts it.
    std::optional<Host::Ui::Bitmap> Take(const Host::Ui::TexturePtr& texture, int width, int height);

    /// Waits until every bitmap that was asked for is made.
    void WaitForAll();

private:
    using Key = std::tuple<const Host::Ui::Texture*, int, int>;

    struct Work {
        Host::Ui::TexturePtr Texture;
        int Width = 0;
        int Height = 0;
        std::optional<Host::Ui::Bitmap> Bitmap;

        Key KeyOf() const { return {Texture.get(), Width, Height}; }
    };

    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    /// Those that wait, in the order asked, and then those that are made, newest last.
    std::deque<Work> _waiting;
    std::deque<Work> _made;
    std::optional<Key> _making;
    bool _isStopping = false;
    std::thread _thread;
};

} // namespace Backends
