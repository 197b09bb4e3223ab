// The runner's command line.
#pragma once

#include <optional>
#include <set>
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
    std::optional<long> seed;
    std::vector<std::string> jvmOptions;
    // The parents' choices: on the command line, or in parents.conf.
    bool music = true;       // --music on|off
    bool effects = true;     // --effects on|off
    bool mail = true;        // --mail on|off: off, the host writes no e-mail
    bool fullscreen = false; // --fullscreen
    bool kiosk = false;      // --kiosk: fullscreen, and only a held Escape leaves
    double scanSeconds = 0;  // --scan SECONDS: 0, no scanning
    std::string lang;        // --lang CODE: kept for the game's texts

    // One "key value" setting of the parents' file, the key an option's name
    // without "--" and a flag's value on or off. A setting the command line
    // gave is checked but left as the command line had it. False, with
    // error(), when the key or the value is bad.
    bool applySetting(const std::string& key, const std::string& value);

private:
    bool fail(std::string message);
    bool apply(const std::string& name, const std::string& value);
    bool applyFlag(const std::string& name, bool on);
    std::string m_error;
    std::set<std::string> m_given; // the options the command line named
};

} // namespace desktop
