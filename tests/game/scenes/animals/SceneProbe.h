// Looks into a running scene for the animal tests: nodes by type, tag or
// button picture, the pages a pop-up shows, and a fresh decorate scene.
#pragma once

#include "app/MaterialObj.h"
#include "dressup/PopupSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineHarness.h"

#include <string>
#include <vector>

namespace probe {

// The first node of type T in `root`'s subtree (root included), depth first.
template <class T>
T* find(engine::Node* root)
{
    if (!root) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (const auto& child : root->getChildren())
        if (T* hit = find<T>(child.get())) return hit;
    return nullptr;
}

// Every node of type T in `root`'s subtree, depth first.
template <class T>
void collect(engine::Node* root, std::vector<T*>& out)
{
    if (!root) return;
    if (auto* hit = dynamic_cast<T*>(root)) out.push_back(hit);
    for (const auto& child : root->getChildren()) collect<T>(child.get(), out);
}

inline engine::Scene* runningScene()
{
    return engine::Director::instance()->getRunningScene();
}

// The first node tagged `tag` in `root`'s subtree.
inline engine::Node* findByTag(engine::Node* root, int tag)
{
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (const auto& child : root->getChildren())
        if (engine::Node* hit = findByTag(child.get(), tag)) return hit;
    return nullptr;
}

// The picture file a node shows ("" when it is not a sprite).
inline std::string pictureOf(engine::Node* node)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->pictureFile() : std::string();
}

// The image button whose normal picture is `normal`.
inline engine::MenuItemImage* findButton(engine::Node* root, const std::string& normal)
{
    std::vector<engine::MenuItemImage*> buttons;
    collect(root, buttons);
    for (auto* button : buttons)
        if (pictureOf(button->getNormalImage()) == normal) return button;
    return nullptr;
}

// The children of `parent` tagged `tag`.
inline int childrenTagged(engine::Node* parent, int tag)
{
    int count = 0;
    for (const auto& child : parent->getChildren()) count += child->getTag() == tag ? 1 : 0;
    return count;
}

// The thumbnails of the page a pop-up shows, in position order.
inline std::vector<std::string> thumbnails(PopupSprite* popup)
{
    std::vector<std::string> names;
    for (const auto& button : *popup->getItemArray()) names.push_back(pictureOf(button->getNormalImage()));
    return names;
}

// prefix + n + ".png" for n = first .. last.
inline std::vector<std::string> numbered(const std::string& prefix, int first, int last)
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n) + ".png");
    return names;
}

// A fresh play of `gameType` with body type `eachType`, and `SceneT`'s scene
// running; returns its main layer.
template <class SceneT>
SceneT* startDecorating(testsupport::EngineHarness& harness, int gameType, int eachType)
{
    MaterialObj* record = MaterialObj::getInstance();
    record->reset();
    record->setGameType(gameType);
    record->setEachType(eachType);
    harness.runScene(SceneT::scene());
    return find<SceneT>(runningScene());
}

} // namespace probe
