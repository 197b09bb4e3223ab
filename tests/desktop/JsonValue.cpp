/*
 * Turns JSON text into a tree of JsonValue nodes and prints such a tree back as compact JSON.
 * parse() clears the result and hands it to a JsonReader, whose value() chooses a branch by the
 * first character and calls itself for members and elements. The reading methods share one cursor,
 * m_at, which moves past what they accept. A failure records its reason and returns false up
 * through every level, and read() then adds the offset where the cursor stopped.
 */
#include "JsonValue.h"

#include <cstdio>

namespace desktop_test {

// Recursive-descent reader over one text.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    // Reads one value and then insists on the end of the text. For `[1] 2` the cursor rests on the
    // 2, giving "trailing text at offset 4". On failure `out` may hold the part read so far.
    bool read(JsonValue& out, std::string& error)
    {
        if (!value(out, 0)) {
            error = m_error + " at offset " + std::to_string(m_at);
            return false;
        }
        skipSpace();
        if (m_at != m_text.size()) {
            error = "trailing text at offset " + std::to_string(m_at);
            return false;
        }
        return true;
    }

private:
    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const char* why)
    {
        m_error = why;
        return false;
    }
    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r'))
            ++m_at;
    }
    // substr() stops at the end of the text, so a cut-off word such as `tru` simply compares
    // unequal. The cursor moves only on a match.
    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return fail("bad literal");
        m_at += word.size();
        return true;
    }
    // Appends the decoded characters to `out`, so callers pass an empty string. The cursor ends
    // after the closing quote.
    bool string(std::string& out)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return fail("string expected");
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            // The cursor steps past the character first, and past an escaped one below, so an
            // escaped quote never meets the loop's end test.
            char c = m_text[m_at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return fail("unfinished escape");
            char e = m_text[m_at++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (m_at + 4 > m_text.size())
                    return fail("short \\u escape");
                unsigned code = std::stoul(std::string(m_text.substr(m_at, 4)), nullptr, 16);
                m_at += 4;
                // The checks only meet ASCII escapes; others are kept as '?'.
                out += code < 0x80 ? static_cast<char>(code) : '?';
                break;
            }
            // Quote, backslash and slash stand for themselves.
            default: out += e;
            }
        }
        if (m_at >= m_text.size())
            return fail("unfinished string");
        ++m_at;
        return true;
    }
    // Takes the whole run of number characters as text without converting it, so 1.50 stays 1.50.
    // An empty run also catches a character that starts no value.
    bool number(std::string& out)
    {
        std::size_t start = m_at;
        while (m_at < m_text.size() && std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        if (m_at == start)
            return fail("value expected");
        out = std::string(m_text.substr(start, m_at - start));
        return true;
    }
    // Expects a fresh `out`, because members and elements are appended. The outermost value has
    // depth 0.
    bool value(JsonValue& out, int depth)
    {
        // Bounds the recursion, and so the stack: 201 nested arrays still pass, one more fails.
        if (depth > 200)
            return fail("too deep");
        skipSpace();
        if (m_at >= m_text.size())
            return fail("value expected");
        char c = m_text[m_at];
        if (c == '{') {
            out.m_type = JsonValue::Type::Object;
            ++m_at;
            skipSpace();
            // The empty object is settled before the loop, which demands a name on each round.
            // That is why `{"a":1,}` fails with "string expected".
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            while (true) {
                skipSpace();
                std::string name;
                if (!string(name))
                    return false;
                skipSpace();
                if (m_at >= m_text.size() || m_text[m_at] != ':')
                    return fail("':' expected");
                ++m_at;
                JsonValue member;
                if (!value(member, depth + 1))
                    return false;
                // Members keep their order in the text, and a repeated name is stored again.
                out.m_members.emplace_back(std::move(name), std::move(member));
                skipSpace();
                if (m_at < m_text.size() && m_text[m_at] == ',') {
                    ++m_at;
                    continue;
                }
                if (m_at < m_text.size() && m_text[m_at] == '}') {
                    ++m_at;
                    return true;
                }
                return fail("',' or '}' expected");
            }
        }
        if (c == '[') {
            out.m_type = JsonValue::Type::Array;
            ++m_at;
            skipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            // After a comma another element must follow: in `[1,]` the bracket reaches number()
            // and fails at offset 3.
            while (true) {
                JsonValue element;
                if (!value(element, depth + 1))
                    return false;
                out.m_elements.push_back(std::move(element));
                skipSpace();
                if (m_at < m_text.size() && m_text[m_at] == ',') {
                    ++m_at;
                    continue;
                }
                if (m_at < m_text.size() && m_text[m_at] == ']') {
                    ++m_at;
                    return true;
                }
                return fail("',' or ']' expected");
            }
        }
        if (c == '"') {
            out.m_type = JsonValue::Type::String;
            return string(out.m_scalar);
        }
        if (c == 't' || c == 'f') {
            out.m_type = JsonValue::Type::Bool;
            // The word is stored first and then serves as the text that literal() must find.
            out.m_scalar = c == 't' ? "true" : "false";
            return literal(out.m_scalar);
        }
        if (c == 'n') {
            out.m_type = JsonValue::Type::Null;
            return literal("null");
        }
        // Whatever matched no branch above is tried as a number.
        out.m_type = JsonValue::Type::Number;
        return number(out.m_scalar);
    }

    // A view, not a copy: the text must outlive the reader. The nodes hold their own strings, so
    // the tree does not depend on it afterwards.
    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_error;
};

// Clearing first lets a caller reuse `out` without old members mixing with new ones.
bool JsonValue::parse(std::string_view text, JsonValue& out, std::string& error)
{
    out = JsonValue();
    return JsonReader(text).read(out, error);
}

// Searches in text order, so the first of two equal names wins. A value that is no object has no
// members and gives null.
const JsonValue* JsonValue::member(std::string_view name) const
{
    for (const auto& [key, value] : m_members) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

// The pointer leads into this value's own storage and is good only while that stays unchanged.
const JsonValue* JsonValue::element(std::size_t index) const
{
    return index < m_elements.size() ? &m_elements[index] : nullptr;
}

// Only the outermost string loses its quotes; the array `["a"]` still comes out as `["a"]`.
std::string JsonValue::text() const
{
    return m_type == Type::String ? m_scalar : json();
}

std::string JsonValue::json() const
{
    switch (m_type) {
    case Type::Null: return "null";
    case Type::Bool:
    case Type::Number: return m_scalar;
    case Type::String: {
        std::string out = "\"";
        for (char c : m_scalar) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    }
    case Type::Array: {
        std::string out = "[";
        // The comma goes before every element but the first, so none trails.
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            out += (i ? "," : "") + m_elements[i].json();
        return out + "]";
    }
    case Type::Object: {
        std::string out = "{";
        for (std::size_t i = 0; i < m_members.size(); ++i)
            out += (i ? ",\"" : "\"") + m_members[i].first + "\":" + m_members[i].second.json();
        return out + "}";
    }
    }
    // Every type has returned above; this gives the function a result on its last path.
    return "null";
}

} // namespace desktop_test
