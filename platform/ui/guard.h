#pragma once

#include <functional>

namespace platform {

// Runs one event handler. A PlatformError (or any other std::exception) raised inside is shown
// in the error box and ends the handler there; nothing escapes into Qt's event loop.
// Returns false when the handler ended with an error.
bool RunGuarded(const std::function<void()>& handler);

// Calls an event if it is bound, inside the guard.
template <class Event, class... Args>
bool Fire(const Event& event, Args&&... args) {
    if (!event) return true;
    return RunGuarded([&] { event(std::forward<Args>(args)...); });
}

} // namespace platform
