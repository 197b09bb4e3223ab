/*
 * Plays the dress-up game through a test harness, by tapping nodes and advancing time, and redraws
 * a scene's quads straight through SDL. A play starts at the start scene, finds what to tap by tag
 * or button picture in the scene then running, and waits a fixed time after a tap for the
 * animation to pass. A failed lookup prints a message and returns false up through the callers,
 * which ends the play where it stands. For the straight drawing, the scene tree is walked once
 * into a list of quads, and drawing only replays that list.
 */
#include "GamePlay.h"

#include "app/MaterialObj.h"
#include "bridge/ZVSharers.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transition.h"
#include "scenes/start/StartScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace gameplay {

using engine::Director;
using engine::Node;

namespace {

// The animal's index is added to this base, so the order of the Animal values must match the tags
// as well as the tables below.
constexpr int kAnimalTagBase = 20000;
constexpr int kFirstBodyType = 10003;
constexpr int kFirstCategoryTag = 70001;
constexpr int kBackgroundCategoryTag = 9000;
constexpr int kFirstItemTag = 100;
// The category of the cat and bear whose pop-up the frame benchmarks show
// (the cat's first category has no item list of its own).
constexpr int kCatClothesTag = 70002;

// Indexed by int(animal), like the category counts and the names.
const char* const kDonePictures[] = {"cat_ui_button_done.png", "dog_ui_button_done.png",
                                     "bear_ui_button_done.png", "rabbit_ui_button_done.png"};

// Categories a play opens: tags for cat, bear, rabbit; the dog steps
// through its ring with the right arrow.
constexpr int kCategoryCounts[] = {5, 7, 6, 6};

// Asked afresh for each lookup, because a tap can replace the running scene and a kept pointer
// would go stale.
Node* running()
{
    return Director::instance()->getRunningScene();
}

// The label only serves the error message, which tells which step of a play failed.
bool tapTag(testsupport::EngineHarness& harness, int tag, const char* what)
{
    Node* node = findVisibleTag(running(), tag);
    if (!node) {
        std::fprintf(stderr, "no visible node tagged %d (%s)\n", tag, what);
        return false;
    }
    harness.tapNode(node);
    return true;
}

// For buttons that are told apart by their picture instead of a tag, such as done, save and back.
bool tapButton(testsupport::EngineHarness& harness, const std::string& picture)
{
    Node* node = findButton(running(), picture);
    if (!node) {
        std::fprintf(stderr, "no button showing %s\n", picture.c_str());
        return false;
    }
    harness.tapNode(node);
    return true;
}

float selectSeconds(Animal animal)
{
    // The rabbit nudges the tapped button for 0.6 s before its slide.
    return animal == Animal::Rabbit ? 1.3f : 0.7f;
}

// Tells whose pop-up has to be closed by choosing an item before the done button can be tapped.
bool modal(Animal animal)
{
    return animal == Animal::Cat || animal == Animal::Bear;
}

// On the decorate scene: opens the category the frame benchmarks show.
bool openPopup(testsupport::EngineHarness& harness, Animal animal)
{
    // The waits follow how the list appears: 0.7 s for the cat and the bear, a single step for the
    // rabbit, and no tap at all for the dog.
    switch (animal) {
    case Animal::Cat:
        if (!tapTag(harness, kCatClothesTag, "cat category")) return false;
        harness.advance(0.7f);
        return true;
    case Animal::Bear:
        if (!tapTag(harness, kFirstCategoryTag + 2, "bear category")) return false;
        harness.advance(0.7f);
        return true;
    case Animal::Rabbit:
        if (!tapTag(harness, kFirstCategoryTag + 3, "rabbit category")) return false;
        harness.step();
        return true;
    case Animal::Dog:
        return true; // docked from the start
    }
    return false;
}

// Chooses the first item of the pop-up shown (which closes a modal one).
bool chooseItem(testsupport::EngineHarness& harness)
{
    if (!tapTag(harness, kFirstItemTag, "pop-up item")) return false;
    harness.step();
    return true;
}

bool dressEveryCategory(testsupport::EngineHarness& harness, Animal animal)
{
    // The dog's first category is already shown, so seven categories need only six taps on the
    // arrow. The others are opened by consecutive tags, for the cat 70001 to 70005.
    const int count = kCategoryCounts[int(animal)];
    for (int c = 0; c < count; ++c) {
        if (animal == Animal::Dog) {
            if (c > 0 && !tapButton(harness, "dog_ui_button_yb.png")) return false;
            harness.step();
            if (!chooseItem(harness)) return false;
            continue;
        }
        if (!tapTag(harness, kFirstCategoryTag + c, "category")) return false;
        harness.advance(modal(animal) ? 0.7f : 0.05f);
        // A category without a list of its own (the cat's first) opens nothing.
        if (findVisibleTag(running(), kFirstItemTag) && !chooseItem(harness)) return false;
    }
    return true;
}

} // namespace

const char* animalName(Animal animal)
{
    static const char* const names[] = {"Cat", "Dog", "Bear", "Rabbit"};
    return names[int(animal)];
}

const char* stopName(Stop stop)
{
    static const char* const names[] = {"Start", "SlideIn", "Select", "Decorate",
                                        "Background", "Display", "FadeOut", "FadeIn"};
    return names[int(stop)];
}

// Builds the label of a measured point: the dog at Select gives "Dog_SelectDogScene", the cat at
// SlideIn gives "SlideIn_Cat". Start and Background ignore the animal.
std::string pointName(Point point)
{
    const std::string animal = animalName(point.animal);
    switch (point.stop) {
    case Stop::Start: return "StartScene";
    case Stop::Select: return animal + "_Select" + animal + "Scene";
    case Stop::Decorate: return animal + "_DecorateScene";
    case Stop::Background: return "Cat_ChangeBackgroundScene";
    case Stop::Display: return animal + "_DisplayScene";
    default: return std::string(stopName(point.stop)) + "_" + animal;
    }
}

// Yields 17 points: the start, three stops for each of four animals, the cat's background scene
// and three moments within transitions. Background is paired with the cat alone because playTo
// stops there only in its cat branch.
std::vector<Point> framePoints()
{
    std::vector<Point> points{{Animal::Cat, Stop::Start}};
    for (Stop stop : {Stop::Select, Stop::Decorate, Stop::Display})
        for (Animal a : {Animal::Cat, Animal::Dog, Animal::Bear, Animal::Rabbit}) {
            points.push_back({a, stop});
            if (a == Animal::Cat && stop == Stop::Decorate) points.push_back({a, Stop::Background});
        }
    points.push_back({Animal::Cat, Stop::SlideIn});
    points.push_back({Animal::Cat, Stop::FadeOut});
    points.push_back({Animal::Cat, Stop::FadeIn});
    return points;
}

void setEnvironment()
{
    // The final 0 keeps a value already set, so the caller's environment wins. SDL reads its
    // driver variables when it initialises, so this has to run before that.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DRESSUP_ASSET_DIR", DRESSUP_BENCH_ASSET_DIR, 0);
}

engine::Node* findVisibleTag(Node* root, int tag)
{
    // A hidden node ends the search of its whole subtree, so a visible child under a hidden parent
    // is not found. The search is depth first and the first match in child order wins.
    if (!root || !root->isVisible()) return nullptr;
    if (root->getTag() == tag) return root;
    for (const auto& child : root->getChildren())
        if (Node* hit = findVisibleTag(child.get(), tag)) return hit;
    return nullptr;
}

engine::Node* findButton(Node* root, const std::string& picture)
{
    // A disabled item does not match, but its children are still searched.
    if (!root || !root->isVisible()) return nullptr;
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(root);
        item && item->isEnabled() && item->pictureFile() == picture)
        return item;
    for (const auto& child : root->getChildren())
        if (Node* hit = findButton(child.get(), picture)) return hit;
    return nullptr;
}

namespace {

void collectTextures(Node* node, std::set<std::string>& out)
{
    // Unlike the lookups above, this walk ignores visibility, so textures of hidden nodes are
    // listed too. Textures without a file name are left out.
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture())
        if (const std::string& file = sprite->getTexture()->fileName(); !file.empty()) out.insert(file);
    // The two scenes of a transition are visited explicitly, so both sides are listed while one is
    // running.
    if (auto* t = dynamic_cast<engine::TransitionScene*>(node)) {
        collectTextures(t->getInScene(), out);
        collectTextures(t->getOutScene(), out);
    }
    for (const auto& child : node->getChildren()) collectTextures(child.get(), out);
}

} // namespace

std::vector<std::string> texturesShown(Node* root)
{
    // The set drops duplicates and sorts the names, which makes two results easy to compare.
    std::set<std::string> names;
    collectTextures(root, names);
    return {names.begin(), names.end()};
}

// Walks the one path through the game and returns as soon as the wanted stop is reached, leaving
// the scene as it is at that moment. The chosen materials are reset first, so an earlier play does
// not carry over.
bool playTo(testsupport::EngineHarness& harness, Point point)
{
    const Animal a = point.animal;
    MaterialObj::getInstance()->reset();
    harness.runScene(StartScene::scene());
    harness.advance(1.5f); // the opening animation
    if (point.stop == Stop::Start) return true;

    if (!tapTag(harness, kAnimalTagBase + int(a), "animal button")) return false;
    if (point.stop == Stop::SlideIn) {
        // Ends one frame of 1/60 s short of a quarter second; the later stops let 0.7 s pass after
        // the same tap.
        harness.advance(0.25f - 1.0f / 60);
        return true;
    }
    harness.advance(0.7f);
    if (point.stop == Stop::Select) return true;

    if (!tapTag(harness, kFirstBodyType, "body type")) return false;
    harness.advance(selectSeconds(a));
    if (!openPopup(harness, a)) return false;
    if (point.stop == Stop::Decorate) return true;

    // Choosing an item closes the cat's or bear's pop-up, which comes before the tap on done. The
    // dog and the rabbit go straight to the button.
    if (modal(a) && !chooseItem(harness)) return false;
    if (!tapButton(harness, kDonePictures[int(a)])) return false;
    harness.advance(0.7f);
    // Only the cat passes through a background scene before the display; it has its own category,
    // item and done button.
    if (a == Animal::Cat) {
        if (!tapTag(harness, kBackgroundCategoryTag, "background category")) return false;
        harness.advance(0.7f);
        if (point.stop == Stop::Background) return true;
        if (!chooseItem(harness)) return false;
        if (!tapButton(harness, kDonePictures[0])) return false;
        harness.advance(0.7f);
    }
    if (point.stop == Stop::Display) return true;

    if (!tapButton(harness, "ui_button_back.png")) return false;
    // Both fade stops follow the same tap on back and differ only in how long the transition has
    // run.
    harness.advance(point.stop == Stop::FadeOut ? 0.25f : 0.75f);
    return true;
}

// A full play that ends by going back, so calls can follow one another. Only the first call, with
// no scene running yet, launches the start scene; later ones carry on from the scene the previous
// play returned to.
bool playOnce(testsupport::EngineHarness& harness, Animal a)
{
    MaterialObj::getInstance()->reset();
    if (!running()) harness.runScene(StartScene::scene());
    harness.advance(1.5f);
    if (!tapTag(harness, kAnimalTagBase + int(a), "animal button")) return false;
    harness.advance(0.7f);
    if (!tapTag(harness, kFirstBodyType, "body type")) return false;
    harness.advance(selectSeconds(a));
    if (!dressEveryCategory(harness, a)) return false;
    if (!tapButton(harness, kDonePictures[int(a)])) return false;
    harness.advance(0.7f);
    if (a == Animal::Cat) {
        // Tags 9000 and 9001: an item is chosen from both background categories before done.
        for (int tag : {kBackgroundCategoryTag, kBackgroundCategoryTag + 1}) {
            if (!tapTag(harness, tag, "background category")) return false;
            harness.advance(0.7f);
            if (!chooseItem(harness)) return false;
        }
        if (!tapButton(harness, kDonePictures[0])) return false;
        harness.advance(0.7f);
    }
    if (!tapButton(harness, "ui_button_save.png")) return false;
    // The save tap gets a step to be handled before its result is reported, and the report comes
    // before the tap on back.
    harness.step();
    ZVSharers::pictureDidSave(1); // the host's report
    if (!tapButton(harness, "ui_button_back.png")) return false;
    harness.advance(1.2f);
    return true;
}

// --- straight drawing ---------------------------------------------------------

StraightFrame::StraightFrame(Node* scene, int width, int height) : m_height(height)
{
    // The renderer draws into this surface, so the surface is made first and freed last. The scene
    // is collected once here; later changes to it do not show in draw().
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    // Quads without a texture take the renderer's own blend mode, while textured ones use the mode
    // set in upload().
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND); // the fade's colour
    const engine::DrawContext root{nullptr, engine::AffineTransform::identity(), 1.0f};
    collect(scene, &root);
}

StraightFrame::~StraightFrame()
{
    // Textures go before the renderer they were made with.
    for (auto& [texture, sdl] : m_textures) SDL_DestroyTexture(sdl);
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

SDL_Texture* StraightFrame::upload(engine::Texture* texture)
{
    // Keyed by the engine texture, so sprites that share one also share its upload; only a fresh
    // entry is converted.
    auto [it, fresh] = m_textures.try_emplace(texture, nullptr);
    if (fresh) {
        // The full-size picture, scaled at draw time.
        it->second = SDL_CreateTextureFromSurface(m_renderer, texture->surface());
        SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(it->second, SDL_ScaleModeLinear);
    }
    return it->second;
}

// The same walk as Node::visit and the transitions' visit, recording quads.
void StraightFrame::collect(Node* node, const void* contextPointer)
{
    // The pointer must refer to a DrawContext. It is read only during the call, so passing the
    // address of the local self to the children is enough.
    const auto& parent = *static_cast<const engine::DrawContext*>(contextPointer);
    if (!node || !node->isVisible()) return;
    const engine::DrawContext self = node->childContext(parent);
    // Records one quad under this node's transform. The corners run from bottom left round to top
    // left, and y is flipped because SDL's window y points down. Recording order is drawing order.
    auto quad = [&](SDL_Texture* texture, engine::Size size, SDL_Color colour) {
        Quad q;
        q.texture = texture;
        const engine::Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            const engine::Vec2 p = self.transform.apply(corners[i]);
            q.vertices[i] = SDL_Vertex{SDL_FPoint{p.x, float(m_height) - p.y}, colour, uv[i]};
        }
        m_quads.push_back(q);
    };
    // The outgoing scene is recorded first, so the incoming one slides over it. Returning here
    // keeps the generic child walk from running for the transition.
    if (auto* slide = dynamic_cast<engine::TransitionSlideInR*>(node)) {
        collect(slide->getOutScene(), &self);
        collect(slide->getInScene(), &self);
        return;
    }
    // Only the scene shown at this moment is recorded, then an untextured quad in the fade's
    // colour over it. An overlay opacity of 0.5 gives alpha 128.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(node)) {
        collect(fade->shownScene(), &self);
        const engine::Color3B c = fade->getColor();
        const auto alpha = Uint8(std::lround(fade->overlayOpacity() * 255));
        quad(nullptr, fade->getContentSize(), SDL_Color{c.r, c.g, c.b, alpha});
        return;
    }
    const auto& children = node->getChildren();
    auto it = children.begin();
    // Children with a negative z-order go beneath the node's own picture, the rest above it. The
    // iterator carries on in the second loop, which relies on the children being sorted by
    // z-order.
    for (; it != children.end() && (*it)->getZOrder() < 0; ++it) collect(it->get(), &self);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
        const auto alpha = Uint8(std::lround(self.opacity * 255));
        quad(upload(sprite->getTexture()), sprite->getContentSize(), SDL_Color{255, 255, 255, alpha});
    }
    for (; it != children.end(); ++it) collect(it->get(), &self);
}

void StraightFrame::draw()
{
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The surface is cleared to opaque black, so translucent quads do not build up from one frame
    // to the next.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    for (const Quad& q : m_quads) SDL_RenderGeometry(m_renderer, q.texture, q.vertices, 4, kIndices, 6);
    // SDL queues render commands. The flush makes the drawing happen before this returns, so a
    // timing of draw() includes it.
    SDL_RenderFlush(m_renderer);
}

} // namespace gameplay
