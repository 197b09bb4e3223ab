// The base of the four body-type selection scenes.
#pragma once

#include <string>
#include <vector>

#include "app/QKKeyPadScence.h"
#include "design/AnimalDesign.h"
#include "engine/scene/MenuItem.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "uikit/QKBgLayer.h"

#include <array>
#include <utility>

// How one member of the family differs from the others: the animal's
// selection table in design/ (design::AnimalDesign::select).
using SelectSceneDesign = design::SelectDesign;
using design::BodyTypeButton;

// A selection scene is the main layer of its scene: four body-type buttons
// on the right-bottom layer, an optional animal picture on the left-top
// layer. A member class gives its design and its choice call-back, which
// starts with recordChoice().
//
// Ownership: this layer holds its four corner layers by handles (the scene
// holds them too once composed); the background layer, picture, menu and
// buttons belong to their parents in the scene graph. Engine thread only.
class SelectScene : public QKKeyPadScence {
public:
    // Scene base, banner, corner layers, picture and buttons.
    bool init() override;
    // Adds the background, this layer and the corner layers in the design's
    // order. False when the background cannot be made.
    bool composeScene(engine::Scene* scene);

    // The pictures the factory of a selection scene of `design` loads.
    static std::vector<std::string> picturesOf(const SelectSceneDesign& design);
    // The animal's first dress-up scene's (any body type).
    std::vector<std::string> picturesAhead() const override;

    // The button tagged BodyType1 + i (i from 0 to 3).
    engine::MenuItemImage* getTypeButton(int i) const { return typeButtons.at(static_cast<std::size_t>(i)); }
    int getChosenIndex() const { return chosenIndex; }

protected:
    SelectSceneDesign const& design;
    engine::Size designSize;
    // Tapped button's tag minus 10003, and its tag (written by recordChoice).
    int chosenIndex = 0;
    int chosenTag = 0;

    explicit SelectScene(const SelectSceneDesign& design) : design(design) {}
    // The call-back of the body-type buttons. Set in the member class's
    // constructor body: a binding needs the object's engine base, which is
    // not made yet while the base classes' arguments are evaluated.
    void setChoice(engine::Callback call) { choice = std::move(call); }
    // Steps shared by every choice: the effect, the chosen tag and index,
    // and the play record's eachType = the tag (not the index).
    void recordChoice(engine::Object* sender);

private:
    void addPicture();
    void addButtons();

    engine::Callback choice;
    QKBgLayer* bgLayer = nullptr;
    engine::Ref<engine::Layer> rightBottomLayer;
    engine::Ref<engine::Layer> leftBottomLayer;
    engine::Ref<engine::Layer> leftTopLayer;
    engine::Ref<engine::Layer> rightTopLayer;
    std::array<engine::MenuItemImage*, 4> typeButtons{};
};
