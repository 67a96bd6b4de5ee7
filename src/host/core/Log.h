#pragma once

#include <string_view>

namespace Host {

enum class LogLevel { Info, Warning, Error };

/// The running engine's log. Any thread may write to it; with no engine, lines are dropped.
namespace Log {

void Info(std::string_view line) noexcept;
void Warning(std::string_view line) noexcept;
void Error(std::string_view line) noexcept;

} // namespace Log
} // namespace Host
