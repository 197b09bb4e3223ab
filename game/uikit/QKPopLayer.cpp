/*
 * Puts a layer over the scene that claims touches until a tap on it, a title-bar button or
 * closeView closes it. The factories all run initWithChildren, which resets the fields to their
 * defaults, so frames, target and selectors are set afterwards. Positions and default frames are
 * in 480 x 320 design units. The ways of closing meet in removeFromParent, which also takes away a
 * background that was placed in the scene instead of the layer.
 */
#include "uikit/QKPopLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "uikit/QKUtilities.h"


namespace QKUI {

namespace {

// A frame's y is its top edge: it covers x..x+w and y-h..y.
bool frameContains(const engine::Rect& frame, engine::Vec2 p)
{
    // Edges count as inside: a frame (10, 50, 20, 30) covers x 10..30 and y 20..50.
    return p.x >= frame.origin.x && p.x <= frame.origin.x + frame.size.width &&
           p.y >= frame.origin.y - frame.size.height && p.y <= frame.origin.y;
}

// Set-up with children, the two-phase way: autoreleased, or null after deletion.
QKPopLayer* createWithChildren(engine::Node* node, va_list* list)
{
    return engine::createAutoreleased<QKPopLayer>(&QKPopLayer::initWithChildren, node, list);
}

} // namespace

QKPopLayer* QKPopLayer::create()
{
    return createWithChildren(nullptr, nullptr);
}

QKPopLayer* QKPopLayer::create(engine::Node* node)
{
    return createWithChildren(node, nullptr);
}

QKPopLayer* QKPopLayer::create(engine::Node* node, engine::Node* next, ...)
{
    QKPopLayer* layer = createWithChildren(node, nullptr);
    // Like the set-up: without a first node the rest of the list is not read.
    if (!layer || !node || !next) return layer;
    // From here on the arguments must end with a null Node pointer; va_arg has no other way to
    // find the end of the list.
    layer->addChild(next, 0);
    va_list args;
    va_start(args, next);
    while (engine::Node* more = va_arg(args, engine::Node*)) layer->addChild(more, 0);
    va_end(args);
    return layer;
}

QKPopLayer* QKPopLayer::create(const char* bgFile, engine::Node* scene, const char* titleBgFile,
                               const char* leftNormal, const char* leftSelected,
                               const char* rightNormal, const char* rightSelected,
                               const char* iconFile)
{
    auto* layer = engine::createAutoreleased<QKPopLayer>(&QKPopLayer::initWithChildren, nullptr, nullptr);
    if (!layer) return nullptr;

    // A picture that cannot be loaded leaves its part out; the layer stays.
    engine::Sprite* background = bgFile ? engine::Sprite::create(bgFile) : nullptr;
    if (background) {
        layer->backgroundSprite = background;
        // A background given to the scene is not a child of the layer, so removing the layer alone
        // would leave it on show; the pointer kept above lets closing remove it too.
        if (scene) {
            scene->addChild(background, 0);
            QKUtilities::coverWindow(background, engine::Size(480, 320));
        } else {
            layer->addChild(background, 0);
            background->setPosition(240, 160);
        }
    }

    engine::Sprite* title = titleBgFile ? layer->setTitleBackground(titleBgFile) : nullptr;
    if (title) {
        const float titleHeight = title->getContentSize().height;
        auto addButton = [&](const char* normal, const char* selected, bool atLeft) {
            engine::MenuItemImage* item = engine::MenuItemImage::create(
                normal, selected ? selected : "", engine::bind<&QKPopLayer::goBackCallBack>(layer));
            // A button without its picture could not be seen or tapped, and
            // would leave the layer without a way to close: self-dismiss stays.
            if (!item || !item->getNormalImage()) return;
            engine::Menu* menu = engine::Menu::create({item});
            if (!menu) return;
            const float half = item->getContentSize().width / 2;
            // Half the button's width keeps it inside the edge: a 60-wide button gives x 30 on the
            // left or 450 on the right.
            menu->setPosition(atLeft ? half : 480 - half, titleHeight / 2);
            title->addChild(menu);
            // Reached only once a button is in place, so a bar without buttons still leaves a tap
            // as the way to close.
            layer->isSelfDismiss = false;
        };
        if (leftNormal) addButton(leftNormal, leftSelected, true);
        if (rightNormal) addButton(rightNormal, rightSelected, false);
        if (iconFile) layer->setIcon(iconFile);
    }
    return layer;
}

// Reads the list up to its null and leaves va_end to whoever started it.
bool QKPopLayer::initWithChildren(engine::Node* node, va_list* list)
{
    if (!engine::Layer::init()) return false;

    setTouchEnabled(true);
    iconSprite = nullptr;
    titleSprite = nullptr;
    backgroundSprite = nullptr;
    touchFrame = engine::Rect(0, 320, 480, 320);
    // This frame covers just the point (-480, -320), which lies outside the touch frame, so by
    // default it excludes nothing.
    unTouchFrame = engine::Rect(-480, -320, 0, 0);
    isSelfDismiss = true;
    target = {};
    onExitSelector = {};
    onEnterSelector = {};

    if (!node) return true;
    addChild(node, 0);
    if (list) {
        while (engine::Node* more = va_arg(*list, engine::Node*)) addChild(more, 0);
    }
    return true;
}

void QKPopLayer::closeView(engine::Node* node)
{
    removeFromParent();
}

engine::Sprite* QKPopLayer::setTitleBackground(const char* file)
{
    if (titleSprite) titleSprite->removeFromParentAndCleanup(true);
    // The icon goes with the old title bar.
    iconSprite = nullptr;
    titleSprite = file ? engine::Sprite::create(file) : nullptr;
    if (!titleSprite) return nullptr;
    // With the anchor at its top left corner, the bar's top edge stays at y 320 whatever the
    // picture's height.
    titleSprite->setAnchorPoint(engine::Vec2(0, 1));
    titleSprite->setPosition(0, 320);
    addChild(titleSprite, 0);
    return titleSprite;
}

void QKPopLayer::setIcon(const char* file)
{
    if (!titleSprite) return;
    if (iconSprite) iconSprite->removeFromParentAndCleanup(true);
    iconSprite = file ? engine::Sprite::create(file) : nullptr;
    if (!iconSprite) return;
    const engine::Size title = titleSprite->getContentSize();
    // The icon is a child of the bar, so its position is in the bar's own space: a 480 x 40 bar
    // puts it at (240, 20).
    iconSprite->setPosition(title.width / 2, title.height / 2);
    titleSprite->addChild(iconSprite);
}

void QKPopLayer::removeFromParent()
{
    // Closing may drop the last reference to this layer; stay alive to the end.
    engine::Ref<QKPopLayer> self(this);
    if (engine::Node* parent = getParent()) parent->removeChild(this, true);
    if (backgroundSprite) {
        if (engine::Node* parent = backgroundSprite->getParent()) parent->removeChild(backgroundSprite, true);
    }
}

void QKPopLayer::goBackCallBack(engine::Object* sender)
{
    removeFromParent();
}

void QKPopLayer::onEnter()
{
    engine::Layer::onEnter();
    if (target && onEnterSelector) onEnterSelector(this);
}

void QKPopLayer::onExit()
{
    engine::Layer::onExit();
    if (target && onExitSelector) onExitSelector(this);
}

void QKPopLayer::registerWithTouchDispatcher()
{
    engine::Director::instance()->touchDispatcher().addTargetedDelegate(this, engine::kMenuHandlerPriority, true);
}

bool QKPopLayer::wouldClaimTouchAt(engine::Vec2 scenePoint) const
{
    if (!isVisibleOnStage()) return false;
    // The frames are in the layer's own space, so the scene point is converted first; where the
    // two frames overlap, the untouch frame wins.
    const engine::Vec2 point = convertToNodeSpace(scenePoint);
    return !frameContains(unTouchFrame, point) && frameContains(touchFrame, point);
}

bool QKPopLayer::touchBegan(engine::Touch* touch)
{
    if (!wouldClaimTouchAt(touch->getLocation())) return false;
    // The touch stays claimed even when it closes the layer, so it does not fall through to what
    // lies below. Nothing of the layer is read after the removal, which may drop its last
    // reference.
    if (isSelfDismiss) removeFromParent();
    return true;
}

} // namespace QKUI
