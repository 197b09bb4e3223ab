/*
 * Sets up the bear's dress-up stage from the shared DressUpScene steps, then passes the body
 * sprite, with the parts hung on it, to the display scene.
 */
#include "scenes/decorate/Bear_DecorateScene.h"

#include "design/BearDesign.h"
#include "dressup/DesignSpace.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "uikit/SceneComposer.h"

// Stops the build when the design table and the header's constants disagree on the first button
// tag or the number of categories.
static_assert(design::kBearDressUp[0].categoryTagBase == Bear_DecorateScene::kCategoryTagBase &&
              design::kBearCategories.size() == Bear_DecorateScene::kCategoryCount);

Bear_DecorateScene::Bear_DecorateScene() : DressUpScene(design::kBear, 0) {}

engine::Scene* Bear_DecorateScene::scene()
{
    return SceneComposer::compose<Bear_DecorateScene>();
}

Bear_DecorateScene* Bear_DecorateScene::create()
{
    return engine::createAutoreleased<Bear_DecorateScene>();
}

bool Bear_DecorateScene::init()
{
    if (!initDressUp()) return false;
    createCornerLayers();
    addCategoryButtons();
    addDoneButton(uiLayer.get());
    createAnimal(designPoint(design.animalAt));
    addDesignShadow(this);
    createDecoratesPartsArray();
    return true;
}

engine::Scene* Bear_DecorateScene::nextScene()
{
    return Bear_DisplayScene::scene(bodySprite);
}
