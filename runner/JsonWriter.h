// Compact one-line JSON, with numbers printed the same in every locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Builds one JSON text in memory. Commas and nesting are handled here;
// callers write keys and values in order. Numbers go through std::to_chars,
// so the process locale (which the Java VM changes) never shows in the output:
// a float prints as the shortest text that reads back as the same float.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value inside an object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(unsigned number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(std::uint64_t number);
    // Non-finite numbers print as null.
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& null();
    // Inserts a ready-made JSON value as it is.
    JsonWriter& raw(std::string_view json);
    // Inserts ready-made members ("a":1,"b":2) into the open object.
    JsonWriter& members(std::string_view json);

    // Two-number array, the form of positions and sizes.
    JsonWriter& pair(float first, float second);

    const std::string& str() const { return m_out; }

    // `text` as a quoted JSON string.
    static std::string quote(std::string_view text);
    // Where `text` stops being well-formed UTF-8 (a stray or Latin-1 byte,
    // an overlong form, an encoded surrogate such as \uD800's, a cut
    // sequence); npos when it is all well-formed.
    static std::size_t firstBadUtf8(std::string_view text);

private:
    template <class Number>
    JsonWriter& number(Number n);
    void separate();
    std::string m_out;
    // One entry per open object or array: true once it holds an element.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
};

} // namespace runner
