#include "runner/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

JsonWriter& JsonWriter::raw(std::string_view json)
{
    separate();
    m_out += json;
    return *this;
}

JsonWriter& JsonWriter::members(std::string_view json)
{
    separate();
    m_out += json;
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
    for (char c : text) {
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
