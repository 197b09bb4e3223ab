// The runner's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the command line asked for. parse() checks every option and its
// value and touches nothing on disk; a bad option leaves a message naming it.
class Options {
public:
    enum class Outcome { Run, Help, Error };

    Outcome parse(int argc, const char* const* argv);
    // Why parse() answered Error: one line naming the option.
    const std::string& error() const { return m_error; }
    static std::string usage();

    int width = 960;
    int height = 640;
    bool sizeGiven = false; // --size was given: it wins over the remembered size
    bool headless = false;
    std::string assets;                // the artwork folder
    std::optional<std::string> data;   // the writable folder; SDL's pref path when absent
    std::optional<std::string> album;  // the host's album folder
    std::optional<std::string> outbox; // the host's e-mail outbox folder
    std::optional<std::string> script; // a file, or "-" for standard input
    std::optional<std::string> trace;
    bool drawFrames = false;
    bool drawChanges = false; // headless: each frame redraws only what changed
    bool noHost = false;
    bool logInput = false;
    bool mute = false;  // sound off from the start
    double scanSeconds = 0; // one switch: the focus ring moves on by itself this often (0: never)
    std::optional<long> seed;
    std::vector<std::string> jvmOptions;

private:
    bool fail(std::string message);
    // "--scan SECONDS" into scanSeconds; false when out of range.
    bool parseScan(const std::string& text);
    bool apply(const std::string& name, const std::string& value);
    std::string m_error;
};

} // namespace desktop
