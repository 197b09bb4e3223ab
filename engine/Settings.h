// The key-value settings store (integers), kept in the writable directory.
#pragma once

#include <map>
#include <string>

namespace engine {

// Integers by key. Values are read from "settings.txt" in the writable
// directory on first use; flush() writes them back atomically. An unreadable
// or corrupt file is moved aside (renamed with ".corrupt") with a log line
// and the store starts empty; it never crashes.
class Settings {
public:
    static Settings* shared();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key);
    // Writes the file; false (and a log line) when it could not be written.
    bool flush();
    // Forgets what is in memory; the next access reads the file again.
    void reload();

private:
    void ensureLoaded();
    std::map<std::string, int> m_values;
    bool m_loaded = false;
};

} // namespace engine
