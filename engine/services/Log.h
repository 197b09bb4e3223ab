// The engine's log: printf-style lines to standard error, observable.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Formats one line and writes it to standard error (a newline is added),
// then hands it to every observer.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogObserver = std::function<void(const std::string& line)>;
// Returns an id for removeLogObserver.
int addLogObserver(LogObserver observer);
void removeLogObserver(int id);
// Silences standard error (observers still get the lines); tests use it.
void setLogToStderr(bool enabled);

} // namespace engine
