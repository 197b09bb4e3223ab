// What the four display scenes share: layers, buttons, saving and sharing.
#pragma once

#include "app/MaterialObj.h"
#include "app/QKKeyPadScence.h"
#include "engine/Action.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "uikit/QKBgLayer.h"

// The menu call-backs of one display scene class, bound to its main layer.
struct DisplayHandlers {
    engine::MenuHandler replay;
    engine::MenuHandler screenshots;
    engine::MenuHandler email;
    engine::MenuHandler facebook;
};

// The members and the steps of a display scene, kept by its main layer.
// The animal is chosen by GameType; its body position and shadow come from
// a table.
//
// Ownership: setUp creates the four layers with one extra reference each;
// the scene factory adds them to the scene (addBodyAndAnimalLayer,
// addCornerLayers) and drops that reference, after which the scene graph
// owns them and the members are plain pointers. Buttons belong to their menus.
struct DisplayStage {
    // Tag of the body sprite in the animal layer.
    static constexpr int kBodyTag = 90000;

    QKBgLayer* bgLayer = nullptr;
    engine::Layer* animalLayer = nullptr;
    engine::Layer* rightTopLayer = nullptr;
    engine::Layer* rightBottomLayer = nullptr;
    engine::Layer* leftBottomLayer = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    engine::MenuItemImage* saveItem = nullptr;
    engine::MenuItemImage* emailItem = nullptr;
    engine::MenuItemImage* facebookItem = nullptr;
    engine::Size designSize;

    // Set-up after the scene base's: banner hidden, promotion loaded,
    // layers fitted, buttons and shadow of `animal` built on `owner`.
    void setUp(QKKeyPadScence* owner, GameType animal, const DisplayHandlers& handlers);

    // Factory steps up to the body: the background layer from the play
    // record, the background and main layers, then the body sprite moved
    // (retained, removed with clean-up from its old scene, placed for
    // `animal`, added with tag 90000) into the animal layer.
    void addBodyAndAnimalLayer(engine::Scene* scene, QKKeyPadScence* owner, engine::Sprite* body, GameType animal);
    // The last factory step: the right-top, right-bottom and left-bottom layers.
    void addCornerLayers(engine::Scene* scene);

    // The body sprite in the animal layer, or null.
    engine::Sprite* body() const;

    // Back: sound, fade of 1.0 s to a new start scene, then the play record reset.
    static void replay();
    // Save: the background and animal layers to "<PICTURE>.png", handed to the album.
    void saveToAlbum() const;
    // E-mail: the same layers to "screen.png", handed to the e-mail service.
    void email() const;
    // Facebook: the same layers to "screen.png"; the hand-over ends here.
    void facebook() const;
};
