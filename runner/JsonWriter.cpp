#include "runner/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace runner {

void JsonWriter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasElement.empty()) {
        if (m_hasElement.back())
            m_out += ',';
        m_hasElement.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    m_out += '}';
    m_hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    m_out += ']';
    m_hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    separate();
    m_out += quote(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text)
{
    separate();
    m_out += quote(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
    return *this;
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace {

// The fewest significant digits that read back as the same number, in the
// form to_chars would choose for it (only the browser build's C locale runs this).
template <class Real>
std::string shortestText(Real n)
{
    char buffer[64];
    for (int digits = 1; digits <= std::numeric_limits<Real>::max_digits10; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(n));
        if (static_cast<Real>(std::strtod(buffer, nullptr)) == n)
            break;
    }
    // Whole numbers below 1e16 are written out in full, as to_chars does.
    if (std::strchr(buffer, 'e') && n == std::trunc(n) && std::fabs(n) < Real(1e16))
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(n));
    return buffer;
}

} // namespace
#endif

template <class Number>
JsonWriter& JsonWriter::number(Number n)
{
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(n)) return null();
    separate();
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // libc++ before 14 (the browser build's) has no floating-point to_chars.
    if constexpr (std::is_floating_point_v<Number>) {
        m_out += shortestText(n);
        return *this;
    } else
#endif
    {
        // to_chars: shortest round-trip form, whatever the process locale.
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        m_out.append(buffer, result.ptr);
        return *this;
    }
}

JsonWriter& JsonWriter::value(std::int64_t n) { return number(n); }
JsonWriter& JsonWriter::value(std::uint64_t n) { return number(n); }
JsonWriter& JsonWriter::value(float n) { return number(n); }
JsonWriter& JsonWriter::value(double n) { return number(n); }

JsonWriter& JsonWriter::null()
{
    separate();
    m_out += "null";
    return *this;
}

namespace {

// The length of the well-formed UTF-8 sequence at `text[at]` (1 to 4), or 0
// when the bytes there are not one (a stray continuation byte, a Latin-1
// byte, an overlong form, a surrogate, a truncated sequence).
std::size_t utf8Sequence(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    const unsigned second = byte(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

std::size_t JsonWriter::firstBadUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Sequence(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

namespace {

// Appends `text` to `out` with every byte that starts no well-formed UTF-8
// sequence written as the escape \ufffd (JSON text must be UTF-8; inside
// strings, where such bytes come from, the escape is the replacement character).
void appendUtf8(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Sequence(text, i);
        if (length == 0) {
            out += "\\ufffd";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

} // namespace

JsonWriter& JsonWriter::raw(std::string_view json)
{
    separate();
    // Raw text from the host may carry file names that are no UTF-8.
    appendUtf8(m_out, json);
    return *this;
}

JsonWriter& JsonWriter::members(std::string_view json)
{
    separate();
    appendUtf8(m_out, json);
    return *this;
}

JsonWriter& JsonWriter::pair(float first, float second)
{
    beginArray();
    value(first);
    value(second);
    return endArray();
}

std::string JsonWriter::quote(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // JSON text is UTF-8: a byte that starts no well-formed sequence
            // (a Latin-1 file name, say) becomes U+FFFD, so readers can parse it.
            const std::size_t length = std::max<std::size_t>(utf8Sequence(text, i), 1);
            appendUtf8(out, text.substr(i, length));
            i += length - 1;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace runner
