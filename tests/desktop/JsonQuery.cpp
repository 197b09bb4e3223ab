// json_query: reads the runner's dumps and traces for the end-to-end tests.
//
//   json_query get FILE PATH         the value at PATH (strings bare, the rest as JSON)
//   json_query count FILE KEY=VALUE...   JSON lines whose members all match
//   json_query centre FILE COND      "X Y": the window-pixel centre of the first
//                                    visible node matching COND (TAG, or KEY=VALUE)
//
// PATH is dot-separated: member names, array indexes, and [KEY=VALUE], the
// first node below (depth first through "children") whose member matches.
// Exit 1 with a message when the file is not JSON or the path leads nowhere.
#include "JsonValue.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using desktop_test::JsonValue;

namespace {

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool matches(const JsonValue& object, const std::string& condition)
{
    auto equals = condition.find('=');
    if (equals == std::string::npos)
        return false;
    const JsonValue* value = object.member(condition.substr(0, equals));
    return value && value->text() == condition.substr(equals + 1);
}

const JsonValue* findBelow(const JsonValue& node, const std::string& condition, bool visibleOnly)
{
    const JsonValue* children = node.member("children");
    if (!children)
        return nullptr;
    for (const JsonValue& child : children->elements()) {
        if (visibleOnly) {
            const JsonValue* visible = child.member("visible");
            if (visible && visible->text() == "false")
                continue;
        }
        if (matches(child, condition))
            return &child;
        if (const JsonValue* found = findBelow(child, condition, visibleOnly))
            return found;
    }
    return nullptr;
}

const JsonValue* follow(const JsonValue& root, const std::string& path)
{
    const JsonValue* at = &root;
    std::stringstream segments(path);
    std::string segment;
    while (at && std::getline(segments, segment, '.')) {
        if (segment.size() > 2 && segment.front() == '[' && segment.back() == ']')
            at = findBelow(*at, segment.substr(1, segment.size() - 2), false);
        else if (at->type() == JsonValue::Type::Array && !segment.empty() &&
                 segment.find_first_not_of("0123456789") == std::string::npos)
            at = at->element(std::stoul(segment));
        else
            at = at->member(segment);
    }
    return at;
}

int usage()
{
    std::fputs("usage: json_query get FILE PATH | count FILE KEY=VALUE... | centre FILE TAG|KEY=VALUE\n", stderr);
    return 2;
}

int parseWhole(const std::string& file, JsonValue& root)
{
    std::string text;
    if (!readFile(file, text)) {
        std::fprintf(stderr, "json_query: cannot read %s\n", file.c_str());
        return 1;
    }
    std::string error;
    if (!JsonValue::parse(text, root, error)) {
        std::fprintf(stderr, "json_query: %s is not JSON: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int get(const std::string& file, const std::string& path)
{
    JsonValue root;
    if (int code = parseWhole(file, root))
        return code;
    const JsonValue* value = follow(root, path);
    if (!value) {
        std::fprintf(stderr, "json_query: %s has nothing at %s\n", file.c_str(), path.c_str());
        return 1;
    }
    std::printf("%s\n", value->text().c_str());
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
        JsonValue value;
        std::string error;
        if (!JsonValue::parse(line, value, error)) {
            std::fprintf(stderr, "json_query: %s line %d is not JSON: %s\n", file.c_str(), number, error.c_str());
            return 1;
        }
        bool all = true;
        for (const std::string& condition : conditions)
            all = all && matches(value, condition);
        matching += all ? 1 : 0;
    }
    std::printf("%d\n", matching);
    return 0;
}

int centre(const std::string& file, const std::string& what)
{
    std::string condition = what.find('=') == std::string::npos ? "tag=" + what : what;
    JsonValue root;
    if (int code = parseWhole(file, root))
        return code;
    const JsonValue* scene = root.member("scene");
    const JsonValue* node = scene ? findBelow(*scene, condition, true) : nullptr;
    const JsonValue* rect = node ? node->member("rect") : nullptr;
    if (!rect || rect->elements().size() != 4) {
        std::fprintf(stderr, "json_query: no visible node with %s in %s\n", condition.c_str(), file.c_str());
        return 1;
    }
    double left = std::stod(rect->elements()[0].text());
    double top = std::stod(rect->elements()[1].text());
    double width = std::stod(rect->elements()[2].text());
    double height = std::stod(rect->elements()[3].text());
    std::printf("%ld %ld\n", std::lround(left + width / 2), std::lround(top + height / 2));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "get")
        return get(args[1], args[2]);
    if (args.size() >= 2 && args[0] == "count")
        return count(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() == 3 && args[0] == "centre")
        return centre(args[1], args[2]);
    return usage();
}
