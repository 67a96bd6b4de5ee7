#pragma once

#include <host/ui/GraphicsPort.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// Fonts with fixed measures, and pictures without pixels. An ASCII character is half as wide as the font's size and
/// any other as wide as it; a line is one and a half times as tall.
class MemoryGraphics : public Host::Ui::GraphicsPort {
public:
    Host::Ui::FontMetrics Metrics(Host::Ui::Font font) override { return {font.Size * 1.25F, font.Size * 0.25F}; }
    float Measure(std::string_view text, Host::Ui::Font font) override;

    /// The start of a PNG file of that size, which is all of it that this port reads.
    static std::string Png(int width, int height);

    /// Whatever starts like a PNG, JPEG or SVG file is a picture: 100 pixels square, or as large as a PNG's header or
    /// an SVG's view box says. A PNG whose header gives a side of 0 is an error.
    Host::Ui::TextureResult Decode(std::string_view bytes) override;
    /// Decodes on a thread of its own, and calls back from there before it returns, so that tests stay in step.
    void DecodeInBackground(std::string bytes, Host::Action<Host::Ui::TextureResult> done) override;

    /// How often these bytes were decoded on the thread that made the port.
    int DecodesOnMainThread(std::string_view bytes) const;

    int MeasureCount = 0;

private:
    const std::thread::id _mainThread = std::this_thread::get_id();
    mutable std::mutex _mutex;
    std::vector<std::string> _decodedOnMainThread;
};

} // namespace Testing
