// The base of the four display scenes: the dressed animal on its
// background, with save, e-mail and back buttons.
#pragma once

#include "app/QKKeyPadScence.h"
#include "design/AnimalDesign.h"
#include "engine/scene/MenuItem.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "uikit/QKBgLayer.h"

// How one display scene differs from the others: where its animal and the
// animal's shadow stand in the animal layer, as fractions of 480 x 320 (the
// animal's design table, design::AnimalDesign::display).
using DisplaySceneDesign = design::DisplayDesign;

// A display scene is the main layer of its scene. Its set-up builds the
// animal layer and the three corner layers, the buttons and the shadow; its
// scene factory (SceneComposer::compose) adds the background, this layer and
// those layers and moves the handed-over body sprite into the animal layer.
//
// Ownership: this layer holds the four layers it made by handles (the scene
// holds them too once composed); the background layer, buttons and sprites
// belong to their parents in the scene graph and are plain references here.
// Engine thread only.
class DisplayScene : public QKKeyPadScence {
public:
    // Tag of the body sprite in the animal layer.
    static constexpr int kBodyTag = 90000;

    // Scene base, banner hidden, promotion loaded, layers fitted, buttons and shadow.
    bool init() override;
    // Adds the background (the play record's), this layer, the animal layer
    // with `body` moved into it, then the right-top, right-bottom and
    // left-bottom layers. False when the background cannot be made.
    bool composeScene(engine::Scene* scene, engine::Sprite* body);

    // The start scene's pictures (the back button's).
    std::vector<std::string> picturesAhead() const override;

    // Back: sound, a 1.0 s fade through black to a new start scene, then the play record reset.
    void replayClickCallBack(engine::Object* sender);
    // Save: the background and animal layers to "<PICTURE>.png", handed to the album.
    void screenshotsClickCallBack(engine::Object* sender);
    // E-mail: the same layers to "screen.png", handed to the e-mail service.
    void emailClickCallBack(engine::Object* sender);
    // Facebook: the same layers to "screen.png", handed to the Facebook hand-over.
    void facebookClickCallBack(engine::Object* sender);

    // The body sprite in the animal layer, or null.
    engine::Sprite* body() const;
    // Read access for tests and tools.
    QKBgLayer* getBgLayer() const { return bgLayer; }
    engine::Layer* getAnimalLayer() const { return animalLayer.get(); }
    engine::Layer* getRightTopLayer() const { return rightTopLayer.get(); }
    engine::Layer* getRightBottomLayer() const { return rightBottomLayer.get(); }
    engine::Layer* getLeftBottomLayer() const { return leftBottomLayer.get(); }
    engine::MenuItemImage* getBackItem() const { return backItem; }
    engine::MenuItemImage* getSaveItem() const { return saveItem; }
    engine::MenuItemImage* getEmailItem() const { return emailItem; }
    engine::MenuItemImage* getFacebookItem() const { return facebookItem; }

protected:
    explicit DisplayScene(const DisplaySceneDesign& design) : design(design) {}
    // Runs once the body stands in the animal layer (the cat's mouth starts here).
    virtual void bodyDidArrive() {}

private:
    void addButtons();
    // The picture the save and share buttons render (background, animal), to `file`.
    void savePicture(const std::string& file) const;

    const DisplaySceneDesign& design;
    QKBgLayer* bgLayer = nullptr;
    engine::Ref<engine::Layer> animalLayer;
    engine::Ref<engine::Layer> rightTopLayer;
    engine::Ref<engine::Layer> rightBottomLayer;
    engine::Ref<engine::Layer> leftBottomLayer;
    engine::MenuItemImage* backItem = nullptr;
    engine::MenuItemImage* saveItem = nullptr;
    engine::MenuItemImage* emailItem = nullptr;
    engine::MenuItemImage* facebookItem = nullptr;
    engine::Size designSize;
};
