// The key-value settings store (integers), kept in the writable directory.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// Integers by key. Values are read from "settings.txt" in the writable
// directory on first use; flush() writes them back atomically. The file is
// one "key=value" line per entry (keys percent-encoded) followed by an end
// line "#end <entries> <checksum>", so a truncated or edited file is
// recognised. An unreadable or corrupt file is moved aside (renamed with
// ".corrupt") with a log line and the store starts empty; it never crashes.
// Engine thread only.
class Settings {
public:
    // The current context's (engine/core/Context.h).
    static Settings* shared();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key);
    // Writes the file; false (and a log line) when it could not be written,
    // in which case any earlier file is left as it was.
    bool flush();
    // True when the last load found the file unreadable or corrupt and
    // moved it aside, so the store started empty: values its user can
    // recover from elsewhere should be recovered.
    bool fileWasMovedAside();
    // Forgets what is in memory; the next access reads the file again, from
    // the writable directory of that moment.
    void reload();

    // The file's text for `values` (the format above).
    static std::string serialize(const std::map<std::string, int>& values);
    // The values of a file's text; nothing when it is corrupt or truncated.
    static std::optional<std::map<std::string, int>> parse(const std::string& text);

private:
    void ensureLoaded();
    std::map<std::string, int> m_values;
    bool m_loaded = false;
    bool m_movedAside = false;
};

} // namespace engine
