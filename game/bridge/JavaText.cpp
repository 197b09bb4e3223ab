/*
 * Converts byte strings to UTF-16 and back, one code point at a time, and wraps both directions
 * for JNI. Towards Java, newString() calls toUtf16(), which peels sequences off the front with
 * decodeOne() and writes an escape unit wherever decoding fails. From Java, bytes() copies the
 * units out and toBytes() joins pairs, undoes escapes and encodes the rest. The two directions
 * must change together, since toBytes() relies on the exact units toUtf16() emits.
 */
#include "bridge/JavaText.h"

namespace JavaText {

namespace {

// Added to a stray byte and subtracted again on the way back: 0xE9 crosses as 0xDCE9.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence at the start of `bytes` and its code point;
// 0 when it is not a valid, shortest-form sequence of a scalar value.
std::size_t decodeOne(std::string_view bytes, char32_t& point)
{
    // `bytes` must not be empty; the loop in toUtf16() guarantees it.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    struct Form {
        unsigned char mask, value;
        std::size_t length;
        char32_t lowest; // below this the form is overlong
    };
    // The lead byte's top bits pick the row: 0xC3 & 0xE0 is 0xC0, so two bytes. A continuation
    // byte (0x80 to 0xBF) fits no row and ends in the final return 0.
    static constexpr Form kForms[] = {
        {0x80, 0x00, 1, 0x0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (const Form& form : kForms) {
        if ((lead & form.mask) != form.value) continue;
        if (bytes.size() < form.length) return 0;
        char32_t value = lead & static_cast<unsigned char>(~form.mask);
        for (std::size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[i]);
            if ((next & 0xC0) != 0x80) return 0;
            // Six payload bits per byte: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
            value = (value << 6) | (next & 0x3F);
        }
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        // C0 80 decodes to 0, below 0x80, and is refused as overlong. Encoded surrogates must fail
        // too: ED B2 80 would otherwise become U+DC80, the escape of the single byte 0x80.
        if (value < form.lowest || value > 0x10FFFF || surrogate) return 0;
        point = value;
        return form.length;
    }
    return 0;
}

void appendUtf16(std::u16string& out, char32_t point)
{
    if (point < 0x10000) {
        out += static_cast<char16_t>(point);
        return;
    }
    // U+1F600 leaves 0xF600: the upper ten bits 0x3D give 0xD83D, the lower ten 0x200 give 0xDE00.
    point -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (point >> 10));
    out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
}

void appendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::u16string toUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t point = 0;
        std::size_t length = decodeOne(bytes, point);
        if (length == 0) {
            // A stray byte is always 0x80 or above: ASCII is valid UTF-8.
            out += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[0]));
            // Only the failed lead byte is consumed, so decoding resumes at the next one: E2 41
            // becomes U+DCE2 and then "A".
            length = 1;
        } else {
            appendUtf16(out, point);
        }
        bytes.remove_prefix(length);
    }
    return out;
}

std::string toBytes(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Pairs must be tested before escapes, because a real pair's low half can lie in the
        // escape range: D83D DC80 is U+1F480, not a stray byte 0x80.
        if (isHigh(unit) && i + 1 < text.size() && isLow(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out += static_cast<char>(unit - kEscapeBase);
        } else if (isHigh(unit) || isLow(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring newString(JNIEnv* env, std::string_view bytes)
{
    const std::u16string text = toUtf16(bytes);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed along, so zero characters inside the text survive.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string bytes(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return toBytes(units);
}

} // namespace JavaText
