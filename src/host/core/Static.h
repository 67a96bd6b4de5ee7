#pragma once

#include <cstddef>
#include <memory>

namespace Host {
namespace Detail {

std::size_t NewStaticSlot();
void* StaticIn(std::size_t slot, std::shared_ptr<void> (*create)());

} // namespace Detail

/// The running engine's one `T`: built on first use, destroyed with the engine, newest first. Raises when no engine
/// runs. Any thread may ask for it while the engine lives; guarding what is inside is up to `T`.
template <class T>
T& Static() {
    static const std::size_t slot = Detail::NewStaticSlot();
    return *static_cast<T*>(Detail::StaticIn(slot, []() -> std::shared_ptr<void> { return std::make_shared<T>(); }));
}

} // namespace Host
