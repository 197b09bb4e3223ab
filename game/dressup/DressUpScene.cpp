#include "dressup/DressUpScene.h"

#include "engine/Action.h"
#include "uikit/QKPopLayer.h"
#include "uikit/QKUtilities.h"

namespace {

// The modal pop-up's path, in the host's 480 x 320 design coordinates.
constexpr engine::Vec2 kPopUpStart{480 * 0.65f, 320 / 2 + 400};
constexpr engine::Vec2 kPopUpLow{480 * 0.65f, 320 * 0.7f - 60};
constexpr engine::Vec2 kPopUpRest{480 * 0.65f, 320 * 0.7f - 20};
constexpr float kFallSeconds = 0.3f;
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = -30;
constexpr int kPopLayerZOrder = 100;

} // namespace

PopupSprite* DressUpScene::showPopUpLayer(PopupSpriteDelegate* delegate, engine::Node* host, const std::string& frameFile)
{
    auto* popLayer = QKUI::QKPopLayer::create();
    PopupSprite* popup = PopupSprite::spriteWithFile(frameFile);
    if (!popLayer || !popup) return nullptr;
    popLayer->setIsSelfDismiss(false);
    popup->setDelegate(delegate);
    popup->setPosition(kPopUpStart);

    popLayer->addChild(popup);
    host->addChild(popLayer, kPopLayerZOrder);

    popup->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFallSeconds, kPopUpLow),
        engine::JumpTo::create(kJumpSeconds, kPopUpRest, kJumpHeight, 1),
    }));
    return popup;
}

PartArray* DressUpScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                              int count, int partType)
{
    PartArray* parts = PartArray::create();
    for (int i = 0; i < count; ++i) {
        const std::string number = QKUtilities::convertIntToString(i + 1);
        DecoratePartsDO* part = DecoratePartsDO::create();
        part->setPartType(partType);
        part->setPartIndex(i);
        part->setSmallImageName(smallPrefix + number + ".png");
        part->setBigImageName(bigPrefix + number + ".png");
        parts->addObject(part);
    }
    return parts;
}

DecoratePartsDO* DressUpScene::partAt(CategoryArray* categories, int category, int index)
{
    if (!categories || category < 0 || index < 0) return nullptr;
    PartArray* parts = categories->objectAtIndex(static_cast<std::size_t>(category));
    return parts ? parts->objectAtIndex(static_cast<std::size_t>(index)) : nullptr;
}

int DressUpScene::partCount(CategoryArray* categories, int category)
{
    if (!categories || category < 0) return 0;
    PartArray* parts = categories->objectAtIndex(static_cast<std::size_t>(category));
    return parts ? static_cast<int>(parts->count()) : 0;
}
