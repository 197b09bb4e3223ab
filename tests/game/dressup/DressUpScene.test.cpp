// The dress-up scene base: part records from prefixes, and the modal pop-up's
// fall and jump.
#include "DressupTestSupport.h"
#include "dressup/DressUpScene.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "uikit/QKPopLayer.h"

using dressuptest::DressupTest;

namespace {

// One row of the part-record table: the arguments for createSubPartArrayWithPrefixAndCount and the
// picture names expected at both ends. The ends are written out in full, so the naming is checked
// against fixed text as well as against names the loop builds itself.
struct RecordCase {
    const char* name;
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
    int partType;
    // The four expected names are null when count is 0, so they may be read only after checking
    // that count is positive.
    const char* firstBig;
    const char* firstSmall;
    const char* lastBig;
    const char* lastSmall;
};

// Failures name the case, not its bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Thirty records take the number into two digits, which shows that it is not padded: "_1.png" at
// one end, "_30.png" at the other. OneRecord has the same record first and last, and its type 5
// would expose a part type fixed at 1.
const RecordCase kRecordCases[] = {
    {"FourBackgrounds", "cat_xzt_bgt_bgt_", "cat_sl_bgt_bgt_", 4, 1, "cat_xzt_bgt_bgt_1.png", "cat_sl_bgt_bgt_1.png",
     "cat_xzt_bgt_bgt_4.png", "cat_sl_bgt_bgt_4.png"},
    {"ThirtyEyes", "cat_xzt_tkt_tkt_", "cat_sl_tkt_tkt_", 30, 1, "cat_xzt_tkt_tkt_1.png", "cat_sl_tkt_tkt_1.png",
     "cat_xzt_tkt_tkt_30.png", "cat_sl_tkt_tkt_30.png"},
    {"OneRecord", "a_", "b_", 1, 5, "a_1.png", "b_1.png", "a_1.png", "b_1.png"},
    {"NoRecords", "a_", "b_", 0, 0, nullptr, nullptr, nullptr, nullptr},
};

class PartRecords : public DressupTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(PartRecords, AreNumberedFromOneWithIndexesFromZero)
{
    const RecordCase& c = GetParam();
    DressUpScene* scene = Bear_DecorateScene::create();
    ASSERT_NE(scene, nullptr);
    // Held in a Ref because the array is read again after harness.step().
    engine::Ref<PartArray> parts(scene->createSubPartArrayWithPrefixAndCount(c.bigPrefix, c.smallPrefix, c.count,
                                                                            c.partType));
    // A count of 0 must still give an array, an empty one, not null.
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->count(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
        DecoratePartsDO* part = parts->objectAtIndex(i);
        EXPECT_EQ(part->getPartType(), c.partType);
        EXPECT_EQ(part->getPartIndex(), i);
        // For i = 29 the record has index 29 but its picture is number 30.
        EXPECT_EQ(part->getBigImageName(), c.bigPrefix + std::to_string(i + 1) + ".png");
        EXPECT_EQ(part->getSmallImageName(), c.smallPrefix + std::to_string(i + 1) + ".png");
    }
    if (c.count > 0) {
        EXPECT_EQ(parts->objectAtIndex(0)->getBigImageName(), c.firstBig);
        EXPECT_EQ(parts->objectAtIndex(0)->getSmallImageName(), c.firstSmall);
        EXPECT_EQ(parts->lastObject()->getBigImageName(), c.lastBig);
        EXPECT_EQ(parts->lastObject()->getSmallImageName(), c.lastSmall);
    }
    // The array owns its records: they outlive the frame's pool.
    harness.step();
    if (c.count > 0) {
        EXPECT_EQ(parts->lastObject()->getPartIndex(), c.count - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PartRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Six items at four a page make two pages. Reports are ignored, since these tests look only at
// where the pop-up is and what holds it.
class SilentDelegate : public PopupSpriteDelegate {
public:
    int totalNumberOfMenuItems(PopupSprite*) override { return 6; }
    int numbersOfMenuItemsInOnePage(PopupSprite*) override { return 4; }
    std::string imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int) override { return "cat_sl_tkt_tkt_1.png"; }
    void imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) override {}
    void didSelectMenuItemAtIndex(PopupSprite*, int) override {}
    void didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) override {}
};

class ModalPopUp : public DressupTest {
protected:
    // The scene is already running when a test opens the pop-up, so the pop-up enters the stage at
    // once and its first page can be checked without a step.
    void SetUp() override
    {
        engine::Scene* scene = engine::Scene::create();
        base = Bear_DecorateScene::create();
        host = engine::Layer::create();
        scene->addChild(base);
        scene->addChild(host);
        harness.runScene(scene);
    }

    DressUpScene* base = nullptr;
    engine::Layer* host = nullptr;
    // The pop-up keeps a pointer to this object, so it lives in the fixture and not in a helper's
    // local variable.
    SilentDelegate delegate;
};

TEST_F(ModalPopUp, FallsPastItsPlaceAndJumpsBackUp)
{
    // The game type is shared state that the fixture resets around each test, so each test sets it
    // before opening the pop-up.
    MaterialObj::getInstance()->setGameType(GameTypeCat);
    PopupSprite* popup = base->showPopUpLayer(&delegate, host, "cat_ui_kbg.png");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getDelegate(), &delegate);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(312, 560));
    EXPECT_EQ(popup->getCurrentPage(), 0);
    EXPECT_EQ(popup->getItemCountInPage(), 4) << "page 0 is shown on entering the stage";

    // The pop-up is not a direct child of host: a QKPopLayer sits between them.
    auto* popLayer = dynamic_cast<QKUI::QKPopLayer*>(popup->getParent());
    ASSERT_NE(popLayer, nullptr);
    EXPECT_EQ(popLayer->getParent(), host);
    EXPECT_EQ(popLayer->getZOrder(), 100);
    EXPECT_FALSE(popLayer->getIsSelfDismiss());

    harness.advance(0.3f);
    EXPECT_NEAR(popup->getPosition().x, 312, 0.01);
    // The fall covers 396 points, from 560 to 164, and ends 40 below the resting height of 204.
    EXPECT_NEAR(popup->getPosition().y, 164, 1.0);

    // Half-way through the jump the arc bows 30 points below the straight line.
    harness.advance(0.15f);
    // 184 is the midpoint of 164 and 204, so the expected height is 154.
    EXPECT_NEAR(popup->getPosition().y, 184 - 30, 3.0);

    harness.advance(0.15f);
    // One more frame lets the finished action be removed before the running actions are counted.
    harness.step();
    EXPECT_NEAR(popup->getPosition().x, 312, 0.01);
    EXPECT_NEAR(popup->getPosition().y, 204, 0.01);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

TEST_F(ModalPopUp, ATapOutsideThePopUpDoesNotCloseIt)
{
    MaterialObj::getInstance()->setGameType(GameTypeCat);
    PopupSprite* popup = base->showPopUpLayer(&delegate, host, "cat_ui_kbg.png");
    // Fall and jump take 0.6 s together, so the tap meets a pop-up at rest.
    harness.advance(0.7f);
    harness.tap(5, 5);
    // A dismissed pop layer would have left host, so the check is on the layer's parent, not the
    // pop-up's.
    EXPECT_NE(popup->getParent()->getParent(), nullptr);
}

} // namespace
