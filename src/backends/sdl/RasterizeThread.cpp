#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/RasterizeThread.h>

#include <algorithm>

namespace Backends {
namespace {

/// Bitmaps that are made and not taken, because the picture is no longer drawn at that size, are dropped beyond this.
constexpr std::size_t MaxMade = 8;

} // namespace

RasterizeThread::~RasterizeThread() {
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
        _waiting.clear();
    }
    _changed.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

std::optional<Host::Ui::Bitmap> RasterizeThread::Take(const Host::Ui::TexturePtr& texture, int width, int height) {
    const Key key{texture.get(), width, height};
    const auto hasKey = [&](const Work& work) { return work.KeyOf() == key; };
    std::unique_lock lock(_mutex);
    if (const auto made = std::ranges::find_if(_made, hasKey); made != _made.end()) {
        auto bitmap = std::move(made->Bitmap);
        _made.erase(made);
        return bitmap;
    }
    if (_making == key || std::ranges::any_of(_waiting, hasKey)) {
        return std::nullopt;
    }
    _waiting.push_back({.Texture = texture, .Width = width, .Height = height, .Bitmap = std::nullopt});
    if (!_thread.joinable()) {
        _thread = std::thread([this] { Run(); });
    }
    lock.unlock();
    _changed.notify_all();
    return std::nullopt;
}

void RasterizeThread::WaitForAll() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_making && _waiting.empty(); });
}

void RasterizeThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _isStopping || !_waiting.empty(); });
        if (_isStopping) {
            return;
        }
        Work work = std::move(_waiting.front());
        _waiting.pop_front();
        _making = work.KeyOf();
        lock.unlock();
        try {
            work.Bitmap = work.Texture->Rasterize(work.Width, work.Height);
        } catch (...) {
            // Most likely out of memory: the picture is drawn as nothing, by one clear pixel, since a blank bitmap of
            // the drawn size could fail in the same way, and nothing may escape this thread.
            work.Bitmap = BlankBitmap(1, 1);
        }
        lock.lock();
        _making.reset();
        _made.push_back(std::move(work));
        if (_made.size() > MaxMade) {
            _made.pop_front();
        }
        _changed.notify_all();
    }
}

} // namespace Backends
