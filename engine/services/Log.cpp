/*
 * Formats each line once, then sends it to standard error if enabled and to the observers in the
 * order they were added. The functions share one state, created on first use.
 */
#include "engine/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
    struct Entry {
        int id;
        LogObserver observer;
    };
    std::vector<Entry> observers;
    int nextId = 1;
    bool toStderr = true;
};

LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures and uses up the copy, leaving args unread for the second pass. A
    // format that gives no text or fails leaves the line empty, and it is still sent.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<std::size_t>(length));
        // The extra byte is for the terminating null, which lands on the string's own terminator.
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);

    LogState& s = state();
    if (s.toStderr) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    // A copy: an observer may add or remove observers.
    const auto observers = s.observers;
    for (const auto& entry : observers) entry.observer(line);
}

int addLogObserver(LogObserver observer)
{
    LogState& s = state();
    const int id = s.nextId++;
    s.observers.push_back({id, std::move(observer)});
    return id;
}

void removeLogObserver(int id)
{
    auto& observers = state().observers;
    std::erase_if(observers, [id](const LogState::Entry& e) { return e.id == id; });
}

void setLogToStderr(bool enabled)
{
    state().toStderr = enabled;
}

} // namespace engine
