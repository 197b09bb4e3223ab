// Every item can be chosen: for each animal and body type, open every
// category, page to every page, tap every item, and check from the node tree
// that the animal (or the background) shows the item's big picture and that
// the play record holds it.
//
// Contents:
//   - the category tables of the four animals (prefixes, counts, how each
//     category is opened, which play-record field it writes);
//   - node-tree look-ups (by tag, by picture, visible sprites);
//   - the artwork manifest and a recording texture-load observer;
//   - ItemChooser: drives one animal's scenes through real taps;
//   - the parametrised test, one CTest test per animal, body type and window.
//
// Coverage: the decorate scenes are driven alone (the start and selection
// scenes have tests of their own). The whole product is covered: every item
// of every animal with every body type, on two window shapes. The modal
// pop-ups (cat, bear) take a category tap, the page-arrow taps and the item
// tap for each choice, after the pop-up's 0.6 s drop-in. All of it runs in a
// few seconds, with the sanitizers too, so nothing is left out for speed.
#include "app/MaterialObj.h"
#include "dressup/PopupSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "support/EngineHarness.h"
#include "uikit/QKBgLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// --- The category tables ------------------------------------------------------

// The getter of the play-record field a category writes.
using RecordField = std::string (MaterialObj::*)() const;

// How a category's pop-up is reached.
enum class Opening {
    ModalButton,   // a button (by tag) drops a modal pop-up that closes on a choice
    DockedButton,  // a button (by tag) rebuilds the docked pop-up (tag 10000)
    DockedRing,    // the arrows step a ring of categories; the docked pop-up follows
};

// One category as the player meets it.
struct CategoryCase {
    const char* name;
    // Button tag (buttons), or position on the ring (the dog).
    int opener;
    // 0: the animal's decorate scene; 1: the cat's background scene, after Done.
    int stage;
    // Prefixes of the big pictures and thumbnails; null: by body type.
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
    RecordField field;
    // Shown by the scene's background layer rather than on the animal.
    bool background;
};

// The body-type dependent category's prefixes for one body type.
struct BodyVariant {
    const char* bigPrefix;
    const char* smallPrefix;
    const char* headPrefix;
};

struct AnimalCase {
    const char* name;
    int gameType;
    Opening opening;
    std::span<const CategoryCase> categories;
    // Position in `categories` of the body category (body picture with its head).
    int bodyCategory;
    // By body type 10003 to 10006.
    std::array<BodyVariant, 4> variants;
};

constexpr int kPerPage = 4;
constexpr int kDockedPopupTag = 10000;
constexpr float kModalDropSeconds = 0.6f;
constexpr float kSlideSeconds = 0.5f;

constexpr CategoryCase kCatCategories[] = {
    {"body", 70001, 0, nullptr, nullptr, 6, &MaterialObj::getAnim, false},
    {"eyes", 70002, 0, "cat_xzt_tkt_tkt_", "cat_sl_tkt_tkt_", 30, &MaterialObj::getEye, false},
    {"coat", 70003, 0, "cat_xzt_yst_yst_", "cat_sl_yst_yst_", 16, &MaterialObj::getCoat, false},
    // The "tst" button opens the "pst" records and the "pst" button the "tst" ones.
    {"accessories", 70004, 0, "cat_xzt_pst_pst_", "cat_sl_pst_pst_", 16, &MaterialObj::getAccessories, false},
    {"headwear", 70005, 0, "cat_xzt_tst_tst_", "cat_sl_tst_tst_", 16, &MaterialObj::getHeadwear, false},
    {"entertainment", 9000, 1, "cat_xzt_ylt_ylt_", "cat_sl_ylt_ylt_", 14, &MaterialObj::getEntertainment, false},
    {"background", 9001, 1, "cat_xzt_bgt_bgt_", "cat_sl_bgt_bgt_", 4, &MaterialObj::getBackground, true},
};

constexpr CategoryCase kDogCategories[] = {
    {"Eyes", 0, 0, "dog_zs_yj_yj_", "dog_sl_yj_yj_", 30, &MaterialObj::getEye, false},
    {"Dye hair", 1, 0, nullptr, nullptr, 4, &MaterialObj::getAnim, false},
    {"Scarf", 2, 0, "dog_zs_gs_gs_", "dog_sl_gs_gs_", 30, &MaterialObj::getAccessories, false},
    {"Jewelry", 3, 0, "dog_zs_ss_ss_", "dog_sl_ss_ss_", 30, &MaterialObj::getHeadwear, false},
    {"Entertainment", 4, 0, "dog_zs_yl_yl_", "dog_sl_yl_yl_", 30, &MaterialObj::getEntertainment, false},
    {"Clothing", 5, 0, "dog_zs_ys_ys_", "dog_sl_ys_ys_", 30, &MaterialObj::getCoat, false},
    {"Background", 6, 0, "dog_zs_bj_bj_", "dog_sl_bj_bj_", 3, &MaterialObj::getBackground, true},
};
constexpr int kDogRingSize = 7;

constexpr CategoryCase kBearCategories[] = {
    {"body", 70001, 0, nullptr, nullptr, 3, &MaterialObj::getAnim, false},
    {"eyes", 70002, 0, "bear_xzt_tkt_tkt_", "bear_sl_tkt_tkt_", 10, &MaterialObj::getEye, false},
    {"coat", 70003, 0, "bear_xzt_yst_yst_", "bear_sl_yst_yst_", 10, &MaterialObj::getCoat, false},
    {"headwear", 70004, 0, "bear_xzt_tst_tst_", "bear_sl_tst_tst_", 10, &MaterialObj::getHeadwear, false},
    {"accessories", 70005, 0, "bear_xzt_ylt_ylt_", "bear_sl_ylt_ylt_", 10, &MaterialObj::getAccessories, false},
    {"background", 70006, 0, "bear_xzt_bgt_bgt_", "bear_sl_bgt_bgt_", 3, &MaterialObj::getBackground, true},
};

constexpr CategoryCase kRabbitCategories[] = {
    {"background", 70001, 0, "rabbit_xzt_bjt_bjt_", "rabbit_sl_bjt_bjt_", 2, &MaterialObj::getBackground, true},
    {"body", 70002, 0, nullptr, nullptr, 2, &MaterialObj::getAnim, false},
    {"eyes", 70003, 0, "rabbit_xzt_tkt_tkt_", "rabbit_sl_tkt_tkt_", 12, &MaterialObj::getEye, false},
    {"coat", 70004, 0, "rabbit_xzt_yft_yft_", "rabbit_sl_yft_yft_", 11, &MaterialObj::getCoat, false},
    {"headwear", 70005, 0, "rabbit_xzt_pst_pst_", "rabbit_sl_pst_pst_", 11, &MaterialObj::getHeadwear, false},
    {"accessories", 70006, 0, "rabbit_xzt_ylt_ylt_", "rabbit_sl_ylt_ylt_", 11, &MaterialObj::getAccessories, false},
};

constexpr AnimalCase kAnimals[] = {
    {"Cat", GameTypeCat, Opening::ModalButton, kCatCategories, 0,
     {{{"cat_xzt_msh_msh1_", "cat_sl_mst_mst1_", "cat_xzt_msq_msq1_"},
       {"cat_xzt_msh_msh2_", "cat_sl_mst_mst2_", "cat_xzt_msq_msq2_"},
       {"cat_xzt_msh_msh3_", "cat_sl_mst_mst3_", "cat_xzt_msq_msq3_"},
       {"cat_xzt_msh_msh4_", "cat_sl_mst_mst4_", "cat_xzt_msq_msq4_"}}}},
    {"Dog", GameTypeDog, Opening::DockedRing, kDogCategories, 1,
     {{{"dog_zs_rm_st1_", "dog_sl_rm_td_", "dog_zs_rm_tb1_"},
       {"dog_zs_rm_st2_", "dog_sl_rm_lc_", "dog_zs_rm_tb2_"},
       {"dog_zs_rm_st3_", "dog_sl_rm_xnr_", "dog_zs_rm_tb3_"},
       {"dog_zs_rm_st4_", "dog_sl_rm_hsq_", "dog_zs_rm_tb4_"}}}},
    {"Bear", GameTypeBear, Opening::ModalButton, kBearCategories, 0,
     {{{"bear_xzt_msh_msh1_", "bear_sl_mst_mst1_", "bear_xzt_msq_msq1_"},
       {"bear_xzt_msh_msh2_", "bear_sl_mst_mst2_", "bear_xzt_msq_msq2_"},
       {"bear_xzt_msh_msh3_", "bear_sl_mst_mst3_", "bear_xzt_msq_msq3_"},
       {"bear_xzt_msh_msh4_", "bear_sl_mst_mst4_", "bear_xzt_msq_msq4_"}}}},
    {"Rabbit", GameTypeRabbit, Opening::DockedButton, kRabbitCategories, 1,
     {{{"rabbit_xzt_msh_msh1_", "rabbit_sl_mst_mst1_", "rabbit_xzt_msq_msq1_"},
       {"rabbit_xzt_msh_msh2_", "rabbit_sl_mst_mst2_", "rabbit_xzt_msq_msq2_"},
       {"rabbit_xzt_msh_msh3_", "rabbit_sl_mst_mst3_", "rabbit_xzt_msq_msq3_"},
       {"rabbit_xzt_msh_msh4_", "rabbit_sl_mst_mst4_", "rabbit_xzt_msq_msq4_"}}}},
};

constexpr int kBodyTypes[] = {BodyType1, BodyType2, BodyType3, BodyType4};

// Window sizes in pixels: the design size itself, and a wide phone screen on
// which the corner layers are fitted and scaled, so every tap goes through
// the fitting.
struct WindowCase {
    int width;
    int height;
};
constexpr WindowCase kWindows[] = {{480, 320}, {960, 540}};

std::string numbered(const char* prefix, int n)
{
    return std::string(prefix) + std::to_string(n) + ".png";
}

// --- Node-tree look-ups -------------------------------------------------------

engine::Scene* runningScene()
{
    return engine::Director::instance()->getRunningScene();
}

template <class T>
T* findFirst(engine::Node* root)
{
    if (!root) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (const auto& child : root->getChildren())
        if (T* hit = findFirst<T>(child.get())) return hit;
    return nullptr;
}

// Depth first over `root`'s subtree (root included) until `visit` says stop.
bool walk(engine::Node* root, const std::function<bool(engine::Node*)>& visit)
{
    if (!root) return false;
    if (visit(root)) return true;
    for (const auto& child : root->getChildren())
        if (walk(child.get(), visit)) return true;
    return false;
}

// The visible menu item tagged `tag` in `root`'s subtree, or null.
engine::MenuItemImage* visibleButtonTagged(engine::Node* root, int tag)
{
    engine::MenuItemImage* found = nullptr;
    walk(root, [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItemImage*>(node);
        if (item && item->getTag() == tag && item->isVisibleOnStage()) found = item;
        return found != nullptr;
    });
    return found;
}

std::string normalPicture(engine::MenuItemImage* button)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    return sprite ? sprite->pictureFile() : std::string();
}

// The visible menu item whose normal picture is `file`, or null.
engine::MenuItemImage* visibleButtonShowing(engine::Node* root, const std::string& file)
{
    engine::MenuItemImage* found = nullptr;
    walk(root, [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItemImage*>(node);
        if (item && item->isVisibleOnStage() && normalPicture(item) == file) found = item;
        return found != nullptr;
    });
    return found;
}

bool shownOnStage(engine::Node* node)
{
    return node->isRunning() && node->isVisibleOnStage() && node->getDisplayedOpacity() > 0;
}

// A sprite on the stage, visible, showing `file`, in `root`'s subtree; or null.
engine::Sprite* visibleSpriteShowing(engine::Node* root, const std::string& file)
{
    engine::Sprite* found = nullptr;
    walk(root, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->pictureFile() == file && shownOnStage(sprite)) found = sprite;
        return found != nullptr;
    });
    return found;
}

// Visible sprites on the stage in `root`'s subtree whose picture starts with `prefix`.
int visibleSpritesWithPrefix(engine::Node* root, const std::string& prefix)
{
    int count = 0;
    walk(root, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->pictureFile().starts_with(prefix) && shownOnStage(sprite)) ++count;
        return false;
    });
    return count;
}

// --- The artwork manifest and the texture loads --------------------------------

std::set<std::string> readManifest()
{
    std::set<std::string> files;
    std::ifstream in(DRESSUP_ARTWORK_MANIFEST);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        files.insert(line.substr(0, line.find('\t')));
    }
    return files;
}

std::string joined(const std::vector<std::string>& names)
{
    std::ostringstream out;
    for (const auto& name : names) out << "\n  " << name;
    return out.str();
}

bool mentionsMissing(const std::string& line)
{
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("missing") != std::string::npos || lower.find("cannot load") != std::string::npos;
}

// --- Driving one animal -----------------------------------------------------------

// Plays one animal with one body type through real taps. Navigation faults
// (a button not found, a pop-up that does not open) are fatal and end the
// run; display faults are reported per item and the run goes on.
class ItemChooser {
public:
    ItemChooser(testsupport::EngineHarness& harness, const AnimalCase& animal, int bodyIndex)
        : m_harness(harness), m_animal(animal), m_bodyIndex(bodyIndex)
    {
    }

    // Starts the decorate scene on a fresh play record.
    void start()
    {
        MaterialObj* record = MaterialObj::getInstance();
        record->reset();
        record->setGameType(m_animal.gameType);
        record->setEachType(kBodyTypes[m_bodyIndex]);
        engine::Scene* scene = nullptr;
        switch (m_animal.gameType) {
        case GameTypeCat: scene = Cat_DecorateScene::scene(); break;
        case GameTypeDog: scene = Dog_DecorateScene::scene(); break;
        case GameTypeBear: scene = Bear_DecorateScene::scene(); break;
        default: scene = Rabbit_DecorateScene::scene(); break;
        }
        ASSERT_NE(scene, nullptr) << m_animal.name << ": the decorate scene's factory gave null";
        m_harness.runScene(scene);
    }

    // Chooses every item of `category` (position `position` in the table).
    void chooseEvery(const CategoryCase& category, int position)
    {
        if (category.stage > m_stage) {
            ASSERT_NO_FATAL_FAILURE(goToNextStage());
        }
        const Prefixes prefixes = prefixesOf(category, position);
        if (m_animal.opening == Opening::ModalButton) {
            for (int index = 0; index < category.count; ++index)
                ASSERT_NO_FATAL_FAILURE(chooseFromModal(category, prefixes, index));
        } else {
            ASSERT_NO_FATAL_FAILURE(chooseAllFromDocked(category, prefixes));
        }
        m_done.push_back(&category);
        expectEarlierChoicesKept();
    }

    // Items chosen so far.
    int chosen() const { return m_chosen; }

private:
    // Every category chosen so far still shows its last choice: a later
    // category (or the cat's move to its background scene) undoes none.
    void expectEarlierChoicesKept() const
    {
        const MaterialObj* record = MaterialObj::getInstance();
        engine::Scene* scene = runningScene();
        engine::Sprite* animal = visibleSpriteShowing(scene, record->getAnim());
        ASSERT_NE(animal, nullptr) << "no visible sprite shows the body picture \"" << record->getAnim() << "\"";
        for (const CategoryCase* earlier : m_done) {
            const std::string shown = (record->*earlier->field)();
            if (!earlier->background) {
                EXPECT_NE(visibleSpriteShowing(animal, shown), nullptr)
                    << "the animal no longer shows \"" << shown << "\", the last " << earlier->name << " chosen";
            } else if (earlier->stage == m_stage) {
                QKBgLayer* bgLayer = findFirst<QKBgLayer>(scene);
                ASSERT_TRUE(bgLayer && bgLayer->getBackgroundSprite());
                EXPECT_EQ(bgLayer->getBackgroundSprite()->pictureFile(), shown)
                    << "the background no longer shows the last one chosen";
            }
        }
    }

    struct Prefixes {
        std::string big;
        std::string small;
        std::string head; // empty unless the body category
    };

    Prefixes prefixesOf(const CategoryCase& category, int position) const
    {
        if (position != m_animal.bodyCategory) return {category.bigPrefix, category.smallPrefix, {}};
        const BodyVariant& variant = m_animal.variants[static_cast<std::size_t>(m_bodyIndex)];
        return {variant.bigPrefix, variant.smallPrefix, variant.headPrefix};
    }

    // The cat: Done on the decorate scene, then the background scene after its slide-in.
    void goToNextStage()
    {
        engine::MenuItemImage* done = visibleButtonShowing(runningScene(), "cat_ui_button_done.png");
        ASSERT_NE(done, nullptr) << "no visible done button \"cat_ui_button_done.png\"";
        m_harness.tapNode(done);
        m_harness.advance(kSlideSeconds);
        m_harness.step(2);
        ASSERT_FALSE(engine::Director::instance()->isInTransition()) << "the slide to the background scene has not ended";
        ASSERT_NE(findFirst<Cat_ChangeBackgroundScene>(runningScene()), nullptr)
            << "Done did not lead to the cat background scene";
        m_stage = 1;
        SCOPED_TRACE("after the slide to the cat background scene");
        expectEarlierChoicesKept();
    }

    // The modal pop-up: category tap, drop-in, page arrows, item tap.
    void chooseFromModal(const CategoryCase& category, const Prefixes& prefixes, int index)
    {
        SCOPED_TRACE(testing::Message() << "item index " << index);
        engine::MenuItemImage* opener = visibleButtonTagged(runningScene(), category.opener);
        ASSERT_NE(opener, nullptr) << "no visible category button tagged " << category.opener;
        m_harness.tapNode(opener);
        m_harness.advance(kModalDropSeconds);
        m_harness.step(2);
        PopupSprite* popup = findFirst<PopupSprite>(runningScene());
        ASSERT_NE(popup, nullptr) << "tapping the category button tagged " << category.opener << " opened no pop-up";
        ASSERT_NO_FATAL_FAILURE(checkPageCount(popup, category));
        for (int page = 0; page < index / kPerPage; ++page) {
            ASSERT_NO_FATAL_FAILURE(nextPage(popup));
        }
        ASSERT_NO_FATAL_FAILURE(tapItem(popup, prefixes, index));
        EXPECT_EQ(findFirst<PopupSprite>(runningScene()), nullptr) << "the modal pop-up stayed after a choice";
        checkShown(category, prefixes, index);
    }

    // The docked pop-up: open the category once, then every page and every item on it.
    void chooseAllFromDocked(const CategoryCase& category, const Prefixes& prefixes)
    {
        ASSERT_NO_FATAL_FAILURE(openDocked(category));
        PopupSprite* popup = dockedPopup();
        ASSERT_NE(popup, nullptr) << "no docked pop-up tagged " << kDockedPopupTag << " after opening the category";
        EXPECT_EQ(popup->getCurrentPage(), 0) << "a fresh docked pop-up starts at page 0";
        ASSERT_NO_FATAL_FAILURE(checkPageCount(popup, category));
        for (int index = 0; index < category.count; ++index) {
            SCOPED_TRACE(testing::Message() << "item index " << index);
            if (index > 0 && index % kPerPage == 0) {
                ASSERT_NO_FATAL_FAILURE(nextPage(popup));
            }
            ASSERT_NO_FATAL_FAILURE(tapItem(popup, prefixes, index));
            checkShown(category, prefixes, index);
            ASSERT_EQ(dockedPopup(), popup) << "the docked pop-up did not stay after a choice";
            ASSERT_EQ(popup->getCurrentPage(), index / kPerPage) << "the docked pop-up changed page on a choice";
        }
    }

    void openDocked(const CategoryCase& category)
    {
        if (m_animal.opening == Opening::DockedButton) {
            engine::MenuItemImage* opener = visibleButtonTagged(runningScene(), category.opener);
            ASSERT_NE(opener, nullptr) << "no visible category button tagged " << category.opener;
            m_harness.tapNode(opener);
            return;
        }
        // The dog: step the ring with the right arrow until the category is current.
        while (m_ringPosition != category.opener) {
            engine::MenuItemImage* right = visibleButtonShowing(runningScene(), "dog_ui_button_yb.png");
            ASSERT_NE(right, nullptr) << "no visible right arrow \"dog_ui_button_yb.png\"";
            m_harness.tapNode(right);
            m_ringPosition = (m_ringPosition + 1) % kDogRingSize;
        }
    }

    PopupSprite* dockedPopup() const
    {
        PopupSprite* found = nullptr;
        walk(runningScene(), [&](engine::Node* node) {
            auto* popup = dynamic_cast<PopupSprite*>(node);
            if (popup && popup->getTag() == kDockedPopupTag && shownOnStage(popup)) found = popup;
            return found != nullptr;
        });
        return found;
    }

    // The pop-up offers exactly the category's items.
    void checkPageCount(PopupSprite* popup, const CategoryCase& category)
    {
        const int pages = (category.count + kPerPage - 1) / kPerPage;
        ASSERT_EQ(popup->getPageCount(), pages) << "the pop-up does not list " << category.count << " items";
    }

    void nextPage(PopupSprite* popup)
    {
        const int page = popup->getCurrentPage();
        engine::MenuItemImage* right = popup->getRightItem();
        ASSERT_TRUE(right && right->isVisibleOnStage()) << "no visible right page arrow on page " << page;
        m_harness.tapNode(right);
        ASSERT_EQ(popup->getCurrentPage(), page + 1) << "the right page arrow did not turn the page";
    }

    void tapItem(PopupSprite* popup, const Prefixes& prefixes, int index)
    {
        ASSERT_EQ(popup->getCurrentPage(), index / kPerPage);
        const int tag = PopupSprite::kItemTagBase + index % kPerPage;
        engine::MenuItemImage* button = visibleButtonTagged(popup, tag);
        ASSERT_NE(button, nullptr) << "no visible item button tagged " << tag << " on page " << index / kPerPage;
        const std::string thumbnail = numbered(prefixes.small.c_str(), index + 1);
        EXPECT_EQ(normalPicture(button), thumbnail) << "the item button shows another thumbnail";
        MaterialObj::getInstance()->setEnterIndex(-1);
        m_harness.tapNode(button);
        ++m_chosen;
    }

    // The play record and the node tree show item `index` of the category.
    void checkShown(const CategoryCase& category, const Prefixes& prefixes, int index)
    {
        const MaterialObj* record = MaterialObj::getInstance();
        const std::string big = numbered(prefixes.big.c_str(), index + 1);
        EXPECT_EQ(record->peekEnterIndex(), index) << "enterIndex";
        EXPECT_EQ((record->*category.field)(), big) << "the play-record field of the category";
        engine::Scene* scene = runningScene();
        if (category.background) {
            QKBgLayer* bgLayer = findFirst<QKBgLayer>(scene);
            ASSERT_NE(bgLayer, nullptr) << "the scene has no background layer";
            engine::Sprite* sprite = bgLayer->getBackgroundSprite();
            ASSERT_NE(sprite, nullptr) << "the background layer has no sprite";
            EXPECT_EQ(sprite->pictureFile(), big) << "the background layer's picture";
            EXPECT_TRUE(shownOnStage(sprite)) << "the background sprite is not shown";
            EXPECT_EQ(visibleSpritesWithPrefix(scene, prefixes.big), 1) << "backgrounds shown at once";
            return;
        }
        // The animal is the visible sprite showing the body picture the record names.
        engine::Sprite* animal = visibleSpriteShowing(scene, record->getAnim());
        ASSERT_NE(animal, nullptr) << "no visible sprite shows the body picture \"" << record->getAnim() << "\"";
        EXPECT_NE(visibleSpriteShowing(animal, big), nullptr)
            << "no visible sprite of the animal shows \"" << big << "\"";
        // A new choice replaces the category's picture: one sprite of the category on the animal.
        EXPECT_EQ(visibleSpritesWithPrefix(animal, prefixes.big), 1)
            << "sprites of the category on the animal at once (\"" << prefixes.big << "*\")";
        if (prefixes.head.empty()) return;
        const std::string head = numbered(prefixes.head.c_str(), index + 1);
        EXPECT_EQ(record->getHead(), head) << "the play record's head";
        EXPECT_NE(visibleSpriteShowing(animal, head), nullptr)
            << "no visible sprite of the animal shows the matching head \"" << head << "\"";
        EXPECT_EQ(visibleSpritesWithPrefix(animal, prefixes.head), 1) << "heads on the animal at once";
    }

    testsupport::EngineHarness& m_harness;
    const AnimalCase& m_animal;
    int m_bodyIndex;
    int m_stage = 0;
    int m_ringPosition = 0;
    int m_chosen = 0;
    std::vector<const CategoryCase*> m_done;
};

// --- The test -------------------------------------------------------------------

// (animal, body type, window), each an index into its table.
using ItemParam = std::tuple<int, int, int>;

class EveryItem : public testing::TestWithParam<ItemParam> {
protected:
    void SetUp() override
    {
        engine::TextureCache::shared()->setLoadObserver([this](const std::string& file, bool found) {
            m_loads.emplace(file, found);
        });
    }
    void TearDown() override { engine::TextureCache::shared()->setLoadObserver(nullptr); }

    const AnimalCase& animal() const { return kAnimals[std::get<0>(GetParam())]; }
    int bodyIndex() const { return std::get<1>(GetParam()); }
    const WindowCase& window() const { return kWindows[std::get<2>(GetParam())]; }

    // Every picture loaded was found and is in the artwork manifest; no log
    // line reports a missing file.
    void expectOnlyManifestArtwork(const testsupport::EngineHarness& harness) const
    {
        const std::set<std::string> manifest = readManifest();
        ASSERT_FALSE(manifest.empty()) << "cannot read the artwork manifest " << DRESSUP_ARTWORK_MANIFEST;
        std::vector<std::string> strays;
        std::vector<std::string> missing;
        for (const auto& [file, found] : m_loads) {
            if (!manifest.contains(file)) strays.push_back(file);
            if (!found) missing.push_back(file);
        }
        EXPECT_TRUE(strays.empty()) << "pictures asked for outside the artwork manifest:" << joined(strays);
        EXPECT_TRUE(missing.empty()) << "pictures not found:" << joined(missing);
        std::vector<std::string> lines;
        std::copy_if(harness.logLines.begin(), harness.logLines.end(), std::back_inserter(lines), mentionsMissing);
        EXPECT_TRUE(lines.empty()) << "log lines about missing files:" << joined(lines);
    }

    // First load of each file (the cache loads a file once) and whether it was found.
    std::map<std::string, bool> m_loads;
};

TEST_P(EveryItem, EachChoiceShowsItsPictureAndIsRecorded)
{
    testsupport::EngineHarness harness(window().width, window().height);
    ItemChooser chooser(harness, animal(), bodyIndex());
    ASSERT_NO_FATAL_FAILURE(chooser.start());

    int expected = 0;
    for (std::size_t position = 0; position < animal().categories.size(); ++position) {
        const CategoryCase& category = animal().categories[position];
        SCOPED_TRACE(testing::Message() << animal().name << " body type " << kBodyTypes[bodyIndex()]
                                        << ", category \"" << category.name << "\"");
        expected += category.count;
        ASSERT_NO_FATAL_FAILURE(chooser.chooseEvery(category, static_cast<int>(position)));
    }
    EXPECT_EQ(chooser.chosen(), expected);
    expectOnlyManifestArtwork(harness);
}

std::string caseName(const testing::TestParamInfo<ItemParam>& info)
{
    const WindowCase& window = kWindows[std::get<2>(info.param)];
    return std::string(kAnimals[std::get<0>(info.param)].name) + "_" +
           std::to_string(kBodyTypes[std::get<1>(info.param)]) + "_" + std::to_string(window.width) + "x" +
           std::to_string(window.height);
}

INSTANTIATE_TEST_SUITE_P(AnimalsAndBodyTypes, EveryItem,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kAnimals))),
                                          testing::Range(0, static_cast<int>(std::size(kBodyTypes))),
                                          testing::Range(0, static_cast<int>(std::size(kWindows)))),
                         caseName);

} // namespace
