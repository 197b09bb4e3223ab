// A small JSON reader for the end-to-end checks of the runner's output.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop_test {

// A parsed JSON value. Numbers keep their text, so a check compares exactly
// what the runner printed.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // Parses a whole text; false (with `error`) on bad JSON or trailing text.
    static bool parse(std::string_view text, JsonValue& out, std::string& error);

    Type type() const { return m_type; }
    // A member by name, or null.
    const JsonValue* member(std::string_view name) const;
    // An element by index, or null.
    const JsonValue* element(std::size_t index) const;
    const std::vector<JsonValue>& elements() const { return m_elements; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return m_members; }
    // Strings as their text, everything else as compact JSON.
    std::string text() const;
    // Compact JSON.
    std::string json() const;

private:
    friend class JsonReader;
    Type m_type = Type::Null;
    std::string m_scalar; // bool, number and string values
    std::vector<JsonValue> m_elements;
    std::vector<std::pair<std::string, JsonValue>> m_members;
};

} // namespace desktop_test
