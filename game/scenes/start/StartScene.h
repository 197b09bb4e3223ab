// The title scene: opening animation, the animal buttons, the gallery.
//
// The first visit in a process slides the logo in over the start-up
// background and then fades the buttons and the gallery in (showItem); the
// play record's isChange remembers that it has run. The gallery shows the
// newest three saved pictures (tags 8000 + picture number, newest on the
// left); a thumbnail opens its picture full size on a pop layer (tag 5000 in
// viewerLayer) until the picture is tapped.
//
// Ownership: this layer holds bottomLayer and viewerLayer by handles (the
// scene holds them too once scene() has added them); the scene graph owns
// every other layer, sprite, item and menu, and those pointers are plain
// references. Engine thread only.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "uikit/QKBgLayer.h"

#include <string>
#include <vector>

class StartScene : public QKKeyPadScence {
public:
    ~StartScene() override = default;
    // The whole scene: background layer, main layer, gallery and viewer layers.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static StartScene* create();
    bool init() override;
    // Adds the background, this layer, the gallery and the viewer layers.
    // False when the background cannot be made.
    bool composeScene(engine::Scene* scene);

    // The pictures the factory of a start scene loads (the gallery's saved
    // pictures aside).
    static std::vector<std::string> pictures();
    // The four selection scenes', and the background the opening ends on.
    std::vector<std::string> picturesAhead() const override;

    // Ends the opening animation (run when the logo's move ends).
    void showItem();
    // Full path of saved picture k: writable directory + k + ".png".
    // Despite its name it sets nothing: it only returns the path.
    std::string setPictureName(int k);
    // A thumbnail was tapped: show its picture full size.
    void touchPicture(engine::Object* sender);
    // The full-size picture was tapped: close the viewer.
    void closeImagePicture();
    // An animal button was tapped: slide in its selection scene.
    void selectKindGame(engine::Object* sender);

private:
    // The steps of init, in this order.
    // The strip along the top (between the two marker log lines).
    void addTopStrip();
    // The logo; before the first opening it starts to slide in.
    void addLogo(bool opened);
    // The four animal buttons, in two menus of two.
    void addAnimalMenus();
    // The newest saved pictures as thumbnails in the bottom layer.
    void addGallery();
    // Shows the final layout after the opening, or hides what showItem brings in.
    void prepareOpening(bool opened);

    QKBgLayer* bgLayer = nullptr;
    engine::Ref<engine::Layer> bottomLayer;
    engine::Ref<engine::Layer> viewerLayer;
    engine::MenuItemImage* catItem = nullptr;
    engine::MenuItemImage* dogItem = nullptr;
    engine::MenuItemImage* bearItem = nullptr;
    engine::MenuItemImage* rabbitItem = nullptr;
    engine::Sprite* topStrip = nullptr;
    engine::Sprite* logo = nullptr;
    engine::Menu* upperMenu = nullptr;
    engine::Menu* lowerMenu = nullptr;
    engine::Menu* galleryMenu = nullptr;
    int kindIndex = 0;
    int pictureCount = 0;
};
