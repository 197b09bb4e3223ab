// The play record: start values, reset, one instance, copies out.
#include "app/MaterialObj.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The string slots, each as its getter and setter. The member-pointer types
// pin the interface: a getter returning a reference (not a copy) or a setter
// not taking its value by copy does not compile here.
struct Slot {
    const char* name;
    std::string (MaterialObj::*get)() const;
    void (MaterialObj::*set)(std::string);
};

constexpr Slot kSlots[] = {
    {"anim", &MaterialObj::getAnim, &MaterialObj::setAnim},
    {"head", &MaterialObj::getHead, &MaterialObj::setHead},
    {"headwear", &MaterialObj::getHeadwear, &MaterialObj::setHeadwear},
    {"eye", &MaterialObj::getEye, &MaterialObj::setEye},
    {"accessories", &MaterialObj::getAccessories, &MaterialObj::setAccessories},
    {"coat", &MaterialObj::getCoat, &MaterialObj::setCoat},
    {"background", &MaterialObj::getBackground, &MaterialObj::setBackground},
    {"entertainment", &MaterialObj::getEntertainment, &MaterialObj::setEntertainment},
};

void expectStartValues(const MaterialObj& record)
{
    EXPECT_EQ(record.getEachType(), 0);
    EXPECT_EQ(record.getGameType(), 0);
    EXPECT_EQ(record.peekEnterIndex(), -1);
    for (const Slot& slot : kSlots) EXPECT_EQ((record.*slot.get)(), "") << slot.name;
}

// One binary, one process: the fresh record is seen only by the first test
// that asks for it, so the start values and the rest share one test.
TEST(MaterialObj, StartsEmptyResetsAllButIsChangeAndIsOneInstance)
{
    MaterialObj* record = MaterialObj::getInstance();
    ASSERT_NE(record, nullptr);
    expectStartValues(*record);
    EXPECT_FALSE(record->getIsChange());

    MaterialObj* again = MaterialObj::getInstance();
    EXPECT_EQ(again, record);
    again->setGameType(GameTypeRabbit);
    again->setEachType(BodyType3);
    again->setEnterIndex(4);
    again->setIsChange(true);
    for (const Slot& slot : kSlots) (again->*slot.set)(std::string(slot.name) + "_1.png");
    EXPECT_EQ(record->getGameType(), 3);
    EXPECT_EQ(record->getEachType(), 10005);
    EXPECT_EQ(record->peekEnterIndex(), 4);
    for (const Slot& slot : kSlots) EXPECT_EQ((record->*slot.get)(), std::string(slot.name) + "_1.png");

    record->reset();
    expectStartValues(*record);
    EXPECT_TRUE(record->getIsChange());
    record->setIsChange(false);
}

// The record lives with the engine's run: a test's run starts with a fresh
// one, whatever the run before it chose, and the default run's comes back.
TEST(MaterialObj, EachRunStartsWithAFreshRecord)
{
    MaterialObj* outside = MaterialObj::getInstance();
    {
        testsupport::EngineHarness harness;
        MaterialObj* record = MaterialObj::getInstance();
        EXPECT_NE(record, outside);
        record->setGameType(GameTypeBear);
        record->setIsChange(true);
        record->setHead("bear_head_2.png");
    }
    testsupport::EngineHarness harness;
    const MaterialObj& record = *MaterialObj::getInstance();
    expectStartValues(record);
    EXPECT_FALSE(record.getIsChange());
}

} // namespace
