// json_query: reads the runner's dumps and traces for the end-to-end tests.
//
//   json_query get FILE PATH         the value at PATH (strings bare, the rest as JSON)
//   json_query count FILE KEY=VALUE...   JSON lines whose members all match
//   json_query centre FILE COND      "X Y": the window-pixel centre of the first
//                                    visible node matching COND (TAG, or KEY=VALUE)
//   json_query text BYTES            BYTES as the dumps hold them: a byte that is no
//                                    UTF-8 (a Latin-1 file name) becomes U+FFFD
//
// PATH is dot-separated: member names, array indexes, and [KEY=VALUE], the
// first node below (depth first through "children") whose member matches.
// Exit 1 with a message when the file is not JSON or the path leads nowhere.
// The JSON itself is read by nlohmann-json, not by the runner's own code.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A value as the shell tests compare it: strings bare, everything else as JSON.
std::string text(const json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Parses `text`; on failure `error` says why and the answer is false.
bool parse(const std::string& source, json& value, std::string& error)
{
    try {
        value = json::parse(source);
        return true;
    } catch (const json::parse_error& e) {
        error = e.what();
        return false;
    }
}

const json* member(const json& object, const std::string& name)
{
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// `bytes` as UTF-8: every byte that starts no well-formed sequence becomes
// U+FFFD, as the runner writes such bytes (a Latin-1 file name) into its
// JSON, so a condition naming such a file still matches it.
std::string asUtf8(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto at = [&](std::size_t k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u; };
        const unsigned lead = at(0);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        for (std::size_t k = 1; k < length; ++k)
            if ((at(k) & 0xC0) != 0x80) length = 0;
        if ((lead == 0xE0 && at(1) < 0xA0) || (lead == 0xED && at(1) > 0x9F) || (lead == 0xF0 && at(1) < 0x90) ||
            (lead == 0xF4 && at(1) > 0x8F))
            length = 0;
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}

bool matches(const json& object, const std::string& condition)
{
    auto equals = condition.find('=');
    if (equals == std::string::npos) return false;
    const json* value = member(object, condition.substr(0, equals));
    return value && text(*value) == asUtf8(condition.substr(equals + 1));
}

const json* findBelow(const json& node, const std::string& condition, bool visibleOnly)
{
    const json* children = member(node, "children");
    if (!children || !children->is_array()) return nullptr;
    for (const json& child : *children) {
        if (visibleOnly) {
            const json* visible = member(child, "visible");
            if (visible && text(*visible) == "false") continue;
        }
        if (matches(child, condition)) return &child;
        if (const json* found = findBelow(child, condition, visibleOnly)) return found;
    }
    return nullptr;
}

const json* follow(const json& root, const std::string& path)
{
    const json* at = &root;
    std::stringstream segments(path);
    std::string segment;
    while (at && std::getline(segments, segment, '.')) {
        if (segment.size() > 2 && segment.front() == '[' && segment.back() == ']') {
            at = findBelow(*at, segment.substr(1, segment.size() - 2), false);
        } else if (at->is_array() && !segment.empty() && segment.find_first_not_of("0123456789") == std::string::npos) {
            const std::size_t index = std::stoul(segment);
            at = index < at->size() ? &(*at)[index] : nullptr;
        } else {
            at = member(*at, segment);
        }
    }
    return at;
}

int usage()
{
    std::fputs("usage: json_query get FILE PATH | count FILE KEY=VALUE... | centre FILE TAG|KEY=VALUE | text BYTES\n", stderr);
    return 2;
}

int parseWhole(const std::string& file, json& root)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "json_query: cannot read %s\n", file.c_str());
        return 1;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    if (!parse(buffer.str(), root, error)) {
        std::fprintf(stderr, "json_query: %s is not JSON: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int get(const std::string& file, const std::string& path)
{
    json root;
    if (int code = parseWhole(file, root)) return code;
    const json* value = follow(root, path);
    if (!value) {
        std::fprintf(stderr, "json_query: %s has nothing at %s\n", file.c_str(), path.c_str());
        return 1;
    }
    std::printf("%s\n", text(*value).c_str());
    return 0;
}

int count(const std::string& file, const std::vector<std::string>& conditions)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "json_query: cannot read %s\n", file.c_str());
        return 1;
    }
    std::string line;
    int number = 0;
    int matching = 0;
    while (std::getline(in, line)) {
        ++number;
        json value;
        std::string error;
        if (!parse(line, value, error)) {
            std::fprintf(stderr, "json_query: %s line %d is not JSON: %s\n", file.c_str(), number, error.c_str());
            return 1;
        }
        bool all = true;
        for (const std::string& condition : conditions) all = all && matches(value, condition);
        matching += all ? 1 : 0;
    }
    std::printf("%d\n", matching);
    return 0;
}

int centre(const std::string& file, const std::string& what)
{
    const std::string condition = what.find('=') == std::string::npos ? "tag=" + what : what;
    json root;
    if (int code = parseWhole(file, root)) return code;
    const json* scene = member(root, "scene");
    const json* node = scene ? findBelow(*scene, condition, true) : nullptr;
    const json* rect = node ? member(*node, "rect") : nullptr;
    if (!rect || !rect->is_array() || rect->size() != 4 || !(*rect)[0].is_number()) {
        std::fprintf(stderr, "json_query: no visible node with %s in %s\n", condition.c_str(), file.c_str());
        return 1;
    }
    const double left = (*rect)[0].get<double>();
    const double top = (*rect)[1].get<double>();
    const double width = (*rect)[2].get<double>();
    const double height = (*rect)[3].get<double>();
    std::printf("%ld %ld\n", std::lround(left + width / 2), std::lround(top + height / 2));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "get") return get(args[1], args[2]);
    if (args.size() >= 2 && args[0] == "count")
        return count(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() == 3 && args[0] == "centre") return centre(args[1], args[2]);
    if (args.size() == 2 && args[0] == "text") {
        std::printf("%s\n", asUtf8(args[1]).c_str());
        return 0;
    }
    return usage();
}
