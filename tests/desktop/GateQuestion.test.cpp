// The grown-up's question: words a child cannot read, digits that must all be right.
#include "desktop/GateQuestion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using desktop::GateQuestion;

namespace {

// The factor a name stands for; -1 for none.
int valueOf(const std::string& name)
{
    for (int number = 0; number <= 9; ++number) {
        if (name == GateQuestion::nameOf(number))
            return number;
    }
    return -1;
}

TEST(GateQuestion, TheWordsSayTheMultiplicationOfTwoFactorsFromThreeToNine)
{
    std::set<std::string> asked;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const GateQuestion question(seed);
        const std::string words = question.words();
        const auto times = words.find(" times ");
        ASSERT_NE(times, std::string::npos) << words;
        const int first = valueOf(words.substr(0, times));
        const int second = valueOf(words.substr(times + 7));
        EXPECT_GE(first, 3) << words;
        EXPECT_GE(second, 3) << words;
        EXPECT_EQ(first * second, question.answer()) << words;
        EXPECT_EQ(GateQuestion(seed).words(), words);
        asked.insert(words);
    }
    // Not one question over and over, which a child could learn by heart.
    EXPECT_GT(asked.size(), 30u);
}

TEST(GateQuestion, OnlyEveryDigitRightPassesAndAWrongEntryStartsAgain)
{
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        GateQuestion question(seed);
        const std::string answer = std::to_string(question.answer());
        // The answer's last digit changed: wrong once the length is typed.
        std::string wrong = answer;
        wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
        for (std::size_t i = 0; i + 1 < wrong.size(); ++i)
            EXPECT_EQ(question.type(wrong[i] - '0'), GateQuestion::Entry::Incomplete);
        EXPECT_EQ(question.type(wrong.back() - '0'), GateQuestion::Entry::Wrong) << wrong;
        EXPECT_EQ(question.typed(), "");
        EXPECT_EQ(question.type(10), GateQuestion::Entry::Incomplete);
        EXPECT_EQ(question.typed(), "");
        GateQuestion::Entry last = GateQuestion::Entry::Incomplete;
        for (char digit : answer)
            last = question.type(digit - '0');
        EXPECT_EQ(last, GateQuestion::Entry::Right) << answer;
    }
}

} // namespace
