// The grown-up's question: a multiplication written in words.
#pragma once

#include "design/texts/Languages.h"

#include <cstdint>
#include <string>

namespace desktop {

// "What is seven times eight?", answered by typing the product's digits.
// The factors run from 3 to 9, so every answer but three times three's has
// two digits, and a child who cannot yet read cannot even start. Digits are typed
// one at a time; once as many as the answer has are in, entered() tells
// whether they were right and the entry starts again. Plain values: no
// drawing, no clock.
class GateQuestion {
public:
    enum class Entry { Incomplete, Right, Wrong };

    // A question from `seed` (the same seed, the same question).
    explicit GateQuestion(std::uint32_t seed);

    // "seven times eight".
    std::string words() const;
    // The whole question for the grown-up in `language`.
    std::string sentence(const design::texts::Language& language) const;
    int answer() const { return m_first * m_second; }
    // The digits typed so far.
    const std::string& typed() const { return m_typed; }
    // Types one digit (0 to 9); Right or Wrong once the answer's length is typed.
    Entry type(int digit);

    // The number's name, from zero to nine.
    static const char* nameOf(int number);

private:
    int m_first;
    int m_second;
    std::string m_typed;
};

} // namespace desktop
