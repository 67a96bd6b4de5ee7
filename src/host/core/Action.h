#pragma once

#include <functional>
#include <utility>

namespace Host {

/// Something to call back. It may be empty.
template <class... Arguments>
using Action = std::function<void(Arguments...)>;

/// Calls `action` unless it is empty. The call is made on a copy, so an action may replace the slot it came from.
template <class... Parameters, class... Arguments>
void CallIfSet(Action<Parameters...> action, Arguments&&... arguments) {
    if (action) {
        action(std::forward<Arguments>(arguments)...);
    }
}

/// Empties `slot` and then calls what it held, if anything. An action that is stored during the call stays stored.
template <class... Parameters, class... Arguments>
void CallOnce(Action<Parameters...>& slot, Arguments&&... arguments) {
    CallIfSet(std::exchange(slot, nullptr), std::forward<Arguments>(arguments)...);
}

} // namespace Host
