// The paged item pop-up: paging, rows, tags, fixed buttons by animal, and the
// order in which a tap is answered (sound, page, report).
#include "DressupTestSupport.h"
#include "design/Animals.h"
#include "dressup/PopupSprite.h"
#include "engine/scene/Menu.h"

#include <cmath>

using dressuptest::DressupTest;

namespace {

// Answers from a list of `total` items and records every question and report.
class RecordingDelegate : public PopupSpriteDelegate {
public:
    // A snapshot taken inside the callback. Comparing it with counts taken before the tap shows
    // what had already happened when the report arrived, which the state after the tap cannot
    // tell.
    struct Report {
        std::string what; // "item" or "operation"
        int value = 0;
        int pageAtReport = 0;
        std::size_t audioCallsAtReport = 0;
        std::size_t imageRequestsAtReport = 0;
        bool hostAttached = false;
    };

    int total = 0;
    int perPage = 4;
    // May stay null, in which case reports carry an audio count of 0.
    const std::vector<engine::AudioCall>* audio = nullptr;
    engine::Node* host = nullptr;
    std::vector<std::pair<int, int>> imageRequests; // (type, index)
    std::vector<std::pair<int, int>> displayed;     // (index, position)
    std::vector<Report> reports;

    // Static, so a test can work out the expected file without asking the delegate and adding to
    // its request log: index 8 gives "item_8.png" for the normal type and "item_8_pressed.png"
    // otherwise.
    static std::string pictureFor(int type, int index)
    {
        return "item_" + std::to_string(index) + (type == PopupSpriteImageNormal ? ".png" : "_pressed.png");
    }

    int totalNumberOfMenuItems(PopupSprite*) override { return total; }
    int numbersOfMenuItemsInOnePage(PopupSprite*) override { return perPage; }
    std::string imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType type, int index) override
    {
        imageRequests.emplace_back(type, index);
        return pictureFor(type, index);
    }
    void imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage* button, int index, int position) override
    {
        // Tags follow the place on the page, not the item's index. The check runs for each button
        // shown in any test that uses this delegate.
        EXPECT_EQ(button->getTag(), 100 + position);
        displayed.emplace_back(index, position);
    }
    void didSelectMenuItemAtIndex(PopupSprite* popup, int index) override { record(popup, "item", index); }
    void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) override
    {
        // The enum value is stored as an int, so item indexes and operations share one field;
        // `what` tells them apart.
        record(popup, "operation", operation);
    }

private:
    // Both kinds of report pass through here, so their snapshots are taken in the same way. The
    // host must still be alive at this point even if it has left the scene.
    void record(PopupSprite* popup, const char* what, int value)
    {
        // Reading the pop-up here also proves it is still alive after closing.
        reports.push_back({what, value, popup->getCurrentPage(), audio ? audio->size() : 0, imageRequests.size(),
                           host && host->getParent() != nullptr});
    }
};

class PopupSpriteTest : public DressupTest {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        host = engine::Layer::create();
        keepHost = engine::Ref<engine::Layer>(host); // closing removes it from the scene
        scene->addChild(host);
        harness.runScene(scene);
        // The delegate reads the harness's own log, so its count at report time can be compared
        // directly with one taken in the test.
        delegate.audio = &harness.audioCalls;
        delegate.host = host;
    }

    // A pop-up handed the look of `game`, with `total` items, on the stage at the window centre.
    PopupSprite* open(int total, GameType game = GameTypeDog)
    {
        // Set before the pop-up is added below, because the pop-up asks for its total when it
        // builds its first page.
        delegate.total = total;
        PopupSprite* popup = PopupSprite::spriteWithFile("cat_ui_kbg.png");
        popup->setDelegate(&delegate);
        // The game type is used as an index, so kAnimals has to keep the order of the enum.
        popup->setLook(design::kAnimals[static_cast<std::size_t>(game)].popup);
        popup->setPosition(240, 160);
        // Added last: entering the running stage builds the buttons and the first page, which need
        // the delegate and the look. Tests can therefore read the page as soon as open() returns.
        host->addChild(popup);
        return popup;
    }

    // Tags in the order of the item array, so a comparison also checks the order of the buttons.
    static std::vector<int> tagsOf(PopupSprite* popup)
    {
        std::vector<int> tags;
        for (const auto& item : *popup->getItemArray()) tags.push_back(item->getTag());
        return tags;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* host = nullptr;
    // Keeps `host` valid for the tests that look at its parent after the pop-up has closed.
    engine::Ref<engine::Layer> keepHost;
    RecordingDelegate delegate;
};

// With four items a page, pageCount is total / 4 rounded up, firstIndex is page * 4, and itemCount
// is what remains, up to 4. For 30 items on page 7 that gives 8 pages, first index 28 and 2 items.
struct PagingCase {
    const char* name;
    int total;
    int page; // reached with the right arrow
    int pageCount;
    int firstIndex;
    int itemCount;
    bool leftVisible;
    bool rightVisible;
};

// Failures name the case, not its bytes.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

// The totals sit on both sides of a full page: 8 and 4 fill their last page and must not add an
// empty one, while 9 spills a single item over. With no items there are 0 pages, yet the current
// page is still 0.
const PagingCase kPagingCases[] = {
    {"NineItemsFirstPage", 9, 0, 3, 0, 4, false, true},
    {"NineItemsMiddlePage", 9, 1, 3, 4, 4, true, true},
    {"NineItemsLastPageHoldsOne", 9, 2, 3, 8, 1, true, false},
    {"EightItemsLastPageFull", 8, 1, 2, 4, 4, true, false},
    {"FourItemsOnePage", 4, 0, 1, 0, 4, false, false},
    {"ThreeItemsOnePage", 3, 0, 1, 0, 3, false, false},
    {"FourteenItemsLastPageHoldsTwo", 14, 3, 4, 12, 2, true, false},
    {"ThirtyItemsLastPageHoldsTwo", 30, 7, 8, 28, 2, true, false},
    {"NoItemsEmptyPage", 0, 0, 0, 0, 0, false, false},
};

class PopupPaging : public PopupSpriteTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PopupPaging, ShowsThePageInRowsOfTwo)
{
    const PagingCase& c = GetParam();
    PopupSprite* popup = open(c.total);
    // Pages are turned by direct calls, so this test does not depend on the arrows being hit by a
    // tap.
    for (int i = 0; i < c.page; ++i) popup->clickRight();

    EXPECT_EQ(popup->getPageCount(), c.pageCount);
    EXPECT_EQ(popup->getCurrentPage(), c.page);
    // Stops the test on a wrong count, because the loops below use itemCount to index the page's
    // arrays.
    ASSERT_EQ(popup->getItemCountInPage(), c.itemCount);

    std::vector<int> expectedTags;
    for (int j = 0; j < c.itemCount; ++j) expectedTags.push_back(100 + j);
    EXPECT_EQ(tagsOf(popup), expectedTags);

    // The page's buttons were asked for, normal picture first, and show the normal one.
    ASSERT_GE(delegate.imageRequests.size(), static_cast<std::size_t>(2 * c.itemCount));
    // Pages passed on the way have left their requests in the list too, so only the tail is read.
    // On the last page of nine items the tail is two entries: (0, 8) and (1, 8).
    const std::size_t firstRequest = delegate.imageRequests.size() - 2 * c.itemCount;
    for (int j = 0; j < c.itemCount; ++j) {
        const int index = c.firstIndex + j;
        EXPECT_EQ(delegate.imageRequests[firstRequest + 2 * j], std::make_pair(0, index));
        EXPECT_EQ(delegate.imageRequests[firstRequest + 2 * j + 1], std::make_pair(1, index));
        EXPECT_EQ(popup->getItemArray()->objectAtIndex(j)->pictureFile(), RecordingDelegate::pictureFor(0, index));
    }

    // Rows of two, top first, at (W/2, H/2 + 140 - s - k s), s = 93 for up to two rows.
    const engine::Size size = popup->getContentSize();
    // Rounded up, so an odd item gets a row of its own: 3 items make 2 rows, 1 makes 1, and 0
    // makes none.
    const int rows = (c.itemCount + 1) / 2;
    ASSERT_EQ(popup->getRowMenuArray()->count(), static_cast<std::size_t>(rows));
    const float spacing = rows <= 2 ? 93.0f : static_cast<float>(280 / (rows + 1));
    for (int k = 0; k < rows; ++k) {
        engine::Menu* row = popup->getRowMenuArray()->objectAtIndex(k);
        EXPECT_EQ(row->getParent(), popup);
        EXPECT_FLOAT_EQ(row->getPosition().x, size.width / 2);
        // With spacing 93 the first row lies 47 above the middle (140 - 93) and the second 46
        // below it (47 - 93).
        EXPECT_FLOAT_EQ(row->getPosition().y, size.height / 2 + 140 - spacing - k * spacing) << "row " << k;
        // Only the last row of an odd page holds one button. For 3 items, row 1 would need item 3,
        // which does not exist, so it holds 1.
        const std::size_t inRow = (2 * k + 1 < c.itemCount) ? 2 : 1;
        ASSERT_EQ(row->getChildrenCount(), inRow) << "row " << k;
        // The first button of row k has position 2k on the page, so the rows start at tags 100 and
        // 102.
        EXPECT_TRUE(row->getChildByTag(100 + 2 * k) != nullptr);
    }

    // An arrow shows only when there is a page on its side, so both are hidden for one page or
    // none.
    EXPECT_EQ(popup->getLeftItem()->isVisible(), c.leftVisible);
    EXPECT_EQ(popup->getRightItem()->isVisible(), c.rightVisible);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupPaging, ::testing::ValuesIn(kPagingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through pages 1, 2 and back to 1, so a full page replaces one that held a single item. Rows
// left over from an earlier page would raise the menu count.
TEST_F(PopupSpriteTest, RebuildingAPageLeavesOnlyItsOwnRows)
{
    PopupSprite* popup = open(9);
    popup->clickRight();
    popup->clickRight();
    popup->clickLeft();
    std::size_t menus = 0;
    for (const auto& child : popup->getChildren())
        if (dynamic_cast<engine::Menu*>(child.get())) ++menus;
    // Two rows plus the arrow menu (the dog has no close menu).
    EXPECT_EQ(menus, 3u);
    // The page shows items 4 to 7, but its tags start at 100 again.
    EXPECT_EQ(tagsOf(popup), (std::vector<int>{100, 101, 102, 103}));
}

// Page 2 of twelve items starts at index 8, and tag 102 is position 2 on it, so the report must
// say 2 * 4 + 2 = 10.
TEST_F(PopupSpriteTest, TappingTag102OnPageTwoReportsIndexTen)
{
    PopupSprite* popup = open(12, GameTypeDog);
    harness.tapNode(popup->getRightItem());
    harness.tapNode(popup->getRightItem());
    ASSERT_EQ(popup->getCurrentPage(), 2);
    // The two arrow taps were reported as well; clearing them leaves only the item tap to count.
    delegate.reports.clear();

    engine::MenuItemImage* button = popup->getItemArray()->objectAtIndex(2);
    ASSERT_EQ(button->getTag(), 102);
    harness.tapNode(button);

    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].what, "item");
    EXPECT_EQ(delegate.reports[0].value, 10);
    // The docked pop-up stays, on the same page, and plays no sound itself.
    EXPECT_EQ(popup->getParent(), host);
    EXPECT_EQ(popup->getCurrentPage(), 2);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 2); // the two arrow taps only
}

struct ArrowCase {
    const char* name;
    // Has to be a page on which the tapped arrow is visible, since a hidden arrow takes no tap.
    int startPage;
    bool right;
    int expectedOperation;
};

// Failures name the case, not its bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class PopupArrows : public PopupSpriteTest, public ::testing::WithParamInterface<ArrowCase> {};

// The order is proved from the report's snapshot: by then the page number has changed, new
// pictures have been requested and one more sound has been played.
TEST_P(PopupArrows, PlaySoundThenTurnThePageThenReport)
{
    const ArrowCase& c = GetParam();
    PopupSprite* popup = open(9, GameTypeCat);
    for (int i = 0; i < c.startPage; ++i) popup->clickRight();
    delegate.reports.clear();
    // Both baselines are taken after the start page is reached, so the pages built on the way are
    // not counted as the tap's work.
    const std::size_t audioBefore = harness.audioCalls.size();
    const std::size_t requestsBefore = delegate.imageRequests.size();

    harness.tapNode(c.right ? popup->getRightItem() : popup->getLeftItem());

    ASSERT_EQ(delegate.reports.size(), 1u);
    const auto& report = delegate.reports[0];
    EXPECT_EQ(report.what, "operation");
    EXPECT_EQ(report.value, c.expectedOperation);
    const int newPage = c.startPage + (c.right ? 1 : -1);
    EXPECT_EQ(report.pageAtReport, newPage);
    EXPECT_GT(report.imageRequestsAtReport, requestsBefore) << "the page is rebuilt before the report";
    // An assertion, because the next two checks read the entry at audioBefore, which exists only
    // if a sound was logged.
    ASSERT_EQ(report.audioCallsAtReport, audioBefore + 1) << "the sound comes before the report";
    EXPECT_EQ(harness.audioCalls[audioBefore].call, "playEffect");
    EXPECT_EQ(harness.audioCalls[audioBefore].file, "sub_button.wav");
    EXPECT_TRUE(report.hostAttached) << "an arrow never closes the pop-up";
}

// Nine items make three pages. Right goes from page 0 to 1 and left from page 2 to 1, so both
// cases end on the middle page.
const ArrowCase kArrowCases[] = {
    {"RightReportsTwo", 0, true, PopupSpriteOperationItemRight},
    {"LeftReportsOne", 2, false, PopupSpriteOperationItemLeft},
};
INSTANTIATE_TEST_SUITE_P(Cases, PopupArrows, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Four items fill exactly one page. The taps are still sent to where the arrows are, and must
// cause no sound, page turn or report.
TEST_F(PopupSpriteTest, HiddenArrowsOfASinglePageTakeNoTap)
{
    PopupSprite* popup = open(4, GameTypeCat);
    harness.tapNode(popup->getRightItem());
    harness.tapNode(popup->getLeftItem());
    EXPECT_TRUE(delegate.reports.empty());
    EXPECT_EQ(popup->getCurrentPage(), 0);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 0);
}

// The fixed buttons by the animal whose look the pop-up is handed.
struct FixedCase {
    const char* name;
    GameType game;
    const char* close; // null: none
    const char* left;
    const char* right;
    float arrowsY;
    // Measured between the facing edges of the two arrows, not between their centres, so it does
    // not depend on the pictures' widths.
    float gap;
    // True when choosing an item also takes the host off the scene.
    bool closesOnChoice;
};

// Failures name the case, not its bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

// The cat and the bear have a close button and close on a choice; the dog and the rabbit have
// neither. The dog differs in its gap of 100, the rabbit in its arrows' height of 90.
const FixedCase kFixedCases[] = {
    {"Cat", GameTypeCat, "cat_ui_button_gb.png", "cat_ui_button_left.png", "cat_ui_button_right.png", 20, 150, true},
    {"Dog", GameTypeDog, nullptr, "dog_ui_button_zx.png", "dog_ui_button_yx.png", 20, 100, false},
    {"Bear", GameTypeBear, "bear_ui_button_gb.png", "bear_ui_button_left.png", "bear_ui_button_right.png", 20, 150,
     true},
    {"Rabbit", GameTypeRabbit, nullptr, "rabbit_ui_button_left.png", "rabbit_ui_button_right.png", 90, 150, false},
};

class PopupFixedButtons : public PopupSpriteTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(PopupFixedButtons, FollowTheLookItIsHanded)
{
    const FixedCase& c = GetParam();
    PopupSprite* popup = open(9, c.game);
    const engine::Size size = popup->getContentSize();

    EXPECT_EQ(popup->getLeftItem()->pictureFile(), c.left);
    EXPECT_EQ(popup->getRightItem()->pictureFile(), c.right);
    engine::Menu* arrows = popup->getOperationMenu();
    EXPECT_EQ(arrows->getParent(), popup);
    EXPECT_EQ(arrows->getZOrder(), 20);
    EXPECT_FLOAT_EQ(arrows->getPosition().x, size.width / 2);
    EXPECT_FLOAT_EQ(arrows->getPosition().y, c.arrowsY);
    // Positions are taken as centres, so half the width is added to reach the inner edge of the
    // left arrow and subtracted for the right one.
    const float leftEdge = popup->getLeftItem()->getPosition().x + popup->getLeftItem()->getContentSize().width / 2;
    const float rightEdge =
        popup->getRightItem()->getPosition().x - popup->getRightItem()->getContentSize().width / 2;
    EXPECT_NEAR(rightEdge - leftEdge, c.gap, 0.01);

    if (c.close) {
        ASSERT_NE(popup->getCloseMenu(), nullptr);
        // Reading the child with at() makes an empty close menu throw instead of reading past the
        // end.
        auto* close = dynamic_cast<engine::MenuItemImage*>(popup->getCloseMenu()->getChildren().at(0).get());
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->pictureFile(), c.close);
        EXPECT_EQ(popup->getCloseMenu()->getZOrder(), 20);
        EXPECT_FLOAT_EQ(popup->getCloseMenu()->getPosition().x, size.width - 40);
        // The button's centre lies a quarter of its height plus 20 below the top edge: a picture
        // 40 high would put it 30 below.
        EXPECT_FLOAT_EQ(popup->getCloseMenu()->getPosition().y,
                        size.height - close->getContentSize().height / 4 - 20);
    } else {
        // A look without a close picture must give no close menu at all, not an empty one.
        EXPECT_EQ(popup->getCloseMenu(), nullptr);
    }

    // A choice closes the cat's and the bear's pop-up before it is reported.
    harness.tapNode(popup->getItemArray()->objectAtIndex(1));
    // Exactly one report: closing because of a choice does not add a close operation of its own.
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].value, 1);
    EXPECT_EQ(delegate.reports[0].hostAttached, !c.closesOnChoice);
    EXPECT_EQ(host->getParent() != nullptr, !c.closesOnChoice);
    // The pop-up is read again only if it stayed open, as after a close it may already have been
    // released.
    if (!c.closesOnChoice) {
        EXPECT_EQ(popup->getCurrentPage(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupFixedButtons, ::testing::ValuesIn(kFixedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupSpriteTest, TheLookIsTheOneItsSceneHandsItNotThePlayRecords)
{
    // The play record says cat (a close button, closing on a choice); the
    // scene hands the rabbit's look.
    MaterialObj::getInstance()->setGameType(GameTypeCat);
    PopupSprite* popup = open(9, GameTypeRabbit);
    EXPECT_EQ(popup->getCloseMenu(), nullptr);
    EXPECT_EQ(popup->getLeftItem()->pictureFile(), "rabbit_ui_button_left.png");
    EXPECT_FLOAT_EQ(popup->getOperationMenu()->getPosition().y, 90);
    // Under the cat's look this tap would close the pop-up, so it shows that the behaviour, too,
    // follows the look and not just the pictures.
    harness.tapNode(popup->getItemArray()->objectAtIndex(0));
    EXPECT_NE(host->getParent(), nullptr) << "the rabbit's pop-up stays after a choice";
}

// Built by hand because open() always sets a look. The play record says rabbit, so a fallback
// taken from the record would show up as a missing close menu.
TEST_F(PopupSpriteTest, WithoutALookItTakesTheCats)
{
    MaterialObj::getInstance()->setGameType(GameTypeRabbit);
    PopupSprite* popup = PopupSprite::spriteWithFile("cat_ui_kbg.png");
    popup->setDelegate(&delegate);
    host->addChild(popup);
    ASSERT_NE(popup->getCloseMenu(), nullptr);
    // The close menu already rules out the dog and the rabbit; the arrow's picture tells the cat
    // from the bear.
    EXPECT_EQ(popup->getLeftItem()->pictureFile(), "cat_ui_button_left.png");
}

TEST_F(PopupSpriteTest, CloseSoundsRemovesTheHostAndReportsZero)
{
    // The bear's look is used because this test needs a close button.
    PopupSprite* popup = open(9, GameTypeBear);
    engine::Node* close = popup->getCloseMenu()->getChildren().at(0).get();
    harness.tapNode(close);

    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].what, "operation");
    EXPECT_EQ(delegate.reports[0].value, PopupSpriteOperationItemClose);
    // The flag was taken inside the callback, so it shows that the host had left the scene before
    // the delegate was told.
    EXPECT_FALSE(delegate.reports[0].hostAttached) << "closed before the report";
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 1);
    EXPECT_EQ(host->getParent(), nullptr);
    // The pop-up and its host are gone once the frame's pool is drained.
    harness.step(2);
}

TEST_F(PopupSpriteTest, EmptyListCanBeReloadedWithoutItems)
{
    PopupSprite* popup = open(0, GameTypeCat);
    // The pop-up built its empty page on entering the stage; this goes through the build a second
    // time with nothing to show.
    popup->reloadData();
    EXPECT_EQ(popup->getPageCount(), 0);
    EXPECT_EQ(popup->getItemArray()->count(), 0u);
    // With no items the delegate must never be asked for a picture, as no index would be valid.
    EXPECT_TRUE(delegate.imageRequests.empty());
    // The right arrow is hidden on an empty list, so the tap must not be reported.
    harness.tapNode(popup->getRightItem());
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(PopupSpriteTest, DelegateHearsOfEveryButtonWithIndexAndPosition)
{
    PopupSprite* popup = open(9);
    popup->clickRight();
    // The list begins with the buttons of page 0, so the last four entries are those of page 1.
    // There the index is 4 plus the position.
    const std::vector<std::pair<int, int>> lastPage(delegate.displayed.end() - 4, delegate.displayed.end());
    EXPECT_EQ(lastPage, (std::vector<std::pair<int, int>>{{4, 0}, {5, 1}, {6, 2}, {7, 3}}));
}

// Uses its own harness and no fixture, because the pop-up is never given a delegate or added to a
// scene.
TEST(PopupSpriteCreation, NothingIsBuiltBeforeTheStage)
{
    testsupport::EngineHarness harness;
    PopupSprite* popup = PopupSprite::spriteWithFile("cat_ui_kbg.png");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPageCount(), 0);
    EXPECT_EQ(popup->getCurrentPage(), 0);
    EXPECT_EQ(popup->getOperationMenu(), nullptr);
    // The arrays can be read before the stage is entered, while the operation menu is still null
    // until then.
    EXPECT_EQ(popup->getItemArray()->count(), 0u);
    EXPECT_EQ(popup->getRowMenuArray()->count(), 0u);
}

} // namespace
