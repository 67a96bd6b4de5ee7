#pragma once

#include <chrono>

namespace Host {

using Seconds = std::chrono::duration<double>;

/// A moment in universal time. Milliseconds reach every year from 1 to 9999, which the system clock's unit does not.
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

/// The running engine's time.
namespace Clock {

Instant Now();
/// How far the device's time zone is ahead of universal time at that moment.
std::chrono::seconds UtcOffsetAt(Instant instant);
/// Time since some fixed point. Unlike `Now`, it never jumps.
Seconds Uptime();
/// The time from the start of the previous frame to the start of this one.
Seconds FrameDuration();

} // namespace Clock
} // namespace Host
