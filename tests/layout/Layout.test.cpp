// The layout of every scene against the artwork's sizes, from the node tree.
//
// For each animal, body type and window (the design size and twice it): the
// start and selection scenes, the decorate scenes at rest and with each
// category's pop-up open, every item worn, and the display scene. Checks:
//   - every visible button, pop-up frame and plate lies inside the window;
//   - no two tappable buttons overlap (with a modal pop-up up, only its own
//     buttons can be tapped), so Done covers no item button either;
//   - the drawn part of every worn item lies inside the window;
//   - each label's rendered width lies inside its plate;
//   - every button that takes taps has a touch area of at least the minimum
//     side each way, or one stopped by the window's edge or a neighbour's
//     area, holding its art and sharing no point with another's (also on
//     every page of every pop-up).
// The layout's own exceptions are listed by name in kExceptions.
#include "app/MaterialObj.h"
#include "dressup/PopupSprite.h"
#include "engine/input/FocusRing.h"
#include "engine/scene/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchAreas.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "scenes/select/Bear_SelectBearScene.h"
#include "scenes/select/Cat_SelectCatScene.h"
#include "scenes/select/Dog_SelectDogScene.h"
#include "scenes/select/Rabbit_SelectRabbitScene.h"
#include "scenes/start/StartScene.h"
#include "support/EngineHarness.h"
#include "uikit/QKPopLayer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Pictures the layout itself puts partly outside the window, by file-name
// prefix, and why. Nothing else may leave it.
struct Exception {
    const char* prefix;
    const char* why;
};
constexpr Exception kExceptions[] = {
    // The start scene's gallery thumbnails: a quarter of the window at a fixed height.
    {"gallery:", "a saved picture shown at a quarter of the window, its centre 32 points up"},
};

bool excepted(const std::string& name)
{
    return std::any_of(std::begin(kExceptions), std::end(kExceptions),
                       [&](const Exception& e) { return name.starts_with(e.prefix); });
}

struct Box {
    float left, bottom, right, top;
    engine::Rect rect() const { return engine::Rect(left, bottom, right - left, top - bottom); }
    bool overlaps(const Box& o) const
    {
        constexpr float kSlack = 0.5f; // anti-aliased edges may touch
        return left + kSlack < o.right && o.left + kSlack < right && bottom + kSlack < o.top && o.bottom + kSlack < top;
    }
};

// The node's box (or the part (x0, y0)-(x1, y1) of its content, y up) in window points.
Box worldBox(const engine::Node* node, float x0, float y0, float x1, float y1)
{
    const engine::Vec2 a = node->convertToWorldSpace({x0, y0});
    const engine::Vec2 b = node->convertToWorldSpace({x1, y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box worldBox(const engine::Node* node)
{
    const engine::Size s = node->getContentSize();
    return worldBox(node, 0, 0, s.width, s.height);
}

// The rows and columns of a picture that are not fully transparent, y up; read once per file.
struct Drawn {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Drawn drawnPart(const std::string& file)
{
    static std::map<std::string, Drawn> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    Drawn drawn;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(std::getenv("DRESSUP_ASSET_DIR")) + "/" + file;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            const int w = int(image.width), h = int(image.height);
            int minX = w, minY = h, maxX = -1, maxY = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (pixels[std::size_t(y * w + x) * 4 + 3] > 8) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
            if (maxX >= 0) drawn = {true, float(minX), float(h - 1 - maxY), float(maxX + 1), float(h - minY)};
        }
        png_image_free(&image);
    }
    return cache[file] = drawn;
}

template <class T>
void collect(engine::Node* root, std::vector<T*>& out)
{
    if (auto* hit = dynamic_cast<T*>(root); hit && root->isVisibleOnStage() && root->getDisplayedOpacity() > 0)
        out.push_back(hit);
    for (const auto& child : root->getChildren()) collect(child.get(), out);
}

template <class T>
std::vector<T*> visible(engine::Node* root)
{
    std::vector<T*> out;
    if (root) collect(root, out);
    return out;
}

bool inside(engine::Node* node, engine::Node* ancestor)
{
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

std::string pictureOf(engine::Node* node)
{
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(node)) {
        // Menu items tagged 8000 + n are the start scene's gallery thumbnails.
        if (item->getTag() >= 8000 && item->getTag() < 9000) return "gallery:" + std::to_string(item->getTag());
        auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        return sprite ? sprite->pictureFile() : "button " + std::to_string(item->getTag());
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->pictureFile() : "node";
}

std::string describe(const Box& b)
{
    return "(" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.bottom)) + ")-(" +
           std::to_string(int(b.right)) + ", " + std::to_string(int(b.top)) + ")";
}

class Checker {
public:
    explicit Checker(float width, float height) : m_window{0, 0, width, height} {}

    // Every check on the running scene; `where` names the moment.
    void checkScene(const std::string& where)
    {
        SCOPED_TRACE(where);
        engine::Scene* scene = engine::Director::instance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        checkButtons(scene);
        for (PopupSprite* frame : visible<PopupSprite>(scene)) expectInside(frame, worldBox(frame));
        for (engine::Label* label : visible<engine::Label>(scene)) checkLabel(label);
        checkTouchAreas();
    }

    // The touch area of every button a tap can reach now.
    void checkTouchAreas()
    {
        const std::vector<engine::MenuItem*> items = engine::FocusRing::reachableButtons();
        // The areas all at once, as a tap works them out (areaOf() would do it once an item).
        const std::vector<engine::TouchAreas::Entry> entries =
            engine::TouchAreas::of(*engine::Director::instance()->getRunningScene(), m_window.rect());
        std::vector<engine::Rect> areas;
        for (engine::MenuItem* item : items) {
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.item == item; });
            ASSERT_NE(entry, entries.end()) << pictureOf(item) << " takes taps but has no touch area";
            areas.push_back(entry->area);
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            const engine::Rect& a = areas[i];
            const engine::Rect drawn = engine::TouchAreas::drawnBox(*items[i]);
            const std::string name = pictureOf(items[i]);
            EXPECT_TRUE(a.minX() <= drawn.minX() && a.maxX() >= drawn.maxX() && a.minY() <= drawn.minY() &&
                        a.maxY() >= drawn.maxY())
                << name << ": the touch area does not hold the art";
            EXPECT_TRUE(bounded(a.size.width, a.minX(), a.maxX(), m_window.right, areas, true))
                << name << ": touch area " << a.size.width << " wide, stopped by nothing";
            EXPECT_TRUE(bounded(a.size.height, a.minY(), a.maxY(), m_window.top, areas, false))
                << name << ": touch area " << a.size.height << " high, stopped by nothing";
            for (std::size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(areasOverlap(a, areas[j])) << "the touch areas of " << name << " and "
                                                        << pictureOf(items[j]) << " overlap";
        }
    }

    // The drawn part of every sprite showing a picture with one of `prefixes` lies inside the window.
    void checkWorn(const std::vector<std::string>& prefixes, const std::string& where)
    {
        SCOPED_TRACE(where);
        for (engine::Sprite* sprite : visible<engine::Sprite>(engine::Director::instance()->getRunningScene())) {
            const std::string file = sprite->pictureFile();
            if (std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return file.starts_with(p); }))
                continue;
            const Drawn d = drawnPart(file);
            if (d.any) expectInside(sprite, worldBox(sprite, d.x0, d.y0, d.x1, d.y1));
        }
    }

private:
    void checkButtons(engine::Scene* scene)
    {
        std::vector<QKUI::QKPopLayer*> modal = visible<QKUI::QKPopLayer>(scene);
        std::vector<engine::MenuItemImage*> tappable;
        for (engine::MenuItemImage* item : visible<engine::MenuItemImage>(scene)) {
            expectInside(item, worldBox(item));
            if (modal.empty() || inside(item, modal.back())) tappable.push_back(item);
        }
        for (std::size_t i = 0; i < tappable.size(); ++i)
            for (std::size_t j = i + 1; j < tappable.size(); ++j) {
                const Box a = worldBox(tappable[i]), b = worldBox(tappable[j]);
                EXPECT_FALSE(a.overlaps(b)) << "tappable buttons overlap: " << pictureOf(tappable[i]) << " "
                                            << describe(a) << " and " << pictureOf(tappable[j]) << " " << describe(b);
            }
    }

    // A label on a plate (its parent sprite) fits inside the plate; no plate: inside the window.
    void checkLabel(engine::Label* label)
    {
        const Box text = worldBox(label);
        auto* plate = dynamic_cast<engine::Sprite*>(label->getParent());
        if (!plate) {
            expectInside(label, text);
            return;
        }
        expectInside(plate, worldBox(plate));
        const Box p = worldBox(plate);
        EXPECT_TRUE(text.left >= p.left && text.right <= p.right)
            << "the label \"" << label->getString() << "\" " << describe(text) << " runs out of its plate "
            << pictureOf(plate) << " " << describe(p);
        // The text stays clear of the buttons that stand on its plate.
        for (engine::MenuItemImage* item : visible<engine::MenuItemImage>(engine::Director::instance()->getRunningScene()))
            EXPECT_FALSE(worldBox(item).overlaps(text))
                << "the label \"" << label->getString() << "\" runs under " << pictureOf(item);
    }

    static constexpr float kAreaSlack = 0.01f;
    static bool near(float a, float b) { return std::fabs(a - b) <= kAreaSlack; }
    static bool areasOverlap(const engine::Rect& a, const engine::Rect& b)
    {
        return a.minX() < b.maxX() - kAreaSlack && b.minX() < a.maxX() - kAreaSlack &&
               a.minY() < b.maxY() - kAreaSlack && b.minY() < a.maxY() - kAreaSlack;
    }

    // An extent short of the minimum on one axis must end at the window's
    // edge or at another area's edge on that axis.
    static bool bounded(float extent, float low, float high, float windowHigh, const std::vector<engine::Rect>& areas,
                        bool onX)
    {
        if (extent >= engine::TouchAreas::kMinimumSide - kAreaSlack || near(low, 0) || near(high, windowHigh))
            return true;
        return std::any_of(areas.begin(), areas.end(), [&](const engine::Rect& o) {
            const float oLow = onX ? o.minX() : o.minY(), oHigh = onX ? o.maxX() : o.maxY();
            return near(high, oLow) || near(low, oHigh);
        });
    }

    void expectInside(engine::Node* node, const Box& b)
    {
        constexpr float kSlack = 0.5f;
        const std::string name = pictureOf(node);
        if (excepted(name)) return;
        EXPECT_TRUE(b.left >= m_window.left - kSlack && b.right <= m_window.right + kSlack &&
                    b.bottom >= m_window.bottom - kSlack && b.top <= m_window.top + kSlack)
            << name << " " << describe(b) << " leaves the window " << describe(m_window);
    }

    Box m_window;
};

// --- The scenes ------------------------------------------------------------------

struct AnimalCase {
    const char* name;
    const char* stem; // of its file names
    int gameType;
    engine::Scene* (*select)();
    engine::Scene* (*decorate)();
    bool modal;
    std::vector<int> openers;  // category button tags; the dog steps its ring with the arrow
    std::vector<std::string> worn; // prefixes of the pictures worn on the animal
};

const AnimalCase kAnimals[] = {
    {"Cat", "cat", GameTypeCat, Cat_SelectCatScene::scene, Cat_DecorateScene::scene, true,
     {70001, 70002, 70003, 70004, 70005}, {"cat_xzt_"}},
    {"Dog", "dog", GameTypeDog, Dog_SelectDogScene::scene, Dog_DecorateScene::scene, false, {}, {"dog_zs_"}},
    {"Bear", "bear", GameTypeBear, Bear_SelectBearScene::scene, Bear_DecorateScene::scene, true,
     {70001, 70002, 70003, 70004, 70005, 70006}, {"bear_xzt_"}},
    {"Rabbit", "rabbit", GameTypeRabbit, Rabbit_SelectRabbitScene::scene, Rabbit_DecorateScene::scene, false,
     {70001, 70002, 70003, 70004, 70005, 70006}, {"rabbit_xzt_"}},
};

constexpr int kBodyTypes[] = {BodyType1, BodyType2, BodyType3, BodyType4};
struct WindowCase {
    int width, height;
};
constexpr WindowCase kWindows[] = {{480, 320}, {960, 640}};

using LayoutParam = std::tuple<int, int, int>;

class Layout : public testing::TestWithParam<LayoutParam> {
protected:
    const AnimalCase& animal() const { return kAnimals[std::get<0>(GetParam())]; }
    int bodyType() const { return kBodyTypes[std::get<1>(GetParam())]; }
    const WindowCase& window() const { return kWindows[std::get<2>(GetParam())]; }

    engine::MenuItemImage* button(int tag)
    {
        for (auto* item : visible<engine::MenuItemImage>(engine::Director::instance()->getRunningScene()))
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    engine::MenuItemImage* buttonShowing(const std::string& file)
    {
        for (auto* item : visible<engine::MenuItemImage>(engine::Director::instance()->getRunningScene()))
            if (pictureOf(item) == file) return item;
        return nullptr;
    }
    PopupSprite* popup()
    {
        const auto shown = visible<PopupSprite>(engine::Director::instance()->getRunningScene());
        return shown.empty() ? nullptr : shown.front();
    }

    // Opens each category by its button and wears every item of it.
    void chooseEveryCategory(testsupport::EngineHarness& h, Checker& checker, const std::vector<int>& openers)
    {
        for (int tag : openers) {
            const std::string where = "category button " + std::to_string(tag);
            auto open = [&] {
                if (engine::MenuItemImage* b = button(tag)) h.tapNode(b);
                h.advance(0.7f);
            };
            open();
            checker.checkScene(where + ", pop-up open");
            ASSERT_NO_FATAL_FAILURE(wearEvery(h, checker, open, where));
            // The last choice reopened the modal pop-up: close it before the next category.
            if (!animal().modal) continue;
            for (auto* item : visible<engine::MenuItemImage>(popup()))
                if (pictureOf(item).ends_with("_ui_button_gb.png")) {
                    h.tapNode(item);
                    break;
                }
        }
    }

    // Done of the running dress-up scene, and the slide to the next scene.
    void tapDone(testsupport::EngineHarness& h)
    {
        engine::MenuItemImage* done = buttonShowing(std::string(animal().stem) + "_ui_button_done.png");
        ASSERT_NE(done, nullptr) << "no done button";
        h.tapNode(done);
        h.advance(0.6f);
        h.step(2);
    }

    // Every item of the open pop-up, page by page, worn and checked; `reopen` brings a modal pop-up back.
    void wearEvery(testsupport::EngineHarness& h, Checker& checker, const std::function<void()>& reopen,
                   const std::string& where)
    {
        PopupSprite* p = popup();
        ASSERT_NE(p, nullptr) << where << ": no pop-up";
        const int pages = p->getPageCount();
        for (int page = 0; page < pages; ++page) {
            for (int slot = 0;; ++slot) {
                p = popup();
                ASSERT_NE(p, nullptr);
                for (int turn = 0; turn < pages && p->getCurrentPage() < page; ++turn) h.tapNode(p->getRightItem());
                ASSERT_EQ(p->getCurrentPage(), page) << where << ": the right page arrow did not turn the page";
                if (slot == 0) {
                    SCOPED_TRACE(where + ", page " + std::to_string(page));
                    checker.checkTouchAreas();
                }
                engine::MenuItemImage* item = nullptr;
                for (auto* b : visible<engine::MenuItemImage>(p))
                    if (b->getTag() == PopupSprite::kItemTagBase + slot) item = b;
                if (!item) break;
                h.tapNode(item);
                h.step(2);
                checker.checkWorn(animal().worn, where + ", page " + std::to_string(page) + " item " + std::to_string(slot));
                if (animal().modal) reopen();
            }
        }
    }
};

TEST_P(Layout, EverySceneFitsTheWindow)
{
    testsupport::EngineHarness h(window().width, window().height);
    Checker checker(float(window().width), float(window().height));
    MaterialObj* record = MaterialObj::getInstance();
    record->reset();
    record->setIsChange(true);
    // Three saved pictures of the window's size, so the gallery shows its thumbnails.
    constexpr int kSaved = 3;
    for (int k = 0; k < kSaved; ++k) {
        engine::Image picture(window().width, window().height);
        std::fill(picture.data(), picture.data() + window().width * window().height * 4, std::uint8_t(60 + 40 * k));
        ASSERT_TRUE(picture.saveToFile(h.writablePath() + std::to_string(k) + ".png"));
    }
    engine::Settings::shared()->setIntegerForKey("PICTURE", kSaved);
    h.runScene(StartScene::scene());
    h.advance(0.5f);
    checker.checkScene("start scene");

    record->setGameType(animal().gameType);
    h.runScene(animal().select());
    h.step(2);
    checker.checkScene("selection scene");

    record->setEachType(bodyType());
    h.runScene(animal().decorate());
    h.step(2);
    checker.checkScene("decorate scene at rest");
    checker.checkWorn(animal().worn, "decorate scene at rest");

    if (animal().openers.empty()) { // the dog: the right arrow steps through the seven categories
        for (int category = 0; category < 7; ++category) {
            const std::string where = "dog category " + std::to_string(category);
            checker.checkScene(where);
            ASSERT_NO_FATAL_FAILURE(wearEvery(h, checker, [] {}, where));
            engine::MenuItemImage* right = buttonShowing("dog_ui_button_yb.png");
            ASSERT_NE(right, nullptr);
            h.tapNode(right);
        }
    } else {
        ASSERT_NO_FATAL_FAILURE(chooseEveryCategory(h, checker, animal().openers));
    }
    checker.checkScene("decorate scene, everything worn");

    if (animal().gameType == GameTypeCat) { // the background stage: toys and backgrounds
        ASSERT_NO_FATAL_FAILURE(tapDone(h));
        checker.checkScene("cat background scene");
        ASSERT_NO_FATAL_FAILURE(chooseEveryCategory(h, checker, {9000, 9001}));
    }
    ASSERT_NO_FATAL_FAILURE(tapDone(h));
    checker.checkScene("display scene");
    checker.checkWorn(animal().worn, "display scene");
}

std::string caseName(const testing::TestParamInfo<LayoutParam>& info)
{
    const WindowCase& w = kWindows[std::get<2>(info.param)];
    return std::string(kAnimals[std::get<0>(info.param)].name) + "_" + std::to_string(kBodyTypes[std::get<1>(info.param)]) +
           "_" + std::to_string(w.width) + "x" + std::to_string(w.height);
}

INSTANTIATE_TEST_SUITE_P(AnimalsAndBodyTypes, Layout,
                         testing::Combine(testing::Range(0, 4), testing::Range(0, 4), testing::Range(0, 2)), caseName);

} // namespace
