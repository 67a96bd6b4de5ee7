#pragma once

#include <backends/sdl/SdlPainter.h>
#include <host/core/Engine.h>
#include <host/ui/PointerEvent.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Backends {

/// A resizable window, and the input that it gets:
///
///     while (window.PumpEvents(engine)) {
///         window.Present(engine.Frame(), background);
///     }
class SdlWindow {
public:
    /// `size` is in the desktop's units, of which each may hold several pixels, and shrinks to fit the desktop. Raises
    /// a `GraphicsError` when there is no display.
    SdlWindow(std::shared_ptr<SdlGraphics> graphics, const std::string& title, Host::ScreenSize size);

    /// Tells the engine the screen size and what the player did. The game counts as paused while the window is out of
    /// focus or the application in the background. False once the player has closed the window.
    bool PumpEvents(Host::Engine& engine);

    /// Shows the list over `background`, and waits until the next frame is due.
    void Present(const Host::Ui::DrawList& list, Host::Ui::Color background);

    Host::ScreenSize PixelSize() const;

private:
    struct Video {
        Video();
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };

    void Handle(const SDL_Event& event, Host::Engine& engine);
    void SetPaused(bool paused, Host::Engine& engine);
    std::optional<Host::Ui::PointerEvent> PointerEventOf(const SDL_Event& event);
    std::optional<Host::Ui::PointerEvent> FromFinger(Host::Ui::PointerAction action,
                                                     const SDL_TouchFingerEvent& finger);
    Host::Ui::Vector2 ToPixels(int x, int y) const;

    Video _video;
    std::shared_ptr<SdlGraphics> _graphics;
    SdlHandle<SDL_Window> _window;
    SdlHandle<SDL_Renderer> _renderer;
    SdlPainter _painter;
    /// The finger that is the pointer, while it is down.
    std::optional<std::int64_t> _finger;
    bool _isPaused = false;
    std::uint64_t _lastFrameMilliseconds = 0;
};

} // namespace Backends
