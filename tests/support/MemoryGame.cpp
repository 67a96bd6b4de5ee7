/*
 * Drives an engine frame by frame on a manual clock: `RunFrames` moves the clock on before each
 * frame, and both waiting loops test their condition before running another.
 */
#include "tests/support/MemoryGame.h"

#include <cmath>
#include <thread>

namespace Testing {

MemoryGame::MemoryGame(Host::Ports ports) : _ports(std::move(ports)) {
    if (!_ports.System) {
        _ports.System = System;
    }
    if (!_ports.Http) {
        _ports.Http = Http;
    }
    if (!_ports.Graphics) {
        _ports.Graphics = Graphics;
    }
    Restart();
}

void MemoryGame::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        System->Advance(FrameTime);
        Engine().Frame();
    }
}

void MemoryGame::RunFor(Host::Seconds duration) {
    // Rounds up, so 0.02 seconds, or 1.2 frames, runs 2.
    RunFrames(static_cast<int>(std::ceil(duration / FrameTime)));
}

bool MemoryGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (; !done(); RunFrames()) {
        // With `maxFrames` at 2, `done` is asked up to three times, the last after the second
        // frame; at 0 it is asked once.
        if (maxFrames-- == 0) {
            return false;
        }
    }
    return true;
}

bool MemoryGame::WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; !done(); RunFrames()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void MemoryGame::Restart() {
    // `emplace` destroys a running engine before it builds the next, on the same ports.
    _engine.emplace(_ports);
}

} // namespace Testing
