#pragma once

#include <host/core/Text.h>

#include <string>
#include <string_view>

/// Texts that outlive the process. Saved preferences that cannot be read are logged and count as empty, but are never
/// saved over. Main thread only.
namespace Host::Preferences {

/// Absent when there is no such key. While the saved preferences could not be read, a key that this run has not set
/// is looked for in them again; once they can be read, this run's values lie over them.
Text Get(std::string_view key);

/// Takes effect at once, and reaches the disk with the next `Save`.
void Set(std::string_view key, std::string value);

/// Writes all preferences in one atomic step. A failure is logged, and the values still hold for this run.
///
/// When the saved preferences could not be read at the start, it reads them again first: this run's values then go
/// over them, or, when they still cannot be read, they are kept as they are, the reason is logged and nothing is saved.
void Save();

} // namespace Host::Preferences
