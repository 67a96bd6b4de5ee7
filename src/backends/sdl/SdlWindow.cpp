/*
 * Opens a resizable SDL window, turns SDL's events into engine calls and presents draw lists at a
 * bounded pace. `PumpEvents` hands each event but a quit to `Handle`, which tries it as a pause
 * change, then as pointer input, then as a lost render device. Mouse positions arrive in window
 * units and fingers as fractions of the window; both leave as renderer pixels, the unit in which
 * the engine is told its screen size.
 */
#include <backends/sdl/SdlWindow.h>
#include <host/core/Format.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace Backends {
namespace {

namespace Ui = Host::Ui;

/// Holds the pace where presenting does not wait for the display.
constexpr std::uint64_t MinFrameMilliseconds = 8;

// One factor for both sides keeps the shape, and it never exceeds 1, so a window is only ever
// shrunk. A size of 1920 by 1080 on a usable desktop of 1280 by 720 gets a factor of about 0.63,
// so about 1216 by 684. Where the desktop cannot be measured, the size stays as asked.
SDL_Window* OpenWindow(const std::string& title, Host::ScreenSize size) {
    double scale = 1;
    if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
        scale = std::min({scale, 0.95 * desktop.w / size.Width, 0.95 * desktop.h / size.Height});
    }
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(size.Width * scale), static_cast<int>(size.Height * scale),
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

/// Whether the event takes the player away from the game or brings them back; absent when it does neither.
std::optional<bool> PauseOf(const SDL_Event& event) {
    // `event.window` is a member of a union and means something for window events alone; other
    // events count as no change.
    const int change = event.type == SDL_WINDOWEVENT ? event.window.event : int{SDL_WINDOWEVENT_NONE};
    if (event.type == SDL_APP_WILLENTERBACKGROUND || change == SDL_WINDOWEVENT_FOCUS_LOST) {
        return true;
    }
    if (event.type == SDL_APP_DIDENTERFOREGROUND || change == SDL_WINDOWEVENT_FOCUS_GAINED) {
        return false;
    }
    return std::nullopt;
}

/// Names the displays that were asked for.
std::string DisplayFailure() {
    // With both variables set this reads like "wayland-0" (WAYLAND_DISPLAY) or ":0" (DISPLAY). An
    // empty variable counts as unset.
    std::string asked;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* display = std::getenv(variable); display && *display) {
            asked += Host::Format("{0}\"{1}\" ({2})", asked.empty() ? "" : " or ", display, variable);
        }
    }
    return asked.empty() ? "Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY names one"
                         : "Cannot open the display " + asked;
}

} // namespace

SdlWindow::Video::Video() {
    // Fingers are read as fingers, and must not arrive a second time as a mouse; nor the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ThrowSdlError(DisplayFailure());
    }
    // With no display that it can open, SDL falls back on a driver whose windows nobody can see.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // The destructor does not run when the constructor throws, so the subsystem is released
        // here. A driver set through the hint was chosen on purpose and is kept.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsError(DisplayFailure() + ".");
    }
}

SdlWindow::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// `_video` is declared first, so SDL's video is up before `OpenWindow` runs. Destruction goes the
// other way: painter, renderer, window, then video.
SdlWindow::SdlWindow(std::shared_ptr<SdlGraphics> graphics, const std::string& title, Host::ScreenSize size)
    : _graphics(std::move(graphics)),
      _window(Own(OpenWindow(title, size), "Cannot open a window")),
      _renderer(Own(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC), "Cannot draw into the window")),
      _painter(*_renderer, _graphics) {}

bool SdlWindow::PumpEvents(Host::Engine& engine) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        Handle(event, engine);
    }
    // Told on every call and after the events, so a resize needs no event of its own here.
    engine.SetScreenSize(PixelSize());
    return true;
}

void SdlWindow::Present(const Ui::DrawList& list, Ui::Color background) {
    _painter.Clear(background);
    _painter.Paint(list);
    SDL_RenderPresent(_renderer.get());
    // If 3 ms have passed since the last frame, this waits 5 more; if the display already held the
    // frame for 16, it does not wait.
    if (const auto spent = SDL_GetTicks64() - _lastFrameMilliseconds; spent < MinFrameMilliseconds) {
        SDL_Delay(static_cast<Uint32>(MinFrameMilliseconds - spent));
    }
    // Read again after the delay, so that the wait is not counted towards the next frame.
    _lastFrameMilliseconds = SDL_GetTicks64();
}

Host::ScreenSize SdlWindow::PixelSize() const {
    Host::ScreenSize size;
    SDL_GetRendererOutputSize(_renderer.get(), &size.Width, &size.Height);
    return size;
}

void SdlWindow::Handle(const SDL_Event& event, Host::Engine& engine) {
    if (const auto paused = PauseOf(event)) {
        SetPaused(*paused, engine);
    } else if (const auto pointer = PointerEventOf(event)) {
        engine.QueuePointer(*pointer);
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        // The textures went with the device.
        _painter = SdlPainter(*_renderer, _graphics);
    }
}

void SdlWindow::SetPaused(bool paused, Host::Engine& engine) {
    // Losing focus and going to the background can both report the same pause; the engine hears of
    // each change once.
    if (paused == _isPaused) {
        return;
    }
    _isPaused = paused;
    if (paused) {
        // The release may never reach this window, so the press is cancelled. With the finger
        // forgotten, `FromFinger` drops its later moves and its release.
        _finger.reset();
        engine.QueuePointer({Ui::PointerAction::Cancel});
    }
    engine.SetPaused(paused);
}

// Changes `_finger` by way of `FromFinger`, so each event must pass through here once and in
// order.
std::optional<Ui::PointerEvent> SdlWindow::PointerEventOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return Ui::PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? Ui::PointerAction::Down : Ui::PointerAction::Up,
                                ToPixels(event.button.x, event.button.y)};
    case SDL_MOUSEMOTION:
        return Ui::PointerEvent{Ui::PointerAction::Move, ToPixels(event.motion.x, event.motion.y)};
    case SDL_MOUSEWHEEL: {
        SDL_Point mouse{};
        SDL_GetMouseState(&mouse.x, &mouse.y);
        // SDL counts scrolling away from the user as positive; the engine gets the opposite sign.
        return Ui::PointerEvent{Ui::PointerAction::Wheel, ToPixels(mouse.x, mouse.y), -event.wheel.preciseY};
    }
    case SDL_FINGERDOWN:
        return FromFinger(Ui::PointerAction::Down, event.tfinger);
    case SDL_FINGERMOTION:
        return FromFinger(Ui::PointerAction::Move, event.tfinger);
    case SDL_FINGERUP:
        return FromFinger(Ui::PointerAction::Up, event.tfinger);
    default:
        return std::nullopt;
    }
}

// Follows one finger at a time. If finger 7 is down when finger 9 lands, 9 is ignored; once 7
// lifts, 9 still does not take over, since only a new press fills `_finger`.
std::optional<Ui::PointerEvent> SdlWindow::FromFinger(Ui::PointerAction action, const SDL_TouchFingerEvent& finger) {
    if (action == Ui::PointerAction::Down && !_finger) {
        _finger = finger.fingerId;
    }
    if (_finger != finger.fingerId) {
        return std::nullopt;
    }
    // Cleared only after the comparison above, so that the release itself still gets through.
    if (action == Ui::PointerAction::Up) {
        _finger.reset();
    }
    const auto size = PixelSize();
    return Ui::PointerEvent{action,
                            {finger.x * static_cast<float>(size.Width), finger.y * static_cast<float>(size.Height)}};
}

// The width alone sets the factor for both axes: a window 800 units wide with 1600 pixels turns
// (100, 50) into (200, 100). The lower bound of 1 prevents a division by zero.
Ui::Vector2 SdlWindow::ToPixels(int x, int y) const {
    int width = 0;
    SDL_GetWindowSize(_window.get(), &width, nullptr);
    const float pixelsPerUnit = static_cast<float>(PixelSize().Width) / static_cast<float>(std::max(width, 1));
    return Ui::Vector2{static_cast<float>(x), static_cast<float>(y)} * pixelsPerUnit;
}

} // namespace Backends
