/*
 * Turns a seed into two factors and compares typed digits with their product. type() gathers
 * digits in m_typed and clears them after each verdict, so the same question can take a fresh
 * entry.
 */
#include "desktop/GateQuestion.h"

namespace desktop {

namespace {

constexpr int kSmallest = 3;
constexpr int kLargest = 9;

// One step of a small generator of its own: the game's random numbers stay the game's.
std::uint32_t mixed(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

int factorFrom(std::uint32_t bits)
{
    // The remainder runs from 0 to 6, giving 3 to 9: bits of 20 leave 6 and so give 9.
    return kSmallest + static_cast<int>(bits % (kLargest - kSmallest + 1));
}

} // namespace

// The second factor mixes an altered seed; with the same one both factors would always be equal.
GateQuestion::GateQuestion(std::uint32_t seed)
    : m_first(factorFrom(mixed(seed))), m_second(factorFrom(mixed(seed ^ 0x9e3779b9U)))
{
}

const char* GateQuestion::nameOf(int number)
{
    static constexpr const char* kNames[] = {"zero", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
    return number >= 0 && number <= 9 ? kNames[number] : "";
}

std::string GateQuestion::words() const
{
    return std::string(nameOf(m_first)) + " times " + nameOf(m_second);
}

GateQuestion::Entry GateQuestion::type(int digit)
{
    if (digit < 0 || digit > 9)
        return Entry::Incomplete;
    m_typed += static_cast<char>('0' + digit);
    const std::string wanted = std::to_string(answer());
    // For 7 times 8, "5" is incomplete, "56" right and "57" wrong; for 3 times 3 the first digit
    // decides.
    if (m_typed.size() < wanted.size())
        return Entry::Incomplete;
    const bool right = m_typed == wanted;
    m_typed.clear();
    return right ? Entry::Right : Entry::Wrong;
}

} // namespace desktop

namespace desktop {

std::string GateQuestion::sentence(const design::texts::Language& language) const
{
    using design::texts::Text;
    const auto name = [&language](int number) {
        // Relies on the number texts following Number0 in order.
        return language[static_cast<Text>(static_cast<int>(Text::Number0) + number)];
    };
    return design::texts::fill(language[Text::GateQuestion], name(m_first), name(m_second));
}

} // namespace desktop
