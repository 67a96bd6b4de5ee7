#include <host/core/Delay.h>
#include <host/core/Engine.h>
#include <host/core/MainThread.h>
#include <host/core/Scene.h>
#include <host/core/Static.h>
#include <host/core/Uri.h>
#include <host/ui/Stage.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Host {
namespace {

/// The objects behind `Host::Static`.
class StaticStore {
public:
    void* Get(std::size_t slot, std::shared_ptr<void> (*create)()) {
        if (slot < _built.size()) {
            if (void* object = _built[slot].load(std::memory_order_acquire)) {
                return object;
            }
        }
        const std::scoped_lock lock(_mutex);
        if (slot >= _bySlot.size()) {
            _bySlot.resize(slot + 1);
        }
        if (!_bySlot[slot]) {
            auto object = create();
            _bySlot[slot] = object.get();
            _inOrder.emplace_back(slot, std::move(object));
            if (slot < _built.size()) {
                _built[slot].store(_bySlot[slot], std::memory_order_release);
            }
        }
        return _bySlot[slot];
    }

    /// A destructor may still use other statics, and even bring one back.
    void DestroyAll() {
        while (TakeNewest()) {
        }
    }

private:
    std::shared_ptr<void> TakeNewest() {
        const std::scoped_lock lock(_mutex);
        if (_inOrder.empty()) {
            return nullptr;
        }
        auto [slot, object] = std::move(_inOrder.back());
        _inOrder.pop_back();
        _bySlot[slot] = nullptr;
        if (slot < _built.size()) {
            _built[slot].store(nullptr, std::memory_order_release);
        }
        return std::move(object);
    }

    std::recursive_mutex _mutex; // One static's constructor may ask for another.
    /// What the first slots hold once built, read without the lock: the scene asks for its state at every step.
    std::array<std::atomic<void*>, 256> _built{};
    std::vector<void*> _bySlot;
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> _inOrder;
};

struct Process {
    Host::Ports Ports;
    MainThread Thread;
    StaticStore Statics;
    Event<const std::string&> DeepLinkActivated;
    ScreenSize Screen{1080, 1920};
    Seconds FrameStart{};
    Seconds FrameDuration{};
    int CallDepth = 0;
};

// Owned by the `Engine`. Other threads hold the mutex while they use it, so it cannot vanish under them.
std::atomic<Process*> runningProcess = nullptr;
std::mutex runningProcessMutex;

Process& Running() {
    if (Process* process = runningProcess) {
        return *process;
    }
    throw InvalidOperationError("No Host::Engine is running.");
}

/// Marks the time during which the engine is calling out, when nothing in the scene may be freed.
struct CallingOut {
    CallingOut() { ++Running().CallDepth; }
    ~CallingOut() { --Running().CallDepth; }
};

void Write(LogLevel level, std::string_view line) noexcept {
    const std::scoped_lock lock(runningProcessMutex);
    if (Process* process = runningProcess) {
        process->Ports.System->Log(level, line);
    }
}

} // namespace

Engine::Engine(Host::Ports ports) {
    if (!ports.System) {
        throw ArgumentError("An engine needs a system port.");
    }
    auto process = std::make_unique<Process>();
    process->FrameStart = ports.System->Uptime();
    process->Ports = std::move(ports);
    process->Thread = MainThread::Open();

    const std::scoped_lock lock(runningProcessMutex);
    if (runningProcess) {
        throw InvalidOperationError("Another Host::Engine is still running.");
    }
    runningProcess = process.release();
}

Engine::~Engine() {
    if (runningProcess.load()->CallDepth > 0) {
        // What called out is still on the stack, and would go on with a scene that is gone: nothing can be saved.
        const char* const message = "Host::Engine was destroyed inside one of its own callbacks. Destroy it after "
                                    "Frame, SetPaused or ActivateDeepLink has returned.";
        Write(LogLevel::Error, message);
        std::fprintf(stderr, "%s\n", message);
        std::abort();
    }
    const std::unique_ptr<Process> process(runningProcess);
    process->Thread.Close();
    // The components' last callbacks run now, and one of them may not bring the engine down a second time.
    ++process->CallDepth;
    Scene::DestroyAll();
    process->DeepLinkActivated.Clear();
    process->Statics.DestroyAll();

    // Released before the ports are, whose threads may be waiting to write a last log line.
    const std::scoped_lock lock(runningProcessMutex);
    runningProcess = nullptr;
}

const Ports& Engine::Ports() {
    return Running().Ports;
}

const Ui::DrawList& Engine::Frame() {
    auto& process = Running();
    if (process.CallDepth > 0) {
        throw InvalidOperationError("Engine::Frame was called from one of the engine's own callbacks.");
    }
    const CallingOut callingOut;
    const auto now = Clock::Uptime();
    process.FrameDuration = now - std::exchange(process.FrameStart, now);

    Scene::BeginFrame();
    process.Thread.RunPosted();
    Ui::Stage::Current().DispatchInput();
    Scene::Update();
    Delay::RunDue();
    Scene::RemoveLeaving();
    return Ui::Stage::Current().Present();
}

void Engine::QueuePointer(const Ui::PointerEvent& event) {
    Ui::Stage::Current().Queue(event);
}

void Engine::SetScreenSize(ScreenSize size) {
    Running().Screen = size;
}

void Engine::SetPaused(bool paused) {
    const CallingOut callingOut;
    Scene::Pause(paused);
}

void Engine::ActivateDeepLink(const std::string& url) {
    const CallingOut callingOut;
    Running().DeepLinkActivated.Raise(url);
}

void Engine::LoadScene() {
    Scene::DestroyTransient();
    if (Running().CallDepth == 0) {
        const CallingOut callingOut;
        Scene::RemoveLeaving();
    }
}

std::size_t Detail::NewStaticSlot() {
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void* Detail::StaticIn(std::size_t slot, std::shared_ptr<void> (*create)()) {
    return Running().Statics.Get(slot, create);
}

MainThread MainThread::Current() {
    const std::scoped_lock lock(runningProcessMutex);
    Process* process = runningProcess;
    return process ? process->Thread : MainThread();
}

void Log::Info(std::string_view line) noexcept {
    Write(LogLevel::Info, line);
}

void Log::Warning(std::string_view line) noexcept {
    Write(LogLevel::Warning, line);
}

void Log::Error(std::string_view line) noexcept {
    Write(LogLevel::Error, line);
}

Instant Clock::Now() {
    return Running().Ports.System->Now();
}

std::chrono::seconds Clock::UtcOffsetAt(Instant instant) {
    return Running().Ports.System->UtcOffsetAt(instant);
}

Seconds Clock::Uptime() {
    return Running().Ports.System->Uptime();
}

Seconds Clock::FrameDuration() {
    return Running().FrameDuration;
}

const SystemFacts& Application::Facts() {
    return Running().Ports.System->Facts();
}

ScreenSize Application::Screen() {
    return Running().Screen;
}

Event<const std::string&>& Application::DeepLinkActivated() {
    return Running().DeepLinkActivated;
}

void Application::OpenUrl(const std::string& url) {
    if (!Uri::Parse(url)) {
        throw ArgumentError("Only an absolute URL can be opened.");
    }
    Running().Ports.System->OpenUrl(url);
}

} // namespace Host
