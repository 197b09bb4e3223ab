// The settings store: integers by key in "settings.txt", checksummed.
#include "engine/services/Settings.h"

#include "engine/core/Context.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFileName = "settings.txt";
constexpr const char* kEndTag = "#end ";

// FNV-1a, 32 bits: enough to notice a truncated or hand-edited file.
std::uint32_t checksum(std::string_view bytes)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// '%' is not plain, so encodeKey escapes it too and a '%' in the file can only begin an escape.
bool isPlainKeyChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Keys may hold any byte; everything but plain characters is written as %XX,
// so '=', '#' and line breaks never reach the file.
std::string encodeKey(const std::string& key)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that the shift below gives 0 to 15 for bytes above 127 as well. The key "a=b"
    // becomes "a%3Db", since '=' is 0x3D.
    for (unsigned char c : key) {
        if (isPlainKeyChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes encodeKey, and gives nothing for a raw character that encodeKey would have escaped or for
// an incomplete escape.
std::optional<std::string> decodeKey(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (!isPlainKeyChar(static_cast<unsigned char>(text[i]))) return std::nullopt;
            out += text[i];
            continue;
        }
        // Both digits must be there: "%3" has size 2 and fails at i = 0, while "%3D" has size 3
        // and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Succeeds only if the whole text is one number that fits T. "12x", " 12", "+12" and an
// out-of-range number all fail.
template <class T>
bool parseNumber(std::string_view text, T& value, int base = 10)
{
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

std::string settingsPath()
{
    return FileUtils::shared()->getWritablePath() + kFileName;
}

// Renames a damaged file out of the way so that the next flush starts clean
// and the old bytes can still be looked at.
void moveAside(const std::string& path, const char* why)
{
    const std::string aside = path + ".corrupt";
    std::error_code error;
    // An earlier moved-aside file gives way to the new one. The rename sets error afresh, so only
    // its result decides which line is logged.
    std::filesystem::remove_all(aside, error);
    std::filesystem::rename(path, aside, error);
    if (error)
        log("Settings: %s is %s and could not be moved aside (%s); starting empty", path.c_str(), why,
            error.message().c_str());
    else
        log("Settings: %s is %s; moved aside to %s, starting empty", path.c_str(), why, aside.c_str());
}

} // namespace

Settings* Settings::shared()
{
    return &Context::current().settings();
}

// The map's sorted order makes equal values give equal text. For a = 1 the body is "a=1\n" and the
// end line is "#end 1 " plus eight hex digits; the checksum covers the body alone.
std::string Settings::serialize(const std::map<std::string, int>& values)
{
    std::string body;
    for (const auto& [key, value] : values)
        body += encodeKey(key) + "=" + std::to_string(value) + "\n";
    // The longest end line needs 36 bytes: the 5-character tag, 20 digits of a 64-bit count, a
    // space, 8 hex digits, the newline and the null.
    char end[48];
    std::snprintf(end, sizeof end, "%s%zu %08x\n", kEndTag, values.size(), checksum(body));
    return body + end;
}

std::optional<std::map<std::string, int>> Settings::parse(const std::string& text)
{
    // The end line is the last line and ends with a newline; anything cut
    // short loses it (or part of it) and fails the checks below.
    if (text.empty() || text.back() != '\n') return std::nullopt;
    // Starts the search before the final newline to find the one that closes the body. With
    // "a=1\n#end ..." it is at 3, so the end line starts at 4. An empty store has no such newline
    // and its end line starts at 0. The size check keeps size() - 2 from wrapping.
    const std::size_t previousBreak = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
    const std::size_t endStart = previousBreak == std::string::npos ? 0 : previousBreak + 1;
    const std::string_view body(text.data(), endStart);
    std::string_view end(text.data() + endStart, text.size() - endStart - 1);
    if (end.substr(0, 5) != kEndTag) return std::nullopt;
    end.remove_prefix(5);
    const std::size_t space = end.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::size_t count = 0;
    std::uint32_t sum = 0;
    if (!parseNumber(end.substr(0, space), count) || !parseNumber(end.substr(space + 1), sum, 16))
        return std::nullopt;
    // Compared before any entry is read, so the loop below normally meets only lines that
    // serialize wrote.
    if (sum != checksum(body)) return std::nullopt;

    std::map<std::string, int> values;
    std::size_t lineStart = 0;
    while (lineStart < body.size()) {
        // Always finds a newline, because a body that is not empty ends just after one.
        const std::size_t lineEnd = body.find('\n', lineStart);
        const std::string_view line = body.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        auto key = decodeKey(line.substr(0, equals));
        int value = 0;
        if (!key || !parseNumber(line.substr(equals + 1), value)) return std::nullopt;
        values[*key] = value;
    }
    // A repeated key collapses in the map, so two "a=1" lines under a count of 2 leave one entry
    // and are refused.
    if (values.size() != count) return std::nullopt;
    return values;
}

void Settings::ensureLoaded()
{
    if (m_loaded) return;
    // Set before the read, so a missing or damaged file is not tried again on each access;
    // reload() clears it.
    m_loaded = true;
    m_movedAside = false;
    m_values.clear();
    const std::string path = settingsPath();
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and is moved
    // aside below. A missing file is the ordinary first run: empty store, nothing moved.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return;
    std::optional<std::vector<std::uint8_t>> bytes;
    // A directory or other non-regular entry leaves bytes empty and is treated as unreadable.
    if (std::filesystem::is_regular_file(path, error)) {
        try {
            bytes = FileUtils::shared()->readFile(path);
        } catch (const std::exception&) {
            bytes.reset(); // a read error is an unreadable file, not a crash
        }
    }
    if (!bytes) {
        moveAside(path, "unreadable");
        m_movedAside = true;
        return;
    }
    auto values = parse(std::string(bytes->begin(), bytes->end()));
    if (!values) {
        moveAside(path, "corrupt or truncated");
        m_movedAside = true;
        return;
    }
    m_values = std::move(*values);
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue)
{
    ensureLoaded();
    // Uses find, not [], so that asking for an absent key does not add it to what flush() writes.
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

// Changes memory only; the value reaches the file with the next flush().
void Settings::setIntegerForKey(const std::string& key, int value)
{
    ensureLoaded();
    m_values[key] = value;
}

bool Settings::hasKey(const std::string& key)
{
    ensureLoaded();
    return m_values.count(key) != 0;
}

bool Settings::flush()
{
    // Load first: flushing a store never read would overwrite the file with nothing.
    ensureLoaded();
    const std::string path = settingsPath();
    const std::string text = serialize(m_values);
    if (FileUtils::shared()->writeFileAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()),
                                                 text.size()))
        return true;
    log("Settings: could not write %s; the earlier file is kept", path.c_str());
    return false;
}

bool Settings::fileWasMovedAside()
{
    ensureLoaded();
    return m_movedAside;
}

// Values set since the last flush() are lost. m_movedAside keeps its old answer until ensureLoaded
// runs again, which fileWasMovedAside() itself triggers.
void Settings::reload()
{
    m_values.clear();
    m_loaded = false;
}

} // namespace engine
