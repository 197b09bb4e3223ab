/*
 * Finds the pressed menu item in the running scene, turns its picture's file name into a pack name
 * through the design tables, and holds the touch's end until that pack is ready.
 */
#include "web/PackGate.h"

#include "design/Animals.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace web {

namespace {

// The pack the pressed button `item` leads to (by the picture it shows), or "".
std::string animalOf(const engine::MenuItemSprite& item)
{
    // A missing image or one that is no sprite gives null here, and so "".
    const auto* shown = dynamic_cast<const engine::Sprite*>(item.getSelectedImage());
    const engine::Texture* texture = shown ? shown->getTexture() : nullptr;
    if (!texture) return {};
    for (const design::AnimalDesign& animal : design::kAnimals) {
        if (texture->fileName() == animal.start.pressed) return animal.name;
        for (const design::BodyTypeButton& button : animal.select.buttons)
            if (texture->fileName() == button.selected) return std::string(animal.name) + "_dress";
    }
    return {};
}

} // namespace

void PackGate::install()
{
    // The lambda keeps `this`, so the gate must stay at its address while the director can call
    // it.
    engine::Director::instance()->setTouchEndGate([this](int, engine::Vec2) { return holds(); });
}

bool PackGate::holds() const
{
    const engine::Scene* scene = engine::Director::instance()->getRunningScene();
    const std::string animal = scene ? pressedAnimal(*scene) : std::string();
    // With no button pressed, m_ready is not called, so no pack is asked for.
    return !animal.empty() && !m_ready(animal);
}

std::string PackGate::pressedAnimal(const engine::Node& node)
{
    // A selected item that matches no pack does not end the search: its children come next, depth
    // first.
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(&node); item && item->isSelected())
        if (std::string animal = animalOf(*item); !animal.empty()) return animal;
    for (const auto& child : node.getChildren())
        if (std::string animal = pressedAnimal(*child); !animal.empty()) return animal;
    return {};
}

} // namespace web
