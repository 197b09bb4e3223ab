// Where a save's notice goes on the display scene: clear of every button's
// touch area, and with its folder only where the picture is wide enough.
#include "desktop/NoticeOverlay.h"
#include "desktop/SaveConfirmation.h"

#include "app/MaterialObj.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using desktop::NoticeOverlay;

namespace {

struct NoticeCase {
    const char* name;
    int width, height;
    bool withFolder;
};

// 3:2 as the window opens, 5:4 (the narrowest the game fills) and 12:5 (the widest).
constexpr NoticeCase kCases[] = {
    {"Window960x640", 960, 640, false},
    {"Narrow800x640", 800, 640, false},
    {"Wide1536x640", 1536, 640, true},
};

class SaveNotice : public ::testing::TestWithParam<NoticeCase> {};

template <class T>
T* find(engine::Node* root)
{
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (const auto& child : root->getChildren())
        if (T* hit = find<T>(child.get())) return hit;
    return nullptr;
}

// The bear's display scene, reached as a play does: body type, done.
void reachDisplay(testsupport::EngineHarness& harness)
{
    MaterialObj* record = MaterialObj::getInstance();
    record->reset();
    record->setGameType(GameTypeBear);
    record->setEachType(BodyType1);
    harness.runScene(Bear_DecorateScene::scene());
    harness.step(2);
    auto* layer = find<Bear_DecorateScene>(engine::Director::instance()->getRunningScene());
    ASSERT_NE(layer, nullptr);
    harness.tapNode(layer->getDoneItem());
    harness.advance(0.7f);
    ASSERT_NE(find<Bear_DisplayScene>(engine::Director::instance()->getRunningScene()), nullptr);
}

TEST_P(SaveNotice, KeepsClearOfEveryButtonAndShowsTheFolderOnlyWhenWide)
{
    const NoticeCase& c = GetParam();
    testsupport::EngineHarness harness(c.width, c.height);
    ASSERT_NO_FATAL_FAILURE(reachDisplay(harness));
    const std::vector<SDL_Rect> buttons = NoticeOverlay::buttonAreas();
    ASSERT_GE(buttons.size(), 3u) << "Back, Save and Mail";

    NoticeOverlay notice;
    notice.show("Saved to Pictures", "/home/sam/Pictures/Dress-up", 0);
    const NoticeOverlay::Placement where = notice.place(c.width, c.height, buttons);
    ASSERT_GT(where.box.w, 0) << "no font for the notice";
    EXPECT_TRUE(where.clear);
    for (const SDL_Rect& b : buttons)
        EXPECT_FALSE(SDL_HasIntersection(&where.box, &b))
            << "the notice (" << where.box.x << ", " << where.box.y << ", " << where.box.w << ", " << where.box.h
            << ") covers a button's area (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
    EXPECT_EQ(where.withDetail, c.withFolder);
    // Inside the picture, and large: a tenth of its height at least.
    EXPECT_TRUE(where.box.x >= 0 && where.box.y >= 0 && where.box.x + where.box.w <= c.width &&
                where.box.y + where.box.h <= c.height);
    EXPECT_GE(where.box.h * 10, c.height);
    // The saved picture lands beside the notice, inside the picture.
    const SDL_Rect corner = desktop::SaveConfirmation::cornerBeside(where.box, c.width, c.height);
    EXPECT_FALSE(SDL_HasIntersection(&corner, &where.box));
    EXPECT_TRUE(corner.x >= 0 && corner.y >= 0 && corner.x + corner.w <= c.width && corner.y + corner.h <= c.height);

    // A button where the notice stood sends it elsewhere, still clear of all.
    std::vector<SDL_Rect> more = buttons;
    more.push_back({where.box.x + where.box.w / 2, where.box.y + where.box.h / 2, 1, 1});
    const NoticeOverlay::Placement moved = notice.place(c.width, c.height, more);
    EXPECT_TRUE(moved.clear);
    for (const SDL_Rect& b : more) EXPECT_FALSE(SDL_HasIntersection(&moved.box, &b));

    // A title too long for the room beside Mail stays at the bottom, clear of it.
    NoticeOverlay mail;
    mail.show("E-mail opened in your mail program", "/home/sam/Outbox/draft-0001.eml", 0);
    const NoticeOverlay::Placement low = mail.place(c.width, c.height, buttons);
    EXPECT_TRUE(low.clear);
    EXPECT_GT(low.box.y, c.height / 2) << "the long notice left the bottom";
    for (const SDL_Rect& b : buttons) EXPECT_FALSE(SDL_HasIntersection(&low.box, &b));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveNotice, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveNoticeWithoutFolder, NeverShowsAnEmptyDetail)
{
    NoticeOverlay notice;
    notice.show("Saved to Pictures", "", 0);
    EXPECT_FALSE(notice.place(1536, 640, {}).withDetail);
}

} // namespace
